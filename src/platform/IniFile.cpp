/*
 * Wraps QSettings in INI format with lookup that ignores case: FindKey turns a section and key,
 * spelled in any case, into the exact stored path, and each read, write and delete then uses that
 * path. The section "General" maps to the top level of QSettings. Flush calls sync and reports
 * whether the file could be written.
 */
#include "platform/IniFile.h"

#include <QStringList>

namespace {

// QSettings keeps the keys of a section named "General" at its top level.
bool IsGeneral(const QString& section) {
    // The comparison ignores case, so "general" and "GENERAL" also map to the top level.
    return section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

QString FindIgnoringCase(const QStringList& names, const QString& name) {
    // Returns the name as stored; when two names differ only by case, the earlier one in the list
    // wins. Empty when none matches.
    for (const QString& candidate : names)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) return candidate;
    return {};
}

}  // namespace

TIniFile::TIniFile(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

TIniFile::~TIniFile() = default;

bool TIniFile::SectionExists(const QString& section) const {
    // For the top level the section counts as present when any top-level key exists.
    if (IsGeneral(section)) return !settings_->childKeys().isEmpty();
    return !FindIgnoringCase(settings_->childGroups(), section).isEmpty();
}

QString TIniFile::FindKey(const QString& section, const QString& key) const {
    if (IsGeneral(section)) return FindIgnoringCase(settings_->childKeys(), key);
    const QString group = FindIgnoringCase(settings_->childGroups(), section);
    if (group.isEmpty()) return {};
    // beginGroup changes the current group of QSettings, so it must be paired with endGroup before
    // returning; childKeys then lists only this group's keys.
    settings_->beginGroup(group);
    const QString found = FindIgnoringCase(settings_->childKeys(), key);
    settings_->endGroup();
    // For section "colors" and key "BACK" stored as [Colors] Back, the result is "Colors/Back".
    return found.isEmpty() ? QString() : group + QLatin1Char('/') + found;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    return !FindKey(section, key).isEmpty();
}

QString TIniFile::ReadString(const QString& section, const QString& key,
                             const QString& fallback) const {
    const QString found = FindKey(section, key);
    if (found.isEmpty()) return fallback;
    const QVariant value = settings_->value(found);
    // An unquoted value with commas comes back as a list; the profile functions see one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    // trimmed lets " 12 " read as 12; a missing key gives an empty string, which fails toInt and
    // yields the fallback.
    const int value = ReadString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    QString found = FindKey(section, key);
    // A new key keeps the caller's spelling; an existing one keeps its stored spelling, so no
    // second key differing only in case appears.
    if (found.isEmpty()) found = IsGeneral(section) ? key : section + QLatin1Char('/') + key;
    settings_->setValue(found, value);
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    const QString found = FindKey(section, key);
    if (!found.isEmpty()) settings_->remove(found);
}

bool TIniFile::Flush() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}
