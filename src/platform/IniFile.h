#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// An INI file in the form the Windows profile functions read and write: sections of
// "key=value" lines, section and key names compared without regard to case.
class TIniFile {
public:
    explicit TIniFile(const QString& path);
    ~TIniFile();

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    // A decimal integer; the fallback when the key is missing or its value is not a number.
    int ReadInteger(const QString& section, const QString& key, int fallback) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    // Nothing happens for a key that is not there.
    void DeleteKey(const QString& section, const QString& key);
    // Writes pending changes; false when the file could not be written.
    bool Flush();

private:
    QString FindKey(const QString& section, const QString& key) const;

    std::unique_ptr<QSettings> settings_;
};
