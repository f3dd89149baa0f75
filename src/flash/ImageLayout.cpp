/*
 * Computes where every block of a flash image lies before anything is written. The constructor
 * places the tact chain at a running position, then links each record's Next, Exit and two
 * CallNext successors from offsets noted during placement. It then places the phase area, the plan
 * records and the output table, and finally checks the total size. Linking must wait for the whole
 * chain, since records point forward to offsets such as the call blocks' starts. Lengths beyond a
 * one-byte record length or 16-bit offsets throw EFlashImage.
 */
#include "flash/ImageLayout.h"

#include "flash/ImageFormat.h"

using namespace ImageFormat;

namespace {

// QuickCall leads into call block 1; without a call phase of device 1 there is nowhere to go.
uint8_t EffectiveOptions(const TProject& project, uint8_t options) {
    // A call list counts its two end copies, so fewer than three entries means device 1 has no
    // call phase, and QuickCall is dropped.
    if (project.Phases().CallList(1).Count() < 3) options &= ~ioQuickCall;
    return options;
}

bool ListHasCallPhases(const TPhaseList& list) {
    return list.Count() > 2;
}

// Step 0 is the first in time: the one that begins at the highest boundary.
uint8_t StepDuration(const TPhase& phase, int step) {
    const TIntegerList& b = phase.Boundaries();
    const int n = b.Count();
    // Boundaries are read from the end. With b = {3, 5, 9}, step 0 lasts 9 − 5 = 4, step 1 lasts 5
    // − 3 = 2, and the last step, 2, lasts b[0] = 3.
    const int duration = step == n - 1 ? b[0] : b[n - 1 - step] - b[n - 2 - step];
    return static_cast<uint8_t>(duration);
}

// Work phases carry their number and call phases their number with kCallPhaseFlag. Every step and
// the all-red record share kStepCode. WorkPhase and CallPhase need a non-null phase.
uint8_t CodeOf(TTactRole role, const TPhase* phase) {
    switch (role) {
        case TTactRole::FlashingYellow:
            return kFlashingYellowCode;
        case TTactRole::WorkPhase:
            return phase->Number();
        case TTactRole::CallPhase:
            return phase->Number() | kCallPhaseFlag;
        default:
            return kStepCode;
    }
}

bool IsStepRecord(TTactRole role) {
    switch (role) {
        case TTactRole::ClosingStep:
        case TTactRole::OpeningStep:
        case TTactRole::WorkStep:
        case TTactRole::EntryStep:
        case TTactRole::CallStep:
            return true;
        default:
            return false;
    }
}

[[noreturn]] void DoesNotFit(const QString& what, int count, const QString& units, int limit) {
    throw EFlashImage(QStringLiteral("%1 не помещается в прошивку: %2 %3, допустимо не более %4")
                          .arg(what, units, QString::number(count), QString::number(limit)));
}

}  // namespace

TImageLayout::TImageLayout(const TProject& project, uint8_t options, uint8_t ybTime)
    : project_(project),
      options_(EffectiveOptions(project, options)),
      headerLength_(Has(ioCalcTProm) ? kHeaderLengthCalcTProm : kHeaderLength),
      cycleCount_(project.CycleCount()),
      phaseCount_(project.Phases().TotalPhaseCount()) {
    // One byte of length, less the 21 fixed bytes, leaves room for 234 cycle bytes.
    const int maxCycles = kMaxRecordLength - kTactRecordLength;
    if (cycleCount_ > maxCycles)
        DoesNotFit(QStringLiteral("Запись фазы"), cycleCount_, QStringLiteral("циклов"), maxCycles);
    for (int device : {1, 2})
        hasCallPhases_[device - 1] = ListHasCallPhases(project.Phases().CallList(device));
    // Link reads allRed_, firstWork_, callStart_ and callFirst_, which are all set only once the
    // chain is placed. The tables then start after the chain's last byte.
    PlaceTactChain(ybTime);
    for (TTactRecord& record : records_) Link(record);
    PlaceTablesAndPlans();
    if (size_ > kMaxImageSize)
        throw EFlashImage(QStringLiteral("Прошивка не помещается в %1 байт: её размер %2 байт")
                              .arg(kMaxImageSize)
                              .arg(size_));
}

