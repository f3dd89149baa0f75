#include "cli/ProjectSummary.h"

#include "model/OleDateTime.h"
#include "model/Project.h"

#include <QStringList>

namespace {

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
        for (int e = 0; e < plan.Count(); ++e)
            text += QStringLiteral(" %1 %2")
                        .arg(WeekdayName(plan.Entries(e)->Day()),
                             plan.Entries(e)->DayPlan()->Name());
        text += '\n';
    }
    const TYearPlan& year = plans.YearPlan();
    text += QStringLiteral("Year plan:");
    for (int e = 0; e < year.Count(); ++e)
        text += QStringLiteral(" %1 %2")
                    .arg(OleDateTime::ToDate(year.Entries(e)->Date()).toString(QStringLiteral("dd.MM")),
                         year.Entries(e)->WeekPlan()->Name());
    return text + '\n';
}

}  // namespace

QString ProjectSummary(const TProject& project) {
    return QStringLiteral("Name: %1\nSystemID: %2\nAllRedTime: %3\nImage options: %4\n")
               .arg(project.Name())
               .arg(project.SystemID())
               .arg(project.AllRedTime())
               .arg(project.ImageOptions()) +
           Controllers(project) + Directions(project) + PhaseLists(project) + Cycles(project) +
           PlanLists(project);
}
