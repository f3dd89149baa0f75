#pragma once

#include <functional>

class TPhase;

// What the pages ask of the scheme window. Until it exists, nothing happens.
class TSchemeView {
public:
    virtual ~TSchemeView() = default;
    // Shows the signals the phase opens; none shows the signal view again.
    virtual void ShowPhase(const TPhase* phase) { (void)phase; }
    // Focuses the signal row's node (counted from 0, -1 for none).
    virtual void SelectSignalRow(int row) { (void)row; }
};

// The scheme window as the pages see it: whichever view the frame was given, or none. A frame
// that makes its scheme window when first needed gives the link the maker; a request that the
// window would show is then made first. A fresh window shows no row and no phase, so asking it
// for none makes nothing.
class TSchemeLink : public TSchemeView {
public:
    void SetView(TSchemeView* view) { view_ = view; }
    void SetMaker(std::function<void()> make) { make_ = std::move(make); }
    // Makes the view where there is none and a maker to make it.
    void MakeView() {
        if (!view_ && make_) make_();
    }
    void ShowPhase(const TPhase* phase) override {
        if (phase) MakeView();
        if (view_) view_->ShowPhase(phase);
    }
    void SelectSignalRow(int row) override {
        if (row >= 0) MakeView();
        if (view_) view_->SelectSignalRow(row);
    }

private:
    TSchemeView* view_ = nullptr;
    std::function<void()> make_;
};
