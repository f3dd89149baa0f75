#pragma once

#include <QString>

// The operating system's reasons in the language of the program's messages.
namespace SystemError {

// The reason for the error code `code` (errno); `fallback` when the code is not one we name.
QString Text(int code, const QString& fallback);

// The reason for the last failed system call of this thread, taken at once after it failed.
int LastCode();

}  // namespace SystemError
