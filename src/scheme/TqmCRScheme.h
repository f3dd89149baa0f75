#pragma once

#include "model/SafeObjList.h"
#include "scheme/TqmImageCanvas.h"
#include "schemeobjects/TqmSchemeObject.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <variant>

class TqmCRScheme;

// The Sender of the canvas's events: the control, an object, or none.
using TqmSender = std::variant<std::monostate, TqmCRScheme*, TqmSchemeObject*>;
using TqmSchemeEvent = std::function<void(TqmSender sender)>;

// The scheme canvas: the plan stretched over the client area and the scheme objects
// on top of it, in drawing order. It picks objects through an off-screen pick map, lets the
// user select, move, resize, duplicate, reorder and delete them and edit trajectory points,
// drawing inverting rubber bands while something is dragged.
//
// What the control shows is an image of its own (the screen image): Paint renders into it,
// the objects' rubber bands are drawn straight onto it, and a Qt paint event only copies it to
// the window, so a rubber band survives the window's own repaints. Invalidate asks for a full
// Paint at the next paint event.
class TqmCRScheme : public QWidget {
    Q_OBJECT

public:
    enum class TBevelCut { bvNone, bvLowered, bvRaised };
    enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

    static constexpr quint8 kMaxObjects = 255;

    explicit TqmCRScheme(QWidget* parent = nullptr);
    ~TqmCRScheme() override;

