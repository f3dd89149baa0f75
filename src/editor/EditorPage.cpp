#include "editor/EditorPage.h"

TEditorPage::TEditorPage(TPageIndex index, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QString::fromLatin1(PageInfo(index).pageName));
}
