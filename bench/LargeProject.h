#pragma once

#include "model/Project.h"

// A project at the size the program is made for: 60 signal rows (vehicle, pedestrian and arrow
// directions over two controllers), 32 work phases each opening a third of the signals, all
// closing and opening times set, 20 cycles and plans with many entries.
void BuildLargeProject(TProject& project);
