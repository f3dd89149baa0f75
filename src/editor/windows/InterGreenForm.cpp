/*
 * Shows the pairs from InterGreenMatrix as a square table. Every signal row that appears as From
 * or To of any pair gets one row and one column, in row-number order, and index maps a row number
 * to its table position. Each pair fills cell (From, To); positions with no pair stay empty. A
 * negative time shows a dash. A non-negative one gets a tooltip naming the list and the phase of
 * the transition, and is coloured when below the minimum.
 */
#include "editor/windows/InterGreenForm.h"

#include "check/InterGreen.h"
#include "controls/WindowPlacement.h"
#include "model/Project.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>
#include <set>

namespace {

// Any kind not named here reads as рабочие фазы.
QString ListName(TPhaseListKind list) {
    switch (list) {
        case TPhaseListKind::Dispatcher:
            return QStringLiteral("диспетчерские фазы");
        case TPhaseListKind::Call1:
            return QStringLiteral("ТВП1");
        case TPhaseListKind::Call2:
            return QStringLiteral("ТВП2");
        case TPhaseListKind::Special:
            return QStringLiteral("через «Все красные»");
        default:
            return QStringLiteral("рабочие фазы");
    }
}

}  // namespace

TInterGreenForm::TInterGreenForm(std::function<const TProject&()> project, int minInterGreen,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), project_(std::move(project)), minInterGreen_(minInterGreen) {
    setObjectName(QStringLiteral("InterGreenForm"));
    setWindowTitle(QStringLiteral("Промежуточные времена"));
    auto* layout = new QVBoxLayout(this);
    // The legend quotes the same minimum the colours use.
    auto* legend = new QLabel(
        QStringLiteral("Строка — сигнал, разрешение которого кончается; столбец — конфликтующий "
                       "сигнал, разрешение которого начинается; секунды, меньшие %1 с, выделены.")
            .arg(minInterGreen_),
        this);
    legend->setWordWrap(true);
    layout->addWidget(legend);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("tblInterGreen"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table_, 1);
    resize(520, 360);
    WindowPlacement::CloseOnEscape(this);
}

void TInterGreenForm::Refresh() {
    const TProject& project = project_();
    const std::vector<TInterGreen> matrix = InterGreenMatrix(project);
    std::set<int> rowSet;
    for (const TInterGreen& pair : matrix) {
        rowSet.insert(pair.From);
        rowSet.insert(pair.To);
    }
    // The set sorts and de-duplicates the row numbers; e.g. pairs (5,2) and (2,7) give rows 2, 5,
    // 7 at positions 0, 1, 2.
    const std::vector<int> rows(rowSet.begin(), rowSet.end());
    std::map<int, int> index;
    QStringList names;
    for (int row : rows) {
        index[row] = int(names.size());
        names << project.Directions().RowName(row);
    }
    // Drops the previous items and header labels, so each refresh starts from an empty table.
    table_->clear();
    table_->setRowCount(int(rows.size()));
    table_->setColumnCount(int(rows.size()));
    table_->setVerticalHeaderLabels(names);
    table_->setHorizontalHeaderLabels(names);
    for (const TInterGreen& pair : matrix) {
        auto* cell = new QTableWidgetItem(pair.Seconds < 0 ? QStringLiteral("—")
                                                           : QString::number(pair.Seconds));
        cell->setTextAlignment(Qt::AlignCenter);
        if (pair.Seconds >= 0) {
            const TPhaseList& list = ListOfKind(project, pair.List);
            cell->setToolTip(QStringLiteral("%1, переход после Ф%2")
                                 .arg(ListName(pair.List))
                                 .arg(list[pair.Phase]->Number()));
            // Zero is red and any other time below the minimum yellow; e.g. with a minimum of 5, 0
            // is red, 3 yellow, 5 unmarked.
            if (pair.Seconds < minInterGreen_)
                cell->setBackground(pair.Seconds == 0 ? QColor(255, 128, 128)
                                                      : QColor(255, 230, 128));
        }
        // Two pairs with the same From and To share a cell, and the later one replaces the
        // earlier.
        table_->setItem(index[pair.From], index[pair.To], cell);
    }
}
