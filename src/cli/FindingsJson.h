#pragma once

#include "check/Finding.h"

#include <QJsonArray>
#include <vector>

// The findings of one project for scripts: one object each, with "severity" ("error", "warning",
// "note"), "message", "area" and, where they apply, "rows", "list", "phase" (index in its list),
// "step" (in the expanded view), "cycle", "plan" and "controller" (indexes from 0).
QJsonArray FindingsToJson(const std::vector<TFinding>& findings);
