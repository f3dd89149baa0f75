#pragma once

#include "schemeobjects/SchemeTypes.h"

#include <QPoint>
#include <QtGlobal>

class TqmArrowPoints;

// A corner of a trajectory: the position the user places, its requested radius,
// and the fillet derived from them by TqmArrowPoints::RecomputePoint.
class TqmArrowPoint {
public:
    explicit TqmArrowPoint(TqmArrowPoints* collection);

    TqmArrowPoints* Collection() const { return collection_; }
    int Index() const;

    qint16 X() const { return x_; }
    qint16 Y() const { return y_; }
    QPoint Corner() const { return {x_, y_}; }
    // Axis 0 is X, 1 is Y; a changed value recomputes this corner and its neighbours.
    void SetCoord(int axis, int value);
    qint16 Radius() const { return radius_; }
    // Negative radii are stored as 0 (and radii beyond 16 bits as the largest one).
    void SetRadius(int r);

    QPoint Centre() const { return centre_; }
    QPoint TangentIn() const { return tangentIn_; }
    QPoint TangentOut() const { return tangentOut_; }
    qint16 EffectiveRadius() const { return effectiveRadius_; }
    bool Turn() const { return turn_; }

    void* Node() const { return node_; }
    void SetNode(void* node) { node_ = node; }
    qm::TColor MarkerColor() const { return markerColor_; }
    int MarkerSize() const { return markerSize_; }

private:
    friend class TqmArrowPoints;

    // Back to a sharp corner at (X, Y).
    void Reset();
    void Offset(int dx, int dy);

    TqmArrowPoints* collection_;
    qint16 x_ = 0;
    qint16 y_ = 0;
    QPoint centre_;
    QPoint tangentIn_;
    QPoint tangentOut_;
    qint16 radius_ = 0;
    qint16 effectiveRadius_ = 0;
    bool turn_ = false;
    void* node_ = nullptr;
    qm::TColor markerColor_ = qm::clWhite;
    int markerSize_ = 6;
};
