#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <span>

class TTrend;

// The columns of the signal-row grids (directions and computed tacts): what each shows, how
// wide it is, its band colour and the picture of its second header row.
namespace TrendsColumns {

enum class TKind {
    RowName,
    KindImage,
    LampSlot,
    RedMonitoring,
    GreenMonitoring,
    Spare,
    TactTime,
    TransitionTime
};

struct TColumn {
    TKind kind;
    int width;
    QColor band;
    int headerImage;  // of the second header row, -1 for none
    int slotOrState;  // the lamp slot or the signal state the column shows
};

constexpr int kCount = 17;
constexpr int kHeaderRows = 2;
constexpr int kRowHeight = 18;
constexpr int kFirstLampSlot = 2;
constexpr int kRedMonitoring = 9;
constexpr int kGreenMonitoring = 10;

// The directions grid.
const std::array<TColumn, kCount>& Columns();
const TColumn& Column(int col);
int ContentWidth();

// The computed-tacts grid: the row name, the kind and the transition times of the five states.
constexpr int kTPromsCount = 7;
const std::array<TColumn, kTPromsCount>& TPromsColumns();

int ContentWidth(std::span<const TColumn> columns);

// A data cell the user can edit for this signal: a lamp slot its kind has, a monitoring flag
// whose lamp has an output able to monitor it, the tact or transition time of a state valid
// for its kind.
bool IsActive(const TColumn& column, const TTrend& signal);
// Of the directions grid.
bool IsActive(const TTrend& signal, int col);

// What a click on an active cell of the column does: true for a mark switched on and off
// (monitoring), false for an editor or a menu.
bool IsToggle(const TColumn& column);
// The tool tip of the column's second header row: the lamp, the monitoring or the state.
QString HeaderHint(const TColumn& column);

}  // namespace TrendsColumns
