/*
 * Wraps a drawing function in a QIcon whose engine runs the function once, the first time any copy
 * of the icon is painted, measured or asked for a pixmap. From then on every request is passed to
 * a plain QIcon made from that pixmap. QIcon copies its engine through clone, and the clones share
 * one picture record through a shared pointer, so the function runs once for all of them.
 */
#include "controls/DrawnIcon.h"

#include <QIconEngine>
#include <memory>

namespace {

class TDrawnIconEngine final : public QIconEngine {
public:
    explicit TDrawnIconEngine(std::function<QPixmap()> draw)
        : picture_(std::make_shared<TPicture>(std::move(draw))) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Drawn().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Drawn().availableSizes(mode, state);
    }
    // Asking whether there is a picture does not draw it: there always is one.
    bool isNull() override { return false; }
    // The copy shares picture_, so whichever clone draws first also fills the picture for the
    // original.
    QIconEngine* clone() const override { return new TDrawnIconEngine(*this); }

private:
    // Shared by the clones, so that the picture is drawn once for all of them.
    struct TPicture {
        explicit TPicture(std::function<QPixmap()> draw) : Draw(std::move(draw)) {}
        std::function<QPixmap()> Draw;
        QIcon Drawn;
    };

    // Draw is cleared after it runs, so later calls return the kept icon; a function that gives a
    // null pixmap still runs once only.
    const QIcon& Drawn() {
        if (picture_->Draw) {
            picture_->Drawn = QIcon(picture_->Draw());
            picture_->Draw = nullptr;
        }
        return picture_->Drawn;
    }

    std::shared_ptr<TPicture> picture_;
};

}  // namespace

QIcon DrawnIcon(std::function<QPixmap()> draw) {
    return QIcon(new TDrawnIconEngine(std::move(draw)));
}
