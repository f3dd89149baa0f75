// Reads the bytes of a project file into a new project. Nothing in the file is trusted: every
// count, index and offset is checked, and whatever does not fit makes the file damaged.
#include "model/OleDateTime.h"
#include "model/Workspace.h"
#include "platform/ByteStream.h"
#include "platform/CodePage.h"
#include "platform/FileReader.h"
#include "projectfile/Kermit16CRC.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileLayout.h"
#include "projectfile/SchemeBlock.h"

#include <cmath>
#include <functional>

using namespace ProjectFileLayout;

namespace {

// The file does not hold what a project file must; reported with the file's name.
class EDamaged : public Exception {
public:
    EDamaged() : Exception(QStringLiteral("damaged")) {}
};

void Require(bool condition) {
    if (!condition) throw EDamaged();
}

constexpr int kCrcSize = 2;

// The model a controller record names, or nullptr when no loaded plug-in provides it.
using TFindModel = std::function<TZMRModel*(int32_t)>;

class TProjectReader {
public:
    // `header` holds the first 125 bytes as the header (zeros beyond the file's own length).
    TProjectReader(QByteArrayView blocks, const QByteArray& header, int headerLength,
                   std::unique_ptr<TProject> project, const TFindModel& findModel,
                   QStringList& warnings)
        : blocks_(blocks),
          header_(header),
          headerLength_(headerLength),
          project_(std::move(project)),
          findModel_(findModel),
          warnings_(warnings) {}

    std::unique_ptr<TProject> Read();

private:
    uint32_t HeaderU32(int field) const;
    void Seek(int field) { blocks_.Seek(HeaderU32(field)); }
    bool HeaderHolds(int lastByte) const { return headerLength_ > lastByte; }
    QString Name() { return decoder_.Decode(blocks_.Field(kNameFieldWidth)); }
    double Finite();

    void Controllers();
    void Directions();
    void BindSlot(TTrendGroup& direction, int slot);
    void Conflicts();
    void WorkPhases();
    void CallPhases(int device);
    void DispatcherPhases();
    void PhaseRecord(TPhase& phase);
    void PhaseNumbers();
    void Cycles();
    void DayPlans();
    void WeekPlans();
    void YearPlan();
    void Picture();
    void Scheme();
    void Options();
    void BindCallDevice(int device, int field);
    void TransitionTimes();
    TTrendGroup& Direction(int index) const;
    TTrend& VisibleSignal(TTrendGroup& direction, int index) const;
    TCycle& CycleOfCode(uint8_t code) const;

