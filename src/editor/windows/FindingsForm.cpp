/*
 * Lists findings in a two-column tree, one top-level line per finding in the order given, with the
 * severity coloured and the message repeated as a tooltip. Each line stores in column 0's UserRole
 * whether its finding is in the norms area. The check box hides or shows those lines without
 * rebuilding the list. Clicking or activating a line emits FindingChosen with the line's index,
 * which is the finding's index in the vector last passed to Show.
 */
#include "editor/windows/FindingsForm.h"

#include "controls/WindowPlacement.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QSize kDefaultSize(640, 300);

// Errors red, warnings dark amber, notes and any other value dark grey.
QColor SeverityColour(TSeverity severity) {
    switch (severity) {
        case TSeverity::Error:
            return Qt::red;
        case TSeverity::Warning:
            return QColor(0xB0, 0x70, 0x00);
        case TSeverity::Note:
            break;
    }
    return Qt::darkGray;
}

}  // namespace

TFindingsForm::TFindingsForm(QWidget* parent)
    : QWidget(parent, Qt::Window),
      list_(new QTreeWidget(this)),
      norms_(new QCheckBox(QStringLiteral("Показывать нарушения норм"), this)) {
    setObjectName(QStringLiteral("FindingsForm"));
    setWindowTitle(QStringLiteral("Проверка проекта"));
    list_->setObjectName(QStringLiteral("lvFindings"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("Вид"), QStringLiteral("Сообщение")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(list_);
    norms_->setObjectName(QStringLiteral("cbNorms"));
    // Norm findings start shown; Show applies the box's state again after each refill.
    norms_->setChecked(true);
    layout->addWidget(norms_);
    connect(norms_, &QCheckBox::toggled, this, &TFindingsForm::ShowNorms);
    resize(kDefaultSize);
    WindowPlacement::CloseOnEscape(this);
    // Both activation and a single click choose, so one gesture can emit FindingChosen twice for
    // the same line.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        emit FindingChosen(list_->indexOfTopLevelItem(item));
    });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        emit FindingChosen(list_->indexOfTopLevelItem(item));
    });
}

void TFindingsForm::Show(const std::vector<TFinding>& findings) {
    list_->clear();
    for (const TFinding& finding : findings) {
        auto* item = new QTreeWidgetItem(list_, {SeverityText(finding.Severity), finding.Message});
        item->setForeground(0, SeverityColour(finding.Severity));
        item->setToolTip(1, finding.Message);
        // The flag ShowNorms reads back to decide which lines the box hides.
        item->setData(0, Qt::UserRole, finding.Place.Area == TFindingArea::Norms);
    }
    ShowNorms(norms_->isChecked());
}

// Hidden lines keep their places, so a line's index is still its finding's.
void TFindingsForm::ShowNorms(bool shown) {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        item->setHidden(!shown && item->data(0, Qt::UserRole).toBool());
    }
}
