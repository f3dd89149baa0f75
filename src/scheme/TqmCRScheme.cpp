/*
 * Implements the scheme canvas widget. A panel background with its caption and bevels is cached in
 * cache_. Each Paint copies that cache, draws the objects over the copy in paint order and swaps
 * the result into screen_, which paintEvent copies to the widget. While editable, a pick map
 * stores each object's index + 1 as a grey level, so ObjectAt can find the object under a pixel.
 * Drags and key steps draw inverting rubber bands over a still picture painted without the moving
 * object; the changing_ flag is set between ObjectBeginChange and ObjectChanged.
 */
#include "scheme/TqmCRScheme.h"

#include "scheme/SchemeInput.h"
#include "scheme/SchemePainting.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmArrowPoint.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

using namespace qm;

namespace {

// The step of an arrow key (or its numpad twin); false for any other key.
bool ArrowStep(int key, QPoint& step) {
    // Numpad 4, 8, 6 and 2 step the same way as the arrows printed on them. The step is one pixel,
    // and the caller scales it by keyStep_.
    switch (key) {
        case vkLeft:
        case vkNumpad4:
            step = {-1, 0};
            return true;
        case vkUp:
        case vkNumpad8:
            step = {0, -1};
            return true;
        case vkRight:
        case vkNumpad6:
            step = {1, 0};
            return true;
        case vkDown:
        case vkNumpad2:
            step = {0, 1};
            return true;
        default:
            return false;
    }
}

Qt::CursorShape CursorFor(quint8 code) {
    // The code is the value HitTest gave on hover. Codes 4 to 11 are the sizing handles that
    // ResizeFromHandle serves, and each gets the cursor for the side or corner it moves. Every
    // other code, 0 included, gets the move cursor.
    switch (code) {
        case 2:
            return Qt::CrossCursor;
        case 4:
        case 8:
            return Qt::SizeFDiagCursor;
        case 5:
        case 9:
            return Qt::SizeVerCursor;
        case 6:
        case 10:
            return Qt::SizeBDiagCursor;
        case 7:
        case 11:
            return Qt::SizeHorCursor;
        default:
            return Qt::SizeAllCursor;
    }
}

// The platform's grey (v, v, v).
TColor Grey(int v) {
    return Rgb(v, v, v);
}

}  // namespace

TqmCRScheme::TqmCRScheme(QWidget* parent)
    : QWidget(parent), caption_(QStringLiteral("[Нет схемы]")) {
    // Neither a click nor Tab gives the focus: only a left press on the editable canvas takes
    // it (SchemeMouseDown), or the scheme window through setFocus.
    setFocusPolicy(Qt::NoFocus);
    // paintEvent covers the whole widget from screen_, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.SetTarget(&screen_);
    canvas_.SetFont(font());
    pickCanvas_.SetFont(font());
    // When an object draws straight onto screen_ outside Paint, the canvas asks for a repaint.
    // Inside paintEvent the copy to the widget already follows, so no repaint is requested.
    canvas_.OnChange = [this] {
        if (canvas_.Target() == &screen_ && !inPaintEvent_) update();
    };
}

TqmCRScheme::~TqmCRScheme() = default;

void TqmCRScheme::Raise(const TqmSchemeEvent& event, TqmSender sender) {
    // An unset handler is skipped.
    if (event) event(sender);
}

// --- Panel properties ----------------------------------------------------------------------

void TqmCRScheme::SetCaption(const QString& caption) {
    // Each panel property rebuilds the cached background at once, which in turn marks the canvas
    // for a full repaint.
    caption_ = caption;
    RebuildBackground();
}

void TqmCRScheme::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    RebuildBackground();
}

void TqmCRScheme::SetColor(TColor color) {
    color_ = color;
    RebuildBackground();
}

void TqmCRScheme::SetBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    RebuildBackground();
}

void TqmCRScheme::SetBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    RebuildBackground();
}

void TqmCRScheme::SetBevelWidth(int width) {
    bevelWidth_ = width;
    RebuildBackground();
}

void TqmCRScheme::SetBorderWidth(int width) {
    borderWidth_ = width;
    RebuildBackground();
}

void TqmCRScheme::SetBkgnd(const QImage& picture) {
    // The picture is kept as a deep copy, so later changes to the caller's image do not reach the
    // background.
    bkgnd_ = picture.copy();
    RebuildBackground();
}

// --- Background cache ------------------------------------------------------------------------

void TqmCRScheme::Invalidate() {
    // Marks the picture as stale, so the next paintEvent runs Paint before drawing.
    needsPaint_ = true;
    update();
}

