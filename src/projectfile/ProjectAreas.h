#pragma once

#include <QByteArrayView>
#include <QFlags>

namespace ProjectFile {

// The areas of a project, as the blocks of its file hold them.
enum TArea : unsigned {
    paSettings = 1 << 0,     // name, system number, image options, all-red time
    paControllers = 1 << 1,  // controllers and their models
    paSignalRows = 1 << 2,   // directions, their signals, outputs and times
    paConflicts = 1 << 3,
    paPhases = 1 << 4,  // every phase list and the phase numbers
    paCycles = 1 << 5,
    paPlans = 1 << 6,
    paScheme = 1 << 7,  // the plan picture and the trajectories
    paEverything = 0xFF,
};
Q_DECLARE_FLAGS(TAreas, TArea)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAreas)

// Which areas differ between two project files written by this program; everything when
// either is not a file it can take apart.
TAreas ChangedAreas(QByteArrayView before, QByteArrayView after);

}  // namespace ProjectFile
