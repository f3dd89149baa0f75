#pragma once

#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

class TqmArrow;

// The templates the scheme window offers for a new trajectory, and the tag of the label that
// stands beside them in its menu.
namespace SchemeTemplates {

enum class TTemplateGroup { Straight, Right, Left, Pedestrians };

struct TTemplatePoint {
    int X;
    int Y;
    int Radius;
};

struct TTrajectoryTemplate {
    int Tag;
    TTemplateGroup Group;
    std::vector<TTemplatePoint> Points;
    // Every template has a head at its end; the pedestrian crossings have one at each end.
    bool HeadAtStart;
};

constexpr int kFirstTag = 1;
constexpr int kLastTag = 14;
constexpr int kLabelTag = 15;

// The fourteen templates in tag order.
const std::vector<TTrajectoryTemplate>& Trajectories();
// The template of a tag 1 to 14, nullptr for any other.
const TTrajectoryTemplate* Find(int tag);
// The menu group's caption: "Прямо", "Направо", "Налево", "Пешеходы".
QString GroupCaption(TTemplateGroup group);
// The caption of the label item, "Ярлычок".
QString LabelCaption();

// A new trajectory of the template, moved by `shift`, drawn lime as a new one is.
std::unique_ptr<TqmArrow> MakeTrajectory(const TTrajectoryTemplate& shape, QPoint shift = {});

}  // namespace SchemeTemplates