void TqmCRScheme::ApplySize() {
    const QSize size = this->size();
    // A resize replaces every buffer. The pick map is cleared to black, meaning no object. screen_
    // shows the plain panel colour until the next Paint.
    cache_ = QImage(size, QImage::Format_RGB32);
    if (pickMap_) {
        *pickMap_ = QImage(size, QImage::Format_RGB32);
        pickMap_->fill(Qt::black);
    }
    QImage screen(size, QImage::Format_RGB32);
    screen.fill(TqmImageCanvas::ToQColor(color_));
    screen_ = screen;
    RebuildBackground();
}

void TqmCRScheme::RebuildBackground() {
    // On a size mismatch the work goes through ApplySize, which reallocates the buffers and then
    // calls back here once the sizes agree.
    if (cache_.size() != size()) {
        ApplySize();
        return;
    }
    // A widget of zero size gives a null cache, so there is nothing to draw.
    if (cache_.isNull()) return;
    QPainter painter(&cache_);
    const QRect client = cache_.rect();
    if (!bkgnd_.isNull()) {
        // A background picture replaces both the colour and the caption, stretched over the client
        // area.
        painter.drawImage(client, bkgnd_);
    } else {
        painter.fillRect(client, TqmImageCanvas::ToQColor(color_));
        painter.setFont(font());
        painter.setPen(TqmImageCanvas::ToQColor(clWindowText));
        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(caption_);
        const int textHeight = metrics.height();
        // The caption stays clear of the frame. With a bevel of 2 and a border of 1, it starts 4
        // pixels in from the edge.
        const int edge = bevelWidth_ + borderWidth_ + 1;
        QPoint at;
        switch (alignment_) {
            case TAlignment::taLeftJustify:
                at = {edge, edge};
                break;
            case TAlignment::taRightJustify:
                // Right justification puts the caption in the bottom-right corner, not only
                // against the right edge.
                at = {client.width() - textWidth - edge, client.height() - textHeight - edge};
                break;
            case TAlignment::taCenter:
                at = {(client.width() - textWidth) / 2, (client.height() - textHeight) / 2};
                break;
        }
        // drawText takes a baseline point, so the ascent is added to the top of the text.
        painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), caption_);
    }
    painter.end();
    // The frame is drawn last, so a background picture never covers it.
    DrawFrame(cache_);
    Invalidate();
}

void TqmCRScheme::DrawFrame(QImage& image) const {
    QPainter painter(&image);
    TRect r = {0, 0, image.width(), image.height()};
    // Each pass draws one ring, with the top and left in one colour and the right and bottom in
    // the other, then shrinks r by a pixel on every side. Because r is shared by all three calls,
    // their rings nest inside one another.
    const auto frame3D = [&](TColor top, TColor bottom, int width) {
        for (; width > 0; --width) {
            const int right = r.Right - 1;
            const int bottom_ = r.Bottom - 1;
            painter.setPen(TqmImageCanvas::ToQColor(top));
            painter.drawLine(r.Left, bottom_, r.Left, r.Top);
            painter.drawLine(r.Left, r.Top, right, r.Top);
            painter.setPen(TqmImageCanvas::ToQColor(bottom));
            painter.drawLine(right, r.Top, right, bottom_);
            painter.drawLine(right, bottom_, r.Left, bottom_);
            r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        }
    };
    const auto bevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::bvNone) return;
        // A lowered bevel swaps the colours, putting the shadow on the top and left.
        const bool lowered = cut == TBevelCut::bvLowered;
        frame3D(lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow,
                bevelWidth_);
    };
    // The outer bevel comes first, then a border in the panel colour, then the inner bevel, each
    // inside the previous one.
    bevel(bevelOuter_);
    frame3D(color_, color_, borderWidth_);
    bevel(bevelInner_);
}

// --- Painting --------------------------------------------------------------------------------

void TqmCRScheme::ForEachInPaintOrder(const std::function<void(TqmSchemeObject*)>& f) const {
    SchemePainting::ForEachInPaintOrder(objects_, selected_, f);
}

