#pragma once

#include <QString>

struct TConfig;
struct TEditorSelection;
class TProject;

// What the add and remove commands depend on.
struct TCommandState {
    const TProject& Project;
    const TConfig& Config;
    const TEditorSelection& Selection;
    int Page;               // the active page (TPageIndex)
    bool MainWindowActive;  // not while the scheme window is the active one
};

// When the add (actPlus) and remove (actMinus) commands may run on the active page, and what
// their hints say there.
namespace CommandRules {

// No more work, dispatcher and call phases than the controller can number.
constexpr int kMaxPhases = 32;

bool PlusEnabled(const TCommandState& state);
bool MinusEnabled(const TCommandState& state);

struct THints {
    QString Plus;
    QString Minus;
    bool operator==(const THints&) const = default;
};
THints Hints(const TCommandState& state);

}  // namespace CommandRules
