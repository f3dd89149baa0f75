// Builds a project from its JSON form through the model's own operations, in the order the
// project reader uses them, and reads every value back: what the model would change or refuse
// is an error at its path, never a silent difference.
#include "model/Limits.h"
#include "model/OleDateTime.h"
#include "model/Workspace.h"
#include "platform/CodePage.h"
#include "platform/QuotedValue.h"
#include "projectfile/ProjectFileLayout.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"
#include "textform/DesignForm.h"
#include "textform/JsonNode.h"
#include "textform/JsonText.h"
#include "textform/TextForm.h"
#include "textform/TextFormNames.h"

#include <QBuffer>

using namespace TextFormNames;
using QuotedValue::Quoted;

namespace {

// Turns a parsed JSON object into a TProject. TextForm::LoadText parses the text, TextForm::Load
// wraps the object in a TJsonNode, and TProjectLoader::Load runs one step per top-level block in a
// fixed order. Early steps record nodes they cannot yet apply (controller outputs, direction
// signals, phase numbers and phase durations) in member vectors, and later steps use them once the
// things they refer to exist. Signal rows are resolved through names_, which is built only at the
// end of Directions, so every step that names a signal runs after it. Each refused value is
// reported through Fail on the node that holds it.
constexpr int kByteMax = 255;
// The signed 16-bit range: scheme coordinates are checked against it, and radii against 0 to its
// top.
constexpr int kCoordinateMin = -32768;
constexpr int kCoordinateMax = 32767;
// Counted in Win1251-encoded bytes, not characters, because Label compares the encoded size.
constexpr int kLabelTextBytes = 255;

// Single-use builder. The constructor asks the workspace for the empty project, and Load moves
// project_ out, so after Load returns the loader no longer holds a project.
class TProjectLoader {
public:
    // The twelve top-level keys are listed once here, and every step reads its block from root_.
    TProjectLoader(const TJsonNode& root, const TWorkspace& workspace)
        : root_(
              root.Fields({"format", "settings", "controllers", "directions", "conflicts", "phases",
                           "cycles", "dayPlans", "weekPlans", "yearPlan", "planPicture",
                           "design"})),
          workspace_(workspace),
          project_(workspace.CreateProject()) {}

    std::unique_ptr<TProject> Load();

private:
    void Format() const;
    void Settings();
    void Controllers();
    void Directions();
    void BindOutputs();
    void BindOutput(TControllerOutput& output, const TJsonNode& use);
    void Signals();
    void Signal(TTrend& signal, const TJsonNode& node);
    static void Times(TTrend& signal, const TJsonNode& node, bool tact);
    void Scheme(TTrend& signal, const TJsonNode& node);
    void Conflicts();
    void Phases();
    void PhaseList(TPhaseList& list, const TJsonNode& node, bool durations);
    void Phase(TPhase& phase, const TJsonNode& node, bool durations);
    void PhaseNumbers();
    void CallDevices();
    void Cycles();
    void Durations();
    void DayPlans();
    TCycle& CycleOf(const TJsonNode& node) const;
    void WeekPlans();
    void YearPlan();
    void Options();
    void PlanPicture();

    TTrend& SignalOf(const TJsonNode& node) const;
    TTrend& SignalNamed(const TJsonNode& node, const QString& name) const;
    QString Name(const TJsonNode& node);
    TJsonFields SettingsFields() const;
    TJsonFields PhasesFields() const;
    TJsonFields CallFields(int device) const;