void TqmCRScheme::Paint() {
    // Paint returns at once while paintLock_ is held, which happens inside BeginUpdate/EndUpdate
    // and during OnPainting.
    if (paintLock_ > 0) return;
    if (cache_.size() != size()) ApplySize();
    // The lock covers OnPainting so that a handler which changes objects cannot start a nested
    // Paint. The lock is also released when the handler throws.
    ++paintLock_;
    try {
        Raise(OnPainting, this);
    } catch (...) {
        --paintLock_;
        throw;
    }
    --paintLock_;

    // Objects are drawn onto a copy of the cache and swapped in whole. The widget never shows a
    // half-drawn picture, and the cache stays free of objects.
    QImage buffer = cache_.copy();
    canvas_.SetTarget(&buffer);
    // The pick map is rebuilt in the same order as the drawing, so the object drawn on top of a
    // pixel also owns that pixel in the map.
    if (Editable()) RebuildPickMap();
    ForEachInPaintOrder([](TqmSchemeObject* obj) { obj->Paint(); });
    canvas_.SetTarget(&screen_);
    screen_ = buffer;
    needsPaint_ = false;
    // Inside paintEvent the copy to the widget follows directly, so no update is requested.
    if (!inPaintEvent_) update();
    Raise(OnPaint, this);
}

void TqmCRScheme::paintEvent(QPaintEvent*) {
    inPaintEvent_ = true;
    // A stale picture is redrawn first. inPaintEvent_ keeps Paint and the canvas from requesting
    // yet another update.
    if (needsPaint_) Paint();
    inPaintEvent_ = false;
    QPainter painter(this);
    painter.drawImage(0, 0, screen_);
}

void TqmCRScheme::resizeEvent(QResizeEvent* event) {
    ApplySize();
    QWidget::resizeEvent(event);
}

void TqmCRScheme::changeEvent(QEvent* event) {
    // A font change reaches both canvases and redraws the caption.
    if (event->type() == QEvent::FontChange) {
        canvas_.SetFont(font());
        pickCanvas_.SetFont(font());
        RebuildBackground();
    }
    QWidget::changeEvent(event);
}

// --- Pick map --------------------------------------------------------------------------------

void TqmCRScheme::PaintPickColor(TqmSchemeObject* obj) {
    // Hidden objects get no pick colour, so they cannot be clicked.
    if (!obj->IsVisible() || !pickMap_) return;
    const int i = IndexOf(obj);
    // The map holds index + 1 in one byte: objects past the 255th cannot be picked.
    if (i < 0 || i >= kMaxObjects) return;
    // The object draws on the pick canvas only for this call and is then pointed back at the
    // screen canvas.
    obj->SetCanvas(&pickCanvas_);
    obj->PaintHitColor(Grey(i + 1));
    obj->SetCanvas(&canvas_);
}

void TqmCRScheme::RebuildPickMap() {
    if (!pickMap_) return;
    if (pickMap_->size() != size()) *pickMap_ = QImage(size(), QImage::Format_RGB32);
    pickMap_->fill(Qt::black);
    pickCanvas_.SetTarget(pickMap_.get());
    // Later objects overwrite earlier ones, and the selected object comes last, so the map matches
    // what is seen on top.
    ForEachInPaintOrder([this](TqmSchemeObject* obj) { PaintPickColor(obj); });
}

TqmSchemeObject* TqmCRScheme::ObjectAt(int x, int y) const {
    if (!pickMap_ || x < 0 || y < 0 || x >= width() || y >= height()) return nullptr;
    if (!pickMap_->rect().contains(x, y)) return nullptr;
    // The red channel of the grey pixel holds the index + 1. A value of 0, or one above Count,
    // means no object.
    const int v = qRed(pickMap_->pixel(x, y));
    if (v == 0 || v > Count()) return nullptr;
    return Objects(v - 1);
}

void TqmCRScheme::SetEditable(bool editable) {
    // Turning editing on allocates and fills the pick map at once; turning it off drops the map.
    // Mouse tracking follows the same switch, so hover cursors appear only while editing.
    if (editable == Editable()) return;
    if (editable) {
        pickMap_ = std::make_unique<QImage>(size(), QImage::Format_RGB32);
        pickMap_->fill(Qt::black);
        RebuildPickMap();
    } else {
        pickMap_.reset();
        pickCanvas_.SetTarget(nullptr);
    }
    setMouseTracking(editable);
}

// --- Objects ---------------------------------------------------------------------------------

TqmSchemeObject* TqmCRScheme::AddObject(TqmSchemeObjectClass cls) {
    std::unique_ptr<TqmSchemeObject> created = cls();
    TqmSchemeObject* obj = created.get();
    // Each new object draws on the screen canvas and reports its change steps back here, which
    // drives the rubber bands. Adding an object does not paint.
    obj->SetCanvas(&canvas_);
    obj->OnBeginChange = [this](TqmSchemeObject* o) { ObjectBeginChange(o); };
    obj->OnChanging = [this](TqmSchemeObject* o) { ObjectChanging(o); };
    obj->OnChanged = [this](TqmSchemeObject* o) { ObjectChanged(o); };
    objects_.Add(std::move(created));
    return obj;
}

