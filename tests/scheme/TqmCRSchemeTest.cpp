/*
 * Drives the TqmCRScheme canvas control with synthetic mouse, key, wheel and tooltip events, and
 * checks what it paints, picks, selects, moves, resizes, copies and stores. Before each test, init
 * builds a fresh 204-pixel scheme and routes its select, change and reorder events into a string
 * log; the test compares that log with what it expects, and cleanup destroys the scheme. The small
 * helpers deliver events straight to the widget. The Act and CanvasCase table instead replays a
 * scripted user session inside a real, shown host window, optionally saves and reloads every
 * object, and then checks only the expectations that the case fills in. Tests share no state
 * beyond the scheme and log that init rebuilds.
 */
#include "SchemeTestUtil.h"
#include "platform/Beep.h"
#include "platform/Exception.h"
#include "scheme/SchemeInput.h"
#include "scheme/TqmCRScheme.h"
#include "schemeobjects/SchemeStream.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QApplication>
#include <QBuffer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>
#include <optional>

using namespace qm;

namespace {

// Width and height of the canvas in every test. The edge checks derive from it: the margin that
// moves keep is kSize - 3 = 201 on the right and bottom, and handle resizes may reach kSize
// itself.
constexpr int kSize = 204;

// Builds a mouse event at the local point p, with the global point mapped from the widget, and
// delivers it synchronously with sendEvent. The handler has therefore run when this returns, and
// no window-system grab or focus rule applies. The argument button is the one that changed;
// buttons is the set held after the event.
void SendMouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, QPointF(p), w.mapToGlobal(QPointF(p)), button, buttons, modifiers);
    QCoreApplication::sendEvent(&w, &event);
}

void Hover(QWidget& w, QPoint p) {
    // A move with no button held. Over a selected object this is the path that sets DragMode and
    // the cursor shape, as handleCursors checks.
    SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, {});
}
void Press(QWidget& w, QPoint p, Qt::KeyboardModifiers m = {}) {
    // The left button both changes and is held, as in a real press.
    SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, m);
}
void Drag(QWidget& w, QPoint p, Qt::KeyboardModifiers m = {}) {
    // Qt reports a move during a drag with the changed button NoButton and LeftButton in the held
    // set, so the canvas sees a drag rather than a hover.
    SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, m);
}
void Release(QWidget& w, QPoint p, Qt::KeyboardModifiers m = {}) {
    // After a release the held set is empty, while button still names the left button that went
    // up.
    SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, {}, m);
}

// The text is left empty, so the canvas must decide by key code and modifiers alone, with the
// keypad flag included. autoRepeat marks the presses and releases that the platform generates
// while a key is held.
void SendKey(QWidget& w, QEvent::Type type, int key, Qt::KeyboardModifiers m,
             bool autoRepeat = false) {
    QKeyEvent event(type, key, m, QString(), autoRepeat);
    QCoreApplication::sendEvent(&w, &event);
}
// A press only; pairing it with KeyUp is up to the caller, and a press without a release leaves a
// key gesture open.
void KeyDown(QWidget& w, int key, Qt::KeyboardModifiers m = {}, bool autoRepeat = false) {
    SendKey(w, QEvent::KeyPress, key, m, autoRepeat);
}
// Passing autoRepeat true marks the release of one repetition, which the held-key tests expect the
// canvas to ignore.
void KeyUp(QWidget& w, int key, Qt::KeyboardModifiers m = {}, bool autoRepeat = false) {
    SendKey(w, QEvent::KeyRelease, key, m, autoRepeat);
}

// Template 5 of the scheme window, moved by (dx, dy).
TqmArrow* AddTemplateFive(TqmCRScheme& scheme, int dx = 0, int dy = 0, TColor color = clLime) {
    // The scheme appends the new arrow to its list, so a later call lies above it in list order
    // (Objects(1) over Objects(0)).
    auto* arrow = scheme.AddObject<TqmArrow>();
    // With dx = dy = 0 the corners are (50, 50), (10, 50) and (10, 10), so the bounds are 10, 10,
    // 50, 50. The second argument is the radius, and only the middle corner gets one (20).
    arrow->Points().AddPoint(QPoint(50 + dx, 50 + dy), 0);
    arrow->Points().AddPoint(QPoint(10 + dx, 50 + dy), 20);
    arrow->Points().AddPoint(QPoint(10 + dx, 10 + dy), 0);
    // Lime by default; other tests pass clSilver or clRed so that paint order can be read from a
    // pixel.
    arrow->Points().SetLineColor(color);
    // With the head at the end, the head's tip sits at the last point (10, 10);
    // trajectoryIsPaintedWithItsShadow finds it at (10, 2).
    arrow->Points().SetHeadAtEnd(true);
    return arrow;
}

// Collects each point's corner in list order, so a whole trajectory can be compared with one
// QCOMPARE.
std::vector<QPoint> Corners(const TqmArrow* arrow) {
    std::vector<QPoint> corners;
    for (int i = 0; i < arrow->Points().Count(); ++i)
        corners.push_back(arrow->Points().Points(i)->Corner());
    return corners;
}

// Takes the vector by value, so the caller's copy is untouched. For example, {(50,50), (10,50),
// (10,10)} shifted by (10, 10) gives {(60,60), (20,60), (20,20)}.
std::vector<QPoint> Shifted(std::vector<QPoint> corners, QPoint by) {
    for (QPoint& p : corners) p += by;
    return corners;
}

// qRgb sets the alpha to 255, matching what QImage::pixel returns for the RGB32 images compared
// here.
QRgb Rgb32(int r, int g, int b) {
    return qRgb(r, g, b);
}

// --- Sessions of a user on the canvas ---

// One thing the user does. Presses, moves and releases go straight to the canvas; a click goes
// through the window system, so Qt's own focus rules apply to it.
struct Act {
    // Cancel: the owner cancels the gesture, as the scheme window does before it rebuilds.
    enum Kind { Hover, Press, Drag, Release, Click, RightClick, Key, Hold, Repeat, Cancel } kind;
    // Canvas-local point for the mouse kinds. Key, Hold, Repeat and Cancel leave it default and
    // Perform ignores it.
    QPoint at;
    // Passed on by Perform for Press, Drag, Release, Click and the key kinds. Among the factories,
    // only Drag and the key factories set it.
    Qt::KeyboardModifiers mods = {};
    // Qt key code, read only for Key, Hold and Repeat.
    int key = 0;
};

namespace act {
// The factories keep the table rows short. The aggregate initialiser fills kind, at, mods and key
// in that order.
Act Hover(QPoint p) {
    return {Act::Hover, p};
}
Act Press(QPoint p) {
    return {Act::Press, p};
}
Act Drag(QPoint p, Qt::KeyboardModifiers m = {}) {
    return {Act::Drag, p, m};
}
Act Release(QPoint p) {
    return {Act::Release, p};
}
Act Click(QPoint p) {
    return {Act::Click, p};
}
Act RightClick(QPoint p) {
    return {Act::RightClick, p};
}
// A key pressed and let go.
Act Key(int key, Qt::KeyboardModifiers m = {}) {
    // The point is left empty, so mods and key land in the third and fourth fields.
    return {Act::Key, {}, m, key};
}
// A key pressed and held.
Act Hold(int key, Qt::KeyboardModifiers m = {}) {
    // Only the press is sent. The gesture stays open until a later act releases the same key or
    // cancels it.
    return {Act::Hold, {}, m, key};
}
// One repetition of a held key.
Act Repeat(int key, Qt::KeyboardModifiers m = {}) {
    // Perform sends it as an auto-repeat release followed by an auto-repeat press, the order in
    // which the platform reports a repetition.
    return {Act::Repeat, {}, m, key};
}
// Perform calls CancelGesture on the canvas directly; no event is involved.
Act Cancel() {
    return {Act::Cancel, {}};
}
}  // namespace act

// A canvas with one lime trajectory (head at the end), what the user does to it, and what must
// hold afterwards; a field left empty is not checked.
struct CanvasCase {
    // Becomes the QTest row name in canvasCases_data, so it identifies a failing case.
    const char* name{};
    // Each Corner gives x, y and radius. canvasCases adds them as the arrow's points in this
    // order.
    std::vector<Corner> trajectory{};
    // Replayed in order by Perform after the canvas is shown and painted.
    std::vector<Act> session{};
    // Passed to SetEditable before the session. When false, the canvas neither picks objects nor
    // edits them with the mouse.
    bool editable = true;
    // Selected through the canvas before the session.
    bool selected = false;
    // Saved and read back at the end, as saving and opening the project does.
    bool reopen = false;

    // Compared with the first object's corners after the session, and after the reload when reopen
    // is set.
    std::optional<std::vector<QPoint>> corners{};
    // Always checked, unlike the optional fields; a session that copies the trajectory must set 2.
    int objects = 1;
    // The second object's corners less the first's, each.
    std::optional<QPoint> copyOffset{};
    // How many times OnChange was raised.
    std::optional<int> changes{};
    // Always checked. The default of 0 makes any unexpected beep fail the case.
    int beeps = 0;
    // Read through hasFocus. The line edit holds focus before the session, so true means the
    // session moved focus to the canvas.
    std::optional<bool> focused{};
    // Qt key codes that went on to the canvas's parent, in order.
    std::vector<int> keysAtParent{};
    // Screen pixels.
    std::vector<std::pair<QPoint, QRgb>> pixels{};
    // Places where no object is picked.
    std::vector<QPoint> nothingAt{};
    // The state byte of the trajectory's record written at the reopen.
    std::optional<int> storedState{};
    // Compares the whole screen image after the reload with the one taken just before it.
    bool drawnAsBeforeReopen = false;
    // Corners left sharp: no fillet, no turn.
    std::vector<int> sharp{};
};

