// Writes a project into the bytes of a project file.
#include "model/Project.h"
#include "platform/ByteStream.h"
#include "platform/CodePage.h"
#include "platform/FileWriter.h"
#include "projectfile/Kermit16CRC.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileLayout.h"
#include "projectfile/SchemeBlock.h"

using namespace ProjectFileLayout;

namespace {

class TProjectWriter {
public:
    explicit TProjectWriter(const TProject& project) : project_(project) {}

    QByteArray Write();

private:
    void Header();
    void Block(int headerField, void (TProjectWriter::*write)());
    void Controllers();
    void Directions();
    void Conflicts();
    void WorkPhases();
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
    void Name(const QString& name) { out_.Field(CodePage::ToWin1251(name), kNameFieldWidth); }
    void Byte(int value, const char* what);
    uint32_t DirectionIndexOfCallDevice(int device) const;
    static std::vector<const TPhase*> CallPhases(const TPhaseList& list);

    const TProject& project_;
    TByteWriter out_;
};

[[noreturn]] void CannotHold(const char* what) {
    throw Exception(QStringLiteral("Проект не может быть сохранен: слишком много %1 (не более 255)")
                        .arg(QString::fromUtf8(what)));
}

QByteArray TProjectWriter::Write() {
    Header();
    Block(hfControllers, &TProjectWriter::Controllers);
    Block(hfDirections, &TProjectWriter::Directions);
    Block(hfConflicts, &TProjectWriter::Conflicts);
    Block(hfWorkPhases, &TProjectWriter::WorkPhases);
    Block(hfCallPhases1, &TProjectWriter::CallPhases1);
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
    out_.U16(Kermit16CRC(out_.Data()));
    return out_.Data();
}

void TProjectWriter::Header() {
    out_.U32(kHeaderLength);
    out_.Bytes("ZMR");
    out_.U8(kVersion);
    out_.U8(project_.SystemID());
    Name(project_.Name());
    out_.Bytes(QByteArray(hfOptions - out_.Position(), '\0'));
    out_.U16(OptionsToFile(project_.ImageOptions()));
    out_.U8(project_.AllRedTime());
    out_.Bytes(QByteArray(kHeaderLength - out_.Position(), '\0'));
}

void TProjectWriter::Block(int headerField, void (TProjectWriter::*write)()) {
    out_.PatchU32(headerField, static_cast<uint32_t>(out_.Position()));
    (this->*write)();
}

void TProjectWriter::Count(int count, const char* what) {
    if (count > 255) CannotHold(what);
    out_.U8(static_cast<uint8_t>(count));
}

void TProjectWriter::Byte(int value, const char* what) {
    if (value < 0 || value > 255)
        throw Exception(QStringLiteral("Проект не может быть сохранен: значение %1 (%2) вне "
                                       "диапазона 0..255")
                            .arg(QString::fromUtf8(what))
                            .arg(value));
    out_.U8(static_cast<uint8_t>(value));
}

void TProjectWriter::Controllers() {
    const TControllerList& controllers = project_.Controllers();
    Count(controllers.Count(), "контроллеров");
    for (const TController* controller : controllers) {
        out_.U32(static_cast<uint32_t>(controller->Model().ID()));
        out_.U8(controller->Options());
    }
}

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
        out_.U8(static_cast<uint8_t>(direction->VisibleCount()));
        for (int i = 0; i < direction->VisibleCount(); ++i) {
            const TTrend& signal = *direction->VisibleSignal(i);
            for (int state = 0; state < kSignalStateCount; ++state) out_.U8(signal.TactTime(state));
            out_.U8(signal.RedMonitoring() ? 1 : 0);
            out_.U8(signal.GreenMonitoring() ? 1 : 0);
            out_.U16(signal.RedLampPower());
            out_.Bytes(QByteArray(kSignalRecordReserved, '\0'));
        }
    }
}