void TqmCRScheme::DeleteObject(TqmSchemeObject* obj) {
    if (!obj) return;
    // The selection is cleared first if it pointed at the object. Then the canvas repaints and
    // reports the scheme as the sender.
    RemoveObject(obj);
    Paint();
    Raise(OnChange, this);
}

void TqmCRScheme::RemoveObject(TqmSchemeObject* obj) {
    if (obj == selected_) selected_ = nullptr;
    objects_.Remove(obj);
}

// Clearing raises OnChange but does not repaint.
void TqmCRScheme::Clear() {
    objects_.Clear();
    selected_ = nullptr;
    Raise(OnChange, this);
}

void TqmCRScheme::Assign(const TqmCRScheme& source) {
    // Only the background picture is taken from the source. This canvas's objects are dropped, and
    // the source's objects are not copied.
    objects_.Clear();
    selected_ = nullptr;
    SetBkgnd(source.bkgnd_);
}

void TqmCRScheme::Select(TqmSchemeObject* obj) {
    if (obj == selected_) return;
    // The change is wrapped in an update, so deselecting and selecting lead to a single Paint at
    // EndUpdate, even when OnSelect throws.
    BeginUpdate();
    try {
        if (selected_) selected_->SetSelected(false);
        selected_ = obj;
        if (obj) obj->SetSelected(true);
        Raise(OnSelect, this);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TqmCRScheme::BeginUpdate() {
    // Calls nest. Objects are left without a canvas, and the canvases are restored with one Paint
    // only when the outermost EndUpdate brings the count back to 0.
    ++paintLock_;
    for (TqmSchemeObject* obj : objects_) obj->SetCanvas(nullptr);
}

void TqmCRScheme::EndUpdate() {
    // An unmatched EndUpdate does not drive the count below zero.
    if (paintLock_ > 0) --paintLock_;
    if (paintLock_ == 0) {
        for (TqmSchemeObject* obj : objects_) obj->SetCanvas(&canvas_);
        Paint();
    }
}

void TqmCRScheme::Reorder(TqmSchemeObject* obj, bool toFront) {
    if (!obj) return;
    // Moves the object to the end of the list, which is painted last and so on top, or to the
    // start. For example, with Count 5, bringing an object to the front moves it to index 4.
    objects_.Move(IndexOf(obj), toFront ? Count() - 1 : 0);
    // Only the topmost object repaints; the full picture waits for the next Paint.
    if (paintLock_ == 0) {
        objects_.Last()->Paint();
        // Every pick colour is repainted, because moving one object shifts other objects' indexes
        // and so their greys.
        if (pickMap_) {
            pickCanvas_.SetTarget(pickMap_.get());
            for (TqmSchemeObject* o : objects_) PaintPickColor(o);
        }
    }
    // The sender is the selection, not necessarily the object that moved, and is empty when
    // nothing is selected.
    Raise(OnReOrder, selected_ ? TqmSender(selected_) : TqmSender());
}

void TqmCRScheme::SendToBack(TqmSchemeObject* obj) {
    Reorder(obj, false);
}
void TqmCRScheme::BringToFront(TqmSchemeObject* obj) {
    Reorder(obj, true);
}

QPoint TqmCRScheme::ClampMove(const TqmSchemeObject* obj, QPoint step) const {
    return ClampStep(obj->GetBounds(), step, ClientRect());
}

// A step that would bring an object nearer than the margin stops at it. (Turning such a step
// into one pixel the other way made a fast drag toward an edge jump away from it.)
QPoint TqmCRScheme::ClampStep(const TRect& r, QPoint step, const TRect& c) {
    // On each axis the step may shrink to keep the margin but is never reversed. With a client
    // area from 0 to 200, an object from 10 to 50 and a margin of 3, a step of −20 on x becomes −7
    // (least = 0 + 3 − 10). An object already inside the margin gets 0 toward that edge.
    constexpr int kMargin = 3;
    const auto axis = [](int wanted, int low, int high, int lowEdge, int highEdge) {
        const int least = std::min(lowEdge + kMargin - low, 0);
        const int most = std::max(highEdge - kMargin - high, 0);
        return std::clamp(wanted, least, most);
    };
    return {axis(step.x(), r.Left, r.Right, c.Left, c.Right),
            axis(step.y(), r.Top, r.Bottom, c.Top, c.Bottom)};
}

QPoint TqmCRScheme::CopyOffset(const TRect& bounds, QPoint wanted, const TRect& area) {
    // Tries both the wanted offset and its mirror, and keeps, on each axis, whichever moves
    // further. Near the right edge, an offset of +10 shrinks, so −10 wins; on a tie the wanted
    // direction is kept.
    const QPoint ahead = ClampStep(bounds, wanted, area);
    const QPoint back = ClampStep(bounds, -wanted, area);
    const auto pick = [](int a, int b) { return std::abs(b) > std::abs(a) ? b : a; };
    return {pick(ahead.x(), back.x()), pick(ahead.y(), back.y())};
}

TRect TqmCRScheme::ClampRect(const TRect& r) const {
    // The result is the rectangle intersected with the client area; it can come out empty or
    // inverted.
    const TRect c = ClientRect();
    return {std::max(r.Left, c.Left), std::max(r.Top, c.Top), std::min(r.Right, c.Right),
            std::min(r.Bottom, c.Bottom)};
}

bool TqmCRScheme::Duplicate(TqmSchemeObject* obj) {
    // No copy is made while a gesture is open.
    if (changing_ || !obj) return false;
    // At kMaxObjects the copy is refused and OnTooMany is raised. The same limit bounds what the
    // pick map can hold.
    if (Count() >= kMaxObjects) {
        Raise(OnTooMany, this);
        return false;
    }
    TqmSchemeObject* copy = AddObject(obj->ClassType());
    copy->Assign(*obj);
    copy->SetCanvas(&canvas_);
    copy->SetLink(nullptr);
    // The copy is a rubber band from the start: the still picture shows the original in place
    // and not the copy, whose inverting image goes over it.
    const bool visible = copy->IsVisible();
    copy->SetVisible(false);
    // The selection is switched directly rather than through Select, so OnSelect is not raised for
    // the copy.
    if (selected_) selected_->SetSelected(false);
    selected_ = copy;
    copy->SetSelected(true);
    Paint();
    copy->SetVisible(visible);
    // The gesture is left open with the inverting pen, as ObjectBeginChange leaves it. The
    // DrawFeedback below puts the band on the screen, and drawing it again with the inverting pen
    // erases it.
    changing_ = true;
    canvas_.SetPenMode(TPenMode::pmNot);
    copy->DrawFeedback();
    return true;
}

void TqmCRScheme::CancelGesture() {
    // There is nothing to cancel without an open gesture or a held button. cancelled_ makes the
    // rest of the drag, and the next key release, be ignored.
    if (!changing_ && !pressed_) return;
    cancelled_ = true;
    nudging_ = false;
    resizeFrom_.reset();
    if (!changing_) return;
    changing_ = false;
    // With a gesture open, the normal pen is restored and the still picture is repainted, which
    // wipes out the rubber band.
    canvas_.SetPenMode(TPenMode::pmCopy);
    if (selected_) selected_->MouseUp();
    Paint();
}

void TqmCRScheme::MoveObjectBy(TqmSchemeObject* obj, int dx, int dy) {
    if (!obj) return;
    // The first step opens the gesture. Later steps first redraw the previous band with the
    // inverting pen, which erases it.
    if (changing_)
        ObjectChanging(obj);
    else
        ObjectBeginChange(obj);
    const QPoint step = ClampMove(obj, {dx, dy});
    obj->MoveBy(step.x(), step.y());
    obj->DrawFeedback();
    // Between steps the canvas keeps the normal pen; each step sets the inverting pen itself.
    canvas_.SetPenMode(TPenMode::pmCopy);
}

void TqmCRScheme::ResizeObjectBy(TqmSchemeObject* obj, int dx, int dy) {
    if (!obj) return;
    if (changing_)
        ObjectChanging(obj);
    else
        ObjectBeginChange(obj);
    const TRect r = obj->GetBounds();
    // Only the right and bottom sides move; the left and top stay where they are.
    obj->SetBounds(ResizeStep(r, {r.Left, r.Top, r.Right + dx, r.Bottom + dy}));
    obj->DrawFeedback();
}

TRect TqmCRScheme::ResizeStep(const TRect& from, const TRect& to) const {
    TRect r = ClampRect(to);
    // A trajectory scaled to no width or height cannot be scaled back: its points all lie on
    // one line. A side that would meet or pass the opposite one stops a pixel short of it.
    if (from.Right > from.Left && r.Right <= r.Left) {
        // The side that moved is the one pulled back. A left edge moved from 10 past a right edge
        // of 50 comes back as 49 to 50.
        if (to.Left != from.Left)
            r.Left = r.Right - 1;
        else
            r.Right = r.Left + 1;
    }
    if (from.Bottom > from.Top && r.Bottom <= r.Top) {
        if (to.Top != from.Top)
            r.Top = r.Bottom - 1;
        else
            r.Bottom = r.Top + 1;
    }
    return r;
}

// --- Rubber bands ----------------------------------------------------------------------------

void TqmCRScheme::ObjectBeginChange(TqmSchemeObject* obj) {
    // Only a selected object starts a gesture, and a gesture that is already open is not started
    // again.
    if (!selected_ || changing_) return;
    // The still picture without the object; its rubber band goes over it.
    obj->SetVisible(false);
    // Painting with the object hidden leaves a still picture without it. The object is made
    // visible again only so its band can be drawn over that picture.
    Paint();
    obj->SetVisible(true);
    changing_ = true;
    canvas_.SetPenMode(TPenMode::pmNot);
}

void TqmCRScheme::ObjectChanging(TqmSchemeObject* obj) {
    canvas_.SetPenMode(TPenMode::pmNot);
    obj->DrawFeedback();
}

void TqmCRScheme::ObjectChanged(TqmSchemeObject* obj) {
    canvas_.SetPenMode(TPenMode::pmCopy);
    // Reports the object (or none), clears the nudge flag and repaints the final picture.
    // changing_ is cleared only afterwards, so OnChange handlers still see it set.
    Raise(OnChange, obj ? TqmSender(obj) : TqmSender());
    nudging_ = false;
    Paint();
    changing_ = false;
}

// --- Mouse -----------------------------------------------------------------------------------

void TqmCRScheme::SchemeMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button != TMouseButton::mbLeft) return;
    if (Editable()) setFocus(Qt::MouseFocusReason);
    pressed_ = true;
    cancelled_ = false;
    pressX_ = x;
    pressY_ = y;
    // A new press clears any cancellation and forgets an earlier resize snapshot.
    resizeFrom_.reset();
    TqmSchemeObject* o = ObjectAt(x, y);
    // A press on empty space deselects.
    if (o != selected_) Select(o);
    if (selected_) {
        lastX_ = x;
        lastY_ = y;
        // lastX_ and lastY_ are the reference for move steps. The press position is kept
        // separately, because handle resizing measures from the press.
        selected_->MouseDown(ClientRect(), button, shift, x, y);
    }
}

