#pragma once

#include "model/Project.h"

#include <QTextStream>

// `intergreen PROJECT [--json]`: the inter-green matrix of the project's conflicting signal
// rows, as a table with the transition of each minimum, or as a JSON array of
// {"from", "to", "seconds", "list", "phase"}, one per ordered conflicting pair.
int PrintInterGreen(const TProject& project, bool json, QTextStream& out);
