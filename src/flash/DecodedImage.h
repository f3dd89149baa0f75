#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// A flash image read back into its fields: what the controller finds in it, nothing of the
// project it was built from. Offsets are byte positions in the image.

// Where an image is damaged and how.
struct TImageDamage {
    int Offset = 0;
    QString Block;    // "заголовок", "запись такта", "суточный план" …
    QString Problem;  // what was expected and what was found

    QString Text() const;
};

struct TImageHeader {
    int Length = 0;  // 38, or 42 when the controller computes its intermediate tacts
    uint8_t Revision = 0;
    int Size = 0;
    int YearPlan = 0;
    int AfterFlashingYellow = 0;  // the words at 9 and 11
    int AfterFlashingYellow2 = 0;
    int FlashingYellow = 0;
    int HighestPhase = 0;
    uint8_t SystemID = 0;
    int ControllerIndex = 0;
    int ControllerCount = 0;
    uint32_t GreenMonitoring = 0;
    uint32_t RedMonitoring = 0;
    std::array<int, 2> CallOutput{};  // 1-based model output, 0 none
    uint8_t ControllerOptions = 0;    // with the red-blink bit
    int OutputTable = -1;             // with CalcTProm only
    int PhaseTable = -1;

    bool CalcTProm() const;
    bool RedBlink() const;
    // Phase numbers 13 to 15 are never given, so the header's highest number is 3 over the count.
    int PhaseCount() const { return HighestPhase <= 12 ? HighestPhase : HighestPhase - 3; }
};

enum class TRecordKind { FlashingYellow, Step, WorkPhase, CallPhase };

// One record of the tact chain.
struct TDecodedRecord {
    int Offset = 0;
    int Length = 0;
    uint8_t Code = 0;
    uint32_t On = 0;
    uint32_t Steady = 0;
    int Next = 0;
    int Exit = 0;
    std::array<int, 2> CallNext{};  // 0xFFFF: none
    int Duration = 0;
    int CycleBytesAt = -1;  // a phase record's extra seconds in the image's CycleBytes

    TRecordKind Kind() const;
    bool IsPhase() const;
    int PhaseNumber() const { return Code & 0x3F; }
    int End() const { return Offset + Length; }
};

// An entry of the phase table.
struct TDecodedPhaseEntry {
    int Offset = 0;
    uint8_t Code = 0;
    uint32_t On = 0;
    uint32_t Steady = 0;
    std::array<int, 4> AllRed{};  // the four successors, all the all-red record
    int Tmin = 0;
};

struct TDecodedDayEntry {
    int Hour = 0;
    int Minute = 0;
    bool Enabled = true;
    int Cycle = 0;  // 1-based index in the cycles list, 254 ЖМ, 255 ОС
};

struct TDecodedWeekEntry {
    int Day = 0;  // 0 = Monday
    int DayPlanOffset = 0;
    int DayPlan = -1;  // index among the day plan records
};

struct TDecodedYearEntry {
    int Month = 0;
    int Day = 0;
    int WeekPlanOffset = 0;
    int WeekPlan = -1;  // index among the week plan records
};

template <class Entry>
struct TDecodedPlan {
    int Offset = 0;
    std::vector<Entry> Entries;
};

struct TDecodedOutputEntry {
    std::array<uint8_t, 8> Timing{};
    int LinkedBit = 0xFFFF;
};

struct TDecodedImage {
    TImageHeader Header;
    std::vector<TDecodedRecord> Records;  // in image order
    int CycleCount = 0;                   // the per-cycle bytes of each phase record
    std::vector<uint8_t> CycleBytes;      // those bytes of every phase record, in image order
    std::vector<TDecodedPhaseEntry> PhaseTable;
    std::vector<TDecodedPlan<TDecodedDayEntry>> DayPlans;
    std::vector<TDecodedPlan<TDecodedWeekEntry>> WeekPlans;
    TDecodedPlan<TDecodedYearEntry> YearPlan;
    std::vector<TDecodedOutputEntry> OutputTable;
    // Everything found wrong, in image order as far as it was read.
    std::vector<TImageDamage> Damages;
    // False when the damage kept the reader from reaching the end: the fields after it are
    // missing.
    bool Complete = false;

    // The index of the record that starts at the offset, or -1.
    int RecordAt(int offset) const;
    // A phase record's extra seconds per work cycle; none for other records.
    std::span<const uint8_t> CycleBytesOf(const TDecodedRecord& record) const;
    // Tmin, or Tmin with the cycle's extra seconds (cycle -1: Tmin).
    int DurationIn(const TDecodedRecord& record, int cycle) const;
    const TDecodedRecord& FlashingYellow() const { return Records.front(); }
};
