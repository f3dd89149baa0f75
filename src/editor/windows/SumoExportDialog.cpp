/*
 * Lets the user pick either the diagram's cycle or a calendar period with a start date and a day
 * count, plus a traffic-light id, and exchanges them as a TSumoExportChoice through Choice and
 * SetChoice. The date and day fields are enabled only with the period choice, and OK only with an
 * id that SumoProgram::IsValidId accepts. The constructor ends with SetChoice of the defaults,
 * after every connection exists, so the id check has already run on the default id.
 */
#include "editor/windows/SumoExportDialog.h"

#include "sumo/SumoProgram.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kMostDays = 366;

}  // namespace

TSumoExportDialog::TSumoExportDialog(const QString& cycleName, QWidget* parent)
    : QDialog(parent),
      cycle_(new QRadioButton(QStringLiteral("Цикл на диаграмме: %1").arg(cycleName), this)),
      calendar_(new QRadioButton(QStringLiteral("Планы на период"), this)),
      from_(new QDateEdit(this)),
      days_(new QSpinBox(this)),
      id_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("SumoExportDialog"));
    setWindowTitle(QStringLiteral("Экспорт в SUMO"));
    from_->setCalendarPopup(true);
    from_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // A Days value from SetChoice that falls outside 1 to kMostDays is clamped by the spin box.
    days_->setRange(1, kMostDays);
    days_->setSuffix(QStringLiteral(" дн."));
    auto* period = new QFormLayout;
    period->addRow(QStringLiteral("С"), from_);
    period->addRow(QStringLiteral("Дней"), days_);
    auto* ids = new QFormLayout;
    ids->addRow(QStringLiteral("Идентификатор светофора"), id_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // SUMO refuses an id with a blank or one of | \ ; , ': OK waits until the id is one it takes.
    connect(id_, &QLineEdit::textChanged, this,
            [this](const QString& id) { ok_->setEnabled(SumoProgram::IsValidId(id)); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cycle_);
    layout->addWidget(calendar_);
    layout->addLayout(period);
    layout->addLayout(ids);
    layout->addWidget(buttons);
    // The two radio buttons share a parent and so exclude each other: checking the cycle unchecks
    // the period, whose toggled(false) disables both fields.
    for (QWidget* field : std::initializer_list<QWidget*>{from_, days_})
        connect(calendar_, &QRadioButton::toggled, field, &QWidget::setEnabled);
    SetChoice({false, QDate::currentDate(), 7, QStringLiteral("0")});
}

TSumoExportChoice TSumoExportDialog::Choice() const {
    return {calendar_->isChecked(), from_->date(), days_->value(), id_->text()};
}

void TSumoExportDialog::SetChoice(const TSumoExportChoice& choice) {
    (choice.Calendar ? calendar_ : cycle_)->setChecked(true);
    // The fields are also set directly, since setChecked on a button that is already checked emits
    // no toggled.
    from_->setEnabled(choice.Calendar);
    days_->setEnabled(choice.Calendar);
    from_->setDate(choice.From);
    days_->setValue(choice.Days);
    id_->setText(choice.Id);
}
