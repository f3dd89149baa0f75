#pragma once

#include <QString>
#include <array>

struct TConfig;

// The pages of the main window, by page index (a page button's tag).
enum TPageIndex : int {
    tsControllers = 0,
    tsTrends = 1,
    tsCollisions = 2,
    tsPhases = 3,
    tsCycles = 4,
    tsWeekPlans = 5,
    tsYearPlan = 6,
    tsDayPlans = 7,
    tsGreenStreets = 8,
    tsCall1 = 9,
    tsCall2 = 10,
    tsTProms = 11,
};
constexpr int kPageCount = 12;

// Which configuration switch a page button waits for.
enum class TPageSwitch { Always, UseCollisions, UseYearPlan };

// A page and the button that shows it.
struct TPageInfo {
    TPageIndex index;
    const char* pageName;
    const char* buttonName;
    const char* caption;  // with "&" before the mnemonic and "\n" where the line breaks
    const char* hint;
    int helpContext;  // of the page button
    int buttonWidth;
    TPageSwitch shownWhen;
    bool fitsOnShow;    // its grid is fitted when the page is shown ...
    bool fitsOnResize;  // ... and when the page area changes size
};

// The page buttons from left to right.
extern const std::array<TPageInfo, kPageCount> kPageButtons;

const TPageInfo& PageInfo(int index);
bool IsPageShown(const TPageInfo& page, const TConfig& config);