// Colours that the pixel checks expect on the screen image.
const QRgb kLime = qRgb(0, 255, 0);
// The empty canvas's fill, the same 240, 240, 240 that the background tests read.
const QRgb kFace = qRgb(240, 240, 240);
// An inverting rubber band over the empty canvas.
const QRgb kBand = qRgb(15, 15, 15);
// Shift+Ctrl; the table uses it with Insert, which reaches the trajectory as a point insertion.
const auto kShiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;

// Builds the table once, as a function-local static, and returns it by reference. canvasCases_data
// and canvasCases therefore index the same vector.
const std::vector<CanvasCase>& CanvasCases() {
    // Template 5 (bounds 10, 10, 50, 50, its middle corner rounded) and a zigzag whose fillets
    // limit each other.
    const std::vector<Corner> five{{50, 50, 0}, {10, 50, 20}, {10, 10, 0}};
    // The 40-pixel radii sit on legs of about 41 pixels, so neighbouring fillets cannot both have
    // their full size.
    const std::vector<Corner> zigzag{
        {20, 20, 0}, {60, 30, 40}, {70, 70, 40}, {110, 80, 40}, {130, 130, 0}};
    // Initialised on the first call only. The locals five and zigzag are copied into it then and
    // not used again.
    static const std::vector<CanvasCase> cases{
        {.name = "inserting beside the only point beeps",
         .trajectory = {{100, 100, 0}},
         .session = {act::Press({100, 100}), act::Release({100, 100}),
                     act::Key(Qt::Key_Insert, kShiftCtrl)},
         .selected = true,
         .corners = {{{100, 100}}},
         .beeps = 1},
        {.name = "keys the canvas takes stay in it, Escape and Return go on",
         .trajectory = five,
         .session = {act::Press({40, 50}), act::Release({40, 50}), act::Key(Qt::Key_Right),
                     act::Key(Qt::Key_PageUp), act::Key(Qt::Key_Escape), act::Key(Qt::Key_Return),
                     act::Key(Qt::Key_Insert, kShiftCtrl)},
         .keysAtParent = {Qt::Key_Escape, Qt::Key_Return}},
        {.name = "a key for a trajectory goes on when none is selected",
         .trajectory = five,
         .session = {act::Key(Qt::Key_PageUp), act::Key(Qt::Key_Left)},
         .corners = {{{50, 50}, {10, 50}, {10, 10}}},
         .keysAtParent = {Qt::Key_PageUp}},
        {.name = "a left click focuses the canvas",
         .trajectory = five,
         .session = {act::Click({150, 150})},
         .focused = true},
        {.name = "a right click does not focus the canvas",
         .trajectory = five,
         .session = {act::RightClick({40, 50})},
         .focused = false},
        {.name = "a click does not focus a canvas that is not editable",
         .trajectory = five,
         .session = {act::Click({40, 50})},
         .editable = false,
         .focused = false},
        {.name = "saved while selected, read unselected",
         .trajectory = five,
         .session = {act::Press({40, 50}), act::Release({40, 50})},
         .reopen = true,
         // Neither the markers nor the handles show or pick.
         .pixels = {{{55, 55}, kFace}, {{10, 10}, kLime}},
         .nothingAt = {{55, 55}, {2, 2}},
         .storedState = 7},
        {.name = "a handle drag draws the same after reopening",
         .trajectory = zigzag,
         .session = {act::Press({90, 75}), act::Release({90, 75}), act::Hover({135, 135}),
                     act::Press({135, 135}), act::Drag({165, 150}), act::Release({165, 150}),
                     act::Press({190, 20}), act::Release({190, 20})},
         .reopen = true,
         .corners = {{{20, 20}, {71, 31}, {84, 77}, {135, 88}, {160, 145}}},
         .drawnAsBeforeReopen = true},
        {.name = "a handle dragged past the opposite side and back follows the cursor",
         .trajectory = five,
         .session = {act::Press({40, 50}), act::Release({40, 50}), act::Hover({55, 30}),
                     act::Press({55, 30}), act::Drag({0, 30}), act::Drag({-50, 30}),
                     act::Drag({75, 30}), act::Release({75, 30})},
         .corners = {{{70, 50}, {10, 50}, {10, 10}}}},
        {.name = "a handle dragged past the canvas edge and back follows the cursor",
         .trajectory = five,
         .session = {act::Press({40, 50}), act::Release({40, 50}), act::Hover({55, 55}),
                     act::Press({55, 55}), act::Drag({300, 300}), act::Drag({65, 65}),
                     act::Release({65, 65})},
         .corners = {{{60, 60}, {10, 60}, {10, 10}}}},
        {.name = "a fast drag toward an edge stops at the margin",
         .trajectory = {{122, 50, 0}, {82, 50, 20}, {82, 10, 0}},
         .session = {act::Press({110, 50}), act::Drag({70, 50}), act::Drag({20, 50}),
                     act::Drag({-100, 50}), act::Release({-100, 50})},
         .corners = {{{43, 50}, {3, 50}, {3, 10}}}},
        {.name = "a drag along an edge keeps the object at the margin",
         .trajectory = {{43, 50, 0}, {3, 50, 20}, {3, 10, 0}},
         .session = {act::Press({30, 50}), act::Drag({20, 60}), act::Drag({10, 70}),
                     act::Release({10, 70})},
         .corners = {{{43, 70}, {3, 70}, {3, 30}}}},
        {.name = "a cancelled drag moves nothing more and reports nothing",
         .trajectory = five,
         .session = {act::Press({40, 50}), act::Drag({50, 50}), act::Cancel(),
                     act::Drag({90, 90}), act::Drag({90, 90}, Qt::ControlModifier),
                     act::Release({90, 90})},
         .corners = {{{60, 50}, {20, 50}, {20, 10}}},
         .changes = 0},
        {.name = "a cancelled held key moves nothing more until it is let go",
         .trajectory = five,
         .session = {act::Hold(Qt::Key_Down), act::Cancel(), act::Repeat(Qt::Key_Down),
                     act::Key(Qt::Key_Down)},
         .selected = true,
         .corners = {{{50, 51}, {10, 51}, {10, 11}}},
         .changes = 0},
        {.name = "a ctrl+arrow copy stands beside its original",
         .trajectory = five,
         .session = {act::Key(Qt::Key_Right, Qt::ControlModifier)},
         .selected = true,
         .objects = 2,
         .copyOffset = QPoint(10, 0),
         .changes = 1},
        {.name = "a ctrl+arrow copy at the edge steps back from it",
         .trajectory = {{50, 198, 0}, {10, 198, 20}, {10, 158, 0}},
         .session = {act::Key(Qt::Key_Down, Qt::ControlModifier)},
         .selected = true,
         .objects = 2,
         .copyOffset = QPoint(0, -10)},
        {.name = "a key resize keeps a width of one pixel",
         .trajectory = {{20, 20, 0}, {21, 60, 0}},
         .session = {act::Key(Qt::Key_Left, Qt::ShiftModifier),
                     act::Key(Qt::Key_Right, Qt::ShiftModifier)},
         .selected = true,
         .corners = {{{20, 20}, {22, 60}}}},
        {.name = "a point held against the edge from the start stays drawn",
         .trajectory = {{3, 100, 0}, {100, 100, 0}, {100, 40, 0}},
         .session = {act::Hover({3, 100}), act::Press({3, 100}), act::Drag({-10, 100})},
         .selected = true,
         .corners = {{{3, 100}, {100, 100}, {100, 40}}},
         .pixels = {{{50, 100}, kLime}}},
        {.name = "a point held against the edge after a step keeps its rubber band",
         .trajectory = {{20, 100, 0}, {100, 100, 0}, {100, 40, 0}},
         .session = {act::Hover({20, 100}), act::Press({20, 100}), act::Drag({-10, 100}),
                     act::Drag({-20, 100})},
         .selected = true,
         .corners = {{{3, 100}, {100, 100}, {100, 40}}},
         .pixels = {{{50, 100}, kBand}}},
        {.name = "a ctrl-drag copy is a rubber band from its first step",
         .trajectory = five,
         .session = {act::Press({40, 50}), act::Drag({50, 60}, Qt::ControlModifier)},
         .corners = {{{50, 50}, {10, 50}, {10, 10}}},
         .objects = 2,
         // The original stays drawn, without markers; the copy is inverted.
         .pixels = {{{40, 50}, kLime}, {{50, 60}, kBand}, {{55, 55}, kFace}}},
        {.name = "a ctrl-drag copy leaves nothing behind at its second step",
         .trajectory = five,
         .session = {act::Press({40, 50}), act::Drag({50, 60}, Qt::ControlModifier),
                     act::Drag({60, 70}, Qt::ControlModifier)},
         .objects = 2,
         .pixels = {{{40, 50}, kLime}, {{50, 60}, kFace}, {{60, 70}, kBand}}},
        {.name = "a held ctrl+arrow copy moves as a rubber band",
         .trajectory = five,
         .session = {act::Hold(Qt::Key_Down, Qt::ControlModifier),
                     act::Repeat(Qt::Key_Down, Qt::ControlModifier),
                     act::Repeat(Qt::Key_Down, Qt::ControlModifier),
                     act::Repeat(Qt::Key_Down, Qt::ControlModifier),
                     act::Repeat(Qt::Key_Down, Qt::ControlModifier)},
         .selected = true,
         .objects = 2,
         // Ten pixels aside, then four more; nothing of the copy is left where it began.
         .pixels = {{{40, 50}, kLime}, {{40, 64}, kBand}, {{40, 60}, kFace}, {{55, 55}, kFace}}},
        {.name = "a corner between far-apart points is rounded in doubles",
         .trajectory = {{-32000, -32000, 0}, {0, 0, 100}, {32000, 32002, 0}},
         .reopen = true,
         .sharp = {1}},
    };
    // Rows are addressed by position, so reordering the table changes the indices but not the
    // names.
    return cases;
}

