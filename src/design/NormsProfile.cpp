#include "design/NormsProfile.h"

#include <QStringList>

TNorms TNorms::Odm() {
    return {};
}

TNorms TNorms::Rilsa() {
    TNorms norms;
    norms.Profile = QStringLiteral("RiLSA");
    norms.Yellow = 3;
    norms.Yellow60 = 4;
    norms.Yellow70 = 5;
    norms.RedYellowMax = 1;
    norms.GreenFlashing = 0;
    norms.MinMainTact = 5;
    norms.CycleMin = 30;
    norms.CycleMax = 120;
    return norms;
}

TNorms TNorms::Off() {
    TNorms norms;
    for (const TNormKey& key : NormSecondKeys()) norms.*key.Value = 0;
    norms.PedestrianSpeed = 0;
    return norms;
}

std::optional<TNorms> TNorms::Named(const QString& name) {
    for (const TNorms& norms : {Odm(), Rilsa()})
        if (name.compare(norms.Profile, Qt::CaseInsensitive) == 0) return norms;
    return std::nullopt;
}

QStringList TNorms::ProfileNames() {
    return {Odm().Profile, Rilsa().Profile};
}

// A speed band without a value of its own takes the one below it.
TNorms::TYellow TNorms::YellowAt(int speed) const {
    if (speed > 60 && Yellow70 > 0) return {QStringLiteral("Yellow70"), Yellow70};
    if (speed > 50 && Yellow60 > 0) return {QStringLiteral("Yellow60"), Yellow60};
    return {QStringLiteral("Yellow"), Yellow};
}

QString TNorms::Title() const {
    if (Profile == Odm().Profile) return QStringLiteral("ОДМ 218.6.003-2011");
    return Profile;
}

const std::vector<TNormKey>& NormSecondKeys() {
    // A lamp time is one byte of the signal, a Tmin one byte of the phase; a cycle or a wait
    // may run to the longest cycle the phases can make.
    static const std::vector<TNormKey> keys = {
        {"Yellow", &TNorms::Yellow, 255},
        {"Yellow60", &TNorms::Yellow60, 255},
        {"Yellow70", &TNorms::Yellow70, 255},
        {"RedYellowMax", &TNorms::RedYellowMax, 255},
        {"GreenFlashing", &TNorms::GreenFlashing, 255},
        {"MinMainTact", &TNorms::MinMainTact, 255},
        {"PedestrianWaitMax", &TNorms::PedestrianWaitMax, 32767},
        {"CycleMin", &TNorms::CycleMin, 32767},
        {"CycleMax", &TNorms::CycleMax, 32767},
    };
    return keys;
}
