#pragma once

#include <QLibrary>
#include <QString>

// A shared library loaded from an exact path: no search path is consulted, so only the file
// named is ever loaded. Unloaded when the object is destroyed.
class TSharedLibrary {
public:
    // Throws Exception with the loader's own error text when the library cannot be loaded.
    explicit TSharedLibrary(const QString& fullPath);
    ~TSharedLibrary();
    TSharedLibrary(const TSharedLibrary&) = delete;
    TSharedLibrary& operator=(const TSharedLibrary&) = delete;

    // The address of an exported symbol, or nullptr when the library does not export it.
    void* Resolve(const char* symbol);

    // The file-name suffix of shared libraries on this platform (".so", ".dll", ".dylib").
    static QString PlatformSuffix();

private:
    QLibrary library_;
};