void TProjectWriter::Conflicts() {
    struct Pair {
        int d1, s1, d2, s2;
    };
    std::vector<Pair> pairs;
    auto stored = [&](int d1, int s1, int d2, int s2) {
        for (const Pair& p : pairs)
            if ((p.d1 == d1 && p.s1 == s1 && p.d2 == d2 && p.s2 == s2) ||
                (p.d1 == d2 && p.s1 == s2 && p.d2 == d1 && p.s2 == s1))
                return true;
        return false;
    };
    const TDirectionList& directions = project_.Directions();
    for (int d1 = 0; d1 < directions.Count(); ++d1)
        for (int s1 = 0; s1 < directions[d1]->SignalCount(); ++s1)
            for (int d2 = 0; d2 < directions.Count(); ++d2)
                for (int s2 = 0; s2 < directions[d2]->SignalCount(); ++s2)
                    if (directions[d1]->Signals(s1)->HasConflict(*directions[d2]->Signals(s2)) &&
                        !stored(d1, s1, d2, s2))
                        pairs.push_back({d1, s1, d2, s2});
    Count(static_cast<int>(pairs.size()), "конфликтов");
    for (const Pair& p : pairs)
        for (int index : {p.d1, p.s1, p.d2, p.s2}) out_.U8(static_cast<uint8_t>(index));
}

void TProjectWriter::PhaseRecord(const TPhase& phase) {
    // The signals in direction order, then signal order; the derived tram stop signal is not
    // stored.
    std::vector<std::pair<int, int>> open;
    const TDirectionList& directions = project_.Directions();
    for (int d = 0; d < directions.Count(); ++d)
        for (int s = 0; s < directions[d]->VisibleCount(); ++s)
            if (phase.IsOpen(directions[d]->VisibleSignal(s))) open.emplace_back(d, s);
    out_.U8(phase.Tmin());
    Count(static_cast<int>(open.size()), "сигналов в фазе");
    for (const auto& [d, s] : open) {
        out_.U8(static_cast<uint8_t>(d));
        out_.U8(static_cast<uint8_t>(s));
    }
}

void TProjectWriter::WorkPhases() {
    const TPhaseList& work = project_.Phases().WorkList();
    Count(work.Count(), "фаз");
    for (const TPhase* phase : work) PhaseRecord(*phase);
}

std::vector<const TPhase*> TProjectWriter::CallPhases(const TPhaseList& list) {
    std::vector<const TPhase*> phases;
    for (int i = 1; i < list.Count() - 1; ++i) phases.push_back(list[i]);
    return phases;
}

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

uint32_t TProjectWriter::DirectionIndexOfCallDevice(int device) const {
    const TCall* call = project_.Phases().CallList(device).CallDevice();
    return call == nullptr ? kNoCallDevice
                           : static_cast<uint32_t>(project_.Directions().IndexOf(call));
}

void TProjectWriter::PhaseNumbers() {
    const TPhaseStg& phases = project_.Phases();
    std::vector<const TPhase*> numbered(phases.WorkList().begin(), phases.WorkList().end());
    for (int device : {1, 2})
        for (const TPhase* phase : CallPhases(phases.CallList(device))) numbered.push_back(phase);
    numbered.insert(numbered.end(), phases.DispatcherList().begin(), phases.DispatcherList().end());
    Count(static_cast<int>(numbered.size()), "фаз");
    for (const TPhase* phase : numbered) out_.U8(phase->Number());
}

void TProjectWriter::Cycles() {
    const TPhaseList& work = project_.Phases().WorkList();
    Count(project_.CycleCount(), "циклов");
    for (int c = 0; c < project_.CycleCount(); ++c) {
        Name(project_.Cycles().Cycles(c)->Name());
        for (const TPhase* phase : work) Byte(phase->Duration(c), "длительности фазы");
    }
}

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

void TProjectWriter::YearPlan() {
    const TPlans& plans = project_.Plans();
    const TYearPlan& year = plans.YearPlan();
    Count(year.Count(), "записей годового плана");
    for (int e = 0; e < year.Count(); ++e) {
        out_.F64(year.Entries(e)->Date());
        out_.U8(static_cast<uint8_t>(plans.IndexOfWeekPlan(year.Entries(e)->WeekPlan())));
    }
}

void TProjectWriter::TransitionTimes() {
    Count(project_.Directions().Count(), "направлений");
    for (const TTrendGroup* direction : project_.Directions()) {
        out_.U8(static_cast<uint8_t>(direction->VisibleCount()));
        for (int i = 0; i < direction->VisibleCount(); ++i)
            for (int state = 0; state < kSignalStateCount; ++state)
                out_.U8(direction->VisibleSignal(i)->TransitionTime(state));
    }
}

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

QByteArray Write(const TProject& project) { return TProjectWriter(project).Write(); }

void SaveProject(const TProject& project, const QString& fileName) {
    FileWriter::WriteFile(fileName, Write(project));
}

QString DamagedFileMessage(const QString& fileName) {
    return QStringLiteral("Файл %1 поврежден или имеет неправильный формат").arg(fileName);
}

}  // namespace ProjectFile
