/*
 * Gives tests ways to make writes fail, either by a limit on file size (RLIMIT_FSIZE) or, when
 * running as root, by a small tmpfs mounted at a new temporary folder. TFileSizeLimit saves the
 * current soft limit when built and restores it when destroyed, so nested instances must end in
 * reverse order for the outer limit to come back. The same limit can be given to a child process
 * alone through RunLimited. Two helpers read a file whole and list the other files in its folder,
 * so a test can check what a save left.
 */
#include "DiskFull.h"

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

namespace {

// Only the soft limit changes. A negative count sets the soft limit to the hard limit.
void SetFileSizeLimit(long long bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes < 0 ? limit.rlim_max : rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace

TFileSizeLimit::TFileSizeLimit(long long bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // An unlimited soft limit is stored as -1, so the destructor's call raises the soft limit to
    // the hard limit again.
    oldLimit_ = limit.rlim_cur == RLIM_INFINITY ? -1 : (long long)limit.rlim_cur;
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    SetFileSizeLimit(bytes);
}

TFileSizeLimit::~TFileSizeLimit() {
    SetFileSizeLimit(oldLimit_);
}

TFileSizeLimit::TRun TFileSizeLimit::RunLimited(const QString& program,
                                                const QStringList& arguments, long long bytes) {
    QProcess process;
    // The modifier runs in the child between fork and exec, so only the started program is
    // limited, not the test process.
    process.setChildProcessModifier([bytes] {
        // Ignored signals stay ignored across exec.
        std::signal(SIGXFSZ, SIG_IGN);
        SetFileSizeLimit(bytes);
    });
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList StrayFilesBeside(const QString& path) {
    const QFileInfo info(path);
    // Hidden and system entries are listed too, so leftover dot-files count; folders do not.
    QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(info.fileName());
    return names;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TSmallFileSystem::TSmallFileSystem(int kilobytes) {
    // Mounting needs root. Otherwise path_ stays empty, which callers read as no small file
    // system.
    if (geteuid() != 0) return;
    const QString path = QDir::temp().filePath(
        QStringLiteral("zmr3-small-fs-%1-%2").arg(getpid()).arg(quintptr(this)));
    if (!QDir().mkpath(path)) return;
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    // Only a successful mount sets path_. On failure the empty folder is removed again.
    if (mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options.constData()) == 0)
        path_ = path;
    else
        QDir().rmdir(path);
}

TSmallFileSystem::~TSmallFileSystem() {
    if (path_.isEmpty()) return;
    // The folder is unmounted before rmdir, since a mount point cannot be removed.
    umount(QFile::encodeName(path_).constData());
    QDir().rmdir(path_);
}