bool TqmCRScheme::StartStep(TShiftState shift) {
    // The first move step opens a gesture. A plain drag begins a change. A Ctrl drag first makes a
    // copy and then drags the copy, its band already on screen. Later steps erase the previous
    // band.
    if (changing_) {
        ObjectChanging(selected_);
    } else if (shift & ssCtrl) {
        if (!Duplicate(selected_)) {
            // When the copy is refused, the rest of the drag is cancelled until the button is
            // released.
            cancelled_ = true;
            return false;
        }
        // The copy's rubber band is on the screen; the step draws it anew at its next place.
        ObjectChanging(selected_);
    } else {
        ObjectBeginChange(selected_);
    }
    return true;
}

void TqmCRScheme::ResizeFromHandle(int x, int y) {
    if (!resizeFrom_) {
        // The shape at the start of the drag is copied once per press, so every step rescales from
        // it and not from the previous step's result.
        resizeFrom_ = selected_->ClassType()();
        resizeFrom_->Assign(*selected_);
    }
    const TRect r = resizeFrom_->GetBounds();
    // The offset is the total since the press, not the distance since the last event.
    const int dx = x - pressX_;
    const int dy = y - pressY_;
    TRect n = r;
    switch (dragMode_) {
        // Codes 4 to 11 run clockwise from the top-left corner, and each moves the sides its
        // handle carries. For example, code 6 with dx 5 and dy −3 moves the top up by 3 and the
        // right edge out by 5.
        case 4:
            n = {r.Left + dx, r.Top + dy, r.Right, r.Bottom};
            break;
        case 5:
            n = {r.Left, r.Top + dy, r.Right, r.Bottom};
            break;
        case 6:
            n = {r.Left, r.Top + dy, r.Right + dx, r.Bottom};
            break;
        case 7:
            n = {r.Left, r.Top, r.Right + dx, r.Bottom};
            break;
        case 8:
            n = {r.Left, r.Top, r.Right + dx, r.Bottom + dy};
            break;
        case 9:
            n = {r.Left, r.Top, r.Right, r.Bottom + dy};
            break;
        case 10:
            n = {r.Left + dx, r.Top, r.Right, r.Bottom + dy};
            break;
        case 11:
            n = {r.Left + dx, r.Top, r.Right, r.Bottom};
            break;
    }
    // Scaled from the shape the drag began with: a side squeezed to a pixel comes back whole.
    auto* arrow = dynamic_cast<TqmArrow*>(selected_);
    // Restoring the snapshot replaces the points, so the selected point's index is kept and the
    // point reselected afterwards. The object's canvas is kept and reattached in the same way.
    const TqmArrowPoint* point = arrow ? arrow->Points().SelectedPoint() : nullptr;
    const int pointIndex = point ? point->Index() : -1;
    TqmCanvas* canvas = selected_->Canvas();
    selected_->Assign(*resizeFrom_);
    selected_->SetCanvas(canvas);
    if (arrow && pointIndex >= 0 && pointIndex < arrow->Points().Count())
        arrow->Points().SetSelectedPoint(arrow->Points().Points(pointIndex));
    selected_->SetBounds(ResizeStep(r, n));
    selected_->DrawFeedback();
}

