// The project as a JSON object. The keys name what the editor shows; references between parts
// are row names for signals and list indexes for cycles and plans.
#include "model/Project.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"
#include "textform/DesignForm.h"
#include "textform/JsonShape.h"
#include "textform/TextForm.h"
#include "textform/TextFormNames.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace TextFormNames;
using namespace Qt::Literals::StringLiterals;

namespace {

// The objects a dump holds many of, their keys in the order the text shows them (sorted).
const TJsonShape kLabelShape{"kind"_L1, "left"_L1, "text"_L1, "top"_L1};
// Values passed to a shape's Object line up by position with its keys, so each value list below
// follows the sorted key order.
const TJsonShape kTrajectoryShape{"headAtEnd"_L1, "headAtStart"_L1, "kind"_L1, "points"_L1,
                                  "state"_L1};
const TJsonShape kControllerShape{"model"_L1, "options"_L1, "outputs"_L1};
const TJsonShape kDirectionShape{"signals"_L1, "type"_L1};
const TJsonShape kSignalShape{"greenMonitoring"_L1, "redMonitoring"_L1, "row"_L1,
                              "scheme"_L1,          "times"_L1,         "transitionTimes"_L1};
const TJsonShape kPhaseShape{"number"_L1, "open"_L1, "tmin"_L1};
const TJsonShape kWorkPhaseShape{"durations"_L1, "number"_L1, "open"_L1, "tmin"_L1};
const TJsonShape kCycleShape{"name"_L1};
const TJsonShape kPlanShape{"entries"_L1, "name"_L1};
const TJsonShape kDayPlanEntryShape{"cycle"_L1, "enabled"_L1, "time"_L1};
const TJsonShape kWeekPlanEntryShape{"day"_L1, "dayPlan"_L1};
const TJsonShape kYearPlanEntryShape{"date"_L1, "weekPlan"_L1};

// One-off objects are given their keys in the order the text shows them (sorted), which
// builds them fastest.
class TProjectDumper {
public:
    // names_ is built once from the project and gives each signal the row name used everywhere in
    // the dump.
    explicit TProjectDumper(const TProject& project) : project_(project), names_(project) {}

    QJsonObject Dump() const;

private:
    QJsonObject Settings() const;
    QJsonArray Controllers() const;
    QJsonValue OutputUse(const TControllerOutput& output) const;
    QJsonArray Directions() const;
    QJsonObject Signal(const TTrend& signal) const;
    QJsonArray Conflicts() const;
    QJsonObject Phases() const;
    QJsonArray PhaseList(const TPhaseList& list, int first, int last, bool durations) const;
    QJsonObject CallList(int device) const;
    QJsonArray Cycles() const;
    QJsonArray DayPlans() const;
    QJsonValue CycleReference(const TCycle* cycle) const;
    QJsonArray WeekPlans() const;
    QJsonArray YearPlan() const;