    TByteReader blocks_;
    QByteArray header_;
    int headerLength_;
    std::unique_ptr<TProject> project_;
    const TFindModel& findModel_;
    QStringList& warnings_;
    CodePage::TWin1251Decoder decoder_;
};

uint32_t TProjectReader::HeaderU32(int field) const {
    TByteReader header(header_);
    header.Seek(field);
    return header.U32();
}

double TProjectReader::Finite() {
    const double value = blocks_.F64();
    Require(std::isfinite(value));
    return value;
}

TTrendGroup& TProjectReader::Direction(int index) const {
    Require(index < project_->Directions().Count());
    return *project_->Directions()[index];
}

TTrend& TProjectReader::VisibleSignal(TTrendGroup& direction, int index) const {
    Require(index < direction.VisibleCount());
    return *direction.VisibleSignal(index);
}

std::unique_ptr<TProject> TProjectReader::Read() {
    TProject& project = *project_;
    TByteReader header(header_);
    header.Seek(hfSystemID);
    project.SetSystemID(header.U8());
    project.SetName(decoder_.Decode(header.Field(kNameFieldWidth)).trimmed());
    // The intermediate tacts are computed once, from the whole project.
    project.Phases().BeginUpdate();

    Seek(hfControllers), Controllers();
    Seek(hfDirections), Directions();
    Seek(hfConflicts), Conflicts();
    Seek(hfWorkPhases), WorkPhases();
    Seek(hfCallPhases1), CallPhases(1);
    Seek(hfCycles), Cycles();
    Seek(hfDayPlans), DayPlans();
    Seek(hfWeekPlans), WeekPlans();
    Seek(hfYearPlan), YearPlan();
    if (HeaderHolds(93)) Picture();
    if (HeaderHolds(97)) Scheme();
    if (HeaderHolds(100)) Options();
    if (HeaderHolds(108)) Seek(hfDispatcherPhases), DispatcherPhases();
    if (HeaderHolds(120)) {
        Seek(hfCallPhases2), CallPhases(2);
        BindCallDevice(1, hfCallDevice1);
        BindCallDevice(2, hfCallDevice2);
    }
    if (HeaderHolds(108)) Seek(hfPhaseNumbers), PhaseNumbers();
    if (HeaderHolds(124)) Seek(hfTransitionTimes), TransitionTimes();

    Require(project.Phases().TotalPhaseCount() <= TPhaseStg::kMaxNumber);
    project.Phases().EndUpdate();
    return std::move(project_);
}

void TProjectReader::Controllers() {
    for (int n = blocks_.U8(); n > 0; --n) {
        const auto id = static_cast<int32_t>(blocks_.U32());
        TZMRModel* model = findModel_(id);
        if (model == nullptr) throw EModelNotFound(id);
        // A count byte holds no more controllers than the list takes.
        project_->Controllers().Emplace<TController>(*model, blocks_.U8());
    }
}

void TProjectReader::Directions() {
    TDirectionList& directions = project_->Directions();
    for (int n = blocks_.U8(); n > 0; --n) {
        const int kind = blocks_.U8();
        Require(kind < kSignalKindCount);
        // Created with empty lamp slots, so that the file alone decides what each one holds.
        directions.AddDirection(kind, false);
        TTrendGroup& direction = *directions.Last();
        for (int slot = 0; slot < kLampSlotCount; ++slot) BindSlot(direction, slot);
        Require(blocks_.U8() == direction.VisibleCount());
        for (int i = 0; i < direction.VisibleCount(); ++i) {
            TTrend& signal = *direction.VisibleSignal(i);
            QByteArray times = blocks_.Bytes(kSignalStateCount);
            signal.SetRedMonitoring(blocks_.U8() != 0);
            signal.SetGreenMonitoring(blocks_.U8() != 0);
            blocks_.U16();  // the red lamp power is not kept
            signal.ClearRedLampPower();
            blocks_.Skip(kSignalRecordReserved);
            for (int state = 0; state < kSignalStateCount; ++state)
                signal.SetTactTime(state, static_cast<uint8_t>(times[state]));
        }
    }
}

void TProjectReader::BindSlot(TTrendGroup& direction, int slot) {
    const uint8_t controllerIndex = blocks_.U8();
    const uint8_t outputIndex = blocks_.U8();
    if (controllerIndex == kEmptySlot && outputIndex == kEmptySlot) return;
    const TControllerList& controllers = project_->Controllers();
    Require(controllerIndex < controllers.Count());
    const TController& controller = *controllers[controllerIndex];
    Require(outputIndex < controller.OutputCount());
    TControllerOutput* output = controller.Outputs(outputIndex);
    // An output drives one lamp only, and only a lamp the direction has.
    Require(output->IsFree());
    TTrend* signal = direction.SignalWithSlot(slot);
    Require(signal != nullptr);
    signal->SetOutput(slot, output);
}

void TProjectReader::Conflicts() {
    for (int n = blocks_.U8(); n > 0; --n) {
        TTrendGroup& d1 = Direction(blocks_.U8());
        const int s1 = blocks_.U8();
        TTrendGroup& d2 = Direction(blocks_.U8());
        const int s2 = blocks_.U8();
        Require(s1 < d1.SignalCount() && s2 < d2.SignalCount());
        TTrend::SetConflict(*d1.Signals(s1), *d2.Signals(s2), true);
    }
}

void TProjectReader::PhaseRecord(TPhase& phase) {
    phase.SetTmin(blocks_.U8());
    for (int m = blocks_.U8(); m > 0; --m) {
        TTrendGroup& direction = Direction(blocks_.U8());
        phase.SetOpen(&VisibleSignal(direction, blocks_.U8()), true);
    }
}

void TProjectReader::WorkPhases() {
    TPhaseList& work = project_->Phases().WorkList();
    const int n = blocks_.U8();
    Require(n <= TPhaseStg::kMaxNumber);
    for (int i = 0; i < n; ++i) PhaseRecord(i == 0 ? *work.First() : *work.Append(false));
}

void TProjectReader::CallPhases(int device) {
    TPhaseList& list = project_->Phases().CallList(device);
    const int n = blocks_.U8();
    Require(n <= TPhaseStg::kMaxNumber);
    for (int i = 0; i < n; ++i) PhaseRecord(*list.AddPhase(list.Count() - 1, false));
}

void TProjectReader::DispatcherPhases() {
    TPhaseList& dispatcher = project_->Phases().DispatcherList();
    const int n = blocks_.U8();
    Require(n <= TPhaseStg::kMaxNumber);
    for (int i = 0; i < n; ++i) PhaseRecord(*dispatcher.Append(false));
}

void TProjectReader::PhaseNumbers() {
    TPhaseStg& phases = project_->Phases();
    blocks_.U8();  // the count follows from the phase lists read
    phases.ClearNumbers();
    auto assign = [&](TPhase& phase) {
        const int number = blocks_.U8();
        Require(number <= TPhaseStg::kMaxNumber && !phases.IsReservedNumber(number));
        // Two phases of one number are damage: the editor never gives a used number.
        Require(number == 0 || !phases.IsNumberUsed(number));
        phase.AssignNumber(number);
    };
    for (TPhase* phase : phases.WorkList()) assign(*phase);
    for (int device : {1, 2}) {
        TPhaseList& list = phases.CallList(device);
        for (int i = 1; i < list.Count() - 1; ++i) assign(*list[i]);
    }
    for (TPhase* phase : phases.DispatcherList()) assign(*phase);
    // The end copies take the numbers of the first and last work phase when the update ends.
}

void TProjectReader::Cycles() {
    const TPhaseList& work = project_->Phases().WorkList();
    const int n = blocks_.U8();
    Require(n <= TCycles::kMaxCycles);
    for (int c = 0; c < n; ++c) {
        project_->NewCycle()->SetName(Name());
        for (TPhase* phase : work) phase->SetDuration(c, blocks_.U8());
    }
}

TCycle& TProjectReader::CycleOfCode(uint8_t code) const {
    TCycles& cycles = project_->Cycles();
    if (code == kJMCycleCode) return cycles.JMCycle();
    if (code == kOSCycleCode) return cycles.OSCycle();
    Require(code < cycles.CycleCount());
    return *cycles.Cycles(code);
}

// A plan's entries are read in order: each further entry is added after the one before, and its
// time, day or date may not lie before the one before it.
template <class Entry, class Plan>
Entry& EntryToFill(Plan& plan, int index) {
    Entry* entry = index == 0 ? plan.Entries(0) : plan.AddEntryAfter(index - 1);
    Require(entry != nullptr);
    return *entry;
}

void TProjectReader::DayPlans() {
    TPlans& plans = project_->Plans();
    const int n = blocks_.U8();
    for (int p = 0; p < n; ++p) {
        TDayPlan& plan =
            p == 0 ? *plans.DayPlans(0) : *plans.NewDayPlan(project_->Cycles().OSCycle());
        plan.SetName(Name());
        const int k = blocks_.U8();
        Require(k > 0);
        for (int e = 0; e < k; ++e) {
            const double value = Finite();
            TCycle& cycle = CycleOfCode(blocks_.U8());
            auto& entry = EntryToFill<TDayPlanItem>(plan, e);
            // An entry at the minute of the one before is sound: adding after a last entry at
            // 23:58 used to give a second entry at 23:58, and such files must still open.
            Require(e == 0 || OleDateTime::MinuteOfDay(value) >= plan.Entries(e - 1)->Minute());
            entry.SetCycle(&cycle);
            entry.SetTime(OleDateTime::TimeOfDay(value));
            entry.SetEnabled(value < 1.0);
        }
    }
}

void TProjectReader::WeekPlans() {
    TPlans& plans = project_->Plans();
    const int n = blocks_.U8();
    for (int p = 0; p < n; ++p) {
        TWeekPlan& plan = p == 0 ? *plans.WeekPlans(0) : *plans.NewWeekPlan();
        plan.SetName(Name());
        const int k = blocks_.U8();
        Require(k > 0 && k <= kWeekdayCount);
        for (int e = 0; e < k; ++e) {
            const uint8_t day = blocks_.U8();
            const uint8_t dayPlanIndex = blocks_.U8();
            Require(dayPlanIndex < plans.DayPlanCount());
            auto& entry = EntryToFill<TWeekPlanItem>(plan, e);
            Require(day >= plan.FirstDay(e) && day <= plan.LastDay(e));
            entry.SetDayPlan(plans.DayPlans(dayPlanIndex));
            entry.SetDay(day);
        }
    }
}

void TProjectReader::YearPlan() {
    TPlans& plans = project_->Plans();
    TYearPlan& year = plans.YearPlan();
    const int k = blocks_.U8();
    Require(k > 0);
    for (int e = 0; e < k; ++e) {
        const double date = OleDateTime::WholeDays(Finite());
        const uint8_t weekPlanIndex = blocks_.U8();
        Require(weekPlanIndex < plans.WeekPlanCount());
        auto& entry = EntryToFill<TYearPlanItem>(year, e);
        Require(date >= year.FirstDate(e) && date <= year.LastDate(e));
        entry.SetWeekPlan(plans.WeekPlans(weekPlanIndex));
        entry.SetDate(date);
    }
}

void TProjectReader::Picture() {
    const uint32_t size = HeaderU32(hfPictureSize);
    if (size == 0) return;
    Seek(hfPicture);
    Require(size <= static_cast<uint32_t>(blocks_.Remaining()));
    project_->Scheme().SetPlanPicture(blocks_.Bytes(static_cast<int>(size)));
}

void TProjectReader::Scheme() {
    if (HeaderU32(hfScheme) == 0) return;
    Seek(hfScheme);
    // The scheme block runs to the CRC. A damaged one costs only the objects after the damage.
    const SchemeBlock::TReadResult result =
        SchemeBlock::Read(blocks_.Bytes(blocks_.Remaining()), project_->Scheme());
    if (result.Damaged) warnings_ << SchemeBlock::DamagedMessage(result.ObjectsRead);
}

void TProjectReader::Options() {
    TByteReader header(header_);
    header.Seek(hfOptions);
    uint8_t options = OptionsFromFile(header.U16());
    if (project_->Phases().CallList(1).Count() <= 2) options &= ~ioQuickCall;
    project_->SetImageOptions(options);
    project_->SetAllRedTime(header.U8());
}

void TProjectReader::BindCallDevice(int device, int field) {
    const uint32_t index = HeaderU32(field);
    if (index == kNoCallDevice) return;
    auto* call = dynamic_cast<TCall*>(&Direction(static_cast<int>(std::min<uint32_t>(index, 255))));
    Require(call != nullptr && index < 255);
    // A call device serves one call list.
    Require(project_->Phases().CallList(3 - device).CallDevice() != call);
    project_->Phases().CallList(device).SetCallDevice(call);
}

void TProjectReader::TransitionTimes() {
    TDirectionList& directions = project_->Directions();
    Require(blocks_.U8() == directions.Count());
    for (TTrendGroup* direction : directions) {
        Require(blocks_.U8() == direction->VisibleCount());
        for (int i = 0; i < direction->VisibleCount(); ++i)
            for (int state = 0; state < kSignalStateCount; ++state)
                direction->VisibleSignal(i)->SetTransitionTime(state, blocks_.U8());
    }
}

// The header: its length, then the first bytes of the file up to that length, zeros beyond.
std::pair<QByteArray, int> ReadHeader(QByteArrayView bytes) {
    TByteReader reader(bytes);
    const uint32_t length = reader.U32();
    Require(length <= static_cast<uint32_t>(bytes.size()));
    const int kept = static_cast<int>(std::min<uint32_t>(length, kHeaderLength));
    QByteArray header = bytes.first(kept).toByteArray();
    header.append(kHeaderLength - kept, '\0');
    Require(header.mid(hfSignature, 3) == "ZMR" &&
            static_cast<uint8_t>(header[hfVersion]) == kVersion);
    return {header, static_cast<int>(length)};
}

// Reads the whole file into the project given; throws EDamaged, EModelNotFound or what the
// model refuses.
std::unique_ptr<TProject> ReadInto(QByteArrayView bytes, std::unique_ptr<TProject> project,
                                   const TFindModel& findModel, QStringList& warnings) {
    Require(bytes.size() >= kCrcSize && Kermit16CRC(bytes) == 0);
    const auto [header, length] = ReadHeader(bytes.first(bytes.size() - kCrcSize));
    TProjectReader reader(bytes.first(bytes.size() - kCrcSize), header, length, std::move(project),
                          findModel, warnings);
    return reader.Read();
}

}  // namespace

