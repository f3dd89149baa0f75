/*
 * Keeps the project-wide design values (plan scale, profile, periods) and reaches each row's and
 * pair's values through the signal that the direction list gives for a row number. Every setter
 * checks all its values through CheckValue or CheckPeriod before it stores anything, so a throw
 * leaves the data as it was. Periods and row volumes are linked by position: a row's Volumes[i]
 * belongs to periods_[i], and DeletePeriod keeps them aligned by erasing the same index from every
 * signal's volumes. Pair values live on the clearing signal and are keyed by the entering signal's
 * pointer.
 */
#include "model/DesignData.h"

#include "model/Trends.h"
#include "platform/Exception.h"

#include <algorithm>
#include <array>

namespace {

// Every refusal throws the base Exception, whose text is the message the setters report.
[[noreturn]] void Refuse(const QString& text) {
    throw Exception(text);
}

// An absent value is accepted as it is. Only a typed one is tested, and both bounds are inclusive:
// a speed of 150 passes kSpeed, while 150.5 is refused.
void CheckValue(const std::optional<double>& value, DesignLimits::TRange range,
                const QString& what) {
    if (value && !range.Contains(*value))
        Refuse(QStringLiteral("%1: %2 вне пределов %3…%4")
                   .arg(what)
                   .arg(*value)
                   .arg(range.Min)
                   .arg(range.Max));
}

}  // namespace

bool TRowDesign::IsEmpty() const {
    // True only when nothing in the row was typed. A Volumes vector that holds only empty entries
    // still counts as empty.
    return !Speed && !Class && !SaturationFlow && !Width && !CrossingLength &&
           std::none_of(Volumes.begin(), Volumes.end(), [](const auto& v) { return v.has_value(); });
}

void TSignalDesign::DropPairWith(const TTrend* entering) {
    // Removes every entry keyed by that entering signal, not just the first.
    std::erase_if(Pairs, [entering](const auto& pair) { return pair.first == entering; });
}

QString TDesignData::MovementClassName(TMovementClass movement) {
    static const std::array<QString, kMovementClassCount> names = {
        QStringLiteral("прямо"), QStringLiteral("поворот R ≥ 10 м"),
        QStringLiteral("поворот R < 10 м"), QStringLiteral("велосипед"),
        QStringLiteral("пешеход")};
    // Indexes by the enum's underlying value, so the array order must follow TMovementClass's
    // declaration order of its five members.
    return names[size_t(movement)];
}

void TDesignData::SetPlanScale(std::optional<double> metresPerPixel) {
    // Setting none skips the check and clears the scale.
    CheckValue(metresPerPixel, DesignLimits::kPlanScale, QStringLiteral("Масштаб плана"));
    planScale_ = metresPerPixel;
}

int TDesignData::PeriodIndex(const QString& name) const {
    for (size_t i = 0; i < periods_.size(); ++i)
        if (periods_[i].Name == name) return int(i);
    return -1;
}

// replacing is the index being overwritten, or -1 for a new period, so an edited period may keep
// its own name.
void TDesignData::CheckPeriod(const TDesignPeriod& period, int replacing) const {
    if (period.Name.trimmed().isEmpty()) Refuse(QStringLiteral("Период без названия"));
    const int same = PeriodIndex(period.Name);
    if (same >= 0 && same != replacing)
        Refuse(QStringLiteral("Период «%1» уже есть").arg(period.Name));
    // Both ends may be 0 or 1440. A From later than To is accepted: such a period runs over
    // midnight.
    for (int minutes : {period.From, period.To})
        if (minutes < 0 || minutes > DesignLimits::kMinutesPerDay)
            Refuse(QStringLiteral("Период «%1»: время вне суток").arg(period.Name));
    // Equal ends are refused; From 0 with To 1440 differ and pass.
    if (period.From == period.To)
        Refuse(QStringLiteral("Период «%1»: начало совпадает с концом").arg(period.Name));
}

void TDesignData::AddPeriod(const TDesignPeriod& period) {
    // The count limit is tested before the period itself is checked.
    if (int(periods_.size()) >= DesignLimits::kMaxPeriods)
        Refuse(QStringLiteral("Не более %1 периодов").arg(DesignLimits::kMaxPeriods));
    CheckPeriod(period, -1);
    periods_.push_back(period);
}

