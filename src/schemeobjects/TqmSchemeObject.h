#pragma once

#include "schemeobjects/SchemeTypes.h"

#include <QIODevice>
#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class TqmCanvas;
class TqmSchemeObject;

// A class reference: the virtual constructor of a scheme object class.
using TqmSchemeObjectClass = std::unique_ptr<TqmSchemeObject> (*)();

// Notifications of an object; the Sender is the object itself.
using TqmObjectEvent = std::function<void(TqmSchemeObject* sender)>;

// A drawable, editable object of the intersection scheme: paints itself, paints a
// flat pick silhouette, draws an inverting rubber band, reports bounds and hit zones, takes keys
// and mouse moves from the canvas, moves, rescales, copies and stores itself.
//
// Keys and mouse moves come with the canvas's client rectangle, the only thing the objects
// need of their Sender.
class TqmSchemeObject {
public:
    // Bits of the state byte.
    static constexpr quint8 kVisible = 1;
    static constexpr quint8 kReserved = 2;
    static constexpr quint8 kSelected = 4;

    TqmSchemeObject();
    virtual ~TqmSchemeObject();
    TqmSchemeObject(const TqmSchemeObject&) = delete;
    TqmSchemeObject& operator=(const TqmSchemeObject&) = delete;

    // The platform's class name, used in the error of a wrong Assign.
    virtual const char* ClassName() const = 0;
    // The class of this object, for making another of its kind.
    virtual TqmSchemeObjectClass ClassType() const = 0;

    virtual void Assign(const TqmSchemeObject& source);
    virtual void SetLink(void* p);
    virtual qm::TRect GetBounds() const;
    virtual void SetBounds(const qm::TRect& r);
    virtual void SetCanvas(TqmCanvas* canvas);
    virtual void SetVisible(bool b);
    virtual void SetReservedBit(bool b);
    virtual void SetSelected(bool b);
    // The value written at the head of the object's record.
    virtual quint16 KindCode() const;
    virtual void Paint();
    virtual void PaintHitColor(qm::TColor color);
    virtual void DrawFeedback();
    // Reads the record after its kind code, which the caller has read to choose the class.
    virtual void LoadFromStream(QIODevice& stream);
    virtual void SaveToStream(QIODevice& stream) const;
    virtual quint8 HitTest(const QPoint& p) const;
    virtual void KeyDown(const qm::TRect& clientRect, int& key, qm::TShiftState shift);
    virtual void MouseDown(const qm::TRect& clientRect, qm::TMouseButton button,
                           qm::TShiftState shift, int x, int y);
    virtual void MouseMove(const qm::TRect& clientRect, qm::TShiftState shift, int x, int y);
    virtual void MouseUp();
    virtual void MoveBy(int dx, int dy);

    void BeginChange();
    void Changing();
    bool IsVisible() const { return (state_ & kVisible) != 0; }
    bool IsSelected() const { return (state_ & kSelected) != 0; }
    bool ReservedBit() const { return (state_ & kReserved) != 0; }
    bool Editing() const { return editing_; }
    void* Link() const { return link_; }
    TqmCanvas* Canvas() const { return canvas_; }
    quint8 State() const { return state_; }

    TqmObjectEvent OnBeginChange;
    TqmObjectEvent OnChanging;
    TqmObjectEvent OnChanged;

protected:
    void SetState(quint8 state) { state_ = state; }
    void SetStateBit(quint8 bit, bool on);
    void RaiseChanged();
    [[noreturn]] void AssignError(const TqmSchemeObject& source) const;

private:
    void* link_ = nullptr;
    TqmCanvas* canvas_ = nullptr;
    quint8 state_ = kVisible | kReserved;
    bool editing_ = false;
};

// The class written under a kind code: 100 trajectory, 200 label; nullptr for any other.
TqmSchemeObjectClass ClassForKind(quint16 code);