// Receives the keys the canvas lets go on.
class KeyWitness : public QWidget {
public:
    // Only presses are recorded, so a key the canvas passes on appears once even though its
    // release follows. The vector is compared as a whole with keysAtParent.
    std::vector<int> keys;

protected:
    // Reached only for keys the canvas does not accept, because Qt propagates ignored key events
    // to the parent widget.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// Maps one act to events. Press, Drag, Release and Hover go straight to the canvas through
// sendEvent, while the clicks go through QTest::mouseClick. Key sends a non-repeated press and
// release, and Cancel calls the control.
void Perform(TqmCRScheme& scheme, const Act& a) {
    switch (a.kind) {
        case Act::Hover:
            return Hover(scheme, a.at);
        case Act::Press:
            return Press(scheme, a.at, a.mods);
        case Act::Drag:
            return Drag(scheme, a.at, a.mods);
        case Act::Release:
            return Release(scheme, a.at, a.mods);
        case Act::Click:
            // QTest::mouseClick sends a press and a release through the window, so Qt's
            // click-to-focus handling runs, unlike the direct helpers above.
            return QTest::mouseClick(&scheme, Qt::LeftButton, a.mods, a.at);
        case Act::RightClick:
            return QTest::mouseClick(&scheme, Qt::RightButton, a.mods, a.at);
        case Act::Key:
            KeyDown(scheme, a.key, a.mods);
            return KeyUp(scheme, a.key, a.mods);
        case Act::Hold:
            return KeyDown(scheme, a.key, a.mods);
        case Act::Repeat:
            // The release comes first, then the press, both flagged as auto-repeat, as one
            // repetition of a held key.
            KeyUp(scheme, a.key, a.mods, true);
            return KeyDown(scheme, a.key, a.mods, true);
        case Act::Cancel:
            return scheme.CancelGesture();
    }
}

// Saves every object and reads the records back into the canvas, as saving and opening the
// project does; the scheme window colours the trajectories again. The bytes written.
QByteArray Reopen(TqmCRScheme& scheme) {
    // Every record is written to one buffer and read back from its start, so the objects return in
    // their original order.
    QByteArray bytes;
    // One entry per object, in the same order as the records, so the read loop runs exactly once
    // per record written. Objects that are not arrows get clBtnFace, which is never applied to
    // them.
    std::vector<TColor> colours;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    for (int i = 0; i < scheme.Count(); ++i) {
        // The read loop first takes a 16-bit little-endian kind from each record, so each record
        // begins with that kind. For the first record, byte 2 is the first byte after it, which
        // storedState checks.
        scheme.Objects(i)->SaveToStream(out);
        const auto* arrow = dynamic_cast<const TqmArrow*>(scheme.Objects(i));
        colours.push_back(arrow ? arrow->Points().LineColor() : clBtnFace);
    }
    out.close();
    // Drops every object. The reopen cases then expect nothing to be selected, neither in the
    // scheme nor on the reloaded arrow.
    scheme.Clear();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    for (const TColor colour : colours) {
        quint16 kind = 0;
        // Reads the kind in place, leaving the stream at the rest of the record for
        // LoadFromStream.
        ReadLE(in, kind);
        // ClassForKind turns the stored kind into the class that AddObject creates, so labels and
        // arrows come back as their own types.
        TqmSchemeObject* obj = scheme.AddObject(ClassForKind(kind));
        obj->LoadFromStream(in);
        // Applied after loading, so the colour set here overrides whatever the record carried.
        if (auto* arrow = dynamic_cast<TqmArrow*>(obj)) arrow->Points().SetLineColor(colour);
    }
    // Repaints the screen image from the reloaded objects, so the pixel and drawnAsBeforeReopen
    // checks see them.
    scheme.Paint();
    return bytes;
}

}  // namespace

// Each private slot is a test. Qt Test calls init before it and cleanup after it, so no object,
// selection or log entry carries over between tests.
class TqmCRSchemeTest : public QObject {
    Q_OBJECT

private:
    // Created fresh in init and destroyed in cleanup. canvasCases builds its own canvas in a host
    // window instead.
    std::unique_ptr<TqmCRScheme> scheme;
    // Entries of the form "event:who", in the order the events were raised, compared whole or
    // filtered by the tests.
    QStringList log;

    // Names the sender as "control" when the scheme itself raised the event, "#i" for an object at
    // its list index at the moment the event ran, and "none" otherwise. A change raised by the
    // second object therefore logs "change:#1".
    void Record(const char* event, const TqmSender& sender) {
        QString who = QStringLiteral("none");
        if (std::holds_alternative<TqmCRScheme*>(sender)) who = QStringLiteral("control");
        if (const auto* obj = std::get_if<TqmSchemeObject*>(&sender))
            who = QStringLiteral("#%1").arg(scheme->IndexOf(*obj));
        log << QStringLiteral("%1:%2").arg(QLatin1String(event), who);
    }

private slots:
    // A fresh 204 by 204 scheme, with the three logging hooks installed before any object exists.
    void init() {
        scheme = std::make_unique<TqmCRScheme>();
        scheme->resize(kSize, kSize);
        scheme->OnSelect = [this](TqmSender s) { Record("select", s); };
        scheme->OnChange = [this](TqmSender s) { Record("change", s); };
        scheme->OnReOrder = [this](TqmSender s) { Record("reorder", s); };
        // Cleared last, so nothing raised during setup can remain in the log.
        log.clear();
    }
    // Destroys the scheme even when a test left it inside BeginUpdate or a gesture.
    void cleanup() { scheme.reset(); }

    // --- Background and painting ---

    void emptyPictureShowsTheCaptionCentred() {
        // With no objects and no plan, Paint fills the background cache with the bevelled frame
        // and the caption.
        scheme->Paint();
        const QImage& cache = scheme->BackgroundCache();
        QCOMPARE(cache.size(), QSize(kSize, kSize));
        QCOMPARE(scheme->Caption(), QStringLiteral("[Нет схемы]"));
        const QFontMetrics metrics(scheme->font());
        const int w = metrics.horizontalAdvance(scheme->Caption());
        const int h = metrics.height();
        // The caption's box centred in the client area. For example, a caption 80 pixels wide and
        // 16 high gives the box (62, 94, 80, 16).
        const QRect text((kSize - w) / 2, (kSize - h) / 2, w, h);
        int dark = 0, darkOutside = 0;
        // The loops skip the outermost pixel ring, so the bevel's dark side is not counted.
        for (int y = 1; y < kSize - 1; ++y)
            for (int x = 1; x < kSize - 1; ++x)
                if (qGray(cache.pixel(x, y)) < 128) (text.contains(x, y) ? dark : darkOutside)++;
        // Some glyph pixels must be dark, and none outside the centred box.
        QVERIFY(dark > 10);
        QCOMPARE(darkOutside, 0);
        // The raised bevel: highlight top left, shadow bottom right.
        QCOMPARE(cache.pixel(0, 5), Rgb32(255, 255, 255));
        QCOMPARE(cache.pixel(kSize - 1, 5), Rgb32(160, 160, 160));
        QCOMPARE(cache.pixel(100, 20), Rgb32(240, 240, 240));
    }

    void leftJustifiedCaptionSitsInsideTheFrame() {
        // Reading the cache straight after SetAlignment, with no Paint, shows that the alignment
        // change rebuilds the cache itself.
        scheme->SetAlignment(TqmCRScheme::TAlignment::taLeftJustify);
        const QImage& cache = scheme->BackgroundCache();
        bool darkNearTopLeft = false;
        // The search starts at 2, inside the frame, so bevel pixels cannot satisfy it.
        for (int y = 2; y < 20; ++y)
            for (int x = 2; x < 30; ++x)
                if (qGray(cache.pixel(x, y)) < 128) darkNearTopLeft = true;
        QVERIFY(darkNearTopLeft);
    }

    void planIsStretchedOverTheClientArea() {
        // A red plan with a 10-pixel blue square in its bottom-right corner, so scaling shows at
        // that corner.
        QImage plan(200, 200, QImage::Format_RGB32);
        plan.fill(QColor(200, 10, 10));
        for (int y = 190; y < 200; ++y)
            for (int x = 190; x < 200; ++x) plan.setPixel(x, y, qRgb(0, 0, 255));
        // Stretching 200 pixels to 204 enlarges the blue square slightly, so pixel 202 and pixel
        // 196 are blue while 185 stays red.
        scheme->SetBkgnd(plan);
        plan.fill(Qt::black);  // the control keeps a copy
        const QImage& cache = scheme->BackgroundCache();
        QCOMPARE(cache.pixel(100, 100), Rgb32(200, 10, 10));
        QCOMPARE(cache.pixel(kSize - 2, kSize - 2), Rgb32(0, 0, 255));  // stretched corner
        QCOMPARE(cache.pixel(196, 196), Rgb32(0, 0, 255));
        QCOMPARE(cache.pixel(185, 185), Rgb32(200, 10, 10));
        // The frame is drawn over the plan, so the left edge is still the white highlight.
        QCOMPARE(cache.pixel(0, 100), Rgb32(255, 255, 255));  // frame on top
        // A null image removes the plan, and the face colour returns.
        scheme->SetBkgnd(QImage());
        QCOMPARE(scheme->BackgroundCache().pixel(100, 20), Rgb32(240, 240, 240));
    }

    void trajectoryIsPaintedWithItsShadow() {
        // Template five: a leg along y = 50 from x = 50 to 10, rounded at (10, 50), then up to
        // (10, 10).
        AddTemplateFive(*scheme);
        scheme->Paint();
        const QImage& screen = scheme->ScreenImage();
        QCOMPARE(screen.pixel(40, 50), Rgb32(0, 255, 0));
        // The shadow lies 2 pixels below the line, in grey.
        QCOMPARE(screen.pixel(40, 52), Rgb32(128, 128, 128));
        // The rounded corner: the curve passes inside the square corner, which stays empty.
        QCOMPARE(screen.pixel(10, 50), Rgb32(240, 240, 240));
        // (16, 44) lies on the fillet of radius 20, while the sharp corner at (10, 50) stays
        // face-coloured.
        QCOMPARE(screen.pixel(16, 44), Rgb32(0, 255, 0));
        // The head's tip, above the last point.
        QCOMPARE(screen.pixel(10, 2), Rgb32(0, 255, 0));
    }

