#pragma once

#include "controls/qmCustomControl.h"

class TqmEdit;

// A bordered frame holding a plain edit without a border of its own, in the frame's colour and
// font. Entering the box moves the focus into the edit.
class TqmEditBox : public TqmCustomControl {
    Q_OBJECT

public:
    // The edit sits this far from the left inside the border.
    static constexpr int kEditIndent = 2;

    explicit TqmEditBox(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    bool AutoSelect() const;
    void SetAutoSelect(bool on);

    TqmEdit* Edit() const { return edit_; }

    QSize sizeHint() const override;

signals:
    // Every change of the text, each keystroke included.
    void Change();
    void Enter();
    void Exit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void LookChanged() override;

private:
    void Relayout();

    TqmEdit* edit_;
};
