#pragma once

#include <QString>

class QWidget;

// `--screenshot FILE` of the programs: runs the event loop until the shown window has painted
// itself, grabs it into the file and ends the loop. Returns the exit status: 1 when the file
// could not be written.
int RunAndGrab(QWidget& window, const QString& file);
