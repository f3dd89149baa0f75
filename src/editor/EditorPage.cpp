#include "editor/EditorPage.h"

#include "editor/DayPlansPage.h"
#include "editor/ProjectDocument.h"
#include "editor/WeekPlansPage.h"
#include "editor/YearPlanPage.h"

TEditorPage::TEditorPage(TPageIndex index, TPageContext& context, QWidget* parent)
    : QWidget(parent), index_(index), context_(context) {
    setObjectName(QString::fromLatin1(PageInfo(index).pageName));
    connect(&context.Document, &TProjectDocument::Changed, this, &TEditorPage::DocumentChanged);
}

void TEditorPage::DocumentChanged(const TDocumentChange&) {
    update();
}

TProject& TEditorPage::Project() const {
    return context_.Document.Project();
}

TEditorPage* CreateEditorPage(TPageIndex index, TPageContext& context) {
    switch (index) {
        case tsDayPlans:
            return new TDayPlansPage(index, context);
        case tsWeekPlans:
            return new TWeekPlansPage(index, context);
        case tsYearPlan:
            return new TYearPlanPage(index, context);
        default:
            return new TEditorPage(index, context);
    }
}
