#pragma once

#include <QWidget>
#include <memory>

#include "controls/RepeatTimer.h"

// cbPrev steps down, cbNext steps up.
enum class TqmCBType { cbPrev, cbNext };

// An arrow button of the spin edit. Held down it clicks once on the press, once more after
// kRepeatDelay and then every kRepeatPause while it is held with the pointer over it.
class TqmControlButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRepeatDelay = 400;
    static constexpr int kRepeatPause = 100;

    explicit TqmControlButton(TqmCBType type, QWidget* parent = nullptr);
    ~TqmControlButton() override;

    TqmCBType ButtonType() const { return type_; }
    // Looks pressed: held, with the pointer over the button.
    bool IsDown() const { return down_; }

    QColor Color() const { return colour_; }
    // The face; a 3-D button draws raised edges around it, a flat one an outline in the border
    // colour when bordered.
    void SetLook(const QColor& colour, bool ctrl3D, bool bordered, const QColor& borderColour);

    void SetRepeatTimer(std::unique_ptr<TRepeatTimer> timer);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RepeatTimerExpired();
    void SetDown(bool down);

    TqmCBType type_;
    QColor colour_;
    QColor borderColour_;
    bool ctrl3D_ = true;
    bool bordered_ = false;
    bool held_ = false;
    bool down_ = false;
    std::unique_ptr<TRepeatTimer> timer_;
};
