#include "platform/SharedLibrary.h"

#include "platform/Exception.h"

#include <QFileInfo>

TSharedLibrary::TSharedLibrary(const QString& fullPath) {
    // QLibrary would also try "lib" prefixes and platform suffixes; an absolute path with its
    // exact name keeps the loader to the one file we mean.
    library_.setFileName(QFileInfo(fullPath).absoluteFilePath());
    if (!library_.load()) throw Exception(library_.errorString());
}

TSharedLibrary::~TSharedLibrary() { library_.unload(); }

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
