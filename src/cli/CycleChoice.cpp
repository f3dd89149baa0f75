#include "cli/CycleChoice.h"

#include "model/Project.h"
#include "platform/Exception.h"

TCycleChoice TCycleChoice::From(const TProject& project, const QString& cycle,
                                const QString& list) {
    TCycleChoice choice;
    choice.ListName = list.isEmpty() ? QStringLiteral("work") : list;
    if (choice.ListName == QLatin1String("work"))
        choice.List = &project.Phases().WorkList();
    else if (choice.ListName == QLatin1String("call1"))
        choice.List = &project.Phases().CallList(1);
    else if (choice.ListName == QLatin1String("call2"))
        choice.List = &project.Phases().CallList(2);
    else
        throw Exception(
            QStringLiteral("zmr3-cli: the list is work, call1 or call2, not %1").arg(list));

    choice.CycleName = QStringLiteral("Tmin");
    if (cycle.isEmpty()) return choice;
    bool ok = false;
    const int number = cycle.toInt(&ok);
    if (!ok || number < 1 || number > project.CycleCount())
        throw Exception(QStringLiteral("zmr3-cli: the project has no cycle %1").arg(cycle));
    choice.Cycle = number - 1;
    choice.CycleName = project.Cycles().Cycles(choice.Cycle)->Name();
    return choice;
}