    TJsonFields root_;
    // Shared by Name and Label to measure text in Win1251 bytes against the file's fixed widths.
    CodePage::TWin1251Encoder encoder_;
    const TWorkspace& workspace_;
    std::unique_ptr<TProject> project_;
    // Stays null until the end of Directions, so SignalOf and SignalNamed may only be called after
    // that step.
    std::unique_ptr<TSignalNames> names_;
    // Each controller's outputs and each direction's signals, found while adding them.
    std::vector<TJsonNode> outputNodes_;
    std::vector<std::vector<TJsonNode>> signalNodes_;
    // Each numbered phase with its node, in the order the file's phase numbers block has them.
    std::vector<std::pair<TPhase*, TJsonNode>> numbered_;
    // Work-list phases with their durations node. They wait here until Cycles has fixed the cycle
    // count that Durations checks against.
    std::vector<std::pair<TPhase*, TJsonNode>> withDurations_;
};

// Steps run in dependency order. Bindings need controllers and directions, durations need cycles
// and each phase's Tmin, week plans need day plans, and the year plan needs week plans. Options
// runs last because it counts the phases in call list 1.
std::unique_ptr<TProject> TProjectLoader::Load() {
    Format();
    // The intermediate tacts are computed once, from the whole project.
    project_->Phases().BeginUpdate();
    Settings();
    Controllers();
    Directions();
    BindOutputs();
    Signals();
    Conflicts();
    Phases();
    Cycles();
    Durations();
    DayPlans();
    WeekPlans();
    YearPlan();
    PlanPicture();
    CallDevices();
    // Numbers are assigned only after all four phase lists are filled, in the order numbered_
    // collected them.
    PhaseNumbers();
    Options();
    project_->Phases().EndUpdate();
    // Design data names rows and conflicts, so it comes when they are all there.
    if (const auto design = root_.OptionalField("design"))
        TextForm::LoadDesign(*design, *project_);
    return std::move(project_);
}

// The name must match exactly and the version must lie between 1 and kFormatVersion, so a file
// with a newer version number is refused rather than partly read.
void TProjectLoader::Format() const {
    const TJsonFields format = root_.Field("format").Fields({"name", "version"});
    const TJsonNode name = format.Field("name");
    if (name.String() != FormatName())
        name.Fail(QStringLiteral("ожидается «%1»").arg(FormatName()));
    format.Field("version").Int(1, kFormatVersion);
}

// A name as the project file holds it: a zero-padded field of 41 bytes.
QString TProjectLoader::Name(const TJsonNode& node) {
    const QString name = node.String();
    // A NUL inside the zero-padded field would end the name early, so it would read back shorter
    // than written.
    if (name.contains(QChar(0))) node.Fail(QStringLiteral("нулевой символ в названии"));
    // Width is counted in encoded bytes. A Cyrillic letter takes one byte in Win1251, so a name
    // one letter longer than kNameFieldWidth fails at this check.
    if (encoder_.Encode(name).size() > ProjectFileLayout::kNameFieldWidth)
        node.Fail(QStringLiteral("длиннее %1 символа").arg(ProjectFileLayout::kNameFieldWidth));
    return name;
}

void TProjectLoader::Settings() {
    const TJsonFields settings = SettingsFields();
    project_->SetName(Name(settings.Field("name")));
    // The range given to Int keeps the value within a byte, so the cast to uint8_t cannot wrap.
    project_->SetSystemID(static_cast<uint8_t>(settings.Field("systemId").Int(0, kByteMax)));
    project_->SetAllRedTime(static_cast<uint8_t>(settings.Field("allRedTime").Int(0, kByteMax)));
}

void TProjectLoader::Options() {
    const TJsonFields settings = SettingsFields();
    const std::pair<const char*, TImageOption> options[] = {{"useRedBlink", ioUseRedBlink},
                                                            {"quickStart", ioQuickStart},
                                                            {"quickCall", ioQuickCall},
                                                            {"calcTProm", ioCalcTProm}};
    for (const auto& [key, option] : options)
        project_->SetImageOption(option, settings.Field(key).Bool());
    // The quick call serves call list 1, and the editor offers it only while the list has a
    // call phase.
    if (project_->HasImageOption(ioQuickCall) && project_->Phases().CallList(1).Count() <= 2)
        settings.Field("quickCall").Fail(QStringLiteral("быстрый вызов без фаз ТВП1"));
}

void TProjectLoader::Controllers() {
    TControllerList& controllers = project_->Controllers();
    for (const TJsonNode& node : root_.Field("controllers").Elements(kMaxListEntries)) {
        const TJsonFields fields = node.Fields({"model", "options", "outputs"});
        const TJsonNode model = fields.Field("model");
        // Any int is accepted at first. Whether the workspace has a model with this id is checked
        // next, so an unknown id fails at the model field with the EModelNotFound message.
        const int id = model.Int(INT32_MIN, INT32_MAX);
        const auto options = static_cast<uint8_t>(fields.Field("options").Int(0, kByteMax));
        if (workspace_.Models().FindByID(id) == nullptr) model.Fail(EModelNotFound(id).Message());
        // ForNode ties a refusal by AddController to this controller's node.
        ForNode(node, [&] { controllers.AddController(workspace_.Models(), id, options); });
        // Outputs are only remembered here, because they name signals that do not exist until
        // Directions has run.
        outputNodes_.push_back(fields.Field("outputs"));
    }
}

void TProjectLoader::Directions() {
    TDirectionList& directions = project_->Directions();
    for (const TJsonNode& node : root_.Field("directions").Elements(kMaxListEntries)) {
        const TJsonFields fields = node.Fields({"type", "signals"});
        const TJsonNode type = fields.Field("type");
        const std::optional<int> kind = KindOfTypeName(type.String());
        if (!kind) type.Fail(QStringLiteral("нет направлений вида %1").arg(Quoted(type.String())));
        // Created with empty lamp slots: the controllers' outputs say what each one holds.
        ForNode(node, [&] { directions.AddDirection(*kind, false); });
        const TJsonNode signalList = fields.Field("signals");
        // The visible count of the direction just added fixes how many signals the file must list.
        // A direction with 3 visible signals needs exactly 3 entries.
        const int visible = directions.Last()->VisibleCount();
        signalNodes_.push_back(signalList.Elements());
        if (signalNodes_.back().size() != size_t(visible))
            signalList.Fail(QStringLiteral("ожидается сигналов: %1").arg(visible));
    }
    // Every direction now exists, so the names can resolve any row. Phase relies on this to find
    // signals that are not visible and then reject them.
    names_ = std::make_unique<TSignalNames>(*project_);
}

TTrend& TProjectLoader::SignalOf(const TJsonNode& node) const {
    return SignalNamed(node, node.String());
}

// The name is passed apart from the node, so a piece of a string (the row in "1Т к", or one row of
// "1Т 2П") can be looked up while the error still points at the whole node.
TTrend& TProjectLoader::SignalNamed(const TJsonNode& node, const QString& name) const {
    TTrend* signal = names_->Find(name);
    if (signal == nullptr) node.Fail(QStringLiteral("нет сигнала %1").arg(Quoted(name)));
    return *signal;
}

void TProjectLoader::BindOutputs() {
    TControllerList& controllers = project_->Controllers();
    for (size_t c = 0; c < outputNodes_.size(); ++c) {
        TController& controller = *controllers[int(c)];
        // A controller's list may have at most OutputCount entries. A null entry leaves that
        // output unbound. Index c matches the controller because both were pushed in the same loop
        // of Controllers.
        const std::vector<TJsonNode> uses = outputNodes_[c].Elements(controller.OutputCount());
        for (size_t o = 0; o < uses.size(); ++o)
            if (!uses[o].IsNull()) BindOutput(*controller.Outputs(int(o)), uses[o]);
    }
}

// "1Т к": the signal row and the letter of the lamp slot.
void TProjectLoader::BindOutput(TControllerOutput& output, const TJsonNode& use) {
    // SkipEmptyParts lets repeated spaces through, so "1Т  к" splits into the same two parts.
    const QStringList parts = use.String().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2) use.Fail(QStringLiteral("ожидается «сигнал лампа», как «1Т к»"));
    TTrend& signal = SignalNamed(use, parts[0]);
    const std::optional<int> slot = SlotOfLetter(parts[1]);
    // The letter must name a slot, and that slot must belong to the signal's kind. An unknown
    // letter and a slot foreign to the kind give the same error.
    if (!slot || !ZMRTypes::SlotInSet(ZMRTypes::LampSlots(signal.Kind()), *slot))
        use.Fail(QStringLiteral("у сигнала %1 нет лампы %2").arg(parts[0], Quoted(parts[1])));
    // One output per lamp slot: a second output naming the same row and letter is refused instead
    // of replacing the first binding.
    if (signal.Output(*slot) != nullptr)
        use.Fail(QStringLiteral("лампа «%1» сигнала %2 уже подключена к другому выходу")
                     .arg(parts[1], parts[0]));
    ForNode(use, [&] { signal.SetOutput(*slot, &output); });
}

