#pragma once

#include <QString>

// Counts in project files and flash images are single bytes: no list may grow beyond this.
constexpr int kMaxListEntries = 255;

// Throws Exception when a list of `count` entries of `what` (Russian, genitive plural) cannot
// take one more.
void CheckCapacity(int count, const QString& what, int limit = kMaxListEntries);