int TImageLayout::PhaseAreaLength() const {
    return 1 + kPhaseTableEntryLength * phaseCount_;
}

void TImageLayout::PlaceTactChain(uint8_t ybTime) {
    const TPhaseStg& phases = project_.Phases();
    const TPhase& allRedPhase = *phases.AllRedPhase();
    position_ = headerLength_;
    // Place returns a reference into records_ that is valid only until the next Place, so ybTime
    // is set at once; without a phase, the duration would stay 0.
    Place(TTactRole::FlashingYellow, 0, nullptr, -1, kTactRecordLength).Duration = ybTime;
    PlaceSteps(TTactRole::ClosingStep, 0, *phases.SpecialList().First());
    allRed_ = position_;
    Place(TTactRole::AllRed, 0, &allRedPhase, -1, kTactRecordLength);
    if (!Has(ioQuickStart)) PlaceSteps(TTactRole::OpeningStep, 0, allRedPhase);
    firstWork_ = position_;
    const TPhaseList& work = phases.WorkList();
    PlacePhases(TTactRole::WorkPhase, TTactRole::WorkStep, 0, work, 0, work.Count());
    for (int device : {1, 2}) {
        const TPhaseList& calls = phases.CallList(device);
        // callStart_ is taken even without call phases, and then names whatever comes next; in
        // that case callFirst_ stays kNoOffset.
        callStart_[device - 1] = position_;
        callFirst_[device - 1] = kNoOffset;
        if (!HasCallPhases(device)) continue;
        PlaceSteps(TTactRole::EntryStep, device, *calls.First());
        callFirst_[device - 1] = position_;
        // The range 1 to Count − 1 skips the list's end copies. The first copy's steps were placed
        // just above as entry steps.
        PlacePhases(TTactRole::CallPhase, TTactRole::CallStep, device, calls, 1, calls.Count() - 1);
    }
}

void TImageLayout::PlacePhases(TTactRole phaseRole, TTactRole stepRole, int device,
                               const TPhaseList& list, int first, int last) {
    for (int i = first; i < last; ++i) {
        TTactRecord& record =
            Place(phaseRole, device, list[i], -1, kTactRecordLength + cycleCount_);
        // This is set before PlaceSteps, whose emplace_back may move the record.
        record.LastPhase = i == last - 1;
        PlaceSteps(stepRole, device, *list[i]);
    }
    // The loop is closed by the last record placed: the last phase's last step, or the phase
    // itself when it has no steps.
    if (first < last) records_.back().ClosesLoop = true;
}

void TImageLayout::PlaceSteps(TTactRole role, int device, const TPhase& phase) {
    for (int step = 0; step < phase.TactStepCount(); ++step)
        Place(role, device, &phase, step, kTactRecordLength);
}

TTactRecord& TImageLayout::Place(TTactRole role, int device, const TPhase* phase, int step,
                                 int length) {
    TTactRecord& record = records_.emplace_back();
    record.Role = role;
    record.Device = device;
    record.Phase = phase;
    record.Step = step;
    record.Offset = position_;
    record.Length = length;
    record.Code = CodeOf(role, phase);
    if (phase != nullptr)
        record.Duration = IsStepRecord(role) ? StepDuration(*phase, step) : phase->Tmin();
    position_ += length;
    return record;
}

void TImageLayout::Link(TTactRecord& record) const {
    // following is the record placed right after this one. loopNext sends the loop's closing
    // record back to the first work phase, for the call blocks as well.
    const int following = record.Offset + record.Length;
    const int loopNext = record.ClosesLoop ? firstWork_ : following;
    switch (record.Role) {
        case TTactRole::FlashingYellow:
            record.Next = allRed_;
            record.Exit = headerLength_;
            break;
        case TTactRole::AllRed:
            record.Next = following;
            record.Exit = headerLength_;
            break;
        case TTactRole::ClosingStep:
        case TTactRole::OpeningStep:
        case TTactRole::EntryStep:
            record.Next = record.Exit = following;
            break;
        case TTactRole::WorkPhase:
            record.Next = loopNext;
            // Only the last work phase leaves the loop, to the record after flashing yellow, which
            // is the first closing step.
            record.Exit = record.LastPhase ? AfterFlashingYellow() : loopNext;
            break;
        default:
            record.Next = record.Exit = loopNext;
            break;
    }
    for (int device : {1, 2}) record.CallNext[device - 1] = CallNext(record, device, following);
}

