#pragma once

#include <functional>
#include <vector>

class TTrend;

// The signals open in a phase, each once. It keeps the order they were opened in, which is the
// order a phase record lists them in, and a sorted copy, so that asking whether a signal is
// open costs a binary search however many signals a project has: the intermediate tacts ask it
// for every signal of every phase.
class TSignalSet {
public:
    using const_iterator = std::vector<TTrend*>::const_iterator;

    bool Contains(const TTrend* signal) const;
    // Appends a signal that is not there yet.
    void Add(TTrend* signal);
    void Remove(const TTrend* signal);
    void Clear();

    // Calls `f(signal, inThis)` for every signal open in exactly one of the two sets, in one
    // walk over both: a phase's tacts come from the signals that change into the next phase.
    template <class F>
    void ForEachDifference(const TSignalSet& other, F&& f) const {
        auto a = sorted_.begin(), b = other.sorted_.begin();
        while (a != sorted_.end() || b != other.sorted_.end()) {
            if (b == other.sorted_.end() || (a != sorted_.end() && std::less<>()(*a, *b)))
                f(*a++, true);
            else if (a == sorted_.end() || std::less<>()(*b, *a))
                f(*b++, false);
            else
                ++a, ++b;
        }
    }

    int Count() const { return static_cast<int>(ordered_.size()); }
    bool IsEmpty() const { return ordered_.empty(); }
    const_iterator begin() const { return ordered_.begin(); }
    const_iterator end() const { return ordered_.end(); }

private:
    std::vector<TTrend*> ordered_;
    std::vector<const TTrend*> sorted_;
};
