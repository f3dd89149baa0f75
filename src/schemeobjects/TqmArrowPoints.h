#pragma once

#include "schemeobjects/SchemeTypes.h"
#include "schemeobjects/TqmArrowPoint.h"

#include <QPoint>
#include <QPointF>
#include <array>
#include <memory>
#include <vector>

class TqmCanvas;

// The points of a trajectory with everything derived from them: the fillets of the
// corners, the arrowheads, the bounds and the eight resize handles; and its painting.
class TqmArrowPoints {
public:
    // Head flags.
    static constexpr quint8 kHeadAtEnd = 1;
    static constexpr quint8 kHeadAtStart = 2;
    // Hit codes: a point, and the first of the eight handles (4 top left ... 11 left).
    static constexpr quint8 kHitPoint = 2;
    static constexpr quint8 kFirstHandle = 4;
    static constexpr int kHandleCount = 8;

    TqmArrowPoints();
    ~TqmArrowPoints();
    TqmArrowPoints(const TqmArrowPoints&) = delete;
    TqmArrowPoints& operator=(const TqmArrowPoints&) = delete;

    int Count() const { return static_cast<int>(points_.size()); }
    // The point at index; EListError outside the list.
    TqmArrowPoint* Points(int index) const;
    TqmArrowPoint* FirstPoint() const;
    TqmArrowPoint* LastPoint() const;
    int IndexOf(const TqmArrowPoint* point) const;

    // A new point at p (16 bits kept) with the radius (never below 0), its fillet computed.
    TqmArrowPoint* AddPoint(const QPoint& p, int radius);
    TqmArrowPoint* InsertPoint(int index, const QPoint& p, int radius);
    void DeletePoint(int index);
    void Clear();

    // Turns the corner r into a fillet and keeps the arrowheads in place; with recurse the two
    // neighbours are first recomputed as seen from a sharp r.
    void RecomputePoint(TqmArrowPoint* r, bool recurse);

    quint8 HeadFlags() const { return headFlags_; }
    bool HeadAtStart() const { return (headFlags_ & kHeadAtStart) != 0; }
    bool HeadAtEnd() const { return (headFlags_ & kHeadAtEnd) != 0; }
    // EListError when there are no points to carry the head.
    void SetHeadAtStart(bool on);
    void SetHeadAtEnd(bool on);
    const std::vector<QPoint>& HeadTemplate() const { return headTemplate_; }
    const std::vector<QPoint>& StartHead() const { return startHead_; }
    const std::vector<QPoint>& EndHead() const { return endHead_; }

    const qm::TRect& Bounds() const { return bounds_; }
    // The handle with the given code, 4 to 11.
    const qm::TRect& Handle(int code) const { return handles_[code - kFirstHandle]; }

    qm::TColor LineColor() const { return lineColor_; }
    void SetLineColor(qm::TColor c) { lineColor_ = c; }
    int LineWidth() const { return lineWidth_; }
    qm::TColor MarkerFill() const { return markerFill_; }
    qm::TColor MarkerPen() const { return markerPen_; }
    qm::TColor SelectedMarkerFill() const { return selectedMarkerFill_; }

    TqmArrowPoint* SelectedPoint() const { return selectedPoint_; }
    void SetSelectedPoint(TqmArrowPoint* p);

    // The first point whose centre, or else whose corner, has (x, y) in the 6 by 6 square
    // around it; nullptr if none.
    TqmArrowPoint* PointAt(int x, int y) const;
    // A handle code 4 to 11, else 2 for a point (only withPoints), else 0.
    quint8 HitCode(int x, int y, bool withPoints) const;

    void ScaleTo(qm::TRect r);
    void MoveBy(int dx, int dy);
    void FlipHorizontal();
    void FlipVertical();
    void Reverse();
    void Assign(const TqmArrowPoints& source);

    TqmCanvas* Canvas() const { return canvas_; }
    void SetCanvas(TqmCanvas* canvas) { canvas_ = canvas; }
    void DrawPath();
    void PaintMarkers(bool hitMode);
    // The trajectory with its drop shadow (in copy mode only), and its markers if asked.
    void Paint(bool withMarkers);

    // Puts the template's origin on e, its tip turned from s through e.
    static void PlaceHead(std::vector<QPoint>& polygon, const QPoint& s, const QPoint& e);
    // The cubic Bezier DrawPath draws for a corner with a fillet; its control points lie 0.4 of
    // the way from the corner to the first end and from the last end to the corner.
    static std::array<QPoint, 4> CornerBezier(const TqmArrowPoint& point);
    // The line DrawPath draws, from the first point to the last, as a polyline: the straight
    // pieces between the fillets and each fillet's Bezier cut into `filletSteps` pieces.
    std::vector<QPointF> DrawnPath(int filletSteps = 32) const;

private:
    TqmArrowPoint* Previous(const TqmArrowPoint* point) const;
    TqmArrowPoint* Next(const TqmArrowPoint* point) const;
    void PlaceStartHead(const TqmArrowPoint* first);
    void PlaceEndHead(const TqmArrowPoint* last);
    void UpdateBounds();
    // Every fillet computed afresh, exactly as reading the record computes it, so a rescaled
    // trajectory draws the same after it is saved and read again.
    void RecomputeAsRead();
    // Moves every stored and derived coordinate, leaving bounds and handles alone.
    void Shift(int dx, int dy);
    void MirrorX(int k);
    void MirrorY(int k);
    [[noreturn]] static void IndexError(int index);

    std::vector<std::unique_ptr<TqmArrowPoint>> points_;
    quint8 headFlags_ = 0;
    std::vector<QPoint> headTemplate_{{0, 0}, {-3, 6}, {10, 0}, {-3, -6}};
    qm::TRect bounds_{};
    TqmCanvas* canvas_ = nullptr;
    qm::TColor lineColor_ = qm::clBtnFace;
    qm::TColor markerFill_ = qm::clWhite;
    qm::TColor markerPen_ = qm::clBlack;
    qm::TColor selectedMarkerFill_ = qm::clBlue;
    std::vector<QPoint> endHead_;
    std::vector<QPoint> startHead_;
    int lineWidth_ = 3;
    std::array<qm::TRect, kHandleCount> handles_{};
    TqmArrowPoint* selectedPoint_ = nullptr;
};