void TProjectLoader::Signals() {
    for (size_t d = 0; d < signalNodes_.size(); ++d) {
        const TTrendGroup& direction = *project_->Directions()[int(d)];
        for (size_t i = 0; i < signalNodes_[d].size(); ++i)
            Signal(*direction.VisibleSignal(int(i)), signalNodes_[d][i]);
    }
}

void TProjectLoader::Signal(TTrend& signal, const TJsonNode& node) {
    const TJsonFields fields = node.Fields(
        {"row", "times", "transitionTimes", "redMonitoring", "greenMonitoring", "scheme"});
    // Signals are matched by position. The optional row only cross-checks the name that names_
    // gives this position.
    if (const std::optional<TJsonNode> row = fields.OptionalField("row");
        row && row->String() != names_->Name(&signal))
        row->Fail(QStringLiteral("ожидается «%1» (строка этого сигнала), а не %2")
                      .arg(names_->Name(&signal), Quoted(row->String())));
    const TJsonNode red = fields.Field("redMonitoring");
    // Each monitoring flag is set and then read back. If the setter does not keep the value,
    // because the lamp's output cannot monitor that colour, the difference becomes an error
    // instead of a silent change.
    signal.SetRedMonitoring(red.Bool());
    if (signal.RedMonitoring() != red.Bool())
        red.Fail(QStringLiteral("выход красной лампы не контролирует красный"));
    const TJsonNode green = fields.Field("greenMonitoring");
    signal.SetGreenMonitoring(green.Bool());
    if (signal.GreenMonitoring() != green.Bool())
        green.Fail(QStringLiteral("выход зеленой лампы не контролирует зеленый"));
    // Tact times go first and transition times second. Each set of times is checked against what
    // the signal kept.
    Times(signal, fields.Field("times"), true);
    Times(signal, fields.Field("transitionTimes"), false);
    Scheme(signal, fields.Field("scheme"));
}

