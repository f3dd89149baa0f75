/*
 * Edits a project's design data in one window: a plan-scale field and tables of periods, signal
 * rows and conflicting pairs. Each edited cell goes through TDesignCellDelegate to a Commit
 * method, which runs the matching DesignEdits function through Run as one labelled document edit.
 * An exception is shown as an error and the form is refilled. Editors never write into the tables;
 * Refresh rebuilds them from the project, and FollowDocument calls it on each document change
 * while the form is visible. Cells keep the typed text under kTypedRole, apart from the shown
 * text, which may come from a default.
 */
#include "editor/windows/DesignDataForm.h"

#include "design/Distances.h"
#include "design/RowDefaults.h"
#include "editor/document/DesignEdits.h"
#include "editor/document/ProjectDocument.h"
#include "editor/common/UserDialogs.h"
#include "model/Project.h"
#include "platform/Exception.h"
#include "textform/DesignForm.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using RowDefaults::TSource;

// The text a cell's editor starts with: what was typed, empty for a default.
constexpr int kTypedRole = Qt::UserRole;
// Used as the window title, as the caption of error dialogs and as the edit label for cell edits.
const QString kCaption = QStringLiteral("Проектные данные");

// Cells are committed through the form, never written into the table by the editor: the table
// shows what the project holds once the edit has run.
class TDesignCellDelegate : public QStyledItemDelegate {
public:
    using TCommit = std::function<void(int row, int column, const QString& text)>;
    using TRange = std::function<std::optional<DesignLimits::TRange>(int column)>;

    // The default classColumn of -1 matches no column, so no combo box is used.
    TDesignCellDelegate(QObject* parent, TCommit commit, TRange range, int classColumn = -1)
        : QStyledItemDelegate(parent),
          commit_(std::move(commit)),
          range_(std::move(range)),
          classColumn_(classColumn) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // The movement-class column edits through a combo box of the allowed choices.
        if (index.column() == classColumn_) {
            auto* combo = new QComboBox(parent);
            combo->addItems(DesignEdits::ClassChoices());
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        // Range-checked as typed: the validator takes no value past the limits.
        if (const auto range = range_(index.column())) {
            // Two decimals, standard notation, and the Russian locale, whose decimal separator is
            // a comma.
            auto* validator = new QDoubleValidator(range->Min, range->Max, 2, edit);
            validator->setNotation(QDoubleValidator::StandardNotation);
            validator->setLocale(QLocale(QLocale::Russian));
            edit->setValidator(validator);
        }
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The editor starts from the typed text, not the shown one, so a cell showing a grey
        // default opens empty.
        const QString typed = index.data(kTypedRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentText(typed);
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(typed);
    }
    // The model is ignored; the value goes only to commit_.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) text = combo->currentText();
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) text = edit->text();
        // Commits only when the text differs from what was typed. Opening a default cell and
        // leaving it empty makes no edit.
        if (text != index.data(kTypedRole).toString()) commit_(index.row(), index.column(), text);
    }

private:
    TCommit commit_;
    TRange range_;
    int classColumn_;
};

// A cell showing a value used: typed ones as they are, others grey with their source.
void SetCell(QTableWidget& table, int row, int column, const QString& shown, const QString& typed,
             TSource source, bool editable = true) {
    // An existing item is reused, so refills do not replace items.
    QTableWidgetItem* item = table.item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        table.setItem(row, column, item);
    }
    item->setText(shown);
    item->setData(kTypedRole, typed);
    // Typed values and cells with no source look the same: normal colour and no tooltip. Values
    // from any other source are grey, with the source's name as the tooltip.
    const bool shownAsTyped = source == TSource::Typed || source == TSource::None;
    item->setForeground(shownAsTyped ? QBrush() : QBrush(Qt::gray));
    item->setToolTip(shownAsTyped ? QString() : RowDefaults::SourceName(source));
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                            : item->flags() & ~Qt::ItemIsEditable);
}

// Empty when no value could be found.
QString Shown(const RowDefaults::TValue<double>& value) {
    return value.Value ? RowDefaults::NumberText(*value.Value) : QString();
}

QString Typed(const std::optional<double>& value) {
    return value ? RowDefaults::NumberText(*value) : QString();
}

