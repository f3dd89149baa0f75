#pragma once

// What the scheme window's source files share: its design sizes (client area 515 × 208, as the
// window was drawn), the texts of its plan commands, and finding a project's object by place.

#include "editor/scheme/SchemeGeometry.h"
#include "model/Project.h"
#include "schemeobjects/TqmSchemeObject.h"

#include <QString>

namespace SchemeFormParts {

constexpr int kClientWidth = 515;
constexpr int kClientHeight = 208;
constexpr int kCanvasSide = SchemeGeometry::kPlanSide;
constexpr int kCanvasPanelSide = kCanvasSide + SchemeGeometry::kCanvasFrame;
constexpr int kButtonSide = 30;
constexpr int kButtonCount = 6;
constexpr int kEditorWidth = kClientWidth - kCanvasPanelSide - kButtonSide;
constexpr int kSidePanelHeight = kClientHeight - 96;
constexpr int kNodeHeight = 19;
constexpr int kColumnWidth = 70;
constexpr int kIndentation = 12;
constexpr int kZoomButtonHeight = kClientHeight - kButtonSide * kButtonCount;
constexpr int kTemplatePictureSide = 32;

inline QString HideEditorHint() {
    return QStringLiteral("Скрыть редактор");
}
inline QString ShowEditorHint() {
    return QStringLiteral("Показать редактор");
}
inline QString LoadPlanTitle() {
    return QStringLiteral("Загрузить план перекрестка");
}
inline QString PlanFilter() {
    return QStringLiteral(
        "Все изображения (*.jpg *.jpeg *.bmp *.gif *.png *.ico *.tif *.tiff);;Все файлы (*)");
}

// The object at a position of the project, none where there is none.
inline TqmSchemeObject* ObjectOf(const TProject& project, int row, int index) {
    const TScheme& scheme = project.Scheme();
    if (row < 0 || row >= scheme.RowCount()) return nullptr;
    const TSchemeGroup& group = scheme.Group(row);
    if (index < 0 || index >= group.Count()) return nullptr;
    return group.Items(index);
}

}  // namespace SchemeFormParts
