#include "startup/Config.h"

#include "platform/IniFile.h"

#include <algorithm>

namespace {

// A time keeps the low eight bits of its value; a value whose low byte is 0 would give every
// new project a time of 0 seconds, which no field can even show, so it counts as absent.
uint8_t ReadTime(const TIniFile& ini, const QString& section, const QString& key,
                 uint8_t fallback) {
    const uint8_t time = static_cast<uint8_t>(ini.ReadInteger(section, key, fallback));
    return time == 0 ? fallback : time;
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
    return config;
}