void TqmCRScheme::SchemeMouseMove(TShiftState shift, int x, int y) {
    // After a cancel, the rest of the drag is ignored until the button is released.
    if ((shift & ssLeft) && cancelled_) return;
    if ((shift & ssLeft) && selected_) {
        // A drag that started on a point is handed to the object's own MouseMove.
        if (dragMode_ == TqmArrowPoints::kHitPoint) {
            selected_->MouseMove(ClientRect(), shift, x, y);
        } else if (!StartStep(shift)) {
            return;
        } else if (dragMode_ >= 4 && dragMode_ <= 11) {
            ResizeFromHandle(x, y);
        } else {
            // Move steps are measured per event from the last position and clamped to stay inside
            // the margin.
            const QPoint step = ClampMove(selected_, {x - lastX_, y - lastY_});
            selected_->MoveBy(step.x(), step.y());
            selected_->DrawFeedback();
        }
        canvas_.SetPenMode(TPenMode::pmCopy);
        lastX_ = x;
        lastY_ = y;
        return;
    }
    TqmSchemeObject* o = ObjectAt(x, y);
    if (!o) {
        // Over empty space the cursor is reset, and dragMode_ keeps its last value.
        unsetCursor();
        return;
    }
    // The drag mode is set only by hover, so a press uses the mode last seen under the cursor.
    // Only the selected object reports a handle; any other object under the cursor gives 0 and the
    // move cursor.
    dragMode_ = o == selected_ ? o->HitTest(QPoint(x, y)) : 0;
    setCursor(CursorFor(dragMode_));
}

