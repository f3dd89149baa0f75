#pragma once

#include <functional>

// The platform's default beep, behind a seam so that a test can hear it.
namespace Beep {

void Play();
// Replaces what Play does; an empty handler brings back the platform's beep. Returns the
// handler that was in place.
std::function<void()> SetHandler(std::function<void()> handler);

}  // namespace Beep
