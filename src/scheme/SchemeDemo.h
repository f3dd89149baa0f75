#pragma once

#include <QStringList>

// `zmr3 --scheme-demo [--screenshot FILE]`: the scheme canvas alone, with the fourteen
// trajectory templates of the scheme window and a label on it, to try the editing before the
// scheme window exists. With --screenshot the window grabs itself into FILE and exits.
// Needs a QApplication; returns the exit status.
int RunSchemeDemo(const QStringList& arguments);

// True when the arguments ask for the demonstration.
bool WantsSchemeDemo(const QStringList& arguments);
