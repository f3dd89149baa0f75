#pragma once

#include "model/Project.h"

// 32 work phases over 60 signal rows (vehicle, pedestrian and arrow directions), each phase
// opening a different third of the signals, with all closing and opening times set.
void BuildLargeProject(TProject& project);
