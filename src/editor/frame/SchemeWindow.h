#pragma once

#include <memory>

class TMainForm;
class TSchemeForm;
class TUserDialogs;

// The program's scheme window beside its main window. It is made when first needed (shown, or
// asked by a page to show a row or a phase): building it costs a good part of the start, and a
// window made later from the same document shows what one made at start would. It lets go of
// the main window and goes before it: declare it after the main window.
class TSchemeWindow {
public:
    TSchemeWindow(TMainForm& main, TUserDialogs& dialogs);
    ~TSchemeWindow();
    TSchemeWindow(const TSchemeWindow&) = delete;
    TSchemeWindow& operator=(const TSchemeWindow&) = delete;

    // None until it is first needed.
    TSchemeForm* Form() const { return form_.get(); }

private:
    void Make();

    TMainForm& main_;
    TUserDialogs& dialogs_;
    std::unique_ptr<TSchemeForm> form_;
};
