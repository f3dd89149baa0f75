#pragma once

#include <QLineEdit>

// A one-line edit without a frame of its own, the field inside the bordered controls. It tells
// when the focus enters or leaves it from or for another control of the window; switching to
// another window or opening a pop-up menu is neither.
class TqmEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TqmEdit(QWidget* parent = nullptr);

    bool AutoSelect() const { return autoSelect_; }
    // Entering the edit selects its whole text.
    void SetAutoSelect(bool on) { autoSelect_ = on; }

signals:
    void Enter();
    void Exit();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    static bool MovesWithinWindow(Qt::FocusReason reason);

private:
    bool autoSelect_ = false;
};
