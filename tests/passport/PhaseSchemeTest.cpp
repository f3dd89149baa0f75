// The phase scheme of movements: each phase's picture shows the trajectories of the rows it
// opens and no others, whatever list the phase is in, and says when it shows none.
#include "ProjectFixture.h"
#include "model/Workspace.h"
#include "scheme/PhaseScheme.h"
#include "scheme/SchemePainting.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QPainter>

namespace {

// The lime (highlighted trajectory) pixels of the picture within the bounds.
int LimeWithin(const QImage& image, const int (&bounds)[4]) {
    int lime = 0;
    for (int y = bounds[1]; y <= bounds[3]; ++y)
        for (int x = bounds[0]; x <= bounds[2]; ++x)
            lime += image.pixel(x, y) == qRgb(0, 255, 0);
    return lime;
}

class PhaseSchemeTest : public ::testing::Test {
protected:
    PhaseSchemeTest() : workspace_(SampleModels(), 3) {
        example_ = BuildWorkedExample(workspace_.Project());
        AddTrajectories(workspace_.Project(), example_);
    }

    TWorkspace workspace_;
    WorkedExample example_{};
};

TEST_F(PhaseSchemeTest, EachPhaseShowsOnlyTheTrajectoriesOfItsRows) {
    TProject& project = workspace_.Project();
    // A third phase opening both rows, and a fourth opening none.
    TPhase* both = project.Phases().WorkList().Append(false);
    both->SetOpen(example_.a, true);
    both->SetOpen(example_.b, true);
    both->SetTmin(12);
    project.Phases().WorkList().Append(false)->SetTmin(7);

    const std::vector<PhaseScheme::TGroup> groups =
        PhaseScheme::Build(project, QGuiApplication::font());
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0].Title, "Рабочие фазы");
    const std::vector<PhaseScheme::TPicture>& pictures = groups[0].Pictures;
    ASSERT_EQ(pictures.size(), 4u);
    const struct {
        const char* title;
        bool a;
        bool b;
    } expected[] = {{"Ф1 (Tmin 10 с)", true, false},
                    {"Ф2 (Tmin 10 с)", false, true},
                    {"Ф3 (Tmin 12 с)", true, true},
                    {"Ф4 (Tmin 7 с)", false, false}};
    for (size_t p = 0; p < pictures.size(); ++p) {
        SCOPED_TRACE(expected[p].title);
        const PhaseScheme::TPicture& picture = pictures[p];
        EXPECT_EQ(picture.Title, QString::fromUtf8(expected[p].title));
        ASSERT_EQ(picture.Image.size(),
                  QSize(SchemePainting::kCanvasSide, SchemePainting::kCanvasSide));
        EXPECT_EQ(LimeWithin(picture.Image, kTrajectoryA) > 50, expected[p].a);
        EXPECT_EQ(LimeWithin(picture.Image, kTrajectoryB) > 50, expected[p].b);
        // Nothing highlighted anywhere but on the open rows' trajectories.
        const int all = LimeWithin(picture.Image, {0, 0, SchemePainting::kCanvasSide - 1,
                                                   SchemePainting::kCanvasSide - 1});
        EXPECT_EQ(all, (expected[p].a ? LimeWithin(picture.Image, kTrajectoryA) : 0) +
                           (expected[p].b ? LimeWithin(picture.Image, kTrajectoryB) : 0));
        EXPECT_EQ(picture.HasTrajectories, expected[p].a || expected[p].b);
    }
}

// The call phases come after the work phases, each list under its own title.
TEST_F(PhaseSchemeTest, CallAndDispatcherListsFollowTheWorkPhases) {
    TProject& project = workspace_.Project();
    TPhase* dispatcher = project.Phases().DispatcherList().Append(false);
    dispatcher->SetOpen(example_.b, true);
    const std::vector<PhaseScheme::TGroup> groups =
        PhaseScheme::Build(project, QGuiApplication::font());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].Title, "Диспетчерские фазы");
    ASSERT_EQ(groups[1].Pictures.size(), 1u);
    EXPECT_EQ(LimeWithin(groups[1].Pictures[0].Image, kTrajectoryA), 0);
    EXPECT_GT(LimeWithin(groups[1].Pictures[0].Image, kTrajectoryB), 50);
}

// The sheet holds every picture at its place: the first phase's trajectory in the first cell,
// the second phase's in the second; with two phases, two columns.
TEST_F(PhaseSchemeTest, SheetPlacesThePicturesInRows) {
    const PhaseScheme::TSheet sheet(PhaseScheme::Build(workspace_.Project(), QGuiApplication::font()),
                                    QStringLiteral("Перекресток"), 3, 2);
    const QSize size = sheet.Size();
    const int side = 2 * SchemePainting::kCanvasSide;
    EXPECT_GE(size.width(), 2 * side);
    EXPECT_LT(size.width(), 3 * side);
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        sheet.Paint(painter);
    }
    // Lime by cell (half the width each) and by half of the cell: the first phase's trajectory
    // lies in the first cell's left half, the second's in the second cell's right.
    const int half = size.width() / 2;
    int lime[2][2] = {};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 255, 0))
                ++lime[std::min(1, x / half)][x % half > side / 2 ? 1 : 0];
    EXPECT_GT(lime[0][0], 0);
    EXPECT_EQ(lime[0][1], 0);
    EXPECT_EQ(lime[1][0], 0);
    EXPECT_GT(lime[1][1], 0);
}

}  // namespace
