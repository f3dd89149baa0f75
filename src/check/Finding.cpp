#include "check/Finding.h"

#include <array>

QString SeverityText(TSeverity severity) {
    switch (severity) {
        case TSeverity::Error:
            return QStringLiteral("ошибка");
        case TSeverity::Warning:
            return QStringLiteral("предупреждение");
        case TSeverity::Note:
            break;
    }
    return QStringLiteral("замечание");
}

QString SeverityKey(TSeverity severity) {
    static constexpr std::array<const char*, 3> kKeys = {"error", "warning", "note"};
    return QString::fromLatin1(kKeys[static_cast<size_t>(severity)]);
}

QString AreaKey(TFindingArea area) {
    static constexpr std::array<const char*, 12> kKeys = {
        "controllers", "directions", "conflicts", "phases",    "dispatcher", "call1",
        "call2",       "cycles",     "dayplans",  "weekplans", "yearplan",   "project"};
    return QString::fromLatin1(kKeys[static_cast<size_t>(area)]);
}

QString ListKey(TPhaseListKind list) {
    static constexpr std::array<const char*, 5> kKeys = {"work", "dispatcher", "call1", "call2",
                                                         "special"};
    return QString::fromLatin1(kKeys[static_cast<size_t>(list)]);
}
