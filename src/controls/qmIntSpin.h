#pragma once

#include <QColor>
#include <QCursor>
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/qmBorder.h"

class TqmControlButton;
class TqmIntEdit;
class TqmIntSpin;

// Before every change of the position: may alter the new value.
using TqmUDChangingEvent = std::function<void(TqmIntSpin& sender, int oldValue, int& newValue)>;

// The integer spin edit: a number field with an optional suffix and a column of two arrow
// buttons at the right. The value changes by typing, by the keys of the number field, by the
// buttons, by the mouse wheel and by dragging the control's own surface up or down.
class TqmIntSpin : public QWidget {
    Q_OBJECT

public:
    explicit TqmIntSpin(QWidget* parent = nullptr);

    int Min() const;
    void SetMin(int min);
    int Max() const;
    void SetMax(int max);
    int Position() const { return position_; }
    // Clamped; setting the current position fires nothing.
    void SetPosition(int position);
    // Shows a stored value as it is, even outside the limits, and fires nothing: a value read
    // from a file below Min shows as it is, and typing Min then stores Min.
    void ShowStored(int value);
    int Increment() const;
    void SetIncrement(int increment);
    int Digits() const;
    void SetDigits(int digits);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    QString Suffix() const { return suffix_; }
    // Drawn right after the number in the field's font and colour.
    void SetSuffix(const QString& suffix);

    bool Ctrl3D() const { return ctrl3D_; }
    void SetCtrl3D(bool on);
    TqmBorderStyle BorderStyle() const { return borderStyle_; }
    // None or single.
    void SetBorderStyle(TqmBorderStyle style);
    QColor BorderColor() const { return borderColour_; }
    void SetBorderColor(const QColor& colour);
    QColor ButtonColor() const;
    void SetButtonColor(const QColor& colour);
    // The colour of the number field.
    QColor Color() const { return colour_; }
    void SetColor(const QColor& colour);
    // The cursor over the whole control, the number field included.
    void SetCursor(const QCursor& cursor);

    void SetOnChanging(TqmUDChangingEvent handler) { onChanging_ = std::move(handler); }

    TqmIntEdit* Edit() const { return edit_; }
    TqmControlButton* UpButton() const { return up_; }
    TqmControlButton* DownButton() const { return down_; }
    // Where the number field ends and the suffix is drawn.
    QRect SuffixRect() const { return suffixRect_; }

    QSize sizeHint() const override;
    // The width at which the widest value between the limits and the suffix show whole, the
    // control being `height` pixels high.
    int WidthToShowAll(int height) const;

signals:
    // After every change of the position.
    void Change();
    void Enter();
    void Exit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RunChangePipeline(int proposed);
    void Step(int delta);
    void StepFromButton(int delta);
    void Relayout();
    void UpdateLook();
    QRect FieldPart() const;

    TqmIntEdit* edit_;
    TqmControlButton* up_;
    TqmControlButton* down_;
    int position_ = 0;
    bool inPipeline_ = false;
    TqmUDChangingEvent onChanging_;

    QString suffix_;
    QRect suffixRect_;
    bool ctrl3D_ = true;
    TqmBorderStyle borderStyle_ = TqmBorderStyle::bsSingle;
    QColor borderColour_ = Qt::black;
    QColor colour_ = Qt::white;
    std::optional<QColor> buttonColour_;

    bool dragging_ = false;
    int dragY_ = 0;
};