// Any column not listed, which includes the per-period volume columns from rcFirstVolume on, uses
// the volume limits.
std::optional<DesignLimits::TRange> RowRange(int column) {
    switch (column) {
        case DesignEdits::rcSpeed:
            return DesignLimits::kSpeed;
        case DesignEdits::rcClass:
            return std::nullopt;
        case DesignEdits::rcWidth:
            return DesignLimits::kWidth;
        case DesignEdits::rcSaturationFlow:
            return DesignLimits::kSaturationFlow;
        case DesignEdits::rcCrossingLength:
            return DesignLimits::kCrossingLength;
        default:
            return DesignLimits::kVolume;
    }
}

// The fixed intergreen column has its own limits; both distance columns use the distance limits.
std::optional<DesignLimits::TRange> PairRange(int column) {
    return column == DesignEdits::pcFixedInterGreen ? DesignLimits::kFixedInterGreen
                                                    : DesignLimits::kDistance;
}

QTableWidget* NewTable(QWidget* parent, const char* name) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(name));
    // Editing starts on a double click, the edit key or any typed key.
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

}  // namespace

TDesignDataForm::TDesignDataForm(TProjectDocument& document, TUserDialogs& dialogs,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), dialogs_(dialogs) {
    setObjectName(QStringLiteral("DesignDataForm"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);

    auto* scaleLine = new QHBoxLayout;
    scaleLine->addWidget(new QLabel(QStringLiteral("Масштаб плана, м/пикс.:"), this));
    scale_ = new QLineEdit(this);
    scale_->setObjectName(QStringLiteral("edScale"));
    // The scale allows six decimals within the plan-scale limits, since it is metres per pixel.
    auto* scaleValidator = new QDoubleValidator(DesignLimits::kPlanScale.Min,
                                                DesignLimits::kPlanScale.Max, 6, scale_);
    scaleValidator->setNotation(QDoubleValidator::StandardNotation);
    scaleValidator->setLocale(QLocale(QLocale::Russian));
    scale_->setValidator(scaleValidator);
    scale_->setPlaceholderText(QStringLiteral("не задан"));
    // Qt sends editingFinished on Return or loss of focus, and only while the validator accepts
    // the text.
    connect(scale_, &QLineEdit::editingFinished, this, &TDesignDataForm::CommitScale);
    scaleLine->addWidget(scale_);
    scaleLine->addStretch(1);
    layout->addLayout(scaleLine);

    layout->addWidget(new QLabel(QStringLiteral("Периоды"), this));
    periods_ = NewTable(this, "tblPeriods");
    periods_->setColumnCount(4);
    periods_->setHorizontalHeaderLabels({QStringLiteral("Название"), QStringLiteral("Начало"),
                                         QStringLiteral("Конец"), QStringLiteral("Цикл")});
    // The period cells have no numeric limits here; DesignEdits checks the text.
    periods_->setItemDelegate(new TDesignCellDelegate(
        periods_, [this](int r, int c, const QString& t) { CommitPeriod(r, c, t); },
        [](int) { return std::optional<DesignLimits::TRange>(); }));
    layout->addWidget(periods_);
    auto* periodButtons = new QHBoxLayout;
    addPeriod_ = new QPushButton(QStringLiteral("Добавить период"), this);
    deletePeriod_ = new QPushButton(QStringLiteral("Удалить период"), this);
    connect(addPeriod_, &QPushButton::clicked, this, &TDesignDataForm::AddPeriod);
    connect(deletePeriod_, &QPushButton::clicked, this, &TDesignDataForm::DeletePeriod);
    periodButtons->addWidget(addPeriod_);
    periodButtons->addWidget(deletePeriod_);
    periodButtons->addStretch(1);
    layout->addLayout(periodButtons);

    layout->addWidget(new QLabel(QStringLiteral("Сигнальные строки"), this));
    rows_ = NewTable(this, "tblDesignRows");
    // Row cells are range-checked per column, and the class column gets the combo box.
    rows_->setItemDelegate(new TDesignCellDelegate(
        rows_, [this](int r, int c, const QString& t) { CommitRow(r, c, t); }, RowRange,
        DesignEdits::rcClass));
    layout->addWidget(rows_, 2);

    layout->addWidget(new QLabel(QStringLiteral("Конфликтные пары (s_r — путь освобождающего "
                                                "потока, s_e — путь въезжающего)"),
                                 this));
    pairs_ = NewTable(this, "tblDesignPairs");
    pairs_->setColumnCount(3);
    pairs_->setHorizontalHeaderLabels({QStringLiteral("s_r, м"), QStringLiteral("s_e, м"),
                                       QStringLiteral("Заданное время, с")});
    pairs_->setItemDelegate(new TDesignCellDelegate(
        pairs_, [this](int r, int c, const QString& t) { CommitPair(r, c, t); }, PairRange));
    layout->addWidget(pairs_, 2);

    // The form follows every document change, including ones made elsewhere.
    connect(&document_, &TProjectDocument::Changed, this, &TDesignDataForm::FollowDocument);
    resize(720, 620);
}

void TDesignDataForm::Run(const QString& label, const std::function<void(TProject&)>& change) {
    try {
        // Each change is one labelled edit of the document.
        document_.Edit(label, change);
    } catch (const Exception& e) {
        dialogs_.ShowError(this, kCaption, e.Message());
        Refresh();  // the cell shows again what the project holds
    }
}

void TDesignDataForm::CommitScale() {
    const QString text = scale_->text();
    const std::optional<double> now = document_.Project().Design().PlanScale();
    // An unchanged field makes no edit: the text is compared with the project's scale in the same
    // text form, or with empty when no scale is set.
    if (text == (now ? Typed(now) : QString())) return;
    Run(QStringLiteral("Масштаб плана"), [&](TProject& p) { DesignEdits::SetPlanScale(p, text); });
}

void TDesignDataForm::CommitPeriod(int period, int column, const QString& text) {
    Run(kCaption, [&](TProject& p) { DesignEdits::SetPeriodValue(p, period, column, text); });
}

void TDesignDataForm::CommitRow(int row, int column, const QString& text) {
    Run(kCaption, [&](TProject& p) { DesignEdits::SetRowValue(p, row, column, text); });
}

void TDesignDataForm::CommitPair(int pair, int column, const QString& text) {
    // The table row maps to a pair through pairRows_, the list FillPairs last built; a row outside
    // it does nothing.
    if (pair < 0 || size_t(pair) >= pairRows_.size()) return;
    // FillPairs replaces pairRows_, so the two row numbers are copied out before the edit runs.
    const auto [clearing, entering] = pairRows_[size_t(pair)];
    Run(kCaption, [&, clearing = clearing, entering = entering](TProject& p) {
        DesignEdits::SetPairValue(p, clearing, entering, column, text);
    });
}

void TDesignDataForm::AddPeriod() {
    Run(QStringLiteral("Новый период"), [](TProject& p) { DesignEdits::AddPeriod(p); });
}

void TDesignDataForm::DeletePeriod() {
    const int period = periods_->currentRow();
    // With no current row, nothing is deleted.
    if (period < 0) return;
    Run(QStringLiteral("Удаление периода"),
        [period](TProject& p) { DesignEdits::DeletePeriod(p, period); });
}

void TDesignDataForm::FollowDocument(const TDocumentChange&) {
    // A hidden form skips the refill; Show refreshes it when it opens again.
    if (isVisible()) Refresh();
}

void TDesignDataForm::Refresh() {
    const std::optional<double> scale = document_.Project().Design().PlanScale();
    // The field is not overwritten while the user is typing in it.
    if (!scale_->hasFocus()) scale_->setText(scale ? Typed(scale) : QString());
    FillPeriods();
    FillRows();
    FillPairs();
    // Delete is enabled only when there is a period.
    deletePeriod_->setEnabled(periods_->rowCount() > 0);
}

void TDesignDataForm::FillPeriods() {
    const std::vector<TDesignPeriod>& periods = document_.Project().Design().Periods();
    // setRowCount drops extra rows; the rows that remain keep their items.
    periods_->setRowCount(int(periods.size()));
    for (int p = 0; p < int(periods.size()); ++p) {
        const TDesignPeriod& period = periods[size_t(p)];
        const QString from = TextForm::MinutesText(period.From);
        const QString to = TextForm::MinutesText(period.To);
        // Every period value is typed, so the shown text and the editor text are the same.
        SetCell(*periods_, p, DesignEdits::prName, period.Name, period.Name, TSource::Typed);
        SetCell(*periods_, p, DesignEdits::prFrom, from, from, TSource::Typed);
        SetCell(*periods_, p, DesignEdits::prTo, to, to, TSource::Typed);
        SetCell(*periods_, p, DesignEdits::prCycle, period.Cycle, period.Cycle, TSource::Typed);
    }
}

void TDesignDataForm::FillRows() {
    const TProject& project = document_.Project();
    const TDesignData& design = project.Design();
    const int periods = int(design.Periods().size());
    QStringList headers{QStringLiteral("Скорость, км/ч"), QStringLiteral("Движение"),
                        QStringLiteral("Ширина, м"), QStringLiteral("Поток насыщения, ПЕ/ч"),
                        QStringLiteral("Длина перехода, м")};
    for (const TDesignPeriod& period : design.Periods())
        headers << QStringLiteral("«%1», ПЕ/ч").arg(period.Name);
    QStringList rowNames;
    for (int row = 0; row < design.RowCount(); ++row)
        rowNames << project.Directions().RowName(row);
    // One volume column is added per period after the fixed columns, so two periods give columns
    // rcFirstVolume and rcFirstVolume + 1.
    rows_->setColumnCount(DesignEdits::rcFirstVolume + periods);
    rows_->setRowCount(design.RowCount());
    rows_->setHorizontalHeaderLabels(headers);
    rows_->setVerticalHeaderLabels(rowNames);
    for (int row = 0; row < design.RowCount(); ++row) {
        const TRowDesign& typed = design.Row(row);
        // `values` holds each resolved value with its source; `typed` holds only what the user
        // entered, which is what the editors start from.
        const RowDefaults::TRowValues values = RowDefaults::Values(project, row);
        SetCell(*rows_, row, DesignEdits::rcSpeed, Shown(values.Speed), Typed(typed.Speed),
                values.Speed.Source);
        // The class cell shows the resolved class, but its editor starts from the typed class,
        // which is empty if none was typed.
        const QString movement =
            values.Class.Value ? TDesignData::MovementClassName(*values.Class.Value) : QString();
        SetCell(*rows_, row, DesignEdits::rcClass, movement,
                typed.Class ? TDesignData::MovementClassName(*typed.Class) : QString(),
                values.Class.Source);
        // Width, crossing length and volumes have no defaults here, so they are shown exactly as
        // typed.
        SetCell(*rows_, row, DesignEdits::rcWidth, Typed(typed.Width), Typed(typed.Width),
                TSource::Typed);
        SetCell(*rows_, row, DesignEdits::rcSaturationFlow, Shown(values.SaturationFlow),
                Typed(typed.SaturationFlow), values.SaturationFlow.Source);
        SetCell(*rows_, row, DesignEdits::rcCrossingLength, Typed(typed.CrossingLength),
                Typed(typed.CrossingLength), TSource::Typed);
        for (int p = 0; p < periods; ++p)
            SetCell(*rows_, row, DesignEdits::rcFirstVolume + p, Typed(typed.Volume(p)),
                    Typed(typed.Volume(p)), TSource::Typed);
    }
}

void TDesignDataForm::FillPairs() {
    const TProject& project = document_.Project();
    const TDirectionList& directions = project.Directions();
    // The pair list is rebuilt on every fill, and its order sets the table rows that CommitPair
    // maps back.
    pairRows_ = Distances::ConflictingPairs(project);
    QStringList names;
    for (const auto& [clearing, entering] : pairRows_)
        names << QStringLiteral("%1 → %2").arg(directions.RowName(clearing),
                                               directions.RowName(entering));
    pairs_->setRowCount(int(pairRows_.size()));
    pairs_->setVerticalHeaderLabels(names);
    for (int i = 0; i < int(pairRows_.size()); ++i) {
        const auto [clearing, entering] = pairRows_[size_t(i)];
        const Distances::TPairDistances distances =
            Distances::PairDistances(project, clearing, entering);
        // This is null when nothing was typed for the pair; the distance editors then start empty
        // over the computed values.
        const TPairDesign* typed = project.Design().Pair(clearing, entering);
        SetCell(*pairs_, i, DesignEdits::pcClearingDistance, Shown(distances.Clearing),
                typed ? Typed(typed->ClearingDistance) : QString(), distances.Clearing.Source);
        SetCell(*pairs_, i, DesignEdits::pcEnteringDistance, Shown(distances.Entering),
                typed ? Typed(typed->EnteringDistance) : QString(), distances.Entering.Source);
        // The fixed time is formatted with QString::number rather than NumberText, and it is empty
        // when not set.
        const QString fixed = typed && typed->FixedInterGreen
                                  ? QString::number(*typed->FixedInterGreen)
                                  : QString();
        SetCell(*pairs_, i, DesignEdits::pcFixedInterGreen, fixed, fixed, TSource::Typed);
    }
}
