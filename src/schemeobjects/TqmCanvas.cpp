/*
 * Holds the out-of-line virtual destructor of the abstract drawing surface.
 */
#include "schemeobjects/TqmCanvas.h"

TqmCanvas::~TqmCanvas() = default;
