#pragma once

#include "model/Project.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>

// The shapes of a row's scheme objects, "(x,y)(x,y)" per trajectory and "label" per label: what
// must stay under a signal row whatever rows come and go.
inline QString Shapes(const TSchemeGroup& group) {
    QStringList shapes;
    for (const TqmSchemeObject* object : group) {
        if (const auto* arrow = dynamic_cast<const TqmArrow*>(object)) {
            QString points;
            for (int i = 0; i < arrow->Points().Count(); ++i)
                points += QStringLiteral("(%1,%2)")
                              .arg(arrow->Points().Points(i)->X())
                              .arg(arrow->Points().Points(i)->Y());
            shapes << points;
        } else {
            shapes << QStringLiteral("label");
        }
    }
    return shapes.join(' ');
}

// A trajectory through the points (each with its corner radius) as the row's last object.
inline TqmArrow* DrawTrajectory(TProject& project, int row,
                                std::initializer_list<std::pair<QPoint, int>> points) {
    auto arrow = std::make_unique<TqmArrow>();
    for (const auto& [p, radius] : points) arrow->Points().AddPoint(p, radius);
    return static_cast<TqmArrow*>(project.Scheme().AppendObject(row, std::move(arrow)));
}

// Every row's shapes, in row order.
inline QStringList RowShapes(const TScheme& scheme) {
    QStringList rows;
    for (int row = 0; row < scheme.RowCount(); ++row) rows << Shapes(scheme.Group(row));
    return rows;
}
