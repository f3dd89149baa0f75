#pragma once

#include "platform/Exception.h"

#include <QString>

// Counts in project files and flash images are single bytes: no list may grow beyond this.
constexpr int kMaxListEntries = 255;

// A list would grow past what the project file or the flash image can hold.
class ELimitExceeded : public Exception {
public:
    using Exception::Exception;
};

// Refuses to let a list of `count` elements grow by one past `limit`; `what` names the
// elements in the genitive plural ("циклов").
void CheckLimit(int count, int limit, const QString& what);
