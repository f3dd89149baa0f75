/*
 * A canvas records each drawing call together with the pen, brush, font colour, pen width, pen
 * mode and copy mode current at that moment. Text is measured at fixed sizes rather than with a
 * font. Bitmaps are further recording canvases whose calls are copied into the CopyRect that draws
 * them.
 */
#include "RecordingCanvas.h"

std::vector<DrawCall> RecordingCanvas::Of(const std::string& op) const {
    std::vector<DrawCall> result;
    for (const DrawCall& call : calls)
        if (call.op == op) result.push_back(call);
    return result;
}

// The state is captured before the caller fills in the geometry. The returned reference points
// into calls and is valid only until the next push_back.
DrawCall& RecordingCanvas::Record(const std::string& op) {
    DrawCall call;
    call.op = op;
    call.pen = PenColor();
    call.brush = BrushColor();
    call.font = FontColor();
    call.penWidth = PenWidth();
    call.penMode = PenMode();
    call.copyMode = CopyMode();
    calls.push_back(call);
    return calls.back();
}

void RecordingCanvas::Line(const QPoint& a, const QPoint& b) {
    Record("Line").points = {a, b};
}
void RecordingCanvas::Polygon(const std::vector<QPoint>& points) {
    Record("Polygon").points = points;
}
void RecordingCanvas::PolyBezier(const std::array<QPoint, 4>& points) {
    Record("PolyBezier").points.assign(points.begin(), points.end());
}
void RecordingCanvas::Ellipse(const qm::TRect& r) {
    Record("Ellipse").rect = r;
}
void RecordingCanvas::Rectangle(const qm::TRect& r) {
    Record("Rectangle").rect = r;
}
void RecordingCanvas::FillRect(const qm::TRect& r) {
    Record("FillRect").rect = r;
}
void RecordingCanvas::DrawFocusRect(const qm::TRect& r) {
    Record("DrawFocusRect").rect = r;
}
void RecordingCanvas::TextOut(int x, int y, const QString& text) {
    DrawCall& call = Record("TextOut");
    call.points = {QPoint(x, y)};
    call.text = text;
}
int RecordingCanvas::TextWidth(const QString& text) {
    // For example, "Ab" measures 2 * 7 = 14 pixels.
    return kCharWidth * static_cast<int>(text.size());
}
int RecordingCanvas::TextHeight(const QString&) {
    return kTextHeight;
}

std::unique_ptr<TqmCanvas> RecordingCanvas::CreateBitmap(int width, int height) {
    auto bitmap = std::make_unique<RecordingCanvas>();
    // A new bitmap's first recorded call is its own creation, carrying its size.
    bitmap->Record("CreateBitmap").rect = {0, 0, width, height};
    return bitmap;
}

void RecordingCanvas::CopyRect(const qm::TRect& dest, TqmCanvas& source, const qm::TRect& src) {
    DrawCall& call = Record("CopyRect");
    call.rect = dest;
    call.points = {QPoint(src.Left, src.Top), QPoint(src.Right, src.Bottom)};
    // The source must be a RecordingCanvas. Its calls are copied as they stand at this moment.
    call.source = static_cast<RecordingCanvas&>(source).calls;
}