// Set one by one in index order through the setter that keeps the times in order, as the
// reader does; a time the signal does not keep as given is refused.
void TProjectLoader::Times(TTrend& signal, const TJsonNode& node, bool tact) {
    const std::vector<TJsonNode> times = node.Elements(kSignalStateCount);
    if (times.size() != size_t(kSignalStateCount))
        node.Fail(QStringLiteral("ожидается %1 времен").arg(kSignalStateCount));
    // The requested values are kept apart. All times are set before any is read back, so the check
    // sees the state the whole sequence leaves, exactly as the reader would.
    std::array<int, kSignalStateCount> values{};
    for (int state = 0; state < kSignalStateCount; ++state) {
        values[size_t(state)] = times[size_t(state)].Int(0, kByteMax);
        const auto value = static_cast<uint8_t>(values[size_t(state)]);
        tact ? signal.SetTactTime(state, value) : signal.SetTransitionTime(state, value);
    }
    for (int state = 0; state < kSignalStateCount; ++state) {
        const int kept = tact ? signal.TactTime(state) : signal.TransitionTime(state);
        // A mismatch at a state the signal lacks is reported as a missing state. Any other
        // mismatch is reported as an order violation with the kept value, for example "given 5,
        // kept 7".
        if (kept != values[size_t(state)])
            times[size_t(state)].Fail(
                signal.IsValidState(state)
                    ? QStringLiteral("%1 нарушает порядок времен (сигнал хранит %2)")
                          .arg(values[size_t(state)])
                          .arg(kept)
                    : QStringLiteral("у сигнала нет состояния «%1»")
                          .arg(ZMRTypes::StateName(state)));
    }
}

// Builds an arrow from its points and head flags, then loads a fresh arrow from that arrow's saved
// record with the state byte replaced.
std::unique_ptr<TqmSchemeObject> Trajectory(const TJsonNode& node) {
    const TJsonFields fields = node.Fields({"kind", "state", "points", "headAtStart", "headAtEnd"});
    TqmArrow built;
    const TJsonNode pointList = fields.Field("points");
    const std::vector<TJsonNode> points = pointList.Elements();
    // A trajectory needs at least two points. Each point is exactly [x, y, radius], with
    // coordinates in the 16-bit range and a radius from 0 up.
    if (points.size() < 2) pointList.Fail(QStringLiteral("нужно не менее 2 точек"));
    for (const TJsonNode& point : points) {
        const std::vector<TJsonNode> xyr = point.Elements(3);
        if (xyr.size() != 3) point.Fail(QStringLiteral("ожидается [x, y, радиус]"));
        built.Points().AddPoint(QPoint(xyr[0].Int(kCoordinateMin, kCoordinateMax),
                                       xyr[1].Int(kCoordinateMin, kCoordinateMax)),
                                xyr[2].Int(0, kCoordinateMax));
    }
    built.Points().SetHeadAtStart(fields.Field("headAtStart").Bool());
    built.Points().SetHeadAtEnd(fields.Field("headAtEnd").Bool());
    const TJsonNode stateNode = fields.Field("state");
    const int state = stateNode.Int(0, kByteMax);
    // A state with the kSelected bit set is refused, so that bit never enters the record.
    if (state & TqmSchemeObject::kSelected) stateNode.Fail(QStringLiteral("бит выделения"));
    // The trajectory goes through its own record, its state byte (after the kind code) set,
    // so that it is exactly what reading the file makes of it.
    QByteArray record;
    QBuffer buffer(&record);
    buffer.open(QIODevice::ReadWrite);
    built.SaveToStream(buffer);
    record[sizeof(quint16)] = static_cast<char>(state);
    // The buffer is positioned just after the kind code, so LoadFromStream begins at the state
    // byte.
    buffer.seek(sizeof(quint16));
    auto arrow = TqmArrow::Create();
    arrow->LoadFromStream(buffer);
    // What is returned is the reloaded arrow, not built, so every field comes from the record as
    // the file reader would see it.
    return arrow;
}

