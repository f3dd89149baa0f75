#pragma once

#include "flash/DecodedImage.h"
#include "platform/Exception.h"

#include <cstdint>
#include <vector>

// The chain of an image does not lead where the controller needs it to.
class EImageReplay : public Exception {
public:
    using Exception::Exception;
};

// The controller's outputs in one second: the bits lit and, of them, the steady ones.
struct TLampSecond {
    uint32_t On = 0;
    uint32_t Steady = 0;
    int Record = 0;  // the offset of the record that lights them

    bool SameLamps(const TLampSecond& other) const {
        return On == other.On && Steady == other.Steady;
    }
};

// Runs a decoded image the way the controller does, one record after another along its
// successors, each record for its duration, and says what its outputs show second by second.
// Knows nothing of the project the image was built from.
class TImageReplay {
public:
    // Throws EImageReplay when the image has no work loop to run.
    explicit TImageReplay(const TDecodedImage& image);

    const TDecodedRecord& Record(int offset) const;
    int AllRed() const { return allRed_; }
    int FirstWorkPhase() const { return firstWork_; }
    int LastWorkPhase() const { return lastWork_; }

    // One round of the work loop from the first work phase, each phase record lasting its
    // duration in the work cycle (-1: its Tmin).
    std::vector<TLampSecond> WorkCycle(int cycle) const;
    // From the flashing-yellow record along the ordinary successors into the first work phase.
    std::vector<TLampSecond> StartUp() const;
    // From the last work phase along the exits into the flashing-yellow record.
    std::vector<TLampSecond> ShutDown() const;
    // What a call of the device (1 or 2) pending in the last work phase runs until the first
    // work phase: empty when the last work phase has no call successor. A call successor into the
    // all-red record (a quick call) goes on from there with the all-red record's call successor.
    std::vector<TLampSecond> CallRun(int device) const;

private:
    enum class TSuccessor { Next, Exit };
    // The records from `from` along the successors up to `until`, which is not run.
    std::vector<TLampSecond> Run(int from, int until, TSuccessor successor, int cycle) const;
    int Follow(int from, TSuccessor successor) const;

    const TDecodedImage& image_;
    int allRed_ = 0;
    int firstWork_ = 0;
    int lastWork_ = 0;
};
