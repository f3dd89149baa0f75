#include "platform/SharedLibrary.h"

#include "platform/Exception.h"
#include "platform/SystemError.h"

#include <QFileInfo>
#include <cerrno>

namespace {

// Why the loader refused the file, in the program's language. The loader's own words name
// what exactly was wrong with a file that is there (a missing dependency, a wrong machine),
// so they follow in brackets.
QString LoadFailure(const QFileInfo& file, const QString& loaderText) {
    if (!file.exists()) return SystemError::Text(ENOENT, loaderText);
    if (!file.isReadable()) return SystemError::Text(EACCES, loaderText);
    // QLibrary says "Cannot load library FILE: (DETAIL)"; the detail is what we keep.
    const qsizetype open = loaderText.indexOf(QLatin1String(": ("));
    const QString detail = open >= 0 && loaderText.endsWith(QLatin1Char(')'))
                               ? loaderText.mid(open + 3).chopped(1)
                               : loaderText;
    return QStringLiteral("файл не является подходящей библиотекой (%1)").arg(detail);
}

}  // namespace

TSharedLibrary::TSharedLibrary(const QString& fullPath) {
    // QLibrary would also try "lib" prefixes and platform suffixes; an absolute path with its
    // exact name keeps the loader to the one file we mean.
    library_.setFileName(QFileInfo(fullPath).absoluteFilePath());
    if (!library_.load())
        throw Exception(QStringLiteral("Не удается загрузить библиотеку %1: %2")
                            .arg(library_.fileName(), LoadFailure(QFileInfo(library_.fileName()),
                                                                  library_.errorString())));
}

TSharedLibrary::~TSharedLibrary() {
    library_.unload();
}

void* TSharedLibrary::Resolve(const char* symbol) {
    return reinterpret_cast<void*>(library_.resolve(symbol));
}

QString TSharedLibrary::PlatformSuffix() {
#if defined(Q_OS_WIN)
    return QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral(".dylib");
#else
    return QStringLiteral(".so");
#endif
}