    void paintRaisesPaintingAndPaint() {
        // Shows that OnPainting runs once, inside a paint lock of depth 1, and that a Paint called
        // from within it neither recurses nor raises the events again.
        int painting = 0, paint = 0;
        scheme->OnPainting = [&](TqmSender s) {
            QVERIFY(std::holds_alternative<TqmCRScheme*>(s));
            QCOMPARE(scheme->PaintLock(), 1);
            scheme->Paint();  // suspended while the event runs
            ++painting;
        };
        scheme->OnPaint = [&](TqmSender) { ++paint; };
        scheme->Paint();
        QCOMPARE(painting, 1);
        QCOMPARE(paint, 1);
    }

    void passesPutDimmedUnderHighlightedAndLabelsOnTop() {
        // A label with bounds 35, 45, 0, 0, then a lime arrow and a silver arrow on the same path.
        // The screen shows lime at (32, 50) although silver is later in the list, yet picking at
        // that point gives the silver one (Objects(1)). The label is picked above both.
        auto* label = scheme->AddObject<TqmTrendLabel>();
        label->SetBounds({35, 45, 0, 0});
        AddTemplateFive(*scheme, 0, 0, clLime);
        AddTemplateFive(*scheme, 0, 0, clSilver);
        scheme->SetEditable(true);
        scheme->Paint();
        QCOMPARE(scheme->ScreenImage().pixel(32, 50), Rgb32(0, 255, 0));
        QCOMPARE(scheme->ObjectAt(32, 50), scheme->Objects(1));
        QCOMPARE(scheme->ObjectAt(40, 50), label);
    }

    // --- Picking ---

    void pickMapGivesTheTopmostObject() {
        // Two identical arrows; the later one in the list wins the pick.
        AddTemplateFive(*scheme);
        AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        QCOMPARE(scheme->ObjectAt(40, 50), scheme->Objects(1));
        // The red channel of the pick map holds the list index plus one, so 0 means nothing and
        // Objects(1) is stored as 2.
        QCOMPARE(qRed(scheme->PickMap()->pixel(40, 50)), 2);
        QCOMPARE(scheme->ObjectAt(100, 100), nullptr);
    }

    // Selecting the first arrow lifts it above the second in picking. Its markers and handles
    // outside the line, such as (5, 5), also pick it.
    void selectedObjectIsPickedAboveTheOthers() {
        auto* first = AddTemplateFive(*scheme);
        AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        scheme->Select(first);
        QCOMPARE(scheme->ObjectAt(40, 50), first);
        // Its markers and handles are in the map too.
        QCOMPARE(scheme->ObjectAt(5, 5), first);
    }

    // dx = -9 puts the vertical leg along x = 1, inside the client area. The points one step
    // outside on each side must pick nothing, though the leg ends right beside them.
    void nothingOutsideTheClientArea() {
        AddTemplateFive(*scheme, -9, 0);  // a leg along x = 1
        scheme->SetEditable(true);
        QCOMPARE(scheme->ObjectAt(1, 30), scheme->Objects(0));
        QCOMPARE(scheme->ObjectAt(-1, 30), nullptr);
        QCOMPARE(scheme->ObjectAt(kSize, 30), nullptr);
        QCOMPARE(scheme->ObjectAt(30, kSize), nullptr);
        QCOMPARE(scheme->ObjectAt(30, -1), nullptr);
    }

    // A scheme that is not editable has no pick map. Mouse presses and drags neither select nor
    // move, and raise no event.
    void notEditableMeansNoPickingAndNoMouseEditing() {
        auto* arrow = AddTemplateFive(*scheme);
        scheme->Paint();
        QCOMPARE(scheme->ObjectAt(40, 50), nullptr);
        QCOMPARE(scheme->PickMap(), nullptr);
        Press(*scheme, {40, 50});
        Drag(*scheme, {60, 60});
        Release(*scheme, {60, 60});
        QCOMPARE(scheme->Selected(), nullptr);
        QCOMPARE(Corners(arrow), (std::vector<QPoint>{{50, 50}, {10, 50}, {10, 10}}));
        QVERIFY(log.isEmpty());
        scheme->SetEditable(true);
        // Mouse tracking follows editability, so hover handling only runs on an editable canvas.
        QVERIFY(scheme->hasMouseTracking());
        scheme->SetEditable(false);
        QVERIFY(!scheme->hasMouseTracking());
        QCOMPARE(scheme->PickMap(), nullptr);
    }

    // The red channel of the pick map holds index + 1. The 256th label, index 255, would need the
    // value 256, which does not fit, so the topmost pickable label is Objects(254), stored as 255.
    void theTwoHundredFiftySixthObjectCannotBePicked() {
        for (int i = 0; i < 256; ++i) scheme->AddObject<TqmTrendLabel>()->SetBounds({20, 20, 0, 0});
        scheme->SetEditable(true);
        QCOMPARE(scheme->ObjectAt(25, 25), scheme->Objects(254));
    }

    // A hidden arrow is left out of the pick map.
    void hiddenObjectsAreNotPicked() {
        auto* arrow = AddTemplateFive(*scheme);
        arrow->SetVisible(false);
        scheme->SetEditable(true);
        QCOMPARE(scheme->ObjectAt(40, 50), nullptr);
    }

    // --- Selection ---

    void pressingSelectsAndEmptySpaceClears() {
        // A press on the arrow selects it and raises select at once, and the arrow raises change
        // on release. A press on empty space clears the selection with select, and its release
        // raises change with no sender object.
        auto* arrow = AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        Press(*scheme, {40, 50});
        QCOMPARE(scheme->Selected(), arrow);
        QVERIFY(arrow->IsSelected());
        Release(*scheme, {40, 50});
        QCOMPARE(log, QStringList({"select:control", "change:#0"}));
        log.clear();
        Press(*scheme, {40, 50});  // the selected object stays selected
        QVERIFY(!log.contains("select:control"));
        Release(*scheme, {40, 50});
        log.clear();
        Press(*scheme, {150, 150});
        QCOMPARE(scheme->Selected(), nullptr);
        QVERIFY(!arrow->IsSelected());
        QCOMPARE(log, QStringList({"select:control"}));
        Release(*scheme, {150, 150});
        QCOMPARE(log, QStringList({"select:control", "change:none"}));
    }

    // OnSelect throws. Select must still end its update bracket: the paint lock returns to 0 and
    // the arrow gets its canvas back, which BeginUpdate takes away, as
    // beginUpdateSuspendsPaintingUntilTheLastEndUpdate shows.
    void selectEndsTheUpdateEvenWhenTheEventFails() {
        auto* arrow = AddTemplateFive(*scheme);
        scheme->OnSelect = [](TqmSender) { throw Exception(QStringLiteral("boom")); };
        QVERIFY_THROWS_EXCEPTION(Exception, scheme->Select(arrow));
        QCOMPARE(scheme->PaintLock(), 0);
        QCOMPARE(arrow->Canvas(), &scheme->Canvas());
    }

    // Only the left button selects, and a right press and release raise nothing.
    void rightButtonDoesNotSelect() {
        AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        SendMouse(*scheme, QEvent::MouseButtonPress, {40, 50}, Qt::RightButton, Qt::RightButton);
        SendMouse(*scheme, QEvent::MouseButtonRelease, {40, 50}, Qt::RightButton, {});
        QCOMPARE(scheme->Selected(), nullptr);
        QVERIFY(log.isEmpty());
    }

    // --- Dragging ---

    void draggingAnUnselectedTrajectoryMovesItWhole() {
        // Over an unselected arrow the hover gives DragMode 0 and the size-all cursor. A drag then
        // moves all points by the cursor's travel, here (10, 10).
        auto* arrow = AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        const auto before = Corners(arrow);
        Hover(*scheme, {50, 50});  // over its first point, but not selected yet
        QCOMPARE(scheme->DragMode(), quint8(0));
        QCOMPARE(scheme->cursor().shape(), Qt::SizeAllCursor);
        Press(*scheme, {50, 50});
        Drag(*scheme, {55, 53});
        // The gesture is open from the first drag step, and the release closes it.
        QVERIFY(scheme->Changing());
        Drag(*scheme, {60, 60});
        Release(*scheme, {60, 60});
        QCOMPARE(Corners(arrow), Shifted(before, {10, 10}));
        QVERIFY(!scheme->Changing());
        QCOMPARE(log, QStringList({"select:control", "change:#0"}));
        // The rubber band draws with pmNot, as rubberBandUndoesItself shows, and the pen mode
        // returns to pmCopy once the gesture ends.
        QCOMPARE(scheme->Canvas().PenMode(), TPenMode::pmCopy);
    }

    void draggingAPointOfTheSelectedTrajectoryMovesOnlyIt() {
        // Once the arrow is selected, the hover over its first point gives DragMode 2 and a cross
        // cursor. Dragging then moves only that point, to the cursor's last position.
        auto* arrow = AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        scheme->Select(arrow);
        Hover(*scheme, {50, 50});
        QCOMPARE(scheme->DragMode(), quint8(2));
        QCOMPARE(scheme->cursor().shape(), Qt::CrossCursor);
        Press(*scheme, {50, 50});
        QCOMPARE(arrow->Points().SelectedPoint(), arrow->Points().Points(0));
        Drag(*scheme, {60, 70});
        Drag(*scheme, {70, 65});
        QVERIFY(arrow->Editing());
        Release(*scheme, {70, 65});
        QCOMPARE(Corners(arrow), (std::vector<QPoint>{{70, 65}, {10, 50}, {10, 10}}));
        QVERIFY(!arrow->Editing());
        QVERIFY(!scheme->Changing());
        QCOMPARE(log.last(), QStringLiteral("change:#0"));
    }

