#include "model/Project.h"

TProject::TProject() : directions_(*this), phases_(*this) {}

TProject::~TProject() {
    // Directions leave the phases before the phases go; controllers go last, as in a reset.
    directions_.Clear();
    controllers_.Clear();
}
