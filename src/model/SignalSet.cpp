/*
 * Keeps two vectors in step: ordered_ in the order signals were added, and sorted_ by address for
 * binary search. Add and Remove locate the signal in sorted_ first, so adding a duplicate or
 * removing an absent signal changes neither vector.
 */
#include "model/SignalSet.h"

#include <algorithm>
#include <functional>

namespace {
// Signals are ordered by address, which only the membership test relies on.
constexpr std::less<const TTrend*> kByAddress;
}  // namespace

bool TSignalSet::Contains(const TTrend* signal) const {
    return std::binary_search(sorted_.begin(), sorted_.end(), signal, kByAddress);
}

void TSignalSet::Add(TTrend* signal) {
    const auto place = std::lower_bound(sorted_.begin(), sorted_.end(), signal, kByAddress);
    if (place != sorted_.end() && *place == signal) return;
    sorted_.insert(place, signal);
    ordered_.push_back(signal);
}

void TSignalSet::Remove(const TTrend* signal) {
    const auto place = std::lower_bound(sorted_.begin(), sorted_.end(), signal, kByAddress);
    if (place == sorted_.end() || *place != signal) return;
    sorted_.erase(place);
    // The signal was found in sorted_, so it is also in ordered_ and find does not return end.
    ordered_.erase(std::find(ordered_.begin(), ordered_.end(), signal));
}

void TSignalSet::Clear() {
    ordered_.clear();
    sorted_.clear();
}
