// The project as a JSON object. The keys name what the editor shows; references between parts
// are row names for signals and list indexes for cycles and plans.
#include "model/Project.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"
#include "textform/TextForm.h"
#include "textform/TextFormNames.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace TextFormNames;
using namespace Qt::Literals::StringLiterals;

namespace {

// Objects are given their keys in the order the text shows them (sorted), which builds them
// fastest.
class TProjectDumper {
public:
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

template <class T, size_t N>
QJsonArray Numbers(const std::array<T, N>& values) {
    QJsonArray array;
    for (T value : values) array.append(int(value));
    return array;
}

QJsonObject SchemeObject(const TqmSchemeObject& object) {
    if (const auto* label = dynamic_cast<const TqmTrendLabel*>(&object))
        return {{u"kind"_s, u"label"_s},
                {u"left"_s, label->Rect().Left},
                {u"text"_s, label->Text()},
                {u"top"_s, label->Rect().Top}};
    const auto& arrow = dynamic_cast<const TqmArrow&>(object);
    const TqmArrowPoints& points = arrow.Points();
    QJsonArray corners;
    for (int i = 0; i < points.Count(); ++i) {
        const TqmArrowPoint& point = *points.Points(i);
        corners.append(QJsonArray{point.X(), point.Y(), point.Radius()});
    }
    return {{u"headAtEnd"_s, points.HeadAtEnd()},
            {u"headAtStart"_s, points.HeadAtStart()},
            {u"kind"_s, u"trajectory"_s},
            {u"points"_s, corners},
            {u"state"_s, arrow.State()}};
}

QJsonObject TProjectDumper::Dump() const {
    return {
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
    for (const TController* controller : project_.Controllers()) {
        QJsonArray outputs;
        for (int i = 0; i < controller->OutputCount(); ++i)
            outputs.append(OutputUse(*controller->Outputs(i)));
        controllers.append(QJsonObject{{u"model"_s, controller->Model().ID()},
                                       {u"options"_s, controller->Options()},
                                       {u"outputs"_s, outputs}});
    }
    return controllers;
}

// The lamp an output drives, "1Т к": the first signal of its direction that has the lamp
// slot, and the slot's letter.
QJsonValue TProjectDumper::OutputUse(const TControllerOutput& output) const {
    const auto* direction = dynamic_cast<const TTrendGroup*>(output.Direction());
    if (direction == nullptr) return QJsonValue::Null;
    const int slot = direction->SlotOf(&output);
    for (int s = 0; s < direction->SignalCount(); ++s) {
        const TTrend* signal = direction->Signals(s);
        if (ZMRTypes::SlotInSet(ZMRTypes::LampSlots(signal->Kind()), slot))
            return QJsonValue(names_.Name(signal) + QLatin1Char(' ') + ZMRTypes::SlotLetter(slot));
    }
    return QJsonValue::Null;
}

QJsonArray TProjectDumper::Directions() const {
    QJsonArray directions;
    for (const TTrendGroup* direction : project_.Directions()) {
        QJsonArray signalList;
        for (int i = 0; i < direction->VisibleCount(); ++i)
            signalList.append(Signal(*direction->VisibleSignal(i)));
        directions.append(QJsonObject{{u"signals"_s, signalList}, {u"type"_s, TypeName(*direction)}});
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
    for (const TqmSchemeObject* object : signal.SchemeObjects()) objects.append(SchemeObject(*object));
    return {
        {u"greenMonitoring"_s, signal.GreenMonitoring()},
        {u"redMonitoring"_s, signal.RedMonitoring()},
        {u"row"_s, names_.Name(&signal)},
        {u"scheme"_s, objects},
        {u"times"_s, Numbers(times)},
        {u"transitionTimes"_s, Numbers(transitions)},
    };
}

// Each conflicting pair once, the signal that comes first in the directions first.
QJsonArray TProjectDumper::Conflicts() const {
    QJsonArray conflicts;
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
        QStringList open;
        for (const TTrend* signal : names_.Rows())
            if (phase.IsOpen(signal)) open << names_.Name(signal);
        QJsonObject object;
        if (durations) {
            QJsonArray cycles;
            for (int c = 0; c < project_.CycleCount(); ++c) cycles.append(phase.Duration(c));
            object.insert(u"durations"_s, cycles);
        }
        object.insert(u"number"_s, phase.Number());
        object.insert(u"open"_s, open.join(QLatin1Char(' ')));
        object.insert(u"tmin"_s, phase.Tmin());
        phases.append(object);
    }
    return phases;
}

QJsonObject TProjectDumper::CallList(int device) const {
    const TPhaseList& list = project_.Phases().CallList(device);
    const TCall* call = list.CallDevice();
    // The list begins and ends with copies of work phases, which are not its own.
    return {{u"device"_s, call == nullptr ? QJsonValue() : QJsonValue(names_.Name(call->Signals(0)))},
            {u"phases"_s, PhaseList(list, 1, std::max(1, list.Count() - 1), false)}};
}

QJsonObject TProjectDumper::Phases() const {
    const TPhaseStg& phases = project_.Phases();
    return {
        {u"work"_s, PhaseList(phases.WorkList(), 0, phases.WorkList().Count(), true)},
        {u"dispatcher"_s, PhaseList(phases.DispatcherList(), 0, phases.DispatcherList().Count(), false)},
        {u"call1"_s, CallList(1)},
        {u"call2"_s, CallList(2)},
    };
}

QJsonArray TProjectDumper::Cycles() const {
    QJsonArray cycles;
    for (int c = 0; c < project_.CycleCount(); ++c)
        cycles.append(QJsonObject{{u"name"_s, project_.Cycles().Cycles(c)->Name()}});
    return cycles;
}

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
            entries.append(QJsonObject{{u"cycle"_s, CycleReference(entry.Cycle())},
                                       {u"enabled"_s, entry.Enabled()},
                                       {u"time"_s, TimeValue(entry.Time())}});
        }
        dayPlans.append(QJsonObject{{u"name"_s, plan.Name()}, {u"entries"_s, entries}});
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
                QJsonObject{{u"day"_s, WeekdayName(plan.Entries(e)->Day())},
                            {u"dayPlan"_s, plans.IndexOfDayPlan(plan.Entries(e)->DayPlan())}});
        weekPlans.append(QJsonObject{{u"name"_s, plan.Name()}, {u"entries"_s, entries}});
    }
    return weekPlans;
}

QJsonArray TProjectDumper::YearPlan() const {
    const TPlans& plans = project_.Plans();
    const TYearPlan& year = plans.YearPlan();
    QJsonArray entries;
    for (int e = 0; e < year.Count(); ++e)
        entries.append(QJsonObject{{u"date"_s, DateText(year.Entries(e)->Date())},
                                   {u"weekPlan"_s, plans.IndexOfWeekPlan(year.Entries(e)->WeekPlan())}});
    return entries;
}

}  // namespace

namespace TextForm {

QJsonObject Dump(const TProject& project) { return TProjectDumper(project).Dump(); }

QByteArray DumpText(const TProject& project) {
    return QJsonDocument(Dump(project)).toJson(QJsonDocument::Indented);
}

}  // namespace TextForm
