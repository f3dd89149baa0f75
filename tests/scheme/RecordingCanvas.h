#pragma once

#include "schemeobjects/TqmCanvas.h"

#include <QString>
#include <string>
#include <vector>

// One drawing call with the surface's state at the time it was made.
struct DrawCall {
    std::string op;
    std::vector<QPoint> points;
    qm::TRect rect;
    QString text;
    qm::TColor pen = 0;
    qm::TColor brush = 0;
    qm::TColor font = 0;
    int penWidth = 0;
    qm::TPenMode penMode = qm::TPenMode::pmCopy;
    qm::TCopyMode copyMode = qm::TCopyMode::cmSrcCopy;
    std::vector<DrawCall> source;  // CopyRect: what the source bitmap received
};

// A surface that records what is drawn on it. Text is 7 pixels per character, 13 high.
class RecordingCanvas : public TqmCanvas {
public:
    static constexpr int kCharWidth = 7;
    static constexpr int kTextHeight = 13;

    std::vector<DrawCall> calls;

    // The calls of one kind, in order.
    std::vector<DrawCall> Of(const std::string& op) const;

    void Line(const QPoint& a, const QPoint& b) override;
    void Polygon(const std::vector<QPoint>& points) override;
    void PolyBezier(const std::array<QPoint, 4>& points) override;
    void Ellipse(const qm::TRect& r) override;
    void Rectangle(const qm::TRect& r) override;
    void FillRect(const qm::TRect& r) override;
    void DrawFocusRect(const qm::TRect& r) override;
    void TextOut(int x, int y, const QString& text) override;
    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    std::unique_ptr<TqmCanvas> CreateBitmap(int width, int height) override;
    void CopyRect(const qm::TRect& dest, TqmCanvas& source, const qm::TRect& src) override;

private:
    DrawCall& Record(const std::string& op);
};
