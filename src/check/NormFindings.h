#pragma once

#include "check/Finding.h"
#include "design/Norms.h"
#include "model/Project.h"

#include <vector>

// The places where the project breaks the norms of signal timing, as warnings of the norms'
// own area; each names the norm's key and source, the row, phase or cycle, and the value found.
// `rows` are the rows' design inputs (NormRowInputs).
std::vector<TFinding> NormFindings(const TProject& project, const TNorms& norms,
                                   const std::vector<TNormRowInput>& rows);