void TDesignData::SetPeriod(int index, const TDesignPeriod& period) {
    if (index < 0 || size_t(index) >= periods_.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    CheckPeriod(period, index);
    periods_[size_t(index)] = period;
}

void TDesignData::DeletePeriod(int index) {
    if (index < 0 || size_t(index) >= periods_.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    // Later volumes shift down by one along with their periods. A row whose Volumes is no longer
    // than index has nothing to erase.
    periods_.erase(periods_.begin() + index);
    ForEachSignal([index](TTrend& signal) {
        auto& volumes = signal.Design().Row.Volumes;
        if (size_t(index) < volumes.size()) volumes.erase(volumes.begin() + index);
    });
}

template <class F>
void TDesignData::ForEachSignal(F&& f) const {
    // Visits signals direction by direction. The method is const, yet f gets a mutable TTrend
    // because the signals are reached through pointers.
    for (TTrendGroup* direction : directions_)
        for (int i = 0; i < direction->SignalCount(); ++i) f(*direction->Signals(i));
}

int TDesignData::RowCount() const {
    return directions_.RowCount();
}

TTrend& TDesignData::Signal(int row) const {
    TTrend* signal = directions_.SignalByRow(row);
    // An unknown row throws instead of returning null, so Row, SetRow, Pair, SetPair and
    // PairedRows all refuse a bad row number.
    if (signal == nullptr) Refuse(QStringLiteral("Incorrect signal row %1").arg(row));
    return *signal;
}

const TRowDesign& TDesignData::Row(int row) const {
    return Signal(row).Design().Row;
}

void TDesignData::SetRow(int row, const TRowDesign& values) {
    TTrend& signal = Signal(row);
    CheckValue(values.Speed, DesignLimits::kSpeed, QStringLiteral("Скорость"));
    CheckValue(values.SaturationFlow, DesignLimits::kSaturationFlow,
               QStringLiteral("Поток насыщения"));
    CheckValue(values.Width, DesignLimits::kWidth, QStringLiteral("Ширина проезжей части"));
    CheckValue(values.CrossingLength, DesignLimits::kCrossingLength,
               QStringLiteral("Длина перехода"));
    // The size is compared even when the extra entries are empty: with two periods, three volumes
    // are refused.
    if (values.Volumes.size() > periods_.size())
        Refuse(QStringLiteral("Интенсивность для несуществующего периода"));
    for (size_t i = 0; i < values.Volumes.size(); ++i)
        CheckValue(values.Volumes[i], DesignLimits::kVolume,
                   QStringLiteral("Интенсивность «%1»").arg(periods_[i].Name));
    TRowDesign kept = values;
    // No trailing empty volumes: two rows with the same values compare equal.
    while (!kept.Volumes.empty() && !kept.Volumes.back()) kept.Volumes.pop_back();
    signal.Design().Row = std::move(kept);
}

const TPairDesign* TDesignData::Pair(int clearingRow, int enteringRow) const {
    const TTrend& entering = Signal(enteringRow);
    // Matches the entering signal by pointer identity with a linear search.
    for (const auto& [signal, values] : Signal(clearingRow).Design().Pairs)
        if (signal == &entering) return &values;
    return nullptr;
}

void TDesignData::SetPair(int clearingRow, int enteringRow, const TPairDesign& values) {
    TTrend& clearing = Signal(clearingRow);
    const TTrend& entering = Signal(enteringRow);
    // Conflict is tested before the values, so even empty values for a non-conflicting pair are
    // refused.
    if (!clearing.HasConflict(entering))
        Refuse(QStringLiteral("Сигналы %1 и %2 не конфликтуют")
                   .arg(directions_.RowName(clearingRow), directions_.RowName(enteringRow)));
    CheckValue(values.ClearingDistance, DesignLimits::kDistance,
               QStringLiteral("Расстояние s_r"));
    CheckValue(values.EnteringDistance, DesignLimits::kDistance,
               QStringLiteral("Расстояние s_e"));
    // The integer time is widened to double only for the range test, 0 to 255 s.
    if (values.FixedInterGreen)
        CheckValue(double(*values.FixedInterGreen), DesignLimits::kFixedInterGreen,
                   QStringLiteral("Заданное промежуточное время"));
    auto& pairs = clearing.Design().Pairs;
    auto found = std::find_if(pairs.begin(), pairs.end(),
                              [&](const auto& pair) { return pair.first == &entering; });
    // Empty values remove the entry so that the signal's design can become empty again; removing
    // an absent entry does nothing.
    if (values.IsEmpty()) {
        if (found != pairs.end()) pairs.erase(found);
    } else if (found != pairs.end()) {
        found->second = values;
    } else {
        // New entries are appended, which gives PairedRows its set order.
        pairs.emplace_back(&entering, values);
    }
}

std::vector<int> TDesignData::PairedRows(int clearingRow) const {
    std::vector<int> rows;
    for (const auto& pair : Signal(clearingRow).Design().Pairs)
        rows.push_back(directions_.RowOf(pair.first));
    return rows;
}

bool TDesignData::IsEmpty() const {
    // Project-wide values decide first; signals are visited only when all three are empty.
    if (planScale_ || !profile_.isEmpty() || !periods_.empty()) return false;
    bool empty = true;
    ForEachSignal([&empty](TTrend& signal) { empty = empty && signal.Design().IsEmpty(); });
    return empty;
}

void TDesignData::Clear() {
    planScale_.reset();
    profile_.clear();
    periods_.clear();
    // Resets each signal's whole design, its row and all its pairs.
    ForEachSignal([](TTrend& signal) { signal.Design() = {}; });
}
