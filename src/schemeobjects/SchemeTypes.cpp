/*
 * A process-wide beep hook: Beep calls whatever handler SetBeepHandler stored last, and does
 * nothing while none is set.
 */
#include "schemeobjects/SchemeTypes.h"

#include <utility>

namespace qm {

namespace {
std::function<void()>& BeepHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void Beep() {
    if (BeepHandler()) BeepHandler()();
}

void SetBeepHandler(std::function<void()> handler) {
    BeepHandler() = std::move(handler);
}

}  // namespace qm