// Only the text and the top-left corner come from the file. Width and height are passed as 0.
std::unique_ptr<TqmSchemeObject> Label(const TJsonNode& node, CodePage::TWin1251Encoder& encoder) {
    const TJsonFields fields = node.Fields({"kind", "text", "left", "top"});
    const TJsonNode text = fields.Field("text");
    // Same byte counting as Name, but with the kLabelTextBytes limit.
    if (encoder.Encode(text.String()).size() > kLabelTextBytes)
        text.Fail(QStringLiteral("длиннее %1 символов").arg(kLabelTextBytes));
    auto label = std::make_unique<TqmTrendLabel>();
    label->SetText(text.String());
    label->SetBounds({fields.Field("left").Int(kCoordinateMin, kCoordinateMax),
                      fields.Field("top").Int(kCoordinateMin, kCoordinateMax), 0, 0});
    return label;
}

void TProjectLoader::Scheme(TTrend& signal, const TJsonNode& node) {
    // Scheme objects are attached to the signal's row index in the direction list.
    const int row = project_->Directions().RowOf(&signal);
    for (const TJsonNode& object : node.Elements()) {
        // kind is read here to choose the builder. Trajectory and Label also list it among their
        // accepted fields.
        const TJsonNode kind = object.Field("kind");
        if (kind.String() == QLatin1String("trajectory"))
            project_->Scheme().AppendObject(row, Trajectory(object));
        else if (kind.String() == QLatin1String("label"))
            project_->Scheme().AppendObject(row, Label(object, encoder_));
        else
            kind.Fail(QStringLiteral("ожидается trajectory или label"));
    }
}

void TProjectLoader::Conflicts() {
    for (const TJsonNode& pair : root_.Field("conflicts").Elements()) {
        // Elements(2) together with the size check requires exactly two signal names per pair.
        const std::vector<TJsonNode> ends = pair.Elements(2);
        if (ends.size() != 2) pair.Fail(QStringLiteral("ожидается пара сигналов"));
        TTrend& a = SignalOf(ends[0]);
        TTrend& b = SignalOf(ends[1]);
        if (&a == &b) pair.Fail(QStringLiteral("сигнал не конфликтует сам с собой"));
        // A pair that is already set fails, so a duplicate is an error rather than a no-op.
        if (a.HasConflict(b)) pair.Fail(QStringLiteral("конфликт уже задан"));
        ForNode(pair, [&] { TTrend::SetConflict(a, b, true); });
    }
}

// Lists are filled in the order work, call 1, call 2, dispatcher. That is the order of numbered_,
// which PhaseNumbers follows. Only work phases carry durations.
void TProjectLoader::Phases() {
    const TJsonFields phases = PhasesFields();
    TPhaseStg& storage = project_->Phases();
    PhaseList(storage.WorkList(), phases.Field("work"), true);
    for (int device : {1, 2})
        PhaseList(storage.CallList(device), CallFields(device).Field("phases"), false);
    PhaseList(storage.DispatcherList(), phases.Field("dispatcher"), false);
}

// Settings and Options read the same block, so its accepted keys are listed once.
TJsonFields TProjectLoader::SettingsFields() const {
    return root_.Field("settings")
        .Fields({"name", "systemId", "allRedTime", "useRedBlink", "quickStart", "quickCall",
                 "calcTProm"});
}

TJsonFields TProjectLoader::PhasesFields() const {
    return root_.Field("phases").Fields({"work", "dispatcher", "call1", "call2"});
}

// Device 1 selects call1, and any other value selects call2.
TJsonFields TProjectLoader::CallFields(int device) const {
    return PhasesFields().Field(device == 1 ? "call1" : "call2").Fields({"device", "phases"});
}

