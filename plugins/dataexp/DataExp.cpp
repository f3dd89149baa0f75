// The sample export library. Its ExportData writes the image it is given into a new file named
// after the date and time, in the folder that "Directory=" of "DataExp.cfg" beside the library
// names (relative to the library's folder), or in the user's home folder.

#include "flash/DataExpAbi.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

const char* const kConfigFileName = "DataExp.cfg";
const char* const kDirectoryKey = "Directory";
constexpr int kMaxNameAttempts = 1000;

// The folder this library was loaded from, which need not be the host program's.
QString LibraryFolder() {
    static const char anchor = 0;
#if defined(_WIN32)
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH];
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&anchor), &module))
        return {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
#else
    Dl_info info{};
    if (dladdr(&anchor, &info) == 0 || info.dli_fname == nullptr) return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
#endif
}

// The value of "Directory=" in any section. Read line by line rather than through QSettings,
// which would take the backslashes of a Windows path for escapes.
QString ConfiguredDirectory(const QString& configPath) {
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed().compare(QLatin1String(kDirectoryKey),
                                                              Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QString TargetFolder() {
    const QDir libraryFolder(LibraryFolder());
    const QString configured =
        ConfiguredDirectory(libraryFolder.filePath(QLatin1String(kConfigFileName)));
    return configured.isEmpty() ? QDir::homePath() : libraryFolder.absoluteFilePath(configured);
}

// Never replaces a file: two exports within one second get "_2", "_3", … after the time.
bool WriteNewFile(const QString& folder, QByteArrayView image) {
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) return false;
    const QString stem =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const QString name =
            stem + (attempt > 1 ? QStringLiteral("_%1").arg(attempt) : QString()) + ".bin";
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.write(image.data(), image.size()) == image.size();
        if (!file.exists()) return false;
    }
    return false;
}

}  // namespace

ZMR_PLUGIN_EXPORT void ZMR_PLUGIN_CALL ExportData(const uint8_t* image, int32_t size) {
    if (image == nullptr || size < 0) return;
    const QString folder = TargetFolder();
    if (!WriteNewFile(folder, QByteArrayView(image, size)))
        qWarning("DataExp: cannot write the image into %s", qPrintable(folder));
}
