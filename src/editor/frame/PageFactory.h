#pragma once

#include "editor/pages/EditorPage.h"

// The frame's one place to make a page: each page is a class of its own, and only the frame
// knows them all, so the page base class knows no page.
TEditorPage* CreateEditorPage(TPageIndex index, TPageContext& context);