    const TProject& project_;
    TSignalNames names_;
};

// Each value is written as an int, whatever the element type.
template <class T, size_t N>
QJsonArray Numbers(const std::array<T, N>& values) {
    QJsonArray array;
    for (T value : values) array.append(int(value));
    return array;
}

// Labels are matched first. Every other scheme object is taken as a TqmArrow; a reference
// dynamic_cast throws std::bad_cast for anything else.
QJsonObject SchemeObject(const TqmSchemeObject& object) {
    if (const auto* label = dynamic_cast<const TqmTrendLabel*>(&object))
        return kLabelShape.Object(
            {u"label"_s, label->Rect().Left, label->Text(), label->Rect().Top});
    const auto& arrow = dynamic_cast<const TqmArrow&>(object);
    const TqmArrowPoints& points = arrow.Points();
    QJsonArray corners;
    // Each corner is written as [x, y, radius] in point order.
    for (int i = 0; i < points.Count(); ++i) {
        const TqmArrowPoint& point = *points.Points(i);
        corners.append(QJsonArray{point.X(), point.Y(), point.Radius()});
    }
    return kTrajectoryShape.Object(
        {points.HeadAtEnd(), points.HeadAtStart(), u"trajectory"_s, corners, arrow.State()});
}

QJsonObject TProjectDumper::Dump() const {
    // QJsonObject keeps keys sorted. The plan picture is stored as base64 text, which ProjectDiff
    // compares as a string.
    QJsonObject dump{
        {u"format"_s, QJsonObject{{u"name"_s, FormatName()}, {u"version"_s, kFormatVersion}}},
        {u"settings"_s, Settings()},
        {u"controllers"_s, Controllers()},
        {u"directions"_s, Directions()},
        {u"conflicts"_s, Conflicts()},
        {u"phases"_s, Phases()},
        {u"cycles"_s, Cycles()},
        {u"dayPlans"_s, DayPlans()},
        {u"weekPlans"_s, WeekPlans()},
        {u"yearPlan"_s, YearPlan()},
        {u"planPicture"_s, QString::fromLatin1(project_.Scheme().PlanPicture().toBase64())},
    };
    // Only a project with design data has the section, so every other dump reads as before.
    const QJsonObject design = TextForm::DumpDesign(project_);
    // The key is added only when DumpDesign returns something, so projects without design data
    // produce no "design" key.
    if (!design.isEmpty()) dump.insert(u"design"_s, design);
    return dump;
}

QJsonObject TProjectDumper::Settings() const {
    return {
        {u"name"_s, project_.Name()},
        {u"systemId"_s, project_.SystemID()},
        {u"allRedTime"_s, project_.AllRedTime()},
        {u"useRedBlink"_s, project_.HasImageOption(ioUseRedBlink)},
        {u"quickStart"_s, project_.HasImageOption(ioQuickStart)},
        {u"quickCall"_s, project_.HasImageOption(ioQuickCall)},
        {u"calcTProm"_s, project_.HasImageOption(ioCalcTProm)},
    };
}

QJsonArray TProjectDumper::Controllers() const {
    QJsonArray controllers;
    // Each controller's outputs are listed in output order, each as a lamp name or null.
    for (const TController* controller : project_.Controllers()) {
        QJsonArray outputs;
        for (int i = 0; i < controller->OutputCount(); ++i)
            outputs.append(OutputUse(*controller->Outputs(i)));
        controllers.append(
            kControllerShape.Object({controller->Model().ID(), controller->Options(), outputs}));
    }
    return controllers;
}

// The lamp an output drives, "1Т к": the first signal of its direction that has the lamp
// slot, and the slot's letter.
QJsonValue TProjectDumper::OutputUse(const TControllerOutput& output) const {
    // An output without a direction, or whose slot has no signal, is written as null, and
    // ProjectDiff shows it as "нет".
    const auto* direction = dynamic_cast<const TTrendGroup*>(output.Direction());
    if (direction == nullptr) return QJsonValue::Null;
    const int slot = direction->SlotOf(&output);
    const TTrend* signal = direction->SignalWithSlot(slot);
    if (signal == nullptr) return QJsonValue::Null;
    // Signal name, a space and the slot letter, for example "1Т к".
    return QJsonValue(names_.Name(signal) + QLatin1Char(' ') + ZMRTypes::SlotLetter(slot));
}

QJsonArray TProjectDumper::Directions() const {
    QJsonArray directions;
    for (const TTrendGroup* direction : project_.Directions()) {
        QJsonArray signalList;
        // Only visible signals are written here, while Conflicts walks every signal up to
        // SignalCount.
        const int visible = direction->VisibleCount();
        for (int i = 0; i < visible; ++i) signalList.append(Signal(*direction->VisibleSignal(i)));
        directions.append(kDirectionShape.Object({signalList, TypeName(*direction)}));
    }
    return directions;
}

QJsonObject TProjectDumper::Signal(const TTrend& signal) const {
    TTrend::TTimes times{};
    TTrend::TTimes transitions{};
    for (int state = 0; state < kSignalStateCount; ++state) {
        times[size_t(state)] = signal.TactTime(state);
        transitions[size_t(state)] = signal.TransitionTime(state);
    }
    QJsonArray objects;
    for (const TqmSchemeObject* object : signal.SchemeObjects())
        objects.append(SchemeObject(*object));
    // Values follow kSignalShape's sorted keys: green, red, row, scheme, times, transitions.
    return kSignalShape.Object({signal.GreenMonitoring(), signal.RedMonitoring(),
                                names_.Name(&signal), objects, Numbers(times),
                                Numbers(transitions)});
}

// Each conflicting pair once, the signal that comes first in the directions first.
QJsonArray TProjectDumper::Conflicts() const {
    QJsonArray conflicts;
    // A signal is marked done before its partners are scanned. For example, if 1Т conflicts with
    // 2Т, the pair ["1Т","2Т"] is written at 1Т and skipped at 2Т. A conflict of a signal with
    // itself is also skipped.
    QSet<const TTrend*> done;
    for (const TTrendGroup* direction : project_.Directions())
        for (int s = 0; s < direction->SignalCount(); ++s) {
            const TTrend* signal = direction->Signals(s);
            done.insert(signal);
            QStringList partners;
            for (const TTrend* other : signal->Conflicts())
                if (!done.contains(other)) partners << names_.Name(other);
            for (const QString& partner : partners)
                conflicts.append(QJsonArray{names_.Name(signal), partner});
        }
    return conflicts;
}

QJsonArray TProjectDumper::PhaseList(const TPhaseList& list, int first, int last,
                                     bool durations) const {
    QJsonArray phases;
    for (int i = first; i < last; ++i) {
        const TPhase& phase = *list[i];
        QString open;
        // Open rows are joined by single spaces in names_.Rows() order, for example "1Т 3Т".
        for (const TTrend* signal : names_.Rows())
            if (phase.IsOpen(signal))
                open += (open.isEmpty() ? u""_s : u" "_s) + names_.Name(signal);
        if (!durations) {
            phases.append(kPhaseShape.Object({phase.Number(), open, phase.Tmin()}));
            continue;
        }
        QJsonArray cycles;
        // Work phases get one duration per cycle, indexed like the "cycles" list.
        for (int c = 0; c < project_.CycleCount(); ++c) cycles.append(phase.Duration(c));
        phases.append(kWorkPhaseShape.Object({cycles, phase.Number(), open, phase.Tmin()}));
    }
    return phases;
}

// The range [1, max(1, Count-1)) drops the first and last entries. For example, a count of 5
// writes entries 1 to 3, while a count of 0, 1 or 2 writes none.
QJsonObject TProjectDumper::CallList(int device) const {
    const TPhaseList& list = project_.Phases().CallList(device);
    const TCall* call = list.CallDevice();
    // The list begins and ends with copies of work phases, which are not its own.
    return {
        {u"device"_s, call == nullptr ? QJsonValue() : QJsonValue(names_.Name(call->Signals(0)))},
        {u"phases"_s, PhaseList(list, 1, std::max(1, list.Count() - 1), false)}};
}

QJsonObject TProjectDumper::Phases() const {
    const TPhaseStg& phases = project_.Phases();
    return {
        {u"work"_s, PhaseList(phases.WorkList(), 0, phases.WorkList().Count(), true)},
        {u"dispatcher"_s,
         PhaseList(phases.DispatcherList(), 0, phases.DispatcherList().Count(), false)},
        {u"call1"_s, CallList(1)},
        {u"call2"_s, CallList(2)},
    };
}

QJsonArray TProjectDumper::Cycles() const {
    QJsonArray cycles;
    for (int c = 0; c < project_.CycleCount(); ++c)
        cycles.append(kCycleShape.Object({project_.Cycles().Cycles(c)->Name()}));
    return cycles;
}

// The two special cycles are written by name and all others by index, which is why ProjectDiff
// treats string references as names.
QJsonValue TProjectDumper::CycleReference(const TCycle* cycle) const {
    const TCycles& cycles = project_.Cycles();
    if (cycle == &cycles.JMCycle()) return JMCycleName();
    if (cycle == &cycles.OSCycle()) return OSCycleName();
    return cycles.IndexOf(cycle);
}

QJsonArray TProjectDumper::DayPlans() const {
    const TPlans& plans = project_.Plans();
    QJsonArray dayPlans;
    for (int p = 0; p < plans.DayPlanCount(); ++p) {
        const TDayPlan& plan = *plans.DayPlans(p);
        QJsonArray entries;
        for (int e = 0; e < plan.Count(); ++e) {
            const TDayPlanItem& entry = *plan.Entries(e);
            // Entry values follow the sorted keys cycle, enabled and time.
            entries.append(kDayPlanEntryShape.Object(
                {CycleReference(entry.Cycle()), entry.Enabled(), TimeValue(entry.Time())}));
        }
        dayPlans.append(kPlanShape.Object({entries, plan.Name()}));
    }
    return dayPlans;
}

QJsonArray TProjectDumper::WeekPlans() const {
    const TPlans& plans = project_.Plans();
    QJsonArray weekPlans;
    for (int p = 0; p < plans.WeekPlanCount(); ++p) {
        const TWeekPlan& plan = *plans.WeekPlans(p);
        QJsonArray entries;
        for (int e = 0; e < plan.Count(); ++e)
            entries.append(
                kWeekPlanEntryShape.Object({WeekdayName(plan.Entries(e)->Day()),
                                            plans.IndexOfDayPlan(plan.Entries(e)->DayPlan())}));
        weekPlans.append(kPlanShape.Object({entries, plan.Name()}));
    }
    return weekPlans;
}

QJsonArray TProjectDumper::YearPlan() const {
    const TPlans& plans = project_.Plans();
    // The year plan is a single list of entries with a date and a week plan index, without a name.
    const TYearPlan& year = plans.YearPlan();
    QJsonArray entries;
    for (int e = 0; e < year.Count(); ++e)
        entries.append(
            kYearPlanEntryShape.Object({DateText(year.Entries(e)->Date()),
                                        plans.IndexOfWeekPlan(year.Entries(e)->WeekPlan())}));
    return entries;
}

}  // namespace

namespace TextForm {

QJsonObject Dump(const TProject& project) {
    return TProjectDumper(project).Dump();
}

QByteArray DumpText(const TProject& project) {
    // Indented output puts each value on its own line.
    return QJsonDocument(Dump(project)).toJson(QJsonDocument::Indented);
}

}  // namespace TextForm