    // --- Panel properties ---
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    qm::TColor Color() const { return color_; }
    void SetColor(qm::TColor color);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut cut);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }

    // --- Published properties ---
    // The plan; a null image is an empty picture.
    const QImage& Bkgnd() const { return bkgnd_; }
    void SetBkgnd(const QImage& picture);
    bool Editable() const { return pickMap_ != nullptr; }
    void SetEditable(bool editable);
    TqmImageCanvas& Canvas() { return canvas_; }

    TqmSchemeEvent OnPaint;
    TqmSchemeEvent OnPainting;
    TqmSchemeEvent OnSelect;
    TqmSchemeEvent OnChange;
    TqmSchemeEvent OnReOrder;
    TqmSchemeEvent OnSelection;
    TqmSchemeEvent OnHint;
    // A copy was refused: the canvas holds as many objects as its pick map can tell apart.
    TqmSchemeEvent OnTooMany;
    // Screen pixels per step of the arrow keys (and of a keyboard copy's offset): the owner's
    // zoom, so that a key moves an object by a whole stored pixel.
    int KeyStep() const { return keyStep_; }
    void SetKeyStep(int step) { keyStep_ = std::max(step, 1); }
    // Ctrl+wheel anywhere but over the selected point: the number of notches, up positive.
    std::function<void(int notches)> OnZoomWheel;

    // --- Objects ---
    TqmSchemeObject* AddObject(TqmSchemeObjectClass cls);
    template <class T>
    T* AddObject() {
        return static_cast<T*>(AddObject(&T::Create));
    }
    void DeleteObject(TqmSchemeObject* obj);
    void RemoveObject(TqmSchemeObject* obj);
    void Clear();
    int Count() const { return objects_.Count(); }
    TqmSchemeObject* Objects(int index) const { return objects_.Items(index); }
    int IndexOf(const TqmSchemeObject* obj) const { return objects_.IndexOf(obj); }
    TqmSchemeObject* Selected() const { return selected_; }

    void Select(TqmSchemeObject* obj);
    void SendToBack(TqmSchemeObject* obj);
    void BringToFront(TqmSchemeObject* obj);
    void MoveObjectBy(TqmSchemeObject* obj, int dx, int dy);
    void ResizeObjectBy(TqmSchemeObject* obj, int dx, int dy);
    // False when nothing was copied (none given, a gesture running, or the canvas full).
    bool Duplicate(TqmSchemeObject* obj);
    // Ends a running gesture without reporting it, and ignores the rest of it: the mouse until
    // its left button is released, held keys until they are. The owner calls it before it
    // rebuilds the objects a gesture could still be moving.
    void CancelGesture();
    bool GestureCancelled() const { return cancelled_; }
    void BeginUpdate();
    void EndUpdate();
    TqmSchemeObject* ObjectAt(int x, int y) const;
    // From another scheme canvas: frees this one's objects and copies the picture.
    void Assign(const TqmCRScheme& source);
    void Paint();

    QPoint ClampMove(const TqmSchemeObject* obj, QPoint step) const;
    // The part of a step that keeps bounds at least 3 pixels inside the area (2 pixels from its
    // edge); bounds already nearer may move away from the edge, never further toward it.
    static QPoint ClampStep(const qm::TRect& bounds, QPoint step, const qm::TRect& area);
    // Where a copy goes: the wanted offset, each axis turned round where it does not fit, so
    // that the copy stands beside its original instead of on it.
    static QPoint CopyOffset(const qm::TRect& bounds, QPoint wanted, const qm::TRect& area);
    static constexpr int kCopyOffset = 10;
    qm::TRect ClampRect(const qm::TRect& r) const;
    qm::TRect ClientRect() const { return {0, 0, width(), height()}; }

    // --- The rubber-band protocol; every object's notifications lead here ---
    void ObjectBeginChange(TqmSchemeObject* obj);
    void ObjectChanging(TqmSchemeObject* obj);
    void ObjectChanged(TqmSchemeObject* obj);

    // --- The control's own handlers, in the platform's terms ---
    void SchemeMouseDown(qm::TMouseButton button, qm::TShiftState shift, int x, int y);
    void SchemeMouseMove(qm::TShiftState shift, int x, int y);
    void SchemeMouseUp(qm::TMouseButton button, qm::TShiftState shift, int x, int y);
    // Both clear key when they took it, as the platform's handlers do.
    void SchemeKeyDown(int& key, qm::TShiftState shift);
    void SchemeKeyUp(int& key, qm::TShiftState shift);

    // State, for the scheme form and for tests.
    quint8 DragMode() const { return dragMode_; }
    bool Changing() const { return changing_; }
    // While OnChange runs: the gesture was a move by the arrow keys alone.
    bool Nudging() const { return nudging_; }
    int PaintLock() const { return paintLock_; }
    const QImage* PickMap() const { return pickMap_.get(); }
    const QImage& ScreenImage() const { return screen_; }
    const QImage& BackgroundCache() const { return cache_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Raise(const TqmSchemeEvent& event, TqmSender sender);
    void Invalidate();
    // Takes the client size into the caches and rebuilds the background.
    void ApplySize();
    void RebuildBackground();
    void DrawFrame(QImage& image) const;
    void RebuildPickMap();
    void PaintPickColor(TqmSchemeObject* obj);
    // Runs f over the visible objects but the selected one in the three passes, then over the
    // selected object.
    void ForEachInPaintOrder(const std::function<void(TqmSchemeObject*)>& f) const;
    // False when the step cannot start (a copy was refused): the gesture is then cancelled.
    bool StartStep(qm::TShiftState shift);
    void ResizeFromHandle(int x, int y);
    // Ctrl+wheel over the selected point of the selected trajectory changes its radius.
    bool WheelRadius(int x, int y, int notches);
    // The keys of the canvas's own table; false for those that go to the selected object.
    bool CanvasKeyDown(int key, qm::TShiftState shift);
    // The rectangle a resize step gives: kept in the client area, and a side that had a width
    // or height keeps at least one pixel of it.
    qm::TRect ResizeStep(const qm::TRect& from, const qm::TRect& to) const;
    void Reorder(TqmSchemeObject* obj, bool toFront);

    QImage bkgnd_;
    QImage cache_;
    QImage screen_;
    std::unique_ptr<QImage> pickMap_;
    TqmImageCanvas canvas_;
    TqmImageCanvas pickCanvas_;
    TSafeObjList<TqmSchemeObject> objects_;
    TqmSchemeObject* selected_ = nullptr;
    quint8 dragMode_ = 0;
    bool changing_ = false;
    int paintLock_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
    // The press that began a mouse gesture, and the object as it was when a handle drag began:
    // every resize step starts from there, so a side dragged past the opposite one and back
    // follows the cursor again.
    bool pressed_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
    std::unique_ptr<TqmSchemeObject> resizeFrom_;
    bool cancelled_ = false;
    bool nudging_ = false;
    int keyStep_ = 1;
    bool needsPaint_ = true;
    bool inPaintEvent_ = false;

    QString caption_;
    TAlignment alignment_ = TAlignment::taCenter;
    qm::TColor color_ = qm::clBtnFace;
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    QString hint_;
};
