/*
 * Reads and writes window sizes as "WIDTHxHEIGHT" strings in the Windows section of one INI file.
 */
#include "editor/common/IniWindowSizes.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("Windows");

}  // namespace

QSize TIniWindowSizes::Size(const QString& window) const {
    // A missing file gives an invalid QSize, which means there is no stored size.
    if (!QFileInfo::exists(iniPath_)) return {};
    const QStringList parts =
        TIniFile(iniPath_).ReadString(kSection, window, QString()).split(QLatin1Char('x'));
    if (parts.size() != 2) return {};
    bool widthOk = false;
    bool heightOk = false;
    const QSize size(parts.at(0).toInt(&widthOk), parts.at(1).toInt(&heightOk));
    // "800x600" gives 800×600; "800x0", "abcx600" or "800" give an invalid QSize.
    return widthOk && heightOk && size.width() > 0 && size.height() > 0 ? size : QSize();
}

void TIniWindowSizes::SetSize(const QString& window, const QSize& size) {
    // If the folder cannot be created, nothing is written.
    if (!QDir().mkpath(QFileInfo(iniPath_).absolutePath())) return;
    TIniFile ini(iniPath_);
    ini.WriteString(kSection, window, QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    ini.Flush();
}
