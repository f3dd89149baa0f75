#pragma once

#include "schemeobjects/TqmCanvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <functional>
#include <memory>

class QPainter;

// The scheme's drawing surface over a QImage, drawn through QPainter without antialiasing so
// that pick colours stay flat and inverting images undo themselves: the NOT pen mode is
// RasterOp_NotDestination, the XOR copy mode RasterOp_SourceXorDestination.
class TqmImageCanvas : public TqmCanvas {
public:
    explicit TqmImageCanvas(QImage* target = nullptr);
    ~TqmImageCanvas() override;

    QImage* Target() const { return target_; }
    void SetTarget(QImage* target) { target_ = target; }
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }

    // Raised after every drawing operation, so that whoever shows the image can update.
    std::function<void()> OnChange;

    // A platform colour as Qt's; system colours take the platform's classic values.
    static QColor ToQColor(qm::TColor color);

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
    enum class Use { Pen, PenAndBrush };
    // Prepares painter on the target with the pen mode, the pen and (if asked) the brush.
    bool Begin(QPainter& painter, Use use) const;
    void Changed();

    QImage* target_;
    std::unique_ptr<QImage> owned_;
    QFont font_;
};
