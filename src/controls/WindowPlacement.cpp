#include "controls/WindowPlacement.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The window manager's frame is known only once a window has been shown: until then a title
// bar and thin borders are allowed for.
QMargins FrameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (window->testAttribute(Qt::WA_WState_Created) && frame != client)
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    return {4, 30, 4, 4};
}

int Clamped(int value, int low, int high) {
    return high < low ? low : std::clamp(value, low, high);
}

}  // namespace

namespace WindowPlacement {

void PlaceWithin(QWidget* window, const QWidget* anchor) {
    const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameMargins(window);
    const QRect room = area.marginsRemoved(frame);
    window->resize(window->size().boundedTo(room.size()).expandedTo(window->minimumSize()));
    // move() places the frame: the frame is centred and kept inside the area.
    QRect placed(QPoint(), window->size().grownBy(frame));
    placed.moveCenter(anchor ? anchor->frameGeometry().center() : area.center());
    window->move(Clamped(placed.left(), area.left(), area.right() - placed.width() + 1),
                 Clamped(placed.top(), area.top(), area.bottom() - placed.height() + 1));
}

void ShowOver(QWidget* window, const QWidget* anchor) {
    if (!window->isVisible()) PlaceWithin(window, anchor);
    window->show();
    window->raise();
    window->activateWindow();
}

void CloseOnEscape(QWidget* window) {
    auto* close = new QAction(window);
    close->setShortcut(Qt::Key_Escape);
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}

}  // namespace WindowPlacement
