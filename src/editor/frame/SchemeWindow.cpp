#include "editor/frame/SchemeWindow.h"

#include "editor/frame/MainForm.h"
#include "editor/scheme/SchemeForm.h"

TSchemeWindow::TSchemeWindow(TMainForm& main, TUserDialogs& dialogs)
    : main_(main), dialogs_(dialogs) {
    main_.SetSchemeMaker([this] { Make(); });
}

TSchemeWindow::~TSchemeWindow() {
    // The main window must neither reach the scheme window once it is gone nor make another.
    main_.SetSchemeMaker(nullptr);
    main_.SetSchemeView(nullptr);
    main_.SetSchemeForm(nullptr);
}

void TSchemeWindow::Make() {
    form_ = std::make_unique<TSchemeForm>(main_.Document(), dialogs_, &main_.WindowSizes(), &main_);
    form_->OnSignalRowFocused = [this](int row) { main_.SelectSignalRow(row); };
    main_.SetSchemeForm(form_.get());
    main_.SetSchemeView(form_.get());
}
