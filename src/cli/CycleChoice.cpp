/*
 * Resolves a command's --list and --cycle texts against one project into a phase list and a
 * zero-based cycle index. Either text that names something the project lacks throws Exception with
 * the tool's message. The project's lists are referenced through pointers, not copied.
 */
#include "cli/CycleChoice.h"

#include "cli/CliOptions.h"
#include "model/Project.h"
#include "platform/Exception.h"
#include "platform/QuotedValue.h"

TCycleChoice TCycleChoice::From(const TProject& project, const QString& cycle,
                                const QString& list) {
    TCycleChoice choice;
    // An empty `list` counts as "work", so the error below is only reached with a non-empty text
    // and always quotes what was typed.
    choice.ListName = list.isEmpty() ? QStringLiteral("work") : list;
    if (choice.ListName == QLatin1String("work"))
        choice.List = &project.Phases().WorkList();
    else if (choice.ListName == QLatin1String("call1"))
        choice.List = &project.Phases().CallList(1);
    else if (choice.ListName == QLatin1String("call2"))
        choice.List = &project.Phases().CallList(2);
    else
        throw Exception(QStringLiteral("zmr3-cli: --list: ожидается work, call1 или call2, а не %1")
                            .arg(QuotedValue::Quoted(list)));

    // Set before the early return, so an empty `cycle` leaves Cycle at -1 with the name "Tmin".
    choice.CycleName = QStringLiteral("Tmin");
    if (cycle.isEmpty()) return choice;
    // Text that ParseNumber refuses becomes 0 and so gets the same "no such cycle" error as an
    // out-of-range number. With 2 cycles, "3" and "x" both throw, while "2" gives Cycle 1.
    const qint64 number = CliOptions::ParseNumber(cycle).value_or(0);
    if (number < 1 || number > project.CycleCount())
        throw Exception(
            QStringLiteral("zmr3-cli: --cycle %1: в проекте нет такого цикла (циклов %2)")
                .arg(QuotedValue::Cut(cycle))
                .arg(project.CycleCount()));
    // The range check above keeps `number` at or below CycleCount, so the narrowing to int cannot
    // lose digits.
    choice.Cycle = int(number) - 1;
    choice.CycleName = project.Cycles().Cycles(choice.Cycle)->Name();
    return choice;
}