// With QuickCall, flashing yellow and all-red go straight to the device's first call phase, and
// work phases and a last call phase go to all-red. Otherwise a last work phase leads to the
// device's call block, and other records follow their chain. Records of the other device's block
// give kNoOffset.
int TImageLayout::CallNext(const TTactRecord& record, int device, int following) const {
    const int d = device - 1;
    const bool calls = hasCallPhases_[d];
    const bool ownBlock = record.Device == device;
    const bool quickCall = Has(ioQuickCall);
    switch (record.Role) {
        case TTactRole::FlashingYellow:
        case TTactRole::AllRed:
            return quickCall ? callFirst_[d] : kNoOffset;
        case TTactRole::ClosingStep:
            return quickCall ? following : kNoOffset;
        case TTactRole::OpeningStep:
            return calls ? following : kNoOffset;
        case TTactRole::WorkPhase:
            if (!calls) return kNoOffset;
            if (quickCall) return allRed_;
            return record.LastPhase ? callStart_[d] : following;
        case TTactRole::WorkStep:
            return calls ? record.Next : kNoOffset;
        case TTactRole::EntryStep:
            return ownBlock ? following : kNoOffset;
        case TTactRole::CallPhase:
            if (!ownBlock) return kNoOffset;
            return quickCall && record.LastPhase ? allRed_ : record.Next;
        case TTactRole::CallStep:
            return ownBlock ? record.Next : kNoOffset;
    }
    return kNoOffset;
}

void TImageLayout::PlaceTablesAndPlans() {
    // With CalcTProm, the phase table follows the chain and the 384-byte output table follows the
    // plans. Without it, a zero area of the same size follows the plans.
    if (Has(ioCalcTProm)) {
        phaseArea_ = position_;
        position_ += PhaseAreaLength();
    }
    const TPlans& plans = project_.Plans();
    for (int p = 0; p < plans.DayPlanCount(); ++p)
        dayPlans_.push_back(
            PlacePlanRecord(plans.DayPlans(p)->Count(), kDayPlanEntryLength,
                            QStringLiteral("Суточный план «%1»").arg(plans.DayPlans(p)->Name())));
    for (int p = 0; p < plans.WeekPlanCount(); ++p)
        weekPlans_.push_back(
            PlacePlanRecord(plans.WeekPlans(p)->Count(), kWeekPlanEntryLength,
                            QStringLiteral("Недельный план «%1»").arg(plans.WeekPlans(p)->Name())));
    yearPlan_ = PlacePlanRecord(plans.YearPlan().Count(), kYearPlanEntryLength,
                                QStringLiteral("Годовой план"));
    if (Has(ioCalcTProm)) {
        outputTable_ = position_;
        position_ += kOutputTableEntries * kOutputTableEntryLength;
    } else {
        phaseArea_ = position_;
        position_ += PhaseAreaLength();
    }
    // Two bytes are added for the image's own sum.
    size_ = position_ + kChecksumLength;
}

int TImageLayout::PlacePlanRecord(int entries, int entryLength, const QString& what) {
    // Day and week plans hold at most (255 − 3) / 3 = 84 entries and the year plan 252 / 4 = 63. A
    // plan without entries still takes its 3 bytes.
    const int maxEntries = (kMaxRecordLength - kPlanRecordOverhead) / entryLength;
    if (entries > maxEntries) DoesNotFit(what, entries, QStringLiteral("записей"), maxEntries);
    const int offset = position_;
    position_ += kPlanRecordOverhead + entryLength * entries;
    return offset;
}