    void altDragSetsTheRadius() {
        // With Alt held, dragging a selected corner sets its radius instead of moving it.
        auto* arrow = AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        scheme->Select(arrow);
        Hover(*scheme, {10, 50});  // the corner's marker
        QCOMPARE(scheme->DragMode(), quint8(2));
        Press(*scheme, {10, 50});
        QCOMPARE(arrow->Points().SelectedPoint(), arrow->Points().Points(1));
        Drag(*scheme, {22, 44}, Qt::AltModifier);  // 12 right, 6 up of (10, 50): 13.4
        Release(*scheme, {22, 44}, Qt::AltModifier);
        // (22, 44) is 12 across and 6 up from (10, 50), so the distance is sqrt(144 + 36), about
        // 13.42, stored as 13.
        QCOMPARE(arrow->Points().Points(1)->Radius(), qint16(13));
    }

    void ctrlDragMovesACopyWithoutALink() {
        // Ctrl on the drag steps makes a copy and drags that instead of the original. Two steps of
        // (10, 10) leave the copy 20 pixels down and right of the untouched original.
        auto* arrow = AddTemplateFive(*scheme);
        int node = 0;
        arrow->SetLink(&node);
        scheme->SetEditable(true);
        Press(*scheme, {40, 50});
        Drag(*scheme, {50, 60}, Qt::ControlModifier);
        Drag(*scheme, {60, 70}, Qt::ControlModifier);
        Release(*scheme, {60, 70}, Qt::ControlModifier);
        QCOMPARE(scheme->Count(), 2);
        auto* copy = dynamic_cast<TqmArrow*>(scheme->Objects(1));
        QVERIFY(copy);
        QCOMPARE(Corners(arrow), (std::vector<QPoint>{{50, 50}, {10, 50}, {10, 10}}));
        QCOMPARE(Corners(copy), Shifted(Corners(arrow), {20, 20}));
        // The copy takes no link, while the original keeps its own. Colour and head position are
        // copied, the copy becomes the selection, and it raises the change.
        QCOMPARE(copy->Link(), nullptr);
        QCOMPARE(arrow->Link(), &node);
        QCOMPARE(scheme->Selected(), copy);
        QVERIFY(!arrow->IsSelected());
        QCOMPARE(copy->Points().LineColor(), clLime);
        QVERIFY(copy->Points().HeadAtEnd());
        QCOMPARE(log.last(), QStringLiteral("change:#1"));
    }

    void pushingAgainstAnEdgeStopsAtTheMargin() {
        // dx = -6 gives bounds 4, 10, 44, 50.
        auto* arrow = AddTemplateFive(*scheme, -6, 0);  // left edge at x = 4
        scheme->SetEditable(true);
        Press(*scheme, {40, 50});
        Drag(*scheme, {0, 50});  // 40 pixels left: stops 2 pixels from the edge
        // A 40-pixel push would put the left edge at -36, but it stops at 3.
        QCOMPARE(arrow->GetBounds().Left, 3);
        Drag(*scheme, {1, 50});  // 1 pixel right: fine
        // The next step of 1 to the right moves the object by exactly 1, so each step moves by the
        // cursor's travel since the last step.
        QCOMPARE(arrow->GetBounds().Left, 4);
        // Jiggling against the edge must not creep past it.
        for (int i = 0; i < 10; ++i) Drag(*scheme, {i % 2 ? 2 : 0, 50});
        QVERIFY(arrow->GetBounds().Left > 2);
        Drag(*scheme, {300, 50});  // far right: stops at the margin on that side
        // On the right side the margin is kSize - 3 = 201.
        QCOMPARE(arrow->GetBounds().Right, kSize - 3);
        Release(*scheme, {300, 50});
    }

    void pushingAgainstEveryEdge() {
        // MoveObjectBy is called one pixel at a time, 300 times per direction, far more than the
        // canvas is wide. Each direction must stop at the margin of 3 pixels: the bottom ends at
        // 200 or 201, and the left at exactly 3.
        auto* arrow = AddTemplateFive(*scheme);
        scheme->Select(arrow);
        for (int i = 0; i < 300; ++i) scheme->MoveObjectBy(arrow, 0, -1);
        QVERIFY(arrow->GetBounds().Top >= 3);
        for (int i = 0; i < 300; ++i) scheme->MoveObjectBy(arrow, 0, 1);
        QVERIFY(arrow->GetBounds().Bottom <= kSize - 3);
        QVERIFY(arrow->GetBounds().Bottom >= kSize - 4);
        for (int i = 0; i < 300; ++i) scheme->MoveObjectBy(arrow, 1, 0);
        QVERIFY(arrow->GetBounds().Right <= kSize - 3);
        for (int i = 0; i < 300; ++i) scheme->MoveObjectBy(arrow, -1, 0);
        QCOMPARE(arrow->GetBounds().Left, 3);
    }

    void clampHelpers() {
        // ClampMove limits an offset so the bounds keep 3 pixels from each edge. Moving left 8
        // from 10 would give 2, so -7 is returned, leaving 3. Moving right and down 152 from 50
        // gives 202, so 151 is returned, ending at 201.
        auto* arrow = AddTemplateFive(*scheme);  // bounds 10, 10, 50, 50
        QCOMPARE(scheme->ClampMove(arrow, {-8, 0}), QPoint(-7, 0));
        QCOMPARE(scheme->ClampMove(arrow, {-7, 0}), QPoint(-7, 0));
        QCOMPARE(scheme->ClampMove(arrow, {152, 152}), QPoint(151, 151));
        QCOMPARE(scheme->ClampMove(arrow, {151, 3}), QPoint(151, 3));
        // Bounds already past the margin may move back, never further out.
        const TRect area{0, 0, kSize, kSize};
        // Bounds at 1 are already inside the margin. ClampStep lets them stay but zeroes any
        // component that would take them further out: -5 on x becomes 0, and 4 on y passes.
        QCOMPARE(TqmCRScheme::ClampStep({1, 1, 20, 20}, {-5, 4}, area), QPoint(0, 4));
        QCOMPARE(TqmCRScheme::ClampStep({1, 1, 20, 20}, {5, -4}, area), QPoint(5, 0));
        // A copy goes the other way along an axis where the wanted offset does not fit.
        QCOMPARE(TqmCRScheme::CopyOffset({10, 190, 50, 200}, {10, 10}, area), QPoint(10, -10));
        QCOMPARE(TqmCRScheme::CopyOffset({195, 5, 199, 8}, {-10, 0}, area), QPoint(-10, 0));
        QCOMPARE(TqmCRScheme::CopyOffset({3, 3, 201, 201}, {10, 10}, area), QPoint(0, 0));
        // ClampRect clips a rectangle to the client area: -5 becomes 0 and 300 becomes 204.
        QCOMPARE(scheme->ClampRect({-5, 3, 300, 100}), (TRect{0, 3, kSize, 100}));
    }

    void handleResizingStaysInTheClientArea() {
        // The handles resize the bounds. Unlike moves, resizing may reach the client area's own
        // edges, 0 and kSize, rather than the 3-pixel margin.
        auto* arrow = AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        scheme->Select(arrow);
        Hover(*scheme, {55, 55});  // bottom-right handle
        QCOMPARE(scheme->DragMode(), quint8(8));
        QCOMPARE(scheme->cursor().shape(), Qt::SizeFDiagCursor);
        Press(*scheme, {55, 55});
        Drag(*scheme, {75, 65});
        // The handle moved 20 right and 10 down from (55, 55), so right and bottom grow from 50 to
        // 70 and 60.
        QCOMPARE(arrow->GetBounds(), (TRect{10, 10, 70, 60}));
        Drag(*scheme, {400, 500});
        Release(*scheme, {400, 500});
        QCOMPARE(arrow->GetBounds(), (TRect{10, 10, kSize, kSize}));
        Hover(*scheme, {5, 5});  // top-left handle
        QCOMPARE(scheme->DragMode(), quint8(4));
        Press(*scheme, {5, 5});
        Drag(*scheme, {-100, -100});
        Release(*scheme, {-100, -100});
        QCOMPARE(arrow->GetBounds(), (TRect{0, 0, kSize, kSize}));
    }

    void handleCursors_data() {
        // Each row holds a point over one handle of the selected template, the DragMode expected
        // there, and the cursor shape expected there.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("cursor");
        // Bounds 10, 10, 50, 50: handles 3 to 9 pixels outside, the middles at 30.
        QTest::newRow("4") << QPoint(2, 2) << 4 << int(Qt::SizeFDiagCursor);
        QTest::newRow("5") << QPoint(30, 2) << 5 << int(Qt::SizeVerCursor);
        QTest::newRow("6") << QPoint(55, 2) << 6 << int(Qt::SizeBDiagCursor);
        QTest::newRow("7") << QPoint(55, 30) << 7 << int(Qt::SizeHorCursor);
        QTest::newRow("8") << QPoint(55, 55) << 8 << int(Qt::SizeFDiagCursor);
        QTest::newRow("9") << QPoint(30, 55) << 9 << int(Qt::SizeVerCursor);
        QTest::newRow("10") << QPoint(2, 55) << 10 << int(Qt::SizeBDiagCursor);
        QTest::newRow("11") << QPoint(2, 30) << 11 << int(Qt::SizeHorCursor);
        QTest::newRow("line") << QPoint(40, 50) << 0 << int(Qt::SizeAllCursor);
    }
    void handleCursors() {
        // Hovering over empty space afterwards keeps DragMode as it was but resets the cursor to
        // the arrow.
        QFETCH(QPoint, at);
        QFETCH(int, code);
        QFETCH(int, cursor);
        auto* arrow = AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        scheme->Select(arrow);
        Hover(*scheme, at);
        QCOMPARE(int(scheme->DragMode()), code);
        QCOMPARE(int(scheme->cursor().shape()), cursor);
        Hover(*scheme, {150, 150});
        QCOMPARE(int(scheme->DragMode()), code);  // empty space leaves it
        QCOMPARE(scheme->cursor().shape(), Qt::ArrowCursor);
    }