void TProjectLoader::PhaseList(TPhaseList& list, const TJsonNode& node, bool durations) {
    const std::vector<TJsonNode> phases = node.Elements();
    if (list.Kind() == TPhaseListKind::Work && phases.empty())
        node.Fail(QStringLiteral("нужна хотя бы одна рабочая фаза"));
    for (size_t i = 0; i < phases.size(); ++i) {
        // numbered_ holds every phase added so far in all lists, so kMaxNumber caps the total
        // across the four lists, not each list.
        if (numbered_.size() >= size_t(TPhaseStg::kMaxNumber))
            phases[i].Fail(QStringLiteral("не более %1 фаз").arg(TPhaseStg::kMaxNumber));
        // The work list's existing first phase is reused for the first entry. Call lists insert
        // each phase before their last entry, which keeps file order ahead of it. The dispatcher
        // list appends.
        TPhase* phase = ForNode(phases[i], [&] {
            if (list.Kind() == TPhaseListKind::Work)
                return i == 0 ? list.First() : list.Append(false);
            return list.IsCallList() ? list.AddPhase(list.Count() - 1, false) : list.Append(false);
        });
        Phase(*phase, phases[i], durations);
    }
}

void TProjectLoader::Phase(TPhase& phase, const TJsonNode& node, bool durations) {
    // The durations key is accepted only for work phases.
    const TJsonFields fields = durations ? node.Fields({"number", "tmin", "open", "durations"})
                                         : node.Fields({"number", "tmin", "open"});
    phase.SetTmin(static_cast<uint8_t>(fields.Field("tmin").Int(0, kByteMax)));
    // The rows separated by spaces, "1Т 2П".
    const TJsonNode open = fields.Field("open");
    for (const QString& row : open.String().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        TTrend& signal = SignalNamed(open, row);
        // A row that is not visible cannot be part of a phase's open set.
        if (!signal.IsVisible()) open.Fail(QStringLiteral("сигнал %1 открывается сам").arg(row));
        phase.SetOpen(&signal, true);
    }
    // Number and durations are only recorded here. Numbers wait for PhaseNumbers, and durations
    // wait until Cycles has run.
    numbered_.emplace_back(&phase, fields.Field("number"));
    if (durations) withDurations_.emplace_back(&phase, fields.Field("durations"));
}

void TProjectLoader::PhaseNumbers() {
    TPhaseStg& phases = project_->Phases();
    // Cleared first, so IsNumberUsed sees only numbers already assigned from the file.
    phases.ClearNumbers();
    // Numbers given in the order of the file: work, call 1, call 2, dispatcher.
    for (const auto& [phase, node] : numbered_) {
        const int number = node.Int(0, TPhaseStg::kMaxNumber);
        if (TPhaseStg::IsReservedNumber(number))
            node.Fail(QStringLiteral("номер %1 зарезервирован").arg(number));
        // 0 is exempt from the duplicate check, so any number of phases may carry 0. A number such
        // as 5 given to two phases fails at the second.
        if (number != 0 && phases.IsNumberUsed(number))
            node.Fail(QStringLiteral("номер %1 уже у другой фазы").arg(number));
        phase->AssignNumber(number);
    }
}

void TProjectLoader::CallDevices() {
    TPhaseStg& storage = project_->Phases();
    for (int device : {1, 2}) {
        const TJsonNode node = CallFields(device).Field("device");
        // A null device leaves that call list without one.
        if (node.IsNull()) continue;
        // The named signal only locates its group, and that group must be a TCall.
        auto* call = dynamic_cast<TCall*>(&SignalOf(node).Group());
        if (call == nullptr) node.Fail(QStringLiteral("%1 не ТВП").arg(Quoted(node.String())));
        // 3 - device is the other list (1 gives 2, 2 gives 1), so one call device cannot serve
        // both lists.
        if (storage.CallList(3 - device).CallDevice() == call)
            node.Fail(QStringLiteral("ТВП %1 уже у другого списка").arg(node.String()));
        storage.CallList(device).SetCallDevice(call);
    }
}

void TProjectLoader::Cycles() {
    // At most kMaxCycles entries. Each entry holds only a name, checked like every other name.
    for (const TJsonNode& node : root_.Field("cycles").Elements(TCycles::kMaxCycles)) {
        const QString name = Name(node.Fields({"name"}).Field("name"));
        ForNode(node, [&] { project_->NewCycle()->SetName(name); });
    }
}

