// Scheme objects stay with their signals while signal rows come and go, and through a save and
// reopen.
#include "SampleProjects.h"
#include "SchemeShapes.h"
#include "projectfile/ProjectFile.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <gtest/gtest.h>

namespace {

void ExpectLabelsNameTheirRows(const TProject& project) {
    const TScheme& scheme = project.Scheme();
    for (int row = 0; row < scheme.RowCount(); ++row)
        for (const TqmSchemeObject* object : scheme.Group(row))
            if (const auto* label = dynamic_cast<const TqmTrendLabel*>(object)) {
                EXPECT_EQ(label->Text(), project.Directions().RowName(row)) << row;
            }
}

TEST(SchemeRows, ObjectsStayUnderTheirSignals) {
    const struct {
        const char* what;
        std::vector<int> kinds;
        int removedRow;  // a row of the direction that goes
        int objectsLeft;
    } cases[] = {
        {"a pedestrian direction removed",
         {skTransport, skWalkman, skArrow, skTransport, skWalkmanGB, skArrow},
         1,
         5},
        // Its three rows go together, with the objects of rows 1 and 3.
        {"a tram removed", {skTransport, skTramLeft, skArrow, skWalkman}, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = SampleWorkspace().CreateProject();
        TDirectionList& directions = project->Directions();
        for (int kind : c.kinds) directions.AddDirection(kind);
        TScheme& scheme = project->Scheme();
        // Trajectories under rows 1, 3 and 5, labels under rows 3 and 5.
        scheme.InsertTemplate(1, 2);
        scheme.InsertTemplate(3, 6);
        scheme.InsertTemplate(3, 13);
        scheme.InsertLabel(3);
        scheme.InsertTemplate(5, 11);
        scheme.InsertLabel(5);
        // What each row should hold afterwards: the removed direction's rows gone, the call
        // device's and the new pedestrian's rows empty at the end.
        QStringList expected;
        for (int row = 0; row < scheme.RowCount(); ++row) expected << Shapes(scheme.Group(row));
        const TTrendGroup& removed = directions.SignalByRow(c.removedRow)->Group();
        const int firstRemoved = directions.RowOf(removed.VisibleSignal(0));
        expected.remove(firstRemoved, removed.VisibleCount());
        expected << QString() << QString();

        directions.DeleteDirection(c.removedRow);
        project->Phases().CallList(1).SetCallSupport(true);
        directions.AddDirection(skWalkman);

        ASSERT_EQ(scheme.RowCount(), directions.RowCount());
        QStringList actual;
        for (int row = 0; row < scheme.RowCount(); ++row) actual << Shapes(scheme.Group(row));
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(scheme.ObjectCount(), c.objectsLeft);
        ExpectLabelsNameTheirRows(*project);

        const auto reopened =
            ProjectFile::Read(ProjectFile::Write(*project), SampleWorkspace(), "rows.ZMR");
        ASSERT_EQ(reopened->Scheme().RowCount(), scheme.RowCount());
        for (int row = 0; row < scheme.RowCount(); ++row)
            EXPECT_EQ(Shapes(reopened->Scheme().Group(row)), Shapes(scheme.Group(row))) << row;
        ExpectLabelsNameTheirRows(*reopened);
    }
}

}  // namespace
