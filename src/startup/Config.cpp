#include "startup/Config.h"

#include "platform/IniFile.h"

#include <algorithm>
#include <optional>

namespace {

// A time keeps the low eight bits of its value; a value whose low byte is 0 would give every
// new project a time of 0 seconds, which no field can even show, so it counts as absent.
uint8_t ReadTime(const TIniFile& ini, const QString& section, const QString& key,
                 uint8_t fallback) {
    const uint8_t time = static_cast<uint8_t>(ini.ReadInteger(section, key, fallback));
    return time == 0 ? fallback : time;
}

QString NormsProblem(const QString& text) {
    return QStringLiteral("Файл %1, раздел [Norms]: %2")
        .arg(QString::fromLatin1(TConfig::kFileName), text);
}

QString BadValue(const QString& key, const QString& value, const QString& wanted,
                 const QString& taken) {
    return NormsProblem(QStringLiteral("значение «%1» ключа %2 не годится, нужно %3. Взято %4.")
                            .arg(value, key, wanted, taken));
}

// The profile's values, each key present in the section in place of its own. A value that
// cannot be taken leaves the profile's and says so.
TNorms ReadNorms(const TIniFile& ini, QStringList& problems) {
    const QString section = QStringLiteral("Norms");
    const QString profile = ini.ReadString(section, QStringLiteral("Profile"), QString()).trimmed();
    TNorms norms;
    if (!profile.isEmpty()) {
        if (const std::optional<TNorms> named = TNorms::Named(profile))
            norms = *named;
        else
            problems << NormsProblem(QStringLiteral("профиль «%1» неизвестен (есть %2). Взят %3.")
                                         .arg(profile,
                                              TNorms::ProfileNames().join(QStringLiteral(", ")),
                                              norms.Profile));
    }
    const TNorms defaults = norms;
    for (const TNormKey& key : NormSecondKeys()) {
        const QString name = QString::fromLatin1(key.Name);
        if (!ini.ValueExists(section, name)) continue;
        const QString text = ini.ReadString(section, name, QString()).trimmed();
        bool ok = true;
        const int value = text.isEmpty() ? 0 : text.toInt(&ok);
        if (ok && value >= 0 && value <= key.Most)
            norms.*key.Value = value;
        else
            problems << BadValue(name, text,
                                 QStringLiteral("целое число секунд от 0 до %1").arg(key.Most),
                                 QString::number(norms.*key.Value));
    }
    const QString speedKey = QString::fromLatin1(kPedestrianSpeedKey);
    if (ini.ValueExists(section, speedKey)) {
        // Written with a decimal point or, as Russian texts write it, a comma.
        const QString text = ini.ReadString(section, speedKey, QString()).trimmed();
        bool ok = true;
        const double value =
            text.isEmpty() ? 0 : QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && value >= 0 && value <= kMostPedestrianSpeed)
            norms.PedestrianSpeed = value;
        else
            problems << BadValue(speedKey, text,
                                 QStringLiteral("скорость в м/с от 0 до %1")
                                     .arg(kMostPedestrianSpeed),
                                 QString::number(norms.PedestrianSpeed));
    }
    // Bounds the wrong way round would hold every cycle wrong.
    if (norms.CycleMin > 0 && norms.CycleMax > 0 && norms.CycleMin > norms.CycleMax) {
        problems << NormsProblem(QStringLiteral("CycleMin=%1 больше CycleMax=%2. Взяты %3 и %4.")
                                     .arg(norms.CycleMin)
                                     .arg(norms.CycleMax)
                                     .arg(defaults.CycleMin)
                                     .arg(defaults.CycleMax));
        norms.CycleMin = defaults.CycleMin;
        norms.CycleMax = defaults.CycleMax;
    }
    return norms;
}

}  // namespace

TConfig TConfig::Read(const QString& path) {
    const TIniFile ini(path);
    const QString general = QStringLiteral("General");
    TConfig config;
    config.MultiCascade = ini.ValueExists(general, QStringLiteral("MultiCascade"));
    config.UseYearPlan = ini.ValueExists(general, QStringLiteral("UseYearPlan"));
    config.UseCollisions = ini.ValueExists(general, QStringLiteral("UseCollisions"));
    config.AllRedTime = ReadTime(ini, general, QStringLiteral("AllRedTime"), config.AllRedTime);
    config.YBTime = ReadTime(ini, general, QStringLiteral("YBTime"), config.YBTime);
    config.MinInterGreen = std::clamp(
        ini.ReadInteger(general, QStringLiteral("MinInterGreen"), config.MinInterGreen), 0, 255);
    config.Norms = ReadNorms(ini, config.Problems);
    return config;
}
