/*
 * Maps widgets to guide topics in two steps, through an integer kept in a dynamic property.
 * AssignContexts writes numbers onto controls found by object name, and pages may also set the
 * property themselves. ContextOf climbs from a widget through its parents to the first positive
 * number. TopicOf finds the range that holds that number, and TopicOfWidget falls back to the
 * contents topic when either step finds nothing. Both tables are searched in order, and the first
 * match wins.
 */
#include "editor/help/HelpTopics.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <array>

namespace {

// Pages that set the number directly use this same name, as the collisions grid does, so the two
// must stay equal.
const char* const kHelpContext = "helpContext";

// Both bounds are inclusive: {10200, 10204} covers five numbers.
struct TTopicRange {
    int first;
    int last;
    const char* topic;
};

// Numbers by the control that carries them; each range leads to one topic.
constexpr std::array kTopics = {
    TTopicRange{10000, 10004, "main-window.md"},
    TTopicRange{10005, 10005, "flash-image.md"},
    TTopicRange{10006, 10011, "main-window.md"},
    TTopicRange{10012, 10012, "diagram.md"},
    TTopicRange{10013, 10013, "main-window.md"},
    TTopicRange{10014, 10014, "findings.md"},
    TTopicRange{10015, 10015, "passport.md"},
    TTopicRange{10099, 10099, "main-window.md"},
    TTopicRange{100010, 100010, "main-window.md"},
    TTopicRange{10200, 10204, "page-controllers.md"},
    TTopicRange{10300, 10301, "page-trends.md"},
    TTopicRange{10400, 10401, "page-collisions.md"},
    TTopicRange{10500, 10503, "page-phases.md"},
    TTopicRange{10600, 10601, "page-cycles.md"},
    TTopicRange{10700, 10701, "page-day-plans.md"},
    TTopicRange{10800, 10801, "page-week-plans.md"},
    TTopicRange{10900, 10901, "page-year-plan.md"},
    TTopicRange{11000, 11001, "page-green-streets.md"},
    TTopicRange{11100, 11102, "page-call1.md"},
    TTopicRange{11200, 11201, "page-call2.md"},
    TTopicRange{11300, 11301, "page-tproms.md"},
    TTopicRange{20000, 20003, "scheme.md"},
    TTopicRange{30000, 30001, "diagram.md"},
    TTopicRange{40000, 40001, "findings.md"},
};

// Several names may share one number, as btnUndo and btnRedo do.
struct TNamedContext {
    const char* name;
    int context;
};

// The controls whose numbers the pages leave unset. The dispatcher-phase, call and computed
// tacts pages reuse other pages' grids and buttons; they get numbers of their own, so that F1
// on them opens their own topic rather than the work phases' or the directions'.
constexpr std::array kNamedContexts = {
    TNamedContext{"MainForm", 10000},        TNamedContext{"btnNew", 10001},
    TNamedContext{"btnOpen", 10002},         TNamedContext{"btnSave", 10003},
    TNamedContext{"btnSaveAs", 10004},       TNamedContext{"btnExportFlash", 10005},
    TNamedContext{"btnPlus", 10007},         TNamedContext{"btnMinus", 10008},
    TNamedContext{"btnShowScheme", 10009},   TNamedContext{"btnExit", 10010},
    TNamedContext{"dxButton13", 10011},      TNamedContext{"btnDiagram", 10012},
    TNamedContext{"btnUndo", 10013},         TNamedContext{"btnRedo", 10013},
    TNamedContext{"btnCheckStatus", 10014},  TNamedContext{"btnPassport", 10015},
    TNamedContext{"LMDSimplePanel1", 10099}, TNamedContext{"ToolBar2", 100010},
    TNamedContext{"tsControllers", 10200},   TNamedContext{"edProjectName", 10201},
    TNamedContext{"seSystemID", 10202},      TNamedContext{"udAllRedTime", 10202},
    TNamedContext{"vtControllers", 10203},   TNamedContext{"cbQuickStart", 10204},
    TNamedContext{"cbCalcTProm", 10204},     TNamedContext{"tsTrends", 10300},
    TNamedContext{"tsCollisions", 10400},    TNamedContext{"tsPhases", 10500},
    TNamedContext{"btnShowDetails", 10502},  TNamedContext{"tsCycles", 10600},
    TNamedContext{"tsDayPlans", 10700},      TNamedContext{"vtDayPlans", 10701},
    TNamedContext{"tsWeekPlans", 10800},     TNamedContext{"vtWeekPlans", 10801},
    TNamedContext{"tsYearPlan", 10900},      TNamedContext{"vtYearPlan", 10901},
    TNamedContext{"tsGreenStreets", 11000},  TNamedContext{"dxButton1", 11000},
    TNamedContext{"dgGreenStreets", 11001},  TNamedContext{"tsCall1", 11100},
    TNamedContext{"dxButton2", 11100},       TNamedContext{"dgCall1", 11101},
    TNamedContext{"cbQuickCall", 11102},     TNamedContext{"cbUseRedBlink", 11102},
    TNamedContext{"tsCall2", 11200},         TNamedContext{"dxButton5", 11200},
    TNamedContext{"dgCall2", 11201},         TNamedContext{"tsTProms", 11300},
    TNamedContext{"dxButton8", 11300},       TNamedContext{"dgTProms", 11301},
    TNamedContext{"SchemeForm", 20000},      TNamedContext{"vtScheme", 20001},
    TNamedContext{"CRScheme", 20002},        TNamedContext{"pnEditor", 20003},
    TNamedContext{"DiagramForm", 30000},     TNamedContext{"FindingsForm", 40000},
    TNamedContext{"lvFindings", 40001},
};

// A name absent from the table leaves the property as it was, so a number set by the page stays. A
// listed name overwrites it. Duplicate names resolve to their first entry.
void Assign(QWidget* widget) {
    const QByteArray name = widget->objectName().toLatin1();
    const auto found = std::find_if(kNamedContexts.begin(), kNamedContexts.end(),
                                    [&name](const TNamedContext& c) { return name == c.name; });
    if (found != kNamedContexts.end()) widget->setProperty(kHelpContext, found->context);
}

}  // namespace

namespace HelpTopics {

// Also the file that Exists and ShowTopic check when help opens the contents.
const QString kContentsTopic = QStringLiteral("contents.md");

// For example, 10501 falls in 10500–10503 and gives "page-phases.md", while 0 or 10016 lies in no
// range and gives an empty string.
QString TopicOf(int context) {
    const auto found = std::find_if(kTopics.begin(), kTopics.end(), [context](const auto& r) {
        return r.first <= context && context <= r.last;
    });
    return found == kTopics.end() ? QString() : QString::fromLatin1(found->topic);
}

int ContextOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        // toInt yields 0 for an unset property, so unset, zero and negative values all mean "none"
        // and the climb goes on.
        const int context = widget->property(kHelpContext).toInt();
        if (context > 0) return context;
    }
    // This is also the result for a null widget.
    return 0;
}

QString TopicOfWidget(const QWidget* widget) {
    const QString topic = TopicOf(ContextOf(widget));
    // A widget without a number under a parent carrying 11101 gives "page-call1.md". With no
    // number on the chain, the result is the contents.
    return topic.isEmpty() ? kContentsTopic : topic;
}

void AssignContexts(QWidget* window) {
    // findChildren searches recursively, so nested controls are named too. Each widget only sets
    // its own property, so the order does not matter.
    Assign(window);
    for (QWidget* child : window->findChildren<QWidget*>()) Assign(child);
}

}  // namespace HelpTopics