    void rubberBandUndoesItself() {
        // ObjectBeginChange opens a rubber band: the scheme repaints without the object and
        // switches to pmNot. DrawFeedback then inverts the face colour, since 255 - 240 = 15.
        // ObjectChanging must restore the still image exactly, and ObjectChanged paints the object
        // normally and raises one change.
        auto* arrow = AddTemplateFive(*scheme);
        scheme->Select(arrow);
        log.clear();
        scheme->ObjectBeginChange(arrow);
        QVERIFY(scheme->Changing());
        QCOMPARE(scheme->Canvas().PenMode(), TPenMode::pmNot);
        const QImage still = scheme->ScreenImage();
        QCOMPARE(still.pixel(40, 50), Rgb32(240, 240, 240));  // painted without it
        arrow->DrawFeedback();
        QCOMPARE(scheme->ScreenImage().pixel(40, 50), Rgb32(15, 15, 15));  // inverted
        scheme->ObjectChanging(arrow);
        QCOMPARE(scheme->ScreenImage(), still);
        scheme->ObjectChanged(arrow);
        QVERIFY(!scheme->Changing());
        QCOMPARE(scheme->ScreenImage().pixel(40, 50), Rgb32(0, 255, 0));
        QCOMPARE(log, QStringList({"change:#0"}));
    }

    void labelRubberBandUndoesItself() {
        // A zero-size label placed at 40, 40. Two DrawFeedback calls with pmNot cancel out, so the
        // screen must match the still image again.
        auto* label = scheme->AddObject<TqmTrendLabel>();
        label->SetBounds({40, 40, 0, 0});
        scheme->Select(label);
        scheme->ObjectBeginChange(label);
        const QImage still = scheme->ScreenImage();
        label->DrawFeedback();
        QVERIFY(scheme->ScreenImage() != still);
        label->DrawFeedback();
        QCOMPARE(scheme->ScreenImage(), still);
        scheme->ObjectChanged(label);
    }

    void beginChangeNeedsASelectionAndIdleness() {
        // Without a selected object, ObjectBeginChange starts nothing and leaves pmCopy.
        auto* arrow = AddTemplateFive(*scheme);
        scheme->ObjectBeginChange(arrow);
        QVERIFY(!scheme->Changing());
        QCOMPARE(scheme->Canvas().PenMode(), TPenMode::pmCopy);
    }

    // --- Update brackets, order, deletion ---

    void beginUpdateSuspendsPaintingUntilTheLastEndUpdate() {
        // BeginUpdate nests. While any level is open, objects have no canvas and Paint is
        // deferred. Only the final EndUpdate reattaches the canvas, paints once and raises OnPaint
        // once.
        auto* arrow = AddTemplateFive(*scheme);
        int paints = 0;
        scheme->OnPaint = [&](TqmSender) { ++paints; };
        scheme->BeginUpdate();
        scheme->BeginUpdate();
        QCOMPARE(arrow->Canvas(), nullptr);
        scheme->Paint();
        scheme->EndUpdate();
        QCOMPARE(paints, 0);
        QCOMPARE(arrow->Canvas(), nullptr);
        scheme->EndUpdate();
        QCOMPARE(paints, 1);
        QCOMPARE(arrow->Canvas(), &scheme->Canvas());
        QCOMPARE(scheme->PaintLock(), 0);
    }

    void sendToBackAndBringToFront() {
        // SendToBack and BringToFront raise reorder from the selected object at its new index.
        // With nothing selected the sender is none, and a null object raises nothing.
        auto* a = AddTemplateFive(*scheme);
        auto* b = AddTemplateFive(*scheme);
        scheme->SetEditable(true);
        scheme->Select(b);
        log.clear();
        scheme->SendToBack(b);
        QCOMPARE(scheme->IndexOf(b), 0);
        // The pick map is painted in list order, so after the move the other arrow wins the pick.
        QCOMPARE(scheme->ObjectAt(40, 50), a);  // the pick map is painted over in list order
        scheme->BringToFront(b);
        QCOMPARE(scheme->IndexOf(b), 1);
        QCOMPARE(log, QStringList({"reorder:#0", "reorder:#1"}));
        scheme->Select(nullptr);
        log.clear();
        scheme->SendToBack(b);
        QCOMPARE(log, QStringList({"reorder:none"}));
        scheme->SendToBack(nullptr);
        QCOMPARE(log.size(), 1);
    }

    void sendToBackRepaintsOnlyTheTopmost() {
        // The red arrow is drawn over the lime one. Each reorder repaints at once, so the top
        // pixel follows the order, except while updates are suspended.
        auto* a = AddTemplateFive(*scheme, 0, 0, clLime);
        auto* b = AddTemplateFive(*scheme, 0, 0, clRed);
        scheme->Paint();
        QCOMPARE(scheme->ScreenImage().pixel(40, 50), Rgb32(255, 0, 0));
        scheme->SendToBack(b);
        QCOMPARE(scheme->ScreenImage().pixel(40, 50), Rgb32(0, 255, 0));
        scheme->BringToFront(b);
        QCOMPARE(scheme->ScreenImage().pixel(40, 50), Rgb32(255, 0, 0));
        Q_UNUSED(a);
        // While updates are suspended nothing is painted.
        scheme->BeginUpdate();
        scheme->SendToBack(b);
        QCOMPARE(scheme->ScreenImage().pixel(40, 50), Rgb32(255, 0, 0));
    }

    void deleteRemoveAndClear() {
        // Deleting the selected object clears the selection and raises change from the control. A
        // null argument is ignored. RemoveObject drops an object without any event, and Clear
        // raises change from the control.
        auto* a = AddTemplateFive(*scheme);
        auto* b = AddTemplateFive(*scheme);
        scheme->Select(a);
        log.clear();
        scheme->DeleteObject(a);
        QCOMPARE(scheme->Count(), 1);
        QCOMPARE(scheme->Selected(), nullptr);
        QCOMPARE(log, QStringList({"change:control"}));
        scheme->DeleteObject(nullptr);
        QCOMPARE(log.size(), 1);
        scheme->RemoveObject(b);
        QCOMPARE(scheme->Count(), 0);
        QCOMPARE(log.size(), 1);
        AddTemplateFive(*scheme);
        scheme->Clear();
        QCOMPARE(scheme->Count(), 0);
        QCOMPARE(log.last(), QStringLiteral("change:control"));
    }

    void duplicateDoesNothingWhileChanging() {
        // Duplicating the selected arrow adds the copy and leaves a gesture open. A second
        // Duplicate during that gesture adds nothing, and a null argument is ignored.
        auto* arrow = AddTemplateFive(*scheme);
        scheme->Select(arrow);
        scheme->Duplicate(arrow);
        QCOMPARE(scheme->Count(), 2);
        QVERIFY(scheme->Changing());
        scheme->Duplicate(scheme->Selected());
        QCOMPARE(scheme->Count(), 2);
        scheme->Duplicate(nullptr);
    }

    void theTwoHundredFiftySixthObjectIsRefused() {
        // The list is filled to kMaxObjects. Duplicate, Ctrl+Right and a Ctrl-drag are then each
        // refused once through OnTooMany, the drag's two steps counting as one. Nothing moves, and
        // no change is raised.
        auto* arrow = AddTemplateFive(*scheme);
        while (scheme->Count() < TqmCRScheme::kMaxObjects) scheme->AddObject<TqmTrendLabel>();
        int refused = 0;
        scheme->OnTooMany = [&refused](TqmSender) { ++refused; };
        scheme->SetEditable(true);
        scheme->Select(arrow);
        QVERIFY(!scheme->Duplicate(arrow));
        KeyDown(*scheme, Qt::Key_Right, Qt::ControlModifier);
        KeyUp(*scheme, Qt::Key_Right, Qt::ControlModifier);
        const auto before = Corners(arrow);
        Press(*scheme, {40, 50});
        Drag(*scheme, {60, 70}, Qt::ControlModifier);
        Drag(*scheme, {80, 90}, Qt::ControlModifier);
        Release(*scheme, {80, 90});
        QCOMPARE(scheme->Count(), int(TqmCRScheme::kMaxObjects));
        QCOMPARE(refused, 3);
        // The refused Ctrl-drag moves nothing either.
        QCOMPARE(Corners(arrow), before);
        QVERIFY(log.filter("change").isEmpty());
    }

