#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A real full disk without root: a limit on the size of the files this process (or a child)
// may write. Past it, writes fail with EFBIG as they fail with ENOSPC on a full disk, and the
// signal that would kill the writer is ignored.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(long long bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    // Starts `program` limited to `bytes` per file, waits for it, and gives its exit status.
    struct TRun {
        int ExitCode;
        QString Out;
        QString Err;
    };
    static TRun RunLimited(const QString& program, const QStringList& arguments, long long bytes);

private:
    long long oldLimit_;
};

// The names in the folder of `path` that are not `path` itself: what a failed save left.
QStringList StrayFilesBeside(const QString& path);

// The whole file, or empty.
QByteArray FileBytes(const QString& path);

// A file system of `bytes` mounted at a new folder, for runs as root where mounting is allowed;
// empty Path() where it is not. Unmounted when it goes.
class TSmallFileSystem {
public:
    explicit TSmallFileSystem(int kilobytes);
    ~TSmallFileSystem();
    QString Path() const { return path_; }

private:
    QString path_;
};
