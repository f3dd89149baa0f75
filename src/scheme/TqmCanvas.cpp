/*
 * Implements the abstract canvas's destructor out of line, as a default.
 */
#include "scheme/TqmCanvas.h"

TqmCanvas::~TqmCanvas() = default;