    void ctrlWheelOverTheSelectedPointSetsTheRadius() {
        // dx = dy = 40 puts the rounded corner at (50, 90) with radius 20. That point is selected
        // and painted first, so the wheel can find it under the cursor.
        auto* arrow = AddTemplateFive(*scheme, 40, 40);  // corner (50, 90), radius 20
        scheme->SetEditable(true);
        scheme->Select(arrow);
        arrow->Points().SetSelectedPoint(arrow->Points().Points(1));
        scheme->Paint();
        QList<int> zooms;
        scheme->OnZoomWheel = [&zooms](int notches) { zooms << notches; };
        const auto wheel = [&](QPoint at, int notches, Qt::KeyboardModifiers m) {
            // One notch equals DefaultDeltasPerStep (120) of vertical angle delta. The radius
            // moves by one per notch: +2 gives 22, and -1 gives 21, with one change per wheel
            // event.
            QWheelEvent event(QPointF(at), scheme->mapToGlobal(QPointF(at)), {},
                              {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, m,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(scheme.get(), &event);
        };
        wheel({50, 90}, 2, Qt::ControlModifier);
        QCOMPARE(arrow->Points().Points(1)->Radius(), qint16(22));
        wheel({50, 90}, -1, Qt::ControlModifier);
        QCOMPARE(arrow->Points().Points(1)->Radius(), qint16(21));
        QCOMPARE(log.filter("change").size(), 2);
        // Elsewhere Ctrl+wheel is the owner's zoom; without Ctrl it is neither.
        wheel({150, 150}, 1, Qt::ControlModifier);
        wheel({50, 90}, 1, {});
        QCOMPARE(zooms, QList<int>({1}));
        QCOMPARE(arrow->Points().Points(1)->Radius(), qint16(21));
    }

    void objectsOwnChangesEndTheGesture() {
        // An edit the object makes on its own, inserting a point beside the selected one, still
        // raises exactly one change with the object as sender.
        auto* arrow = AddTemplateFive(*scheme);
        scheme->Select(arrow);
        arrow->Points().SetSelectedPoint(arrow->Points().Points(1));
        log.clear();
        arrow->InsertPointNearSelection();
        QCOMPARE(log, QStringList({"change:#0"}));
        QCOMPARE(arrow->Points().Count(), 4);
    }

    void assignCopiesThePictureAndDropsTheObjects() {
        // Assign takes the other scheme's background but none of its objects; the existing ones
        // are dropped without any event, and the source keeps its own.
        TqmCRScheme other;
        QImage plan(10, 10, QImage::Format_RGB32);
        plan.fill(Qt::red);
        other.SetBkgnd(plan);
        other.AddObject<TqmArrow>();
        AddTemplateFive(*scheme);
        scheme->Assign(other);
        QCOMPARE(scheme->Count(), 0);
        QCOMPARE(scheme->Bkgnd().pixel(0, 0), plan.pixel(0, 0));
        QCOMPARE(other.Count(), 1);
        QVERIFY(log.isEmpty());
    }

    void hintRaisesOnHint() {
        // With a hint set, a tooltip event over the canvas raises OnHint once, with the control as
        // sender.
        int hints = 0;
        scheme->OnHint = [&](TqmSender s) {
            QVERIFY(std::holds_alternative<TqmCRScheme*>(s));
            ++hints;
        };
        scheme->SetHint(QStringLiteral("План"));
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), scheme->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(scheme.get(), &help);
        QCOMPARE(hints, 1);
    }

    // --- Keys ---

    void keyTable_data() {
        // Each row gives a key, its modifiers and the expected action. Keypad digits, with the
        // keypad flag, stand for the keys printed beside them: 1 End, 7 Home, 2, 4, 6 and 8 the
        // arrows, 0 Insert, period Delete, 9 PageUp. Actions that carry numbers encode them after
        // a four-letter word, such as "move-1,0".
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("action");
        const int none = 0, keypad = Qt::KeypadModifier, shift = Qt::ShiftModifier;
        QTest::newRow("End") << int(Qt::Key_End) << none << "back";
        QTest::newRow("Numpad1") << int(Qt::Key_1) << keypad << "back";
        QTest::newRow("Home") << int(Qt::Key_Home) << none << "front";
        QTest::newRow("Numpad7") << int(Qt::Key_7) << keypad << "front";
        QTest::newRow("Left") << int(Qt::Key_Left) << none << "move-1,0";
        QTest::newRow("Numpad4") << int(Qt::Key_4) << keypad << "move-1,0";
        QTest::newRow("Up") << int(Qt::Key_Up) << none << "move0,-1";
        QTest::newRow("Numpad8") << int(Qt::Key_8) << keypad << "move0,-1";
        QTest::newRow("Right") << int(Qt::Key_Right) << none << "move1,0";
        QTest::newRow("Numpad6") << int(Qt::Key_6) << keypad << "move1,0";
        QTest::newRow("Down") << int(Qt::Key_Down) << none << "move0,1";
        QTest::newRow("Numpad2") << int(Qt::Key_2) << keypad << "move0,1";
        QTest::newRow("KeypadLeftWithoutNumLock") << int(Qt::Key_Left) << keypad << "move-1,0";
        QTest::newRow("Insert") << int(Qt::Key_Insert) << none << "nothing";
        QTest::newRow("Numpad0") << int(Qt::Key_0) << keypad << "nothing";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "delete";
        QTest::newRow("Decimal") << int(Qt::Key_Period) << keypad << "delete";
        QTest::newRow("ShiftLeft") << int(Qt::Key_Left) << shift << "size-1,0";
        QTest::newRow("ShiftNumpad8") << int(Qt::Key_8) << (shift | keypad) << "size0,-1";
        QTest::newRow("ShiftRight") << int(Qt::Key_Right) << shift << "size1,0";
        QTest::newRow("ShiftDown") << int(Qt::Key_Down) << shift << "size0,1";
        QTest::newRow("CtrlRight") << int(Qt::Key_Right) << int(Qt::ControlModifier)
                                   << "copy10,0";
        QTest::newRow("CtrlNumpad2")
            << int(Qt::Key_2) << int(Qt::ControlModifier | keypad) << "copy0,10";
        // Anything else goes to the selected object.
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << "flip";
        QTest::newRow("Numpad9") << int(Qt::Key_9) << keypad << "flip";
        QTest::newRow("ShiftCtrlLeft")
            << int(Qt::Key_Left) << int(Qt::ShiftModifier | Qt::ControlModifier) << "point-1,0";
        QTest::newRow("AltLeft") << int(Qt::Key_Left) << int(Qt::AltModifier) << "nothing";
        QTest::newRow("ShiftEnd") << int(Qt::Key_End) << shift << "nothing";
        QTest::newRow("CtrlDelete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << "nothing";
    }

    void keyTable() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, action);
        // The other arrow lies at (100, 100) as index 0. The tested arrow is index 1, with corners
        // (90, 90), (50, 90) and (50, 50), bounds 50 to 90, and its middle point selected.
        auto* other = AddTemplateFive(*scheme, 100, 100);
        auto* arrow = AddTemplateFive(*scheme, 40, 40);
        scheme->Select(arrow);
        arrow->Points().SetSelectedPoint(arrow->Points().Points(1));
        log.clear();
        const auto before = Corners(arrow);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        KeyDown(*scheme, key, mods);
        KeyUp(*scheme, key, mods);

        // True when any object raised a change, which is all the size rows check about events.
        const bool gestured = log.contains(QStringLiteral("change:#1")) ||
                              log.contains(QStringLiteral("change:#0")) ||
                              log.contains(QStringLiteral("change:#2"));
        if (action == "back") {
            QCOMPARE(scheme->IndexOf(arrow), 0);
            QCOMPARE(log, QStringList({"reorder:#0"}));
        } else if (action == "front") {
            // Sending the arrow back first makes the key's effect visible. Only the press is sent,
            // and it alone must bring the arrow to the front.
            scheme->SendToBack(arrow);
            log.clear();
            KeyDown(*scheme, key, mods);
            QCOMPARE(scheme->IndexOf(arrow), 1);
            QCOMPARE(log, QStringList({"reorder:#1"}));
        } else if (action.startsWith("move")) {
            // mid(4) drops the word "move", so "move-1,0" gives the offsets -1 and 0.
            const QStringList d = action.mid(4).split(',');
            QCOMPARE(Corners(arrow), Shifted(before, {d[0].toInt(), d[1].toInt()}));
            QCOMPARE(log, QStringList({"change:#1"}));
        } else if (action.startsWith("size")) {
            const QStringList d = action.mid(4).split(',');
            const int dx = d[0].toInt(), dy = d[1].toInt();
            // Shift+arrow moves the right or bottom edge. Shift+Left, for example, expects the
            // bounds 50, 50, 89, 90.
            QCOMPARE(arrow->GetBounds(), (TRect{50, 50, 90 + dx, 90 + dy}));
            QVERIFY(gestured);
        } else if (action == "delete") {
            QCOMPARE(scheme->Count(), 1);
            QCOMPARE(scheme->Objects(0), other);
            QCOMPARE(log, QStringList({"change:control"}));
        } else if (action.startsWith("copy")) {
            // The copy steps aside along the arrow.
            const QStringList d = action.mid(4).split(',');
            QCOMPARE(scheme->Count(), 3);
            QCOMPARE(Corners(arrow), before);
            // The copy is appended as index 2, ten pixels along the arrow key's direction, and it
            // raises the change itself.
            QCOMPARE(Corners(dynamic_cast<TqmArrow*>(scheme->Objects(2))),
                     Shifted(before, {d[0].toInt(), d[1].toInt()}));
            QCOMPARE(log, QStringList({"change:#2"}));
        } else if (action == "flip") {
            // PageUp mirrors the trajectory top to bottom within its bounds (y becomes 140 - y),
            // so (90, 90) becomes (90, 50).
            QCOMPARE(Corners(arrow), (std::vector<QPoint>{{90, 50}, {50, 50}, {50, 90}}));
            QCOMPARE(log, QStringList({"change:#1"}));
        } else if (action.startsWith("point")) {
            // Shift+Ctrl+Left moves only the selected point, one pixel left.
            QCOMPARE(arrow->Points().Points(1)->Corner(), QPoint(49, 90));
            QCOMPARE(log, QStringList({"change:#1"}));
        } else {
            QCOMPARE(action, QStringLiteral("nothing"));
            QCOMPARE(Corners(arrow), before);
            QCOMPARE(scheme->Count(), 2);
            QVERIFY(log.isEmpty());
        }
        // Every key's gesture must be closed once its release has been delivered.
        QVERIFY(!scheme->Changing());
    }

