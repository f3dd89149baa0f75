#pragma once

#include "model/Project.h"

#include <QTextStream>

// `design PROJECT [--json]`: the project's design data as the calculations use it. Per signal
// row the speed, movement class, saturation flow and crossing length with where each came
// from (typed, default, from the width), and the volumes per period; per ordered conflicting
// pair s_r and s_e (typed, or measured on the drawn scheme) with every crossing of the rows'
// trajectories, and a fixed inter-green.
int PrintDesign(const TProject& project, bool json, QTextStream& out);
