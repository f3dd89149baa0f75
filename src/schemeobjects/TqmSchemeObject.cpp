/*
 * Gives the scheme-object base class its do-nothing defaults for derived objects to override, plus
 * its state bits and change notifications. An edit runs BeginChange, which sets the editing flag,
 * then Changing, which fires OnChanging only while that flag holds, and MouseUp clears it.
 * RaiseChanged fires OnChanged whatever the flag. ClassForKind turns the kind code at the head of
 * a record into its class's Create function.
 */
#include "schemeobjects/TqmSchemeObject.h"

#include "platform/Exception.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

TqmSchemeObject::TqmSchemeObject() = default;
TqmSchemeObject::~TqmSchemeObject() = default;

// The base accepts no source, so Assign throws unless a derived class overrides it.
void TqmSchemeObject::Assign(const TqmSchemeObject& source) {
    AssignError(source);
}

void TqmSchemeObject::AssignError(const TqmSchemeObject& source) const {
    throw Exception(
        QStringLiteral("Cannot assign a %1 to a %2").arg(source.ClassName(), ClassName()));
}

void TqmSchemeObject::SetLink(void* p) {
    link_ = p;
}
qm::TRect TqmSchemeObject::GetBounds() const {
    return {};
}
void TqmSchemeObject::SetBounds(const qm::TRect&) {}
void TqmSchemeObject::SetCanvas(TqmCanvas* canvas) {
    canvas_ = canvas;
}

// Sets or clears one bit and keeps the byte type. From the initial 3 (visible and reserved),
// selecting gives 7 and hiding then gives 6.
void TqmSchemeObject::SetStateBit(quint8 bit, bool on) {
    state_ = on ? quint8(state_ | bit) : quint8(state_ & ~bit);
}

void TqmSchemeObject::SetVisible(bool b) {
    SetStateBit(kVisible, b);
}
void TqmSchemeObject::SetReservedBit(bool b) {
    SetStateBit(kReserved, b);
}

// Repaints at once so the drawing follows the new selection bit.
void TqmSchemeObject::SetSelected(bool b) {
    SetStateBit(kSelected, b);
    Paint();
}

quint16 TqmSchemeObject::KindCode() const {
    return 0;
}
void TqmSchemeObject::Paint() {}
void TqmSchemeObject::PaintHitColor(qm::TColor) {}
void TqmSchemeObject::DrawFeedback() {}
void TqmSchemeObject::LoadFromStream(QIODevice&) {}
void TqmSchemeObject::SaveToStream(QIODevice&) const {}
quint8 TqmSchemeObject::HitTest(const QPoint&) const {
    return 0;
}
void TqmSchemeObject::KeyDown(const qm::TRect&, int&, qm::TShiftState) {}
void TqmSchemeObject::MouseDown(const qm::TRect&, qm::TMouseButton, qm::TShiftState, int, int) {}
void TqmSchemeObject::MouseMove(const qm::TRect&, qm::TShiftState, int, int) {}

void TqmSchemeObject::MouseUp() {
    if (editing_) editing_ = false;
}

void TqmSchemeObject::MoveBy(int, int) {}

// The flag is set before OnBeginChange runs, so the handler already sees Editing() true.
void TqmSchemeObject::BeginChange() {
    editing_ = true;
    if (OnBeginChange) OnBeginChange(this);
}

void TqmSchemeObject::Changing() {
    if (editing_ && OnChanging) OnChanging(this);
}

void TqmSchemeObject::RaiseChanged() {
    if (OnChanged) OnChanged(this);
}

// The caller reads the kind code first, makes the object with the returned function, then lets it
// read the rest. An unknown code gives nullptr.
TqmSchemeObjectClass ClassForKind(quint16 code) {
    switch (code) {
        case TqmArrow::kKindCode:
            return &TqmArrow::Create;
        case TqmTrendLabel::kKindCode:
            return &TqmTrendLabel::Create;
        default:
            return nullptr;
    }
}