    void heldCtrlArrowCopiesOnceThenMovesTheCopy() {
        // The first Ctrl+Right press copies 10 pixels right. Each repeated press then moves that
        // copy one pixel, so after two repeats it sits 12 pixels right. The gesture stays open
        // until the non-repeat release.
        auto* arrow = AddTemplateFive(*scheme, 40, 40);
        scheme->Select(arrow);
        KeyDown(*scheme, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(scheme->Count(), 2);
        // The platform repeats the key as presses; the releases of the repeat do not count.
        KeyUp(*scheme, Qt::Key_Right, Qt::ControlModifier, true);
        KeyDown(*scheme, Qt::Key_Right, Qt::ControlModifier, true);
        KeyUp(*scheme, Qt::Key_Right, Qt::ControlModifier, true);
        KeyDown(*scheme, Qt::Key_Right, Qt::ControlModifier, true);
        QVERIFY(scheme->Changing());
        KeyUp(*scheme, Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(!scheme->Changing());
        auto* copy = dynamic_cast<TqmArrow*>(scheme->Objects(1));
        QCOMPARE(Corners(copy), Shifted(Corners(arrow), {12, 0}));
        QCOMPARE(scheme->Selected(), copy);
    }

    void heldArrowKeyIsOneGesture() {
        // One press and four repeats move the arrow 5 pixels down as a single gesture. The one
        // change arrives only with the real release.
        auto* arrow = AddTemplateFive(*scheme, 40, 40);
        scheme->Select(arrow);
        const auto before = Corners(arrow);
        KeyDown(*scheme, Qt::Key_Down);
        for (int i = 0; i < 4; ++i) {
            KeyUp(*scheme, Qt::Key_Down, {}, true);
            KeyDown(*scheme, Qt::Key_Down, {}, true);
        }
        QVERIFY(log.filter("change").isEmpty());
        KeyUp(*scheme, Qt::Key_Down);
        QCOMPARE(log.filter("change"), QStringList({"change:#0"}));
        QCOMPARE(Corners(arrow), Shifted(before, {0, 5}));
    }

    void keysWithoutASelectionDoNothing() {
        // With nothing selected, none of these keys moves, deletes, reorders or copies anything,
        // and none raises a change.
        AddTemplateFive(*scheme);
        for (int key : {Qt::Key_Left, Qt::Key_Delete, Qt::Key_End, Qt::Key_PageUp}) {
            KeyDown(*scheme, key);
            KeyUp(*scheme, key);
        }
        KeyDown(*scheme, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(scheme->Count(), 1);
        QVERIFY(log.filter("change").isEmpty());
    }

    // --- The platform's terms ---

    void shiftStatesAndVirtualKeys() {
        // MouseShiftState merges modifiers and buttons, with a flag for double clicks.
        // KeyShiftState drops the keypad and meta modifiers. VirtualKey maps keypad keys to the
        // numpad codes and plain digits to their character codes, and gives 0 for a main-keyboard
        // plus.
        QCOMPARE(MouseShiftState(Qt::AltModifier, Qt::LeftButton), TShiftState(ssAlt | ssLeft));
        QCOMPARE(MouseShiftState(Qt::ControlModifier | Qt::ShiftModifier,
                                 Qt::LeftButton | Qt::RightButton | Qt::MiddleButton),
                 TShiftState(ssCtrl | ssShift | ssLeft | ssRight | ssMiddle));
        QCOMPARE(MouseShiftState({}, Qt::LeftButton, true), TShiftState(ssLeft | ssDouble));
        QCOMPARE(KeyShiftState(Qt::KeypadModifier | Qt::ShiftModifier), TShiftState(ssShift));
        QCOMPARE(KeyShiftState(Qt::MetaModifier), TShiftState(0));
        QCOMPARE(VirtualKey(Qt::Key_5, Qt::KeypadModifier), vkNumpad5);
        QCOMPARE(VirtualKey(Qt::Key_5, {}), int('5'));
        QCOMPARE(VirtualKey(Qt::Key_Plus, Qt::KeypadModifier), vkAdd);
        QCOMPARE(VirtualKey(Qt::Key_Minus, Qt::KeypadModifier), vkSubtract);
        QCOMPARE(VirtualKey(Qt::Key_Comma, Qt::KeypadModifier), vkDecimal);
        QCOMPARE(VirtualKey(Qt::Key_Insert, Qt::KeypadModifier), vkInsert);
        QCOMPARE(VirtualKey(Qt::Key_PageDown, {}), vkNext);
        QCOMPARE(VirtualKey(Qt::Key_F5, {}), vkF1 + 4);
        QCOMPARE(VirtualKey(Qt::Key_Plus, {}), 0);
    }

    void numpadKeysReachTheTrajectory() {
        // Shift+Ctrl on the keypad reaches the trajectory. Each plus press, the repeat included,
        // adds one to the radius, 20 to 22. Keypad 0 inserts a point and keypad period removes
        // one.
        auto* arrow = AddTemplateFive(*scheme, 40, 40);
        scheme->Select(arrow);
        arrow->Points().SetSelectedPoint(arrow->Points().Points(1));
        const auto mods = Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier;
        KeyDown(*scheme, Qt::Key_Plus, mods);
        KeyDown(*scheme, Qt::Key_Plus, mods, true);
        KeyUp(*scheme, Qt::Key_Plus, mods);
        QCOMPARE(arrow->Points().Points(1)->Radius(), qint16(22));
        KeyDown(*scheme, Qt::Key_0, mods);
        QCOMPARE(arrow->Points().Count(), 4);
        KeyDown(*scheme, Qt::Key_Period, mods);
        QCOMPARE(arrow->Points().Count(), 3);
        KeyDown(*scheme, Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(arrow->Points().Points(0)->Corner(), QPoint(50, 50));
    }

    // --- What a user does, and what must hold afterwards ---

    void canvasCases_data() {
        // One row per table entry, named after the case and carrying its index.
        QTest::addColumn<int>("index");
        const auto& cases = CanvasCases();
        for (size_t i = 0; i < cases.size(); ++i) QTest::newRow(cases[i].name) << int(i);
    }

    // Runs one table case on a canvas inside a real top-level window, so click focus and key
    // propagation to the parent behave as they would for a user.
    void canvasCases() {
        QFETCH(int, index);
        const CanvasCase& c = CanvasCases()[size_t(index)];
        int beeps = 0;
        // Counts beeps for the case. The scope guard removes the handler on every return,
        // including the early return of a failed QCOMPARE.
        Beep::SetHandler([&beeps] { ++beeps; });
        const auto silence = qScopeGuard([] { Beep::SetHandler({}); });

        KeyWitness host;
        // A line edit that holds focus before the session, so the focus cases start from another
        // widget.
        auto* other = new QLineEdit(&host);
        auto* canvas = new TqmCRScheme(&host);
        // The canvas sits 30 pixels below the host's top, which is sized to hold it.
        canvas->setGeometry(0, 30, kSize, kSize);
        host.resize(kSize, kSize + 30);
        auto* arrow = canvas->AddObject<TqmArrow>();
        for (const Corner& corner : c.trajectory)
            arrow->Points().AddPoint(QPoint(corner.x, corner.y), corner.radius);
        arrow->Points().SetLineColor(clLime);
        arrow->Points().SetHeadAtEnd(true);
        int changes = 0;
        canvas->OnChange = [&changes](TqmSender) { ++changes; };
        canvas->SetEditable(c.editable);
        if (c.selected) canvas->Select(arrow);
        host.show();
        // Waits until the window is active, since the clicks and focus checks depend on it.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        other->setFocus();
        QCOMPARE(QApplication::focusWidget(), other);
        // Painting before the session gives the screen image and pick map their starting content.
        canvas->Paint();

        for (const Act& a : c.session) Perform(*canvas, a);
        // Taken before any reload, for drawnAsBeforeReopen.
        QImage beforeReopen = canvas->ScreenImage();
        QByteArray stored;
        if (c.reopen) stored = Reopen(*canvas);

        QCOMPARE(canvas->Count(), c.objects);
        // Every case keeps an arrow as the first object.
        auto* first = dynamic_cast<TqmArrow*>(canvas->Objects(0));
        QVERIFY(first);
        if (c.corners) QCOMPARE(Corners(first), *c.corners);
        if (c.copyOffset)
            QCOMPARE(Corners(dynamic_cast<TqmArrow*>(canvas->Objects(1))),
                     Shifted(Corners(first), *c.copyOffset));
        if (c.changes) QCOMPARE(changes, *c.changes);
        QCOMPARE(beeps, c.beeps);
        if (c.focused) QCOMPARE(canvas->hasFocus(), *c.focused);
        QCOMPARE(host.keys, c.keysAtParent);
        for (const auto& [at, colour] : c.pixels) {
            const QRgb pixel = canvas->ScreenImage().pixel(at);
            // Reports the pixel's position and both colours in hex, instead of a bare mismatch.
            if (pixel != colour)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(pixel, 6, 16)
                                     .arg(colour, 6, 16)));
        }
        for (const QPoint& at : c.nothingAt) QCOMPARE(canvas->ObjectAt(at.x(), at.y()), nullptr);
        // Byte 2 is the first byte after the first record's two-byte kind.
        if (c.storedState) QCOMPARE(int(quint8(stored.at(2))), *c.storedState);
        // The reload drops selection, both on the canvas and on the arrow itself.
        if (c.reopen) {
            QVERIFY(!first->IsSelected());
            QCOMPARE(canvas->Selected(), nullptr);
        }
        if (c.drawnAsBeforeReopen) QVERIFY(canvas->ScreenImage() == beforeReopen);
        // For each corner listed as sharp, the effective radius must be 0, both tangent points and
        // the centre must fall on the corner, and there must be no turn.
        for (const int i : c.sharp) {
            const TqmArrowPoint* point = first->Points().Points(i);
            QCOMPARE(point->EffectiveRadius(), qint16(0));
            QCOMPARE(point->TangentIn(), point->Corner());
            QCOMPARE(point->TangentOut(), point->Corner());
            QCOMPARE(point->Centre(), point->Corner());
            QVERIFY(!point->Turn());
        }
    }
};

// Creates the application object and runs every private slot as a test, with init and cleanup
// around each.
QTEST_MAIN(TqmCRSchemeTest)
#include "TqmCRSchemeTest.moc"
