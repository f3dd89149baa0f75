#pragma once

#include "schemeobjects/TqmArrowPoints.h"
#include "schemeobjects/TqmSchemeObject.h"

// A trajectory: a polyline through points whose corners are rounded with per-point
// radii and whose ends may carry arrowheads. Its edits act on the selected point.
class TqmArrow : public TqmSchemeObject {
public:
    static constexpr quint16 kKindCode = 100;

    TqmArrow();
    ~TqmArrow() override;
    static std::unique_ptr<TqmSchemeObject> Create();

    const char* ClassName() const override { return "TqmArrow"; }
    TqmSchemeObjectClass ClassType() const override { return &Create; }

    TqmArrowPoints& Points() { return points_; }
    const TqmArrowPoints& Points() const { return points_; }

    // Copies the points and their look from another trajectory; link, state and the selected
    // point stay.
    void Assign(const TqmSchemeObject& source) override;
    void SetLink(void* p) override;
    qm::TRect GetBounds() const override;
    // Rescales the points into r (ScaleTo).
    void SetBounds(const qm::TRect& r) override;
    void SetCanvas(TqmCanvas* canvas) override;
    void SetSelected(bool b) override;
    quint16 KindCode() const override { return kKindCode; }
    void Paint() override;
    void PaintHitColor(qm::TColor color) override;
    void DrawFeedback() override;
    void LoadFromStream(QIODevice& stream) override;
    void SaveToStream(QIODevice& stream) const override;
    quint8 HitTest(const QPoint& p) const override;
    // Clears key when it is one of the trajectory's keys.
    void KeyDown(const qm::TRect& clientRect, int& key, qm::TShiftState shift) override;
    void MouseDown(const qm::TRect& clientRect, qm::TMouseButton button, qm::TShiftState shift,
                   int x, int y) override;
    void MouseMove(const qm::TRect& clientRect, qm::TShiftState shift, int x, int y) override;
    void MouseUp() override;
    void MoveBy(int dx, int dy) override;

    // A new point halfway toward the neighbour of the selected point; it becomes the selected
    // point. nullptr and nothing done without a selected point, and with a beep when the
    // selected point has no neighbour.
    TqmArrowPoint* InsertPointNearSelection();
    // Removes the selected point while more than two remain, else beeps; the selected point
    // afterwards.
    TqmArrowPoint* DeleteSelectedPoint();
    void ChangeRadius(int delta);
    // Moves the selected point to (x, y), kept 3 pixels inside area.
    void MoveSelectedPoint(const qm::TRect& area, int x, int y);
    void Reverse();
    void FlipHorizontal();
    void FlipVertical();

private:
    void StartStep();
    // The keys of the trajectory's table, whatever they find to do; false for any other key.
    bool TableKeyDown(const qm::TRect& clientRect, int key, qm::TShiftState shift);

    TqmArrowPoints points_;
};
