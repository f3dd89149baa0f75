#pragma once

#include "editor/pages/PhaseGridPage.h"

class QCheckBox;

// The page of one call device (ТВП1 or ТВП2): its call list in the phase grid, between the
// framing entries that copy the last and the first work phase. The first call phase switches
// the device on, removing the last one switches it off. Both pages carry the project-wide
// options of the call devices; each shows the stored options, so the two mirror each other.
class TCallPage : public TPhaseGridPage {
    Q_OBJECT

public:
    // `index` is tsCall1 or tsCall2.
    TCallPage(TPageIndex index, TPageContext& context, QWidget* parent = nullptr);

    int Device() const { return device_; }
    QCheckBox* QuickCallBox() const { return quickCall_; }
    QCheckBox* UseRedBlinkBox() const { return useRedBlink_; }

    void MinusExecute() override;

protected:
    void DocumentChanged(const TDocumentChange& change) override;

private:
    QCheckBox* AddOptionBox(const char* name, const QString& caption, const QString& hint);
    void QuickCallClicked(bool on);
    void UseRedBlinkClicked(bool on);
    void EditOption(const QString& label, const std::function<void(TProject&)>& change);
    // The boxes show the stored options; red blink waits for a device in use, the quick call
    // for a call phase of device 1.
    void ShowOptions();
    // The signal row selected on the directions page stays on a row that exists.
    void KeepSignalRow(int rowsBefore);

    int device_;
    QCheckBox* quickCall_;
    QCheckBox* useRedBlink_;
};
