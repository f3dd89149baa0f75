// Writes a project into the bytes of a project file.
#include "model/Project.h"
#include "platform/ByteStream.h"
#include "platform/CodePage.h"
#include "platform/FileWriter.h"
#include "projectfile/Kermit16CRC.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileLayout.h"
#include "projectfile/SchemeBlock.h"

#include <algorithm>
#include <unordered_map>


using namespace ProjectFileLayout;

namespace {

// Where a signal stands in the file: its direction, its index among the direction's signals
// and among its visible signals (-1 for the tram stop signal), and its place in the order of
// the conflicts block.
struct TSignalPlace {
    // The index in the project's direction list, which is the index the file uses for a direction.
    int Direction;
    // The index among all of the direction's signals, hidden ones included; the conflict pairs use
    // this index.
    int Signal;
    // Counts only the visible signals that come before this one, so it matches the index
    // VisibleSignal uses in the Directions block. PhaseRecord leaves out signals where this is −1.
    int Visible;
    // Counts across all directions in turn, so comparing Order sorts by direction and then by
    // signal. For example, with directions of 2 and 3 signals, the second direction's first signal
    // has Order 2.
    int Order;
};

// Each writer serves a single Write. The constructor fixes every signal's place from the project
// as it stands at that moment, and Write then appends the blocks in file order.
class TProjectWriter {
public:
    explicit TProjectWriter(const TProject& project);

    QByteArray Write();

private:
    void Header();
    // Records the block's starting offset in the header before the block is written, so the offset
    // points at the block's first byte.
    void Block(int headerField, void (TProjectWriter::*write)());
    void Controllers();
    void Directions();
    void Conflicts();
    void WorkPhases();
    // These wrappers take no arguments so that Block can accept them as member pointers.
    void CallPhases1() { CallPhases(1); }
    void CallPhases2() { CallPhases(2); }
    void CallPhases(int device);
    void DispatcherPhases();
    void PhaseNumbers();
    void Cycles();
    void DayPlans();
    void WeekPlans();
    void YearPlan();
    void TransitionTimes();
    void Extras();

    void PhaseRecord(const TPhase& phase);
    void Count(int count, const char* what);
    void Name(const QString& name) { out_.Field(encoder_.Encode(name), kNameFieldWidth); }
    void Byte(int value, const char* what);
    uint32_t DirectionIndexOfCallDevice(int device) const;
    // The list without its first and last entries.
    static std::vector<const TPhase*> CallPhases(const TPhaseList& list);

    // Enough for most projects without a plan picture.
    static constexpr int kInitialCapacity = 16384;

