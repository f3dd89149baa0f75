#pragma once

#include <QWidget>
#include <functional>

class QTableWidget;
class TProject;

// "Промежуточные времена": the inter-green matrix of the open project, a row and a column per
// signal row that takes part in a conflict; a cell holds the shortest time from the end of the
// row's go to the start of the column's, its tooltip the transition, and a time below the
// configured minimum is marked. Shown without blocking; reads the project only in Refresh.
class TInterGreenForm : public QWidget {
    Q_OBJECT

public:
    TInterGreenForm(std::function<const TProject&()> project, int minInterGreen,
                    QWidget* parent = nullptr);

    void Refresh();
    QTableWidget* Table() const { return table_; }

private:
    std::function<const TProject&()> project_;
    int minInterGreen_;
    QTableWidget* table_;
};
