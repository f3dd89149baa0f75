#pragma once

#include "model/Project.h"

// A project at the size the program is made for: 60 signal rows (vehicle, pedestrian and arrow
// directions over two controllers), 32 work phases each opening a third of the signals, all
// closing and opening times set, 20 cycles and plans with many entries.
void BuildLargeProject(TProject& project);

// The same kind of project at another size, for seeing how costs grow: `controllers` controllers
// of 32 outputs (bound to the first directions' lamps), `directions` directions of every
// switchable kind (trams among them), 32 work phases each opening a third of the signal rows,
// 30 cycles, three day plans of 20 entries.
void BuildScaledProject(TProject& project, int directions, int controllers = 2);
