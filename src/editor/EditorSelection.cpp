#include "editor/EditorSelection.h"

#include "model/Project.h"

void TEditorSelection::Reset(const TProject& project) {
    *this = TEditorSelection();
    WorkPhase = project.Phases().WorkList().First();
    CyclesGridPhase = WorkPhase;
}
