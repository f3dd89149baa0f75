/*
 * Maps errno codes to fixed texts by scanning a small table, falling back to the caller's text for
 * any code not listed. Codes that not every platform defines are guarded by #ifdef.
 */
#include "platform/SystemError.h"

#include <cerrno>
#include <utility>

namespace SystemError {

namespace {

// The reasons a user meets when opening and writing files and loading libraries.
const std::pair<int, const char*> kReasons[] = {
    {ENOENT, "Файл или папка не найдены"},
    {EACCES, "Нет доступа"},
    {EPERM, "Операция не разрешена"},
    {ENOSPC, "Нет места на диске"},
    {EFBIG, "Файл слишком велик"},
#ifdef EDQUOT
    {EDQUOT, "Превышена дисковая квота"},
#endif
    {EROFS, "Файловая система доступна только для чтения"},
    {EISDIR, "Это папка"},
    {ENOTDIR, "Часть пути не является папкой"},
    {EEXIST, "Файл уже существует"},
    {ENAMETOOLONG, "Слишком длинное имя файла"},
    {EMFILE, "Открыто слишком много файлов"},
    {EIO, "Ошибка ввода-вывода"},
    {EBUSY, "Устройство или ресурс заняты"},
    {EINVAL, "Недопустимый аргумент"},
    {ENXIO, "Нет такого устройства"},
    {ENODEV, "Нет такого устройства"},
#ifdef ELOOP
    {ELOOP, "Слишком много символических ссылок"},
#endif
};

}  // namespace

QString Text(int code, const QString& fallback) {
    // A linear scan; the first matching entry wins, so if two macros share a value on some
    // platform, the entry listed earlier is used.
    for (const auto& [known, text] : kReasons)
        if (known == code) return QString::fromUtf8(text);
    // Zero or any unlisted code gives the fallback, which may be empty.
    return fallback;
}

// Reads errno as it is now, so it must be called before any other call can overwrite it.
int LastCode() { return errno; }

}  // namespace SystemError
