#pragma once

#include <functional>

// The one beep of the program: refused keys, a point that cannot go. The core knows no sound;
// the desktop program installs the platform's beep at start, and a test installs a counter.
// Without a handler the beep is silent.
namespace Beep {

void Play();
// Replaces what Play does; returns the handler that was in place.
std::function<void()> SetHandler(std::function<void()> handler);

}  // namespace Beep
