#pragma once

#include "model/Project.h"
#include "platform/Exception.h"

#include <array>
#include <cstdint>
#include <vector>

// Something of the project does not fit the flash image: a record longer than its one-byte
// length or an image beyond its 16-bit offsets. The text names what does not fit.
class EFlashImage : public Exception {
public:
    using Exception::Exception;
};

// What a tact record stands for; its successors follow from it.
enum class TTactRole {
    FlashingYellow,
    ClosingStep,  // a step of the closing copy, on the way to the all-red record
    AllRed,
    OpeningStep,  // a step of the all-red phase, on the way to the first work phase
    WorkPhase,
    WorkStep,
    EntryStep,  // a step from the last work phase into a call block
    CallPhase,
    CallStep,
};

// One tact record of the chain, placed and linked.
struct TTactRecord {
    TTactRole Role = TTactRole::FlashingYellow;
    int Device = 0;                 // 1 or 2 for the records of a call block
    const TPhase* Phase = nullptr;  // none for the flashing-yellow record
    int Step = -1;                  // -1 for the phase's main interval
    bool LastPhase = false;         // of the work list or of the call phases
    bool ClosesLoop = false;        // its last record, the one that leads back to the start
    int Offset = 0;
    int Length = 0;
    uint8_t Code = 0;
    uint8_t Duration = 0;
    int Next = 0;
    int Exit = 0;
    std::array<int, 2> CallNext{};  // by call device 1 and 2
};

// Where every block of an image lies: the tact records with their successors, the tables and
// the plan records. Everything is placed before a byte is written, so that each record is
// written once with its final offsets. The layout is the same for every controller.
class TImageLayout {
public:
    // Throws EFlashImage when a record or the image does not fit its length.
    TImageLayout(const TProject& project, uint8_t options, uint8_t ybTime);

    // The options of this build: QuickCall needs at least one call phase of call device 1.
    uint8_t Options() const { return options_; }
    bool Has(TImageOption option) const { return (options_ & option) != 0; }
    int HeaderLength() const { return headerLength_; }
    int CycleCount() const { return cycleCount_; }
    // Work, dispatcher and call phases, the end copies of the call lists not counted.
    int PhaseCount() const { return phaseCount_; }
    bool HasCallPhases(int device) const { return hasCallPhases_[device - 1]; }

    const std::vector<TTactRecord>& TactRecords() const { return records_; }
    int AllRedOffset() const { return allRed_; }
    int FirstWorkOffset() const { return firstWork_; }
    int AfterFlashingYellow() const { return headerLength_ + records_.front().Length; }

    // The phase table with CalcTProm, else the zero area of the same size after the plans.
    int PhaseAreaOffset() const { return phaseArea_; }
    int PhaseAreaLength() const;
    int DayPlanOffset(int index) const { return dayPlans_[index]; }
    int WeekPlanOffset(int index) const { return weekPlans_[index]; }
    int YearPlanOffset() const { return yearPlan_; }
    int OutputTableOffset() const { return outputTable_; }
    int Size() const { return size_; }

private:
    void PlaceTactChain(uint8_t ybTime);
    void PlacePhases(TTactRole phaseRole, TTactRole stepRole, int device, const TPhaseList& list,
                     int first, int last);
    void PlaceSteps(TTactRole role, int device, const TPhase& phase);
    TTactRecord& Place(TTactRole role, int device, const TPhase* phase, int step, int length);
    // Successors of a record, by the rules of its role.
    void Link(TTactRecord& record) const;
    int CallNext(const TTactRecord& record, int device, int following) const;
    void PlaceTablesAndPlans();
    int PlacePlanRecord(int entries, int entryLength, const QString& what);

    const TProject& project_;
    uint8_t options_;
    int headerLength_;
    int cycleCount_;
    int phaseCount_;
    std::array<bool, 2> hasCallPhases_{};

    int position_ = 0;
    std::vector<TTactRecord> records_;
    int allRed_ = 0;
    int firstWork_ = 0;
    std::array<int, 2> callStart_{};
    std::array<int, 2> callFirst_{};
    int phaseArea_ = 0;
    std::vector<int> dayPlans_;
    std::vector<int> weekPlans_;
    int yearPlan_ = 0;
    int outputTable_ = 0;
    int size_ = 0;
};
