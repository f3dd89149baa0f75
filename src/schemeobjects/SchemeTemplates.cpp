/*
 * A fixed table of fourteen trajectory templates with their menu groups and captions, and a
 * factory that turns one template into a TqmArrow. Trajectories builds the table once as a
 * function-local static and hands out a reference to it. Find scans that table by tag.
 * MakeTrajectory adds each shifted template point to a fresh arrow, then sets its colour and
 * heads.
 */
#include "schemeobjects/SchemeTemplates.h"

#include "schemeobjects/TqmArrow.h"

namespace SchemeTemplates {

const std::vector<TTrajectoryTemplate>& Trajectories() {
    using enum TTemplateGroup;
    // Each entry holds a tag, a group, points as {x, y, radius} and whether a head stands at the
    // start. The turning templates round their middle corner with radius 20; the straight and
    // pedestrian ones are two points with no radius.
    static const std::vector<TTrajectoryTemplate> templates = {
        {1, Straight, {{10, 140, 0}, {10, 10, 0}}, false},
        {2, Straight, {{10, 10, 0}, {140, 10, 0}}, false},
        {3, Straight, {{10, 10, 0}, {10, 140, 0}}, false},
        {4, Straight, {{140, 10, 0}, {10, 10, 0}}, false},
        {5, Right, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}}, false},
        {6, Right, {{10, 50, 0}, {10, 10, 20}, {50, 10, 0}}, false},
        {7, Right, {{10, 10, 0}, {50, 10, 20}, {50, 50, 0}}, false},
        {8, Right, {{50, 10, 0}, {50, 50, 20}, {10, 50, 0}}, false},
        {9, Left, {{10, 50, 0}, {50, 50, 20}, {50, 10, 0}}, false},
        {10, Left, {{10, 10, 0}, {10, 50, 20}, {50, 50, 0}}, false},
        {11, Left, {{50, 10, 0}, {10, 10, 20}, {10, 50, 0}}, false},
        {12, Left, {{50, 50, 0}, {50, 10, 20}, {10, 10, 0}}, false},
        {13, Pedestrians, {{20, 100, 0}, {20, 10, 0}}, true},
        {14, Pedestrians, {{100, 20, 0}, {10, 20, 0}}, true},
    };
    return templates;
}

const TTrajectoryTemplate* Find(int tag) {
    // The tags are distinct, so the first match is the only one. Tag 15, the label, finds nothing
    // like any other tag outside 1 to 14.
    for (const TTrajectoryTemplate& shape : Trajectories())
        if (shape.Tag == tag) return &shape;
    return nullptr;
}

QString GroupCaption(TTemplateGroup group) {
    switch (group) {
        case TTemplateGroup::Straight:
            return QStringLiteral("Прямо");
        case TTemplateGroup::Right:
            return QStringLiteral("Направо");
        case TTemplateGroup::Left:
            return QStringLiteral("Налево");
        case TTemplateGroup::Pedestrians:
            return QStringLiteral("Пешеходы");
    }
    // Reached only for a value outside the four enumerators, such as one cast from an int.
    return {};
}

QString LabelCaption() {
    return QStringLiteral("Ярлычок");
}

std::unique_ptr<TqmArrow> MakeTrajectory(const TTrajectoryTemplate& shape, QPoint shift) {
    auto arrow = std::make_unique<TqmArrow>();
    TqmArrowPoints& points = arrow->Points();
    for (const TTemplatePoint& p : shape.Points)
        points.AddPoint(QPoint(p.X, p.Y) + shift, p.Radius);
    // The heads are set once the points exist, because each head setter recomputes an end point
    // through Points, which throws on an empty list.
    if (shape.HeadAtStart) points.SetHeadAtStart(true);
    points.SetLineColor(qm::clLime);
    points.SetHeadAtEnd(true);
    return arrow;
}

}  // namespace SchemeTemplates
