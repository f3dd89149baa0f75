#include "editor/document/EditorPages.h"

#include "startup/Config.h"

#include <algorithm>

// The help numbers of the page buttons are those of their pages; the buttons of the phase,
// call and computed-tacts pages share the work phase page's.
const std::array<TPageInfo, kPageCount> kPageButtons = {{
    {tsControllers, "tsControllers", "btnControllers", "&Контроллеры", "Общие параметры проекта",
     10200, 65, TPageSwitch::Always, false, false},
    {tsTrends, "tsTrends", "btnTrends", "&Направления", "Параметры направлений", 10300, 65,
     TPageSwitch::Always, true, true},
    {tsPhases, "tsPhases", "btnPhases", "Раб. &фазы", "Редактор фаз движения в рабочем цикле",
     10500, 65, TPageSwitch::Always, true, true},
    {tsCycles, "tsCycles", "btnCycles", "Рабочие\n&циклы", "Рабочие циклы контроллера", 10600, 65,
     TPageSwitch::Always, true, true},
    {tsDayPlans, "tsDayPlans", "btnDayPlans", "&Суточные\nпланы", "Суточные планы", 10700, 65,
     TPageSwitch::Always, false, false},
    {tsWeekPlans, "tsWeekPlans", "btnWeekPlans", "Н&едельные\nпланы", "Недельные планы", 10800, 65,
     TPageSwitch::Always, false, false},
    {tsYearPlan, "tsYearPlan", "btnYearPlan", "&Годовой\nплан", "Годовой план", 10900, 65,
     TPageSwitch::UseYearPlan, false, false},
    {tsCollisions, "tsCollisions", "btnCollisions", "К&онфликты", "Конфликты направлений", 10400,
     65, TPageSwitch::UseCollisions, true, true},
    {tsGreenStreets, "tsGreenStreets", "dxButton1", "&Дисп. фазы",
     "Редактор диспетчерских фаз движения (\"зеленых улиц\")", 10500, 65, TPageSwitch::Always, true,
     true},
    {tsCall1, "tsCall1", "dxButton2", "&ТВП1", "Настройка использования устройств ТВП", 10500, 65,
     TPageSwitch::Always, true, true},
    {tsCall2, "tsCall2", "dxButton5", "ТВП2", "Настройка использования устройств ТВП", 10500, 65,
     TPageSwitch::Always, true, true},
    // Its grid is refitted on resizing too: kept at the size it had when shown, a shrunken
    // window would leave part of it out of reach without a scroll bar.
    {tsTProms, "tsTProms", "dxButton8", "Вычисляемые промтакты",
     "Настройка использования устройств ТВП", 10500, 70, TPageSwitch::Always, true, true},
}};

const TPageInfo& PageInfo(int index) {
    return *std::find_if(kPageButtons.begin(), kPageButtons.end(),
                         [index](const TPageInfo& page) { return page.index == index; });
}

bool IsPageShown(const TPageInfo& page, const TConfig& config) {
    switch (page.shownWhen) {
        case TPageSwitch::UseCollisions:
            return config.UseCollisions;
        case TPageSwitch::UseYearPlan:
            return config.UseYearPlan;
        case TPageSwitch::Always:
            break;
    }
    return true;
}
