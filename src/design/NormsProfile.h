#pragma once

#include <QString>
#include <optional>
#include <vector>

// The rules of signal timing a road authority applies, as values a company can adjust; a value
// of 0 turns its rule off. Times are in seconds.
struct TNorms {
    QString Profile = QStringLiteral("ODM");  // the named profile the values started from
    int Yellow = 3;              // a vehicle signal's yellow, at design speeds up to 50 km/h
    int Yellow60 = 0;            // at 51 to 60 km/h; 0: the same as Yellow
    int Yellow70 = 0;            // above 60 km/h; 0: the same as at 60 km/h
    int RedYellowMax = 2;        // longest red with yellow of a vehicle signal
    int GreenFlashing = 3;       // green flashing at the end of a vehicle signal's green
    int MinMainTact = 7;         // shortest main tact of a phase that opens a vehicle row
    double PedestrianSpeed = 1.3;  // m/s: a pedestrian green lasts at least crossing / speed
    int PedestrianWaitMax = 0;     // longest red of a pedestrian row in a cycle
    int CycleMin = 25;             // the shortest work cycle
    int CycleMax = 120;            // the longest work cycle

    // Russian practice, ОДМ 218.6.003-2011 §9: the defaults above.
    static TNorms Odm();
    // The German guidelines: yellow 3, 4 and 5 s at 50, 60 and 70 km/h, red with yellow 1 s,
    // minimum green 5 s, cycles of 30 to 120 s; no green flashing, which they do not use.
    static TNorms Rilsa();
    // Every rule off.
    static TNorms Off();
    // The profile of that name ("ODM" or "RiLSA", compared without regard to case).
    static std::optional<TNorms> Named(const QString& name);
    // The names that Named knows, as written in the configuration.
    static QStringList ProfileNames();

    // The yellow a vehicle signal of that design speed (km/h) must have (0 when the rule is
    // off) and the key it comes from: "Yellow", "Yellow60" or "Yellow70".
    struct TYellow {
        QString Key;
        int Seconds = 0;
    };
    TYellow YellowAt(int speed) const;
    // The source the profile names in the findings: "ОДМ 218.6.003-2011", "RiLSA".
    QString Title() const;
};

// A whole-second value of the profile, as its key in the configuration names it.
struct TNormKey {
    const char* Name;
    int TNorms::*Value;
    int Most;  // the largest value that makes sense
};

// Every whole-second key, in the order the guide lists them; PedestrianSpeed is the one value
// that is not whole seconds.
const std::vector<TNormKey>& NormSecondKeys();
constexpr const char* kPedestrianSpeedKey = "PedestrianSpeed";
// The fastest PedestrianSpeed that is taken as meant (m/s).
constexpr double kMostPedestrianSpeed = 10.0;
