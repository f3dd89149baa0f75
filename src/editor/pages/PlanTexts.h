/*
 * Texts shared by the plan pages: the undo step name of each plan and plan entry edit, and a plan
 * or cycle name with its number attached.
 */
#pragma once

#include <QString>

// The names of the plan pages' undo steps and their cell texts.
namespace PlanTexts {

inline QString NewDayPlanStep() {
    return QStringLiteral("суточный план");
}
inline QString NewWeekPlanStep() {
    return QStringLiteral("недельный план");
}
inline QString NewEntryStep() {
    return QStringLiteral("строка плана");
}
inline QString DeletePlanStep() {
    return QStringLiteral("удаление плана");
}
inline QString DeleteEntryStep() {
    return QStringLiteral("удаление строки плана");
}
inline QString PlanNameStep() {
    return QStringLiteral("имя плана");
}
inline QString EntryTimeStep() {
    return QStringLiteral("время строки плана");
}
inline QString EntryCycleStep() {
    return QStringLiteral("цикл строки плана");
}
inline QString EntryDayStep() {
    return QStringLiteral("день недели");
}
inline QString EntryDayPlanStep() {
    return QStringLiteral("суточный план строки");
}
inline QString EntryDateStep() {
    return QStringLiteral("дата строки плана");
}
inline QString EntryWeekPlanStep() {
    return QStringLiteral("недельный план строки");
}
// A plan or cycle named with its number: "Имя (#2)".
inline QString NumberedName(const QString& name, int number) {
    return QStringLiteral("%1 (#%2)").arg(name).arg(number);
}

}  // namespace PlanTexts
