/*
 * Inline functions that return the fixed Russian texts of the main window: the application title,
 * the error caption, titles and name filters for opening and saving projects and for saving
 * firmware images, menu items, undo and redo captions and hints, and two questions. The texts that
 * take parameters fill in %1 and %2 with QString::arg.
 */
#pragma once

#include <QString>

// Texts of the main window that more than one unit shows.
namespace EditorTexts {

inline QString ApplicationTitle() {
    return QStringLiteral("Конфигуратор контроллеров ZMR");
}
inline QString ErrorCaption() {
    return QStringLiteral("Ошибка");
}

inline QString OpenProjectTitle() {
    return QStringLiteral("Открытие проекта");
}
inline QString SaveProjectTitle() {
    return QStringLiteral("Сохранение проекта");
}
inline QString ProjectFilter() {
    // A name filter in QFileDialog's "Description (*.ext)" form.
    return QStringLiteral("Проекты ZMR-3 (*.ZMR)");
}
inline QString SaveChangesQuestion(const QString& projectName) {
    // %1 takes the project's name in quotes, and the question sits on a second line.
    return QStringLiteral("Проект \"%1\" изменен.\nСохранить изменения?").arg(projectName);
}

inline QString OpenItem() {
    return QStringLiteral("Открыть…");
}
inline QString ModelHint(const QString& description) {
    return QStringLiteral("Модель %1").arg(description);
}

inline QString SaveImagesItem() {
    return QStringLiteral("Сохранить в файл…");
}
inline QString ControllerItem(int number, const QString& description) {
    // ControllerItem(3, "X") gives "3. X".
    return QStringLiteral("%1. %2").arg(number).arg(description);
}
inline QString SaveImagesTitle() {
    return QStringLiteral("Сохранение прошивок в файлы");
}
inline QString ImageFilter() {
    return QStringLiteral("Прошивки флэш ZMR-3 (*.k0)");
}

inline QString ExpandTacts() {
    return QStringLiteral("Развернуть промтакты");
}
inline QString CollapseTacts() {
    return QStringLiteral("Свернуть промтакты");
}

inline QString UndoCaption() {
    return QStringLiteral("Отменить");
}
inline QString RedoCaption() {
    return QStringLiteral("Вернуть");
}
// The commands name the step: "Отменить: время такта".
inline QString UndoHint(const QString& step) {
    // The step text follows the colon, as in the example above.
    return QStringLiteral("Отменить: %1").arg(step);
}
inline QString RedoHint(const QString& step) {
    return QStringLiteral("Вернуть: %1").arg(step);
}
inline QString DiagramHint() {
    return QStringLiteral("Диаграмма цикла");
}
inline QString WriteImageWithErrorsQuestion(const QString& errors) {
    // The error list goes between the first line and a blank line that precedes the question.
    return QStringLiteral("В проекте есть ошибки:\n%1\n\nВсё равно записать образ?").arg(errors);
}
inline QString AddControllerStep() {
    return QStringLiteral("новый контроллер");
}

}  // namespace EditorTexts
