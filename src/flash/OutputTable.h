#pragma once

#include "flash/DecodedImage.h"
#include "model/Controllers.h"

#include <QByteArray>
#include <vector>

// The output table of an image: for each of the 32 output bits, the transition times of the
// lamp that the controller's output with that lowest bit drives, for controllers that compute
// their intermediate tacts themselves. 384 bytes, each entry sealed with its checksum.
QByteArray OutputTable(const TController& controller);
// The same entries as the image's reader finds them, one per output bit.
std::vector<TDecodedOutputEntry> OutputEntries(const TController& controller);
// The table of these entries.
QByteArray OutputTable(const std::vector<TDecodedOutputEntry>& entries);
