/*
 * The column tables of the signal-row grids and the rules over them. kColumns holds 17 entries:
 * row name, kind picture, seven lamp slots, red and green monitoring, a spare monitoring column
 * and five tact times. kTPromsColumns reuses the first two entries and adds transition times for
 * the same five states. IsActive decides by column kind whether a signal can edit a cell, IsToggle
 * marks the two monitoring kinds, and HeaderHint builds the second-row tool tips.
 */
#include "editor/pages/TrendsColumns.h"

#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "model/Trends.h"
#include "model/ZMRTypes.h"

#include <numeric>

namespace TrendsColumns {

namespace {

using enum TKind;
using namespace TrendsImages;

// A lamp column is 30 wide with picture LampFirst + slot. Slot s lands at grid column 2 + s, so
// slots 0 to 6 fill columns 2 to 8.
TColumn Slot(int slot) {
    return {LampSlot, 30, kLightBlue, LampFirst + slot, slot};
}
// Tact columns are 45 wide. The kind parameter lets Transition reuse the same layout with
// TransitionTime.
TColumn Tact(int state, QColor band, int image, TKind kind = TactTime) {
    return {kind, 45, band, image, state};
}
TColumn Transition(int state, QColor band, int image) {
    return Tact(state, band, image, TransitionTime);
}

// The order must match the header constants, with lamps from 2, red monitoring at 9 and green at
// 10, and the directions page's spans: 2 to 8, 9 to 11, 12 to 14 and 15 to 16. The tact bands
// split green and pink the same way those spans do.
const std::array<TColumn, kCount> kColumns = {{
    {RowName, 36, kLightCyan, -1, -1},
    {KindImage, 24, kLightCyan, -1, -1},
    Slot(0),
    Slot(1),
    Slot(2),
    Slot(3),
    Slot(4),
    Slot(5),
    Slot(6),
    {RedMonitoring, 30, kLightYellow, TrendsImages::RedMonitoring, lsRed},
    {GreenMonitoring, 30, kLightYellow, TrendsImages::GreenMonitoring, lsGreen},
    {Spare, 45, kLightYellow, Monitoring, -1},
    Tact(ssGreenFlashing, kLightGreen, GreenFlashingTact),
    Tact(ssYellow, kLightGreen, YellowTact),
    Tact(ssLeadingRed, kLightGreen, LeadingRedTact),
    Tact(ssRedYellow, kLightPink, RedYellowTact),
    Tact(ssLeadingGreen, kLightPink, LeadingGreenTact),
}};

// kColumns is defined above in the same translation unit, so it is initialised before these copies
// of its first two entries.
const std::array<TColumn, kTPromsCount> kTPromsColumns = {{
    kColumns[0],
    kColumns[1],
    Transition(ssGreenFlashing, kLightGreen, GreenFlashingTact),
    Transition(ssYellow, kLightGreen, YellowTact),
    Transition(ssLeadingRed, kLightGreen, LeadingRedTact),
    Transition(ssRedYellow, kLightPink, RedYellowTact),
    Transition(ssLeadingGreen, kLightPink, LeadingGreenTact),
}};

bool CanMonitor(const TTrend& signal, int slot, TOutputFlags flag) {
    // A slot with no output can never be monitored. Otherwise the output's model flags must carry
    // the given flag.
    const TControllerOutput* output = signal.Output(slot);
    return output != nullptr && (output->ModelOutput().Flags() & flag) != 0;
}

}  // namespace

const std::array<TColumn, kCount>& Columns() {
    return kColumns;
}

const TColumn& Column(int col) {
    // at() throws std::out_of_range on a bad index, while IsActive(signal, col) checks its bounds
    // and returns false.
    return kColumns.at(col);
}

const std::array<TColumn, kTPromsCount>& TPromsColumns() {
    return kTPromsColumns;
}

int ContentWidth(std::span<const TColumn> columns) {
    return std::accumulate(columns.begin(), columns.end(), 0,
                           [](int sum, const TColumn& c) { return sum + c.width; });
}

int ContentWidth() {
    return ContentWidth(kColumns);
}

bool IsActive(const TTrend& signal, int col) {
    return col >= 0 && col < kCount && IsActive(kColumns[col], signal);
}

bool IsActive(const TColumn& column, const TTrend& signal) {
    // Row name, kind picture and spare columns fall to the default and are never active.
    switch (column.kind) {
        case LampSlot:
            return ZMRTypes::SlotInSet(ZMRTypes::LampSlots(signal.Kind()), column.slotOrState);
        case TKind::RedMonitoring:
            return CanMonitor(signal, lsRed, ofRedMonitoring);
        case TKind::GreenMonitoring:
            return CanMonitor(signal, lsGreen, ofGreenMonitoring);
        case TactTime:
        case TransitionTime:
            // Tact and transition cells are active for every valid state, whether or not a time is
            // present, so their text may be empty.
            return signal.IsValidState(column.slotOrState);
        default:
            return false;
    }
}

bool IsToggle(const TColumn& column) {
    return column.kind == TKind::RedMonitoring || column.kind == TKind::GreenMonitoring;
}

QString HeaderHint(const TColumn& column) {
    static const std::array<const char*, 3> kMainLamps = {"Красный", "Желтый", "Зеленый"};
    switch (column.kind) {
        case RowName:
            return QStringLiteral("Номер сигнала");
        case KindImage:
            return QStringLiteral("Тип сигнала");
        case LampSlot:
            // Slots 0 to 2 take the three main-lamp names. Higher slots are numbered from one, so
            // slot 3 shows 4.
            return column.slotOrState < int(kMainLamps.size())
                       ? QStringLiteral("Выход: %1")
                             .arg(QString::fromUtf8(kMainLamps[size_t(column.slotOrState)]))
                       : QStringLiteral("Выход: дополнительная лампа %1")
                             .arg(column.slotOrState + 1);
        case TKind::RedMonitoring:
            return QStringLiteral("Контроль красного");
        case TKind::GreenMonitoring:
            return QStringLiteral("Контроль зеленого");
        case Spare:
            return QStringLiteral("Контроль");
        case TactTime:
        case TransitionTime:
            return ZMRTypes::StateName(column.slotOrState);
    }
    // Reached only for a kind value outside the enumerators.
    return QString();
}

}  // namespace TrendsColumns