void TqmCRScheme::SchemeMouseUp(TMouseButton button, TShiftState, int, int) {
    if (button != TMouseButton::mbLeft) return;
    pressed_ = false;
    resizeFrom_.reset();
    // A cancelled press just clears the flag on release, and no change is reported.
    if (cancelled_) {
        cancelled_ = false;
        return;
    }
    // Every left release that was not cancelled ends in ObjectChanged. OnChange is therefore
    // raised and the canvas repainted even after a click without movement.
    ObjectChanged(selected_);
    if (selected_) selected_->MouseUp();
}

// --- Keyboard --------------------------------------------------------------------------------

void TqmCRScheme::SchemeKeyDown(int& key, TShiftState shift) {
    // While a cancelled gesture lasts, every key is swallowed by setting it to 0. Keys the canvas
    // handles are cleared too. Any other key goes to the selected object.
    if (cancelled_)
        key = 0;
    else if (CanvasKeyDown(key, shift))
        key = 0;
    else if (selected_)
        selected_->KeyDown(ClientRect(), key, shift);
}

bool TqmCRScheme::CanvasKeyDown(int key, TShiftState shift) {
    QPoint step;
    const bool arrow = ArrowStep(key, step);
    // keyStep_ scales the one-pixel step.
    step *= keyStep_;
    // The test is exact, so any modifier, even Alt alone, skips these keys.
    if (shift == 0) {
        switch (key) {
            case vkEnd:
            case vkNumpad1:
                SendToBack(selected_);
                return true;
            case vkHome:
            case vkNumpad7:
                BringToFront(selected_);
                return true;
            case vkInsert:
            case vkNumpad0:
                // Insert and numpad 0 are taken without any effect.
                return true;
            case vkDelete:
            case vkDecimal:
                DeleteObject(selected_);
                return true;
            default:
                if (arrow) {
                    const bool starts = !changing_;
                    MoveObjectBy(selected_, step.x(), step.y());
                    // nudging_ is set only when this key press opened the gesture.
                    if (starts) nudging_ = changing_;
                }
                return arrow;
        }
    }
    if (shift == ssShift && arrow) {
        // Shift+arrow resizes by moving the right or bottom side.
        ResizeObjectBy(selected_, step.x(), step.y());
        return true;
    }
    if (shift == ssCtrl && arrow) {
        // While the gesture is open, repeats of Ctrl+arrow keep moving the copy that the first
        // press made.
        if (changing_) {
            MoveObjectBy(selected_, step.x(), step.y());
        } else if (Duplicate(selected_)) {
            // The copy steps aside at once, so it is never hidden under its original.
            const QPoint offset =
                CopyOffset(selected_->GetBounds(), step * kCopyOffset, ClientRect());
            MoveObjectBy(selected_, offset.x(), offset.y());
        }
        return true;
    }
    return false;
}

