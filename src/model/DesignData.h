#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class TDirectionList;
class TTrend;

// How a stream moves through the intersection: the design calculations take their
// parameters by it.
enum class TMovementClass : uint8_t {
    Straight,
    TurningWide,   // turning with a radius of 10 m or more
    TurningTight,  // turning with a radius under 10 m
    Bicycle,
    Pedestrian,
};
constexpr int kMovementClassCount = 5;

// A part of the day the traffic volumes are given for, and the work cycle designed for it.
struct TDesignPeriod {
    QString Name;
    // Minutes of the day, 0 to 1440; a period whose end is before its start runs over midnight.
    int From = 0;
    int To = 0;
    // The work cycle's name; empty for none. A name, not an index, so that deleting or
    // reordering cycles never points a period at another one.
    QString Cycle;

    bool operator==(const TDesignPeriod&) const = default;
};

// What the engineer typed for one signal row. An empty value means the default of the row's
// kind, which the design calculations give; the data never holds a default as if typed.
struct TRowDesign {
    std::optional<double> Speed;  // km/h
    std::optional<TMovementClass> Class;
    // Per period, in the order of the periods (PCU/h); shorter than the periods when the last
    // ones have no volume.
    std::vector<std::optional<double>> Volumes;
    std::optional<double> SaturationFlow;  // PCU/h
    std::optional<double> Width;           // carriageway width B, m
    std::optional<double> CrossingLength;  // m

    std::optional<double> Volume(int period) const {
        return period >= 0 && size_t(period) < Volumes.size() ? Volumes[size_t(period)]
                                                              : std::nullopt;
    }
    bool IsEmpty() const;
    bool operator==(const TRowDesign&) const = default;
};

// What the engineer typed for a conflicting pair, the clearing row's stream leaving the
// conflict area and the entering row's arriving at it. A distance not typed is measured from
// the drawn trajectories when the plan has a scale.
struct TPairDesign {
    std::optional<double> ClearingDistance;  // s_r, m
    std::optional<double> EnteringDistance;  // s_e, m
    std::optional<int> FixedInterGreen;      // s; replaces every calculation

    bool IsEmpty() const { return !ClearingDistance && !EnteringDistance && !FixedInterGreen; }
    bool operator==(const TPairDesign&) const = default;
};

// The design data a signal holds: its row's values and those of the pairs it clears for,
// keyed by the entering signal. Held by the signal so that it comes and goes with its row,
// whichever operation adds or removes the row, as the row's scheme objects do.
struct TSignalDesign {
    TRowDesign Row;
    std::vector<std::pair<const TTrend*, TPairDesign>> Pairs;

    bool IsEmpty() const { return Row.IsEmpty() && Pairs.empty(); }
    // The pair with the signal ends with the conflict or with the signal.
    void DropPairWith(const TTrend* entering);
};

// The ranges the design values are accepted in: the editor checks what is typed against
// them and reading refuses a value outside them.
namespace DesignLimits {
struct TRange {
    double Min;
    double Max;
    bool Contains(double value) const { return value >= Min && value <= Max; }
};
constexpr TRange kSpeed{1, 150};
constexpr TRange kVolume{0, 20000};
constexpr TRange kSaturationFlow{1, 20000};
// The width table and the formula together cover 3.0 to 18 m.
constexpr TRange kWidth{3.0, 18.0};
constexpr TRange kCrossingLength{0.5, 200};
constexpr TRange kDistance{0, 1000};
constexpr TRange kFixedInterGreen{0, 255};
constexpr TRange kPlanScale{1e-4, 100};
constexpr int kMinutesPerDay = 24 * 60;
constexpr int kMaxPeriods = 24;
}  // namespace DesignLimits

// The design data of a project: what the design calculations need beyond the project file,
// which never holds it. The project-wide values live here; the rows' and the pairs' values
// live on the signals (see TSignalDesign) and are reached through the rows. Every setter
// checks its values and throws Exception with the text to show; nothing changes then.
class TDesignData {
public:
    explicit TDesignData(const TDirectionList& directions) : directions_(directions) {}
    TDesignData(const TDesignData&) = delete;
    TDesignData& operator=(const TDesignData&) = delete;

    // Metres per pixel of the plan picture; none until the plan is measured or typed.
    std::optional<double> PlanScale() const { return planScale_; }
    void SetPlanScale(std::optional<double> metresPerPixel);
    // The name of the calculation profile; empty for the default one.
    const QString& Profile() const { return profile_; }
    void SetProfile(const QString& name) { profile_ = name; }

    const std::vector<TDesignPeriod>& Periods() const { return periods_; }
    // The index of the period named so, or -1.
    int PeriodIndex(const QString& name) const;
    // Names are unique and not empty.
    void AddPeriod(const TDesignPeriod& period);
    void SetPeriod(int index, const TDesignPeriod& period);
    // The period goes with every row's volume for it.
    void DeletePeriod(int index);

    int RowCount() const;
    const TRowDesign& Row(int row) const;
    // A volume needs its period to exist.
    void SetRow(int row, const TRowDesign& values);

    // The typed values of the ordered pair, or none.
    const TPairDesign* Pair(int clearingRow, int enteringRow) const;
    // Only for conflicting rows; empty values remove the pair's entry.
    void SetPair(int clearingRow, int enteringRow, const TPairDesign& values);
    // The entering rows that the clearing row holds values for, in the order they were set.
    std::vector<int> PairedRows(int clearingRow) const;

    // Nothing typed anywhere: the project needs no companion file.
    bool IsEmpty() const;
    // Empties the project-wide values and every row's and pair's.
    void Clear();

    static QString MovementClassName(TMovementClass movement);

private:
    TTrend& Signal(int row) const;
    void CheckPeriod(const TDesignPeriod& period, int replacing) const;
    template <class F>
    void ForEachSignal(F&& f) const;

    const TDirectionList& directions_;
    std::optional<double> planScale_;
    QString profile_;
    std::vector<TDesignPeriod> periods_;
};