    // Held by reference, so the project must outlive the writer.
    const TProject& project_;
    // Bytes are only appended, except for the header fields that PatchU32 overwrites in place.
    TByteWriter out_;
    // Name passes every name through it before writing it into a field kNameFieldWidth wide.
    CodePage::TWin1251Encoder encoder_;
    // Keyed by signal pointer. A signal that does not belong to one of the project's directions is
    // not in this map, so Conflicts and PhaseRecord skip it.
    std::unordered_map<const TTrend*, TSignalPlace> places_;
};

// For example, a single direction with signals visible, hidden, visible gets Visible 0, −1, 1 and
// Order 0, 1, 2.
TProjectWriter::TProjectWriter(const TProject& project) : project_(project) {
    const TDirectionList& directions = project.Directions();
    int order = 0;
    for (int d = 0; d < directions.Count(); ++d) {
        int visible = 0;
        for (int s = 0; s < directions[d]->SignalCount(); ++s) {
            const TTrend* signal = directions[d]->Signals(s);
            places_.emplace(signal,
                            TSignalPlace{d, s, signal->IsVisible() ? visible++ : -1, order++});
        }
    }
}

// The limit in the message is 255 because every count is written as a single byte.
[[noreturn]] void CannotHold(const char* what) {
    throw Exception(QStringLiteral("Проект не может быть сохранен: слишком много %1 (не более 255)")
                        .arg(QString::fromUtf8(what)));
}

// The order of the calls below is the file's order. Each Block patches its header field with the
// position where the block starts, so moving a call moves its block and its offset together.
QByteArray TProjectWriter::Write() {
    out_.Reserve(kInitialCapacity);
    Header();
    Block(hfControllers, &TProjectWriter::Controllers);
    Block(hfDirections, &TProjectWriter::Directions);
    Block(hfConflicts, &TProjectWriter::Conflicts);
    Block(hfWorkPhases, &TProjectWriter::WorkPhases);
    Block(hfCallPhases1, &TProjectWriter::CallPhases1);
    // The call device's direction index is patched into the header right after its call phase
    // block has been written.
    out_.PatchU32(hfCallDevice1, DirectionIndexOfCallDevice(1));
    Block(hfCallPhases2, &TProjectWriter::CallPhases2);
    out_.PatchU32(hfCallDevice2, DirectionIndexOfCallDevice(2));
    Block(hfDispatcherPhases, &TProjectWriter::DispatcherPhases);
    Block(hfPhaseNumbers, &TProjectWriter::PhaseNumbers);
    Block(hfCycles, &TProjectWriter::Cycles);
    Block(hfDayPlans, &TProjectWriter::DayPlans);
    Block(hfWeekPlans, &TProjectWriter::WeekPlans);
    Block(hfYearPlan, &TProjectWriter::YearPlan);
    Block(hfTransitionTimes, &TProjectWriter::TransitionTimes);
    Extras();
    // Must stay last. Every PatchU32 call happens before this line, so the checksum covers the
    // final header values, and the two checksum bytes end the file.
    out_.U16(Kermit16CRC(out_.View()));
    return out_.Data();
}

// The padding to hfOptions and then to kHeaderLength keeps the header a fixed length. Because the
// bytes start at position 0, the first block begins exactly at kHeaderLength.
void TProjectWriter::Header() {
    out_.U32(kHeaderLength);
    out_.Bytes("ZMR");
    out_.U8(kVersion);
    out_.U8(project_.SystemID());
    // Reading drops the name's outer blanks, so they are not written: the file reads back as
    // itself (a name being typed may end in a blank for a moment).
    Name(project_.Name().trimmed());
    out_.Bytes(QByteArray(hfOptions - out_.Position(), '\0'));
    out_.U16(OptionsToFile(project_.ImageOptions()));
    out_.U8(project_.AllRedTime());
    out_.Bytes(QByteArray(kHeaderLength - out_.Position(), '\0'));
}

void TProjectWriter::Block(int headerField, void (TProjectWriter::*write)()) {
    out_.PatchU32(headerField, static_cast<uint32_t>(out_.Position()));
    (this->*write)();
}

// Counts that do not fit in one byte throw. For example, 256 directions throw with the message
// naming "направлений". No bytes are returned in that case, because the exception leaves Write.
void TProjectWriter::Count(int count, const char* what) {
    if (count > 255) CannotHold(what);
    out_.U8(static_cast<uint8_t>(count));
}

// Unlike Count, this also rejects negative values. For example, a phase duration of 300 throws
// with "длительности фазы (300)".
void TProjectWriter::Byte(int value, const char* what) {
    if (value < 0 || value > 255)
        throw Exception(QStringLiteral("Проект не может быть сохранен: значение %1 (%2) вне "
                                       "диапазона 0..255")
                            .arg(QString::fromUtf8(what))
                            .arg(value));
    out_.U8(static_cast<uint8_t>(value));
}

// The order written here defines the controller indices that Directions writes for each lamp slot.
void TProjectWriter::Controllers() {
    const TControllerList& controllers = project_.Controllers();
    Count(controllers.Count(), "контроллеров");
    for (const TController* controller : controllers) {
        out_.U32(static_cast<uint32_t>(controller->Model().ID()));
        out_.U8(controller->Options());
    }
}

// For each direction, the record holds: the kind of its first signal; a (controller index, output
// index) pair for every lamp slot, or kEmptySlot twice when the slot is unbound; then one record
// for each visible signal, ending in kSignalRecordReserved zero bytes.
void TProjectWriter::Directions() {
    const TControllerList& controllers = project_.Controllers();
    Count(project_.Directions().Count(), "направлений");
    for (const TTrendGroup* direction : project_.Directions()) {
        out_.U8(direction->Signals(0)->Kind());
        for (int slot = 0; slot < kLampSlotCount; ++slot) {
            const TControllerOutput* output = direction->Output(slot);
            const bool bound = output != nullptr;
            out_.U8(bound ? controllers.IndexOf(&output->Controller()) : kEmptySlot);
            out_.U8(bound ? output->Controller().IndexOfOutput(output) : kEmptySlot);
        }
        const int visible = direction->VisibleCount();
        // The same visible count is written again in TransitionTimes, so the per-signal records of
        // the two blocks line up.
        out_.U8(static_cast<uint8_t>(visible));
        for (int i = 0; i < visible; ++i) {
            const TTrend& signal = *direction->VisibleSignal(i);
            for (int state = 0; state < kSignalStateCount; ++state) out_.U8(signal.TactTime(state));
            out_.U8(signal.RedMonitoring() ? 1 : 0);
            out_.U8(signal.GreenMonitoring() ? 1 : 0);
            out_.U16(signal.RedLampPower());
            out_.Bytes(QByteArray(kSignalRecordReserved, '\0'));
        }
    }
}

// For example, take signals A (Order 0) and B (Order 1) that each list the other. A gives the pair
// (A,B). B's entry for A is skipped because A came first and conflicts back, so there is one pair.
// If only B listed A, the pair would be (B,A).
void TProjectWriter::Conflicts() {
    // Each pair once, in the orientation met first when walking the signals in order and, for
    // each, the signals in order: a pair is left out where its other signal came first and
    // conflicts back.
    std::vector<std::pair<const TSignalPlace*, const TSignalPlace*>> pairs;
    for (const TTrendGroup* direction : project_.Directions()) {
        for (int s = 0; s < direction->SignalCount(); ++s) {
            const TTrend& signal = *direction->Signals(s);
            const TSignalPlace& place = places_.at(&signal);
            std::vector<const TSignalPlace*> partners;
            for (const TTrend* other : signal.Conflicts()) {
                const auto found = places_.find(other);
                if (found == places_.end()) continue;
                const TSignalPlace& otherPlace = found->second;
                // A conflict listed by only one signal is kept, even when its partner comes first.
                if (otherPlace.Order < place.Order && other->HasConflict(signal)) continue;
                partners.push_back(&otherPlace);
            }
            // Sorting by Order makes the output independent of the order in which Conflicts()
            // lists the partners.
            std::sort(partners.begin(), partners.end(),
                      [](const TSignalPlace* a, const TSignalPlace* b) { return a->Order < b->Order; });
            for (const TSignalPlace* partner : partners) pairs.emplace_back(&place, partner);
        }
    }
    Count(static_cast<int>(pairs.size()), "конфликтов");
    for (const auto& [a, b] : pairs)
        for (int index : {a->Direction, a->Signal, b->Direction, b->Signal})
            out_.U8(static_cast<uint8_t>(index));
}

// The record is Tmin, the number of open signals, and then a (direction, visible index) pair for
// each one. Because the pairs are sorted by Order, the same phase always gives the same bytes.
void TProjectWriter::PhaseRecord(const TPhase& phase) {
    // The signals in direction order, then signal order; the derived tram stop signal is not
    // stored.
    std::vector<const TSignalPlace*> open;
    for (const TTrend* signal : phase.Signals()) {
        const auto found = places_.find(signal);
        if (found != places_.end() && found->second.Visible >= 0) open.push_back(&found->second);
    }
    std::sort(open.begin(), open.end(),
              [](const TSignalPlace* a, const TSignalPlace* b) { return a->Order < b->Order; });
    out_.U8(phase.Tmin());
    Count(static_cast<int>(open.size()), "сигналов в фазе");
    for (const TSignalPlace* place : open) {
        out_.U8(static_cast<uint8_t>(place->Direction));
        out_.U8(static_cast<uint8_t>(place->Visible));
    }
}

void TProjectWriter::WorkPhases() {
    const TPhaseList& work = project_.Phases().WorkList();
    Count(work.Count(), "фаз");
    for (const TPhase* phase : work) PhaseRecord(*phase);
}

// For example, a list of 5 phases yields the phases at indices 1 to 3. A list of 2 or fewer phases
// yields none.
std::vector<const TPhase*> TProjectWriter::CallPhases(const TPhaseList& list) {
    std::vector<const TPhase*> phases;
    for (int i = 1; i < list.Count() - 1; ++i) phases.push_back(list[i]);
    return phases;
}

// Uses the same trimmed list as PhaseNumbers, so the phase numbers line up with these records.
void TProjectWriter::CallPhases(int device) {
    const std::vector<const TPhase*> phases = CallPhases(project_.Phases().CallList(device));
    Count(static_cast<int>(phases.size()), "фаз");
    for (const TPhase* phase : phases) PhaseRecord(*phase);
}

void TProjectWriter::DispatcherPhases() {
    const TPhaseList& dispatcher = project_.Phases().DispatcherList();
    Count(dispatcher.Count(), "фаз");
    for (const TPhase* phase : dispatcher) PhaseRecord(*phase);
}

// The call device is stored by its index in the project's direction list.
uint32_t TProjectWriter::DirectionIndexOfCallDevice(int device) const {
    const TCall* call = project_.Phases().CallList(device).CallDevice();
    return call == nullptr ? kNoCallDevice
                           : static_cast<uint32_t>(project_.Directions().IndexOf(call));
}

// The numbers follow the order in which the phase blocks were written (work, call 1, call 2,
// dispatcher), so the i-th number belongs to the i-th phase record across those blocks. For
// example, 4 work phases, a call list of 4, an empty call list and 1 dispatcher phase give 7
// numbers. The total must fit in a byte even when every block fits on its own.
void TProjectWriter::PhaseNumbers() {
    const TPhaseStg& phases = project_.Phases();
    std::vector<const TPhase*> numbered(phases.WorkList().begin(), phases.WorkList().end());
    for (int device : {1, 2})
        for (const TPhase* phase : CallPhases(phases.CallList(device))) numbered.push_back(phase);
    numbered.insert(numbered.end(), phases.DispatcherList().begin(), phases.DispatcherList().end());
    Count(static_cast<int>(numbered.size()), "фаз");
    for (const TPhase* phase : numbered) out_.U8(phase->Number());
}

// Each cycle gets its name and one duration byte for each work phase, in work list order. No count
// is written for the durations, so they rely on the work phase count from the WorkPhases block.
void TProjectWriter::Cycles() {
    const TPhaseList& work = project_.Phases().WorkList();
    Count(project_.CycleCount(), "циклов");
    for (int c = 0; c < project_.CycleCount(); ++c) {
        Name(project_.Cycles().Cycles(c)->Name());
        for (const TPhase* phase : work) Byte(phase->Duration(c), "длительности фазы");
    }
}

// Each entry gets its value as an F64 and then a cycle byte. The JM and OS cycles get their own
// codes; any other cycle is stored by its index among the cycles written by Cycles.
void TProjectWriter::DayPlans() {
    const TPlans& plans = project_.Plans();
    const TCycles& cycles = project_.Cycles();
    Count(plans.DayPlanCount(), "суточных планов");
    for (int p = 0; p < plans.DayPlanCount(); ++p) {
        const TDayPlan& plan = *plans.DayPlans(p);
        Name(plan.Name());
        Count(plan.Count(), "записей суточного плана");
        for (int e = 0; e < plan.Count(); ++e) {
            const TDayPlanItem& entry = *plan.Entries(e);
            out_.F64(entry.Value());
            const TCycle* cycle = entry.Cycle();
            out_.U8(cycle == &cycles.JMCycle()   ? kJMCycleCode
                    : cycle == &cycles.OSCycle() ? kOSCycleCode
                                                 : static_cast<uint8_t>(cycles.IndexOf(cycle)));
        }
    }
}

// Each entry gets its day byte and the index of its day plan in the order written by DayPlans.
void TProjectWriter::WeekPlans() {
    const TPlans& plans = project_.Plans();
    Count(plans.WeekPlanCount(), "недельных планов");
    for (int p = 0; p < plans.WeekPlanCount(); ++p) {
        const TWeekPlan& plan = *plans.WeekPlans(p);
        Name(plan.Name());
        Count(plan.Count(), "записей недельного плана");
        for (int e = 0; e < plan.Count(); ++e) {
            out_.U8(plan.Entries(e)->Day());
            out_.U8(static_cast<uint8_t>(plans.IndexOfDayPlan(plan.Entries(e)->DayPlan())));
        }
    }
}

// Each entry gets its date as an F64 and the index of its week plan in the order written by
// WeekPlans.
void TProjectWriter::YearPlan() {
    const TPlans& plans = project_.Plans();
    const TYearPlan& year = plans.YearPlan();
    Count(year.Count(), "записей годового плана");
    for (int e = 0; e < year.Count(); ++e) {
        out_.F64(year.Entries(e)->Date());
        out_.U8(static_cast<uint8_t>(plans.IndexOfWeekPlan(year.Entries(e)->WeekPlan())));
    }
}

// One record per direction, matching the Directions block: the visible count, then
// kSignalStateCount transition times for each visible signal.
void TProjectWriter::TransitionTimes() {
    Count(project_.Directions().Count(), "направлений");
    for (const TTrendGroup* direction : project_.Directions()) {
        const int visible = direction->VisibleCount();
        out_.U8(static_cast<uint8_t>(visible));
        for (int i = 0; i < visible; ++i)
            for (int state = 0; state < kSignalStateCount; ++state)
                out_.U8(direction->VisibleSignal(i)->TransitionTime(state));
    }
}

// Both parts are optional, and their header fields are patched only when they are written. The
// picture's offset is set before its bytes are written and its size after. The scheme block comes
// last; an empty block leaves its offset field as it is.
void TProjectWriter::Extras() {
    const TScheme& scheme = project_.Scheme();
    if (scheme.HasPlan()) {
        out_.PatchU32(hfPicture, static_cast<uint32_t>(out_.Position()));
        out_.Bytes(scheme.PlanPicture());
        out_.PatchU32(hfPictureSize, static_cast<uint32_t>(scheme.PlanPicture().size()));
    }
    const QByteArray block = SchemeBlock::Write(scheme);
    if (!block.isEmpty()) {
        out_.PatchU32(hfScheme, static_cast<uint32_t>(out_.Position()));
        out_.Bytes(block);
    }
}

}  // namespace

namespace ProjectFile {

// Each call builds a new writer, so the signal places reflect the project as it is now.
QByteArray Write(const TProject& project) { return TProjectWriter(project).Write(); }

// The bytes are returned only after CheckReadsBack(bytes, project) has returned.
QByteArray WriteChecked(const TProject& project) {
    QByteArray bytes = Write(project);
    CheckReadsBack(bytes, project);
    return bytes;
}

QString NotReadableMessage() {
    return QStringLiteral(
        "Проект не может быть сохранен: записанный файл не прочитался бы в тот же проект");
}

// WriteChecked finishes before WriteFile is called, so an exception from writing or checking stops
// the save before the file is touched.
void SaveProject(const TProject& project, const QString& fileName) {
    FileWriter::WriteFile(fileName, WriteChecked(project));
}

QString DamagedFileMessage(const QString& fileName) {
    return QStringLiteral("Файл %1 поврежден или имеет неправильный формат").arg(fileName);
}

}  // namespace ProjectFile
