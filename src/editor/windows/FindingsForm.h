#pragma once

#include "check/Finding.h"

#include <QWidget>
#include <vector>

class QTreeWidget;

// "Проверка проекта": the findings of the safety checks, one line each, shown without blocking.
// Choosing a line asks the main window to show where the finding is.
class TFindingsForm : public QWidget {
    Q_OBJECT

public:
    explicit TFindingsForm(QWidget* parent = nullptr);

    void Show(const std::vector<TFinding>& findings);
    QTreeWidget* List() const { return list_; }

signals:
    void FindingChosen(int index);

private:
    QTreeWidget* list_;
};