void TqmCRScheme::SchemeKeyUp(int& key, TShiftState) {
    // The release after a cancelled key gesture is swallowed and clears the flag. While a mouse
    // button is still held, clearing waits for the button's release.
    if (cancelled_ && !pressed_) {
        cancelled_ = false;
        key = 0;
        return;
    }
    // A release closes a gesture that a key opened, so a held key gives one OnChange however many
    // times it repeats.
    if (!changing_) return;
    ObjectChanged(selected_);
    if (selected_) selected_->MouseUp();
    key = 0;
}

// --- Qt events -------------------------------------------------------------------------------

void TqmCRScheme::mousePressEvent(QMouseEvent* event) {
    // When the canvas is not editable, the press goes to QWidget and the canvas stays read-only.
    if (!Editable()) return QWidget::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    SchemeMouseDown(MouseButtonOf(event->button()),
                    MouseShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TqmCRScheme::mouseDoubleClickEvent(QMouseEvent* event) {
    // The platform reports the second press of a double click as a press with ssDouble.
    if (!Editable()) return QWidget::mouseDoubleClickEvent(event);
    const QPoint p = event->position().toPoint();
    SchemeMouseDown(MouseButtonOf(event->button()),
                    MouseShiftState(event->modifiers(), event->buttons(), true), p.x(), p.y());
}

void TqmCRScheme::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
    event->accept();
    // Only whole notches count, at 120 units each. A high-resolution wheel's step of 40 units
    // gives 0 and is dropped.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0) return;
    const QPoint p = event->position().toPoint();
    // Ctrl+wheel changes the radius of the selected point under the cursor. Anywhere else the
    // notches go to OnZoomWheel, if it is set.
    if (!WheelRadius(p.x(), p.y(), notches) && OnZoomWheel) OnZoomWheel(notches);
}

bool TqmCRScheme::WheelRadius(int x, int y, int notches) {
    auto* arrow = dynamic_cast<TqmArrow*>(selected_);
    // The radius is not changed during a drag or an open gesture.
    if (!Editable() || !arrow || changing_ || pressed_) return false;
    const TqmArrowPoint* point = arrow->Points().SelectedPoint();
    // The cursor must be over the selected point itself.
    if (!point || arrow->Points().PointAt(x, y) != point) return false;
    // Each notch is a gesture of its own, as a key press of the radius keys is.
    arrow->ChangeRadius(notches);
    // Each notch is closed as a gesture at once, with its own OnChange.
    ObjectChanged(arrow);
    arrow->MouseUp();
    return true;
}

void TqmCRScheme::mouseMoveEvent(QMouseEvent* event) {
    if (!Editable()) return QWidget::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    SchemeMouseMove(MouseShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TqmCRScheme::mouseReleaseEvent(QMouseEvent* event) {
    if (!Editable()) return QWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    SchemeMouseUp(MouseButtonOf(event->button()),
                  MouseShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

// A key the handlers took (they clear it, as on the platform) is accepted, so it does not go on
// to the parent, where Escape or Return would close a dialog; any other key goes on.
void TqmCRScheme::keyPressEvent(QKeyEvent* event) {
    const int virtualKey = VirtualKey(event->key(), event->modifiers());
    int key = virtualKey;
    SchemeKeyDown(key, KeyShiftState(event->modifiers()));
    // virtualKey is 0 for a key with no mapping, and such a key always goes on to the parent, even
    // though key is 0 too.
    if (virtualKey != 0 && key == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TqmCRScheme::keyReleaseEvent(QKeyEvent* event) {
    const int virtualKey = VirtualKey(event->key(), event->modifiers());
    int key = virtualKey;
    // The platform repeats a held key as key-downs alone: the gesture ends at the real release.
    if (!event->isAutoRepeat()) SchemeKeyUp(key, KeyShiftState(event->modifiers()));
    if (virtualKey != 0 && key == 0)
        event->accept();
    else
        QWidget::keyReleaseEvent(event);
}

bool TqmCRScheme::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // OnHint runs first so a handler can set hint_. An empty hint hides any tooltip already
        // shown.
        Raise(OnHint, this);
        if (hint_.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        // The tooltip is shown for 1000 ms.
        QToolTip::showText(help->globalPos(), hint_, this, QRect(), 1000);
        return true;
    }
    return QWidget::event(event);
}
