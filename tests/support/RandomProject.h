#pragma once

#include "model/Project.h"

#include <cstdint>

// Fills a new project at random, through the operations the editor and the reader use: one to
// three controllers of the sample models, directions of every kind with some outputs taken
// away again, monitoring, tact and transition times, conflicts, work, dispatcher and call
// phases, cycles with their durations, plans of every level with disabled entries and the
// built-in cycles, the settings and the image options. The same seed gives the same project,
// whatever the compiler's library; at most 32 phases, so the project can be saved and read.
void BuildRandomProject(TProject& project, uint32_t seed);