void TProjectLoader::Durations() {
    const int cycles = project_->CycleCount();
    for (const auto& [phase, node] : withDurations_) {
        // Each work phase needs exactly one duration per cycle, with index c for cycle c. With 3
        // cycles, 3 values are required.
        const std::vector<TJsonNode> durations = node.Elements(cycles);
        if (durations.size() != size_t(cycles))
            node.Fail(QStringLiteral("ожидается длительностей: %1").arg(cycles));
        for (int c = 0; c < cycles; ++c) {
            const int duration = durations[size_t(c)].Int(0, kByteMax);
            phase->SetDuration(c, duration);
            // Read back after setting. A value the phase did not keep is reported as below the
            // Tmin that Phase already set.
            if (phase->Duration(c) != duration)
                durations[size_t(c)].Fail(
                    QStringLiteral("%1 меньше Tmin %2").arg(duration).arg(phase->Tmin()));
        }
    }
}

// A string names one of the two special cycles. A number indexes the ordinary cycles from 0, so
// with 3 cycles the values 0 to 2 pass and 3 fails.
TCycle& TProjectLoader::CycleOf(const TJsonNode& node) const {
    TCycles& cycles = project_->Cycles();
    if (node.Value().isString()) {
        if (node.String() == JMCycleName()) return cycles.JMCycle();
        if (node.String() == OSCycleName()) return cycles.OSCycle();
        node.Fail(QStringLiteral("ожидается номер цикла, «ЖМ» или «ОС»"));
    }
    // With no ordinary cycles the index range would be 0 to -1, so this case gets its own message.
    if (cycles.CycleCount() == 0) node.Fail(QStringLiteral("циклов нет: ожидается «ЖМ» или «ОС»"));
    return *cycles.Cycles(node.Int(0, cycles.CycleCount() - 1));
}

// A plan's entries are filled in order, each further one added after the one before, as the
// reader fills them.
template <class Entry, class Plan>
Entry& EntryToFill(Plan& plan, int index, const TJsonNode& node) {
    Entry* entry =
        ForNode(node, [&] { return index == 0 ? plan.Entries(0) : plan.AddEntryAfter(index - 1); });
    // A null result means the plan has no room for another entry after the previous one.
    if (entry == nullptr) node.Fail(QStringLiteral("после предыдущей записи нет места"));
    return *entry;
}

void TProjectLoader::DayPlans() {
    TPlans& plans = project_->Plans();
    const std::vector<TJsonNode> nodes = root_.Field("dayPlans").Elements(kMaxListEntries);
    if (nodes.empty()) root_.Field("dayPlans").Fail(QStringLiteral("нужен хотя бы один план"));
    for (size_t p = 0; p < nodes.size(); ++p) {
        const TJsonFields fields = nodes[p].Fields({"name", "entries"});
        // The project already holds day plan 0, which is reused for the first entry. Each further
        // plan is created with the OS cycle.
        TDayPlan& plan = *ForNode(nodes[p], [&] {
            return p == 0 ? plans.DayPlans(0) : plans.NewDayPlan(project_->Cycles().OSCycle());
        });
        plan.SetName(Name(fields.Field("name")));
        const TJsonNode entriesNode = fields.Field("entries");
        const std::vector<TJsonNode> entries = entriesNode.Elements(kMaxListEntries);
        if (entries.empty()) entriesNode.Fail(QStringLiteral("нужна хотя бы одна запись"));
        for (size_t e = 0; e < entries.size(); ++e) {
            const TJsonNode& node = entries[e];
            const TJsonFields entryFields = node.Fields({"time", "enabled", "cycle"});
            const TJsonNode timeNode = entryFields.Field("time");
            // TimeFromValue accepts either HH:MM text or a fraction of a day.
            const std::optional<double> time = TimeFromValue(timeNode.Value());
            if (!time) timeNode.Fail(QStringLiteral("ожидается время ЧЧ:ММ или доля суток"));
            // The cycle and enabled flag are read before the entry is added, so a bad value fails
            // before the plan grows.
            TCycle& cycle = CycleOf(entryFields.Field("cycle"));
            const bool enabled = entryFields.Field("enabled").Bool();
            auto& entry = EntryToFill<TDayPlanItem>(plan, int(e), node);
            // Order is compared in whole minutes against the previous entry. Two entries in the
            // same minute pass, and 08:00 after 09:00 fails.
            if (e > 0 && OleDateTime::MinuteOfDay(*time) < plan.Entries(int(e) - 1)->Minute())
                timeNode.Fail(QStringLiteral("раньше предыдущей записи"));
            entry.SetCycle(&cycle);
            entry.SetTime(*time);
            entry.SetEnabled(enabled);
        }
    }
}

