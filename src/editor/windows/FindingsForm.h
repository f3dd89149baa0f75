#pragma once

#include "check/Finding.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QTreeWidget;

// "Проверка проекта": the findings of the safety checks, one line each, shown without blocking.
// Choosing a line asks the main window to show where the finding is. The warnings of the norms of
// signal timing can be hidden without hiding the safety findings.
class TFindingsForm : public QWidget {
    Q_OBJECT

public:
    explicit TFindingsForm(QWidget* parent = nullptr);

    void Show(const std::vector<TFinding>& findings);
    QTreeWidget* List() const { return list_; }
    QCheckBox* NormsBox() const { return norms_; }

signals:
    void FindingChosen(int index);

private:
    void ShowNorms(bool shown);

    QTreeWidget* list_;
    QCheckBox* norms_;
};
