/*
 * Builds a plain-text description of a project by joining sections: header fields, controllers,
 * directions, phase lists, cycles, plans and the scheme. Each helper returns its section as text,
 * and ProjectSummary adds them together in a fixed order. Row indices link the sections: a row's
 * name comes from TDirectionList::RowName both where directions are listed and where scheme groups
 * are labelled, so a row has the same name everywhere. Empty collections print a count of 0, and
 * missing values print "-".
 */
#include "cli/ProjectSummary.h"

#include "model/OleDateTime.h"
#include "model/Project.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QStringList>

namespace {

// Collects the names of the rows whose signal the phase opens, for example "    Ф3 Tmin 10: 1 2".
// It prints "-" when no row is open.
QString PhaseLine(const TProject& project, const TPhase& phase) {
    QStringList open;
    const TDirectionList& directions = project.Directions();
    for (int row = 0; row < directions.RowCount(); ++row)
        if (phase.IsOpen(directions.SignalByRow(row))) open << directions.RowName(row);
    return QStringLiteral("    Ф%1 Tmin %2: %3\n")
        .arg(phase.Number())
        .arg(phase.Tmin())
        .arg(open.isEmpty() ? QStringLiteral("-") : open.join(' '));
}

void Phases(QString& text, const TProject& project, const QString& title, const TPhaseList& list,
            int first, int last) {
    // Lists the half-open range [first, last). The printed count is clamped at 0, so a short list
    // whose trimmed range is empty, for example Count 1 with first 1 and last 0, shows 0 and not
    // -1.
    text += QStringLiteral("  %1: %2\n").arg(title).arg(std::max(0, last - first));
    for (int i = first; i < last; ++i) text += PhaseLine(project, *list[i]);
}

QString CycleName(const TCycle* cycle) {
    return cycle == nullptr ? QStringLiteral("-") : cycle->Name();
}

QString Controllers(const TProject& project) {
    QString text = QStringLiteral("Controllers: %1\n").arg(project.Controllers().Count());
    int number = 1;
    for (const TController* controller : project.Controllers())
        text += QStringLiteral("  %1. %2 (ID %3)%4\n")
                    .arg(number++)
                    .arg(controller->Model().Description())
                    .arg(controller->Model().ID())
                    .arg(controller->IsLED() ? QStringLiteral(", LED") : QString());
    return text;
}

QString Directions(const TProject& project) {
    const TDirectionList& directions = project.Directions();
    QString text = QStringLiteral("Directions: %1\n").arg(directions.Count());
    // The row counter keeps running across directions. Each direction takes the next VisibleCount
    // rows, so if direction 1 has 2 visible rows it names rows 0 and 1, and direction 2 starts at
    // row 2.
    int row = 0;
    for (int d = 0; d < directions.Count(); ++d) {
        const TTrendGroup& direction = *directions[d];
        QStringList rows;
        for (int i = 0; i < direction.VisibleCount(); ++i) rows << directions.RowName(row++);
        text += QStringLiteral("  %1. %2: %3\n").arg(d + 1).arg(direction.TypeName(), rows.join(' '));
    }
    return text;
}

QString PhaseLists(const TProject& project) {
    const TPhaseStg& phases = project.Phases();
    QString text = QStringLiteral("Phases:\n");
    Phases(text, project, QStringLiteral("work"), phases.WorkList(), 0, phases.WorkList().Count());
    Phases(text, project, QStringLiteral("dispatcher"), phases.DispatcherList(), 0,
           phases.DispatcherList().Count());
    // For each call list the first and last entries are left out: a list of 5 prints entries 1 to
    // 3 with a count of 3.
    for (int device : {1, 2}) {
        const TPhaseList& list = phases.CallList(device);
        Phases(text, project, QStringLiteral("call %1").arg(device), list, 1, list.Count() - 1);
    }
    return text;
}

QString Cycles(const TProject& project) {
    QString text = QStringLiteral("Cycles: %1\n").arg(project.CycleCount());
    for (int c = 0; c < project.CycleCount(); ++c)
        text += QStringLiteral("  %1 (%2)\n")
                    .arg(project.Cycles().Cycles(c)->Name(),
                         project.Phases().WorkList().CycleTime(c));
    return text;
}

QString PlanLists(const TProject& project) {
    const TPlans& plans = project.Plans();
    QString text = QStringLiteral("Day plans: %1\n").arg(plans.DayPlanCount());
    for (int p = 0; p < plans.DayPlanCount(); ++p) {
        const TDayPlan& plan = *plans.DayPlans(p);
        text += QStringLiteral("  %1:").arg(plan.Name());
        for (int e = 0; e < plan.Count(); ++e) {
            const TDayPlanItem& entry = *plan.Entries(e);
            // Each entry prints as "HH:mm", then " (off)" when it is disabled, then its cycle
            // name, or "-" when it has no cycle. For example: " 07:30 (off) Morning".
            text += QStringLiteral(" %1%2 %3")
                        .arg(OleDateTime::ToTime(entry.Time()).toString(QStringLiteral("HH:mm")))
                        .arg(entry.Enabled() ? QString() : QStringLiteral(" (off)"))
                        .arg(CycleName(entry.Cycle()));
        }
        text += '\n';
    }
    text += QStringLiteral("Week plans: %1\n").arg(plans.WeekPlanCount());
    for (int p = 0; p < plans.WeekPlanCount(); ++p) {
        const TWeekPlan& plan = *plans.WeekPlans(p);
        text += QStringLiteral("  %1:").arg(plan.Name());
        // A week plan entry prints its weekday name followed by the name of its day plan.
        for (int e = 0; e < plan.Count(); ++e)
            text += QStringLiteral(" %1 %2")
                        .arg(WeekdayName(plan.Entries(e)->Day()),
                             plan.Entries(e)->DayPlan()->Name());
        text += '\n';
    }
    const TYearPlan& year = plans.YearPlan();
    text += QStringLiteral("Year plan:");
    // Year plan entries show only day and month, then the week plan that applies from that date.
    for (int e = 0; e < year.Count(); ++e)
        text += QStringLiteral(" %1 %2")
                    .arg(OleDateTime::ToDate(year.Entries(e)->Date()).toString(QStringLiteral("dd.MM")),
                         year.Entries(e)->WeekPlan()->Name());
    return text + '\n';
}

QString HeadsText(const TqmArrowPoints& points) {
    // The two flags give four cases. Both ends is tested first, so the one-end messages apply only
    // when the other end has no head.
    if (points.HeadAtStart() && points.HeadAtEnd()) return QStringLiteral("heads at both ends");
    if (points.HeadAtStart()) return QStringLiteral("head at start");
    if (points.HeadAtEnd()) return QStringLiteral("head at end");
    return QStringLiteral("no heads");
}

QString SchemeObjectText(const TqmSchemeObject& object) {
    // Labels are recognised with dynamic_cast, and every other scheme object is read as an arrow.
    if (const auto* label = dynamic_cast<const TqmTrendLabel*>(&object))
        return QStringLiteral("label \"%1\" at %2,%3")
            .arg(label->Text())
            .arg(label->Rect().Left)
            .arg(label->Rect().Top);
    const TqmArrowPoints& points = static_cast<const TqmArrow&>(object).Points();
    QStringList corners;
    for (int i = 0; i < points.Count(); ++i) {
        const TqmArrowPoint& point = *points.Points(i);
        // A corner prints as "x,y", with " rN" added only for a non-zero radius. Corners are
        // joined by " - ", for example "0,0 - 10,5 r3 - 20,5".
        corners << QStringLiteral("%1,%2").arg(point.X()).arg(point.Y()) +
                       (point.Radius() != 0 ? QStringLiteral(" r%1").arg(point.Radius())
                                            : QString());
    }
    return QStringLiteral("trajectory %1 points: %2; %3")
        .arg(points.Count())
        .arg(corners.join(QStringLiteral(" - ")), HeadsText(points));
}

QString Scheme(const TProject& project) {
    const TScheme& scheme = project.Scheme();
    // Only the size of the plan picture in bytes is shown, never its content.
    QString text = scheme.HasPlan()
                       ? QStringLiteral("Plan picture: %1 bytes\n").arg(scheme.PlanPicture().size())
                       : QStringLiteral("Plan picture: none\n");
    text += QStringLiteral("Scheme objects: %1\n").arg(scheme.ObjectCount());
    // Scheme rows use the same indices as direction rows, so each group is labelled with its row's
    // name. A row without objects shows "-".
    for (int row = 0; row < scheme.RowCount(); ++row) {
        const TSchemeGroup& group = scheme.Group(row);
        text += QStringLiteral("  %1:").arg(project.Directions().RowName(row));
        if (group.IsEmpty()) text += QStringLiteral(" -");
        text += '\n';
        for (const TqmSchemeObject* object : group)
            text += QStringLiteral("    %1\n").arg(SchemeObjectText(*object));
    }
    return text;
}

}  // namespace

QString ProjectSummary(const TProject& project) {
    // The header fields come first, in a fixed order, followed by each section in turn.
    return QStringLiteral("Name: %1\nSystemID: %2\nAllRedTime: %3\nImage options: %4\n")
               .arg(project.Name())
               .arg(project.SystemID())
               .arg(project.AllRedTime())
               .arg(project.ImageOptions()) +
           Controllers(project) + Directions(project) + PhaseLists(project) + Cycles(project) +
           PlanLists(project) + Scheme(project);
}