void TProjectLoader::WeekPlans() {
    TPlans& plans = project_->Plans();
    const std::vector<TJsonNode> nodes = root_.Field("weekPlans").Elements(kMaxListEntries);
    if (nodes.empty()) root_.Field("weekPlans").Fail(QStringLiteral("нужен хотя бы один план"));
    for (size_t p = 0; p < nodes.size(); ++p) {
        const TJsonFields fields = nodes[p].Fields({"name", "entries"});
        TWeekPlan& plan =
            *ForNode(nodes[p], [&] { return p == 0 ? plans.WeekPlans(0) : plans.NewWeekPlan(); });
        plan.SetName(Name(fields.Field("name")));
        const TJsonNode entriesNode = fields.Field("entries");
        // At most kWeekdayCount entries.
        const std::vector<TJsonNode> entries = entriesNode.Elements(kWeekdayCount);
        if (entries.empty()) entriesNode.Fail(QStringLiteral("нужна хотя бы одна запись"));
        for (size_t e = 0; e < entries.size(); ++e) {
            const TJsonNode& node = entries[e];
            const TJsonFields entryFields = node.Fields({"day", "dayPlan"});
            const TJsonNode dayNode = entryFields.Field("day");
            int day = 0;
            while (day < kWeekdayCount && WeekdayName(day) != dayNode.String()) ++day;
            if (day == kWeekdayCount) dayNode.Fail(QStringLiteral("ожидается день от Пн до Вс"));
            TDayPlan* dayPlan =
                plans.DayPlans(entryFields.Field("dayPlan").Int(0, plans.DayPlanCount() - 1));
            auto& entry = EntryToFill<TWeekPlanItem>(plan, int(e), node);
            // The allowed day range is read from the plan after the entry is added, for this
            // index.
            if (day < plan.FirstDay(int(e)) || day > plan.LastDay(int(e)))
                dayNode.Fail(QStringLiteral("не позже предыдущей записи"));
            entry.SetDayPlan(dayPlan);
            entry.SetDay(static_cast<uint8_t>(day));
        }
    }
}

void TProjectLoader::YearPlan() {
    TPlans& plans = project_->Plans();
    // The year plan itself already exists in the project. Only its entries come from the file.
    TYearPlan& year = plans.YearPlan();
    const TJsonNode entriesNode = root_.Field("yearPlan");
    const std::vector<TJsonNode> entries = entriesNode.Elements(kMaxListEntries);
    if (entries.empty()) entriesNode.Fail(QStringLiteral("нужна хотя бы одна запись"));
    for (size_t e = 0; e < entries.size(); ++e) {
        const TJsonNode& node = entries[e];
        const TJsonFields entryFields = node.Fields({"date", "weekPlan"});
        const TJsonNode dateNode = entryFields.Field("date");
        // Dates are accepted only as YYYY-MM-DD text, which DateFromText turns into the date
        // value.
        const std::optional<double> date = DateFromText(dateNode.String());
        if (!date) dateNode.Fail(QStringLiteral("ожидается дата ГГГГ-ММ-ДД"));
        TWeekPlan* weekPlan =
            plans.WeekPlans(entryFields.Field("weekPlan").Int(0, plans.WeekPlanCount() - 1));
        auto& entry = EntryToFill<TYearPlanItem>(year, int(e), node);
        // As with week plans, the bounds are read after the entry is added, for this index.
        if (*date < year.FirstDate(int(e)) || *date > year.LastDate(int(e)))
            dateNode.Fail(QStringLiteral("вне года плана или не позже предыдущей записи"));
        entry.SetWeekPlan(weekPlan);
        entry.SetDate(*date);
    }
}

void TProjectLoader::PlanPicture() {
    const TJsonNode node = root_.Field("planPicture");
    // toLatin1 turns a non-Latin character into '?', which is not base64, so
    // AbortOnBase64DecodingErrors makes such text fail instead of decoding partly.
    const auto decoded = QByteArray::fromBase64Encoding(node.String().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) node.Fail(QStringLiteral("не base64"));
    project_->Scheme().SetPlanPicture(*decoded);
}

}  // namespace

namespace TextForm {

// Each call builds its own loader, so no loader is ever used for two loads.
std::unique_ptr<TProject> Load(const QJsonObject& json, const TWorkspace& workspace) {
    return TProjectLoader(TJsonNode(json), workspace).Load();
}

// JsonObjectOfText turns the text into a JSON object before the same load runs.
std::unique_ptr<TProject> LoadText(QByteArrayView text, const TWorkspace& workspace) {
    return Load(JsonObjectOfText(text), workspace);
}

}  // namespace TextForm