namespace ProjectFile {

std::unique_ptr<TProject> Read(QByteArrayView bytes, const TWorkspace& workspace,
                               const QString& fileName, QStringList* warnings) {
    try {
        QStringList found;
        std::unique_ptr<TProject> project = ReadInto(
            bytes, workspace.CreateProject(),
            [&](int32_t id) { return workspace.Models().FindByID(id); }, found);
        if (warnings != nullptr) *warnings = found;
        return project;
    } catch (const EModelNotFound& e) {
        throw EModelNotFound(e.ModelID(), fileName);
    } catch (const Exception&) {
        // Damage found by the reader itself, a read past the end, or a value the model refused.
    }
    throw Exception(DamagedFileMessage(fileName));
}

void CheckReadsBack(const QByteArray& bytes, const TProject& project) {
    // The file can only name the models the project's own controllers are made of.
    auto findModel = [&](int32_t id) -> TZMRModel* {
        for (const TController* controller : project.Controllers())
            if (controller->Model().ID() == id) return &controller->Model();
        return nullptr;
    };
    bool same = false;
    try {
        QStringList warnings;
        const auto again = ReadInto(
            bytes, std::make_unique<TProject>(project.ConfiguredAllRedTime()), findModel, warnings);
        same = Write(*again) == bytes;
    } catch (const Exception&) {
    }
    if (!same) throw Exception(NotReadableMessage());
}

std::unique_ptr<TProject> LoadProject(const QString& fileName, const TWorkspace& workspace,
                                      QStringList* warnings) {
    return Read(FileReader::ReadFile(fileName, kMaxFileBytes), workspace, fileName, warnings);
}

}  // namespace ProjectFile
