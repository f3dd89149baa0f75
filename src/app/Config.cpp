/*
 * Reads TConfig from the General section of an INI file. The three flags are true when their key
 * is present at all, whatever its value. The two times fall back to the defaults already in the
 * fresh TConfig.
 */
#include "app/Config.h"

#include "platform/IniFile.h"

TConfig TConfig::Read(const QString& path) {
    const TIniFile ini(path);
    const QString general = QStringLiteral("General");
    TConfig config;
    config.MultiCascade = ini.ValueExists(general, QStringLiteral("MultiCascade"));
    config.UseYearPlan = ini.ValueExists(general, QStringLiteral("UseYearPlan"));
    config.UseCollisions = ini.ValueExists(general, QStringLiteral("UseCollisions"));
    config.AllRedTime = static_cast<uint8_t>(
        ini.ReadInteger(general, QStringLiteral("AllRedTime"), config.AllRedTime));
    config.YBTime =
        static_cast<uint8_t>(ini.ReadInteger(general, QStringLiteral("YBTime"), config.YBTime));
    return config;
}
