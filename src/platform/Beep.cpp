/*
 * Play runs the handler last installed by SetHandler, or does nothing when none is set; SetHandler
 * returns the previous handler for restoring.
 */
#include "platform/Beep.h"

#include <utility>

namespace Beep {

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void Play() {
    if (Handler()) Handler()();
}

std::function<void()> SetHandler(std::function<void()> handler) {
    return std::exchange(Handler(), std::move(handler));
}

}  // namespace Beep
