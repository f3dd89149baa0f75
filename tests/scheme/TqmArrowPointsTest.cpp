/*
 * Tests TqmArrowPoints, a trajectory of corner points that can carry fillet radii and arrow heads.
 * Adding, moving, inserting or deleting a point recomputes the fillets around it, and the head
 * polygons and bounds follow the points. Scaling, moving, flipping and reversing are checked
 * against corners, tangent points, arc centres and heads, traced with small coordinates. Painting
 * goes through a RecordingCanvas, whose logged calls, pens, brushes and restored settings are
 * compared with the expected order.
 */
#include "schemeobjects/TqmArrowPoints.h"

#include "RecordingCanvas.h"
#include "SchemeTestUtil.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

using Points = std::vector<QPoint>;

// A point without a fillet has an effective radius of 0, and both its tangent points and its
// centre fall on the corner itself.
void ExpectSharp(const TqmArrowPoint& p) {
    EXPECT_EQ(p.EffectiveRadius(), 0);
    EXPECT_EQ(p.TangentIn(), p.Corner());
    EXPECT_EQ(p.TangentOut(), p.Corner());
    EXPECT_EQ(p.Centre(), p.Corner());
}

}  // namespace

// --- Fillets ---------------------------------------------------------------------------------

TEST(RecomputePoint, RadiusTwentyCornerOfTemplateFive) {
    TqmArrowPoints points;
    // Both legs from (10, 50) are 40 long, which leaves room for radius 20. The tangent points sit
    // 20 along each leg, at (30, 50) and (10, 30), and the centre is the fourth corner of that
    // square.
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    const TqmArrowPoint& corner = *points.Points(1);
    EXPECT_EQ(corner.TangentIn(), QPoint(30, 50));
    EXPECT_EQ(corner.TangentOut(), QPoint(10, 30));
    EXPECT_EQ(corner.Centre(), QPoint(30, 30));
    EXPECT_EQ(corner.EffectiveRadius(), 20);
    EXPECT_TRUE(corner.Turn());
    // The curve starts at the tangent point on the vertical leg and ends on the horizontal one.
    // Each control point lies 12 pixels from its end, toward the corner.
    const auto bezier = TqmArrowPoints::CornerBezier(corner);
    EXPECT_EQ(bezier[0], QPoint(10, 30));
    EXPECT_EQ(bezier[1], QPoint(10, 42));
    EXPECT_EQ(bezier[2], QPoint(22, 50));
    EXPECT_EQ(bezier[3], QPoint(30, 50));
}

TEST(RecomputePoint, TurningTheOtherWayClearsTheFlagAndKeepsTheCurve) {
    TqmArrowPoints points;
    // Here the path runs down and then right, so TangentIn and TangentOut swap places compared
    // with the first test, while CornerBezier still starts on the vertical leg.
    AddCorners(points, {{10, 10, 0}, {10, 50, 20}, {50, 50, 0}});
    const TqmArrowPoint& corner = *points.Points(1);
    EXPECT_EQ(corner.TangentIn(), QPoint(10, 30));
    EXPECT_EQ(corner.TangentOut(), QPoint(30, 50));
    EXPECT_EQ(corner.Centre(), QPoint(30, 30));
    EXPECT_FALSE(corner.Turn());
    const auto bezier = TqmArrowPoints::CornerBezier(corner);
    EXPECT_EQ(bezier[0], QPoint(10, 30));
    EXPECT_EQ(bezier[1], QPoint(10, 42));
    EXPECT_EQ(bezier[2], QPoint(22, 50));
    EXPECT_EQ(bezier[3], QPoint(30, 50));
}

TEST(RecomputePoint, EndPointsStaySharp) {
    TqmArrowPoints points;
    // Radii given to the first and last points are ignored, because only a point with a neighbour
    // on both sides gets a fillet.
    AddCorners(points, {{50, 50, 30}, {10, 50, 20}, {10, 10, 30}});
    ExpectSharp(*points.Points(0));
    ExpectSharp(*points.Points(2));
}

TEST(RecomputePoint, TwoPointTrajectoryHasNoFillet) {
    TqmArrowPoints points;
    // Both points are end points, so neither gets a fillet despite radius 20.
    AddCorners(points, {{10, 50, 20}, {90, 50, 20}});
    ExpectSharp(*points.Points(0));
    ExpectSharp(*points.Points(1));
}

TEST(RecomputePoint, RadiusBeyondTheRoomTakesTheLargestThatFits) {
    TqmArrowPoints points;
    // Both legs are 40 long, so the radius is clipped to 40 while Radius() keeps the stored 100.
    // The centre (50, 10) is the far corner of the 40-pixel square.
    AddCorners(points, {{50, 50, 0}, {10, 50, 100}, {10, 10, 0}});
    const TqmArrowPoint& corner = *points.Points(1);
    EXPECT_EQ(corner.EffectiveRadius(), 40);
    EXPECT_EQ(corner.Radius(), 100);
    // The tangent points lie at the far end of the free length.
    EXPECT_EQ(corner.TangentIn(), QPoint(50, 50));
    EXPECT_EQ(corner.TangentOut(), QPoint(10, 10));
    EXPECT_EQ(corner.Centre(), QPoint(50, 10));
}

TEST(RecomputePoint, TheShorterLegLimitsTheRadius) {
    TqmArrowPoints points;
    // The legs are 40 and 20 long. The 20-pixel leg caps the effective radius, which gives the
    // same fillet as a stored radius of 20.
    AddCorners(points, {{50, 50, 0}, {10, 50, 100}, {10, 30, 0}});
    const TqmArrowPoint& corner = *points.Points(1);
    EXPECT_EQ(corner.EffectiveRadius(), 20);
    EXPECT_EQ(corner.TangentIn(), QPoint(30, 50));
    EXPECT_EQ(corner.TangentOut(), QPoint(10, 30));
    EXPECT_EQ(corner.Centre(), QPoint(30, 30));
}

TEST(RecomputePoint, CollinearCornerStaysSharp) {
    TqmArrowPoints points;
    // Along (10, 10), (50, 10), (90, 10) there is no turn to round, so radius 20 is dropped and
    // the turn flag stays clear.
    AddCorners(points, {{10, 10, 0}, {50, 10, 20}, {90, 10, 0}});
    ExpectSharp(*points.Points(1));
    EXPECT_FALSE(points.Points(1)->Turn());
}

TEST(RecomputePoint, DoubledBackCornerStaysSharp) {
    TqmArrowPoints points;
    // The path doubles back along the same line at (50, 10). With no angle to fit an arc into, the
    // corner stays sharp.
    AddCorners(points, {{10, 10, 0}, {50, 10, 20}, {20, 10, 0}});
    ExpectSharp(*points.Points(1));
}

TEST(RecomputePoint, ZeroRadiusStaysSharp) {
    TqmArrowPoints points;
    // A stored radius of 0 means no fillet, even where the legs have room.
    AddCorners(points, {{50, 50, 0}, {10, 50, 0}, {10, 10, 0}});
    ExpectSharp(*points.Points(1));
}

TEST(RecomputePoint, CornerOnItsPreviousPointStaysSharp) {
    TqmArrowPoints points;
    // The corner coincides with its previous point, so the incoming leg has zero length, no fillet
    // fits and the turn flag is not set.
    AddCorners(points, {{10, 50, 0}, {10, 50, 20}, {50, 50, 0}});
    ExpectSharp(*points.Points(1));
    EXPECT_FALSE(points.Points(1)->Turn());
}

TEST(RecomputePoint, NeighbourFilletsShortenTheFreeLength) {
    TqmArrowPoints points;
    // The shared leg from (50, 10) to (50, 50) is 40 long and each corner takes 10 of it. The
    // outer legs are also 40, so both fillets keep radius 10.
    AddCorners(points, {{10, 10, 0}, {50, 10, 10}, {50, 50, 10}, {10, 50, 0}});
    const TqmArrowPoint& first = *points.Points(1);
    const TqmArrowPoint& second = *points.Points(2);
    EXPECT_EQ(first.TangentIn(), QPoint(40, 10));
    EXPECT_EQ(first.TangentOut(), QPoint(50, 20));
    EXPECT_EQ(first.Centre(), QPoint(40, 20));
    EXPECT_EQ(second.TangentIn(), QPoint(50, 40));
    EXPECT_EQ(second.TangentOut(), QPoint(40, 50));
    EXPECT_EQ(second.Centre(), QPoint(40, 40));
}

TEST(RecomputePoint, TheEarlierFilletKeepsALegItTookWhole) {
    // The second corner sees the first one's fillet covering the whole shared leg.
    TqmArrowPoints points;
    // Corner 1 is capped at 40 by its legs. Nothing is left on the shared leg, so corner 2's
    // radius of 100 yields no fillet.
    AddCorners(points, {{10, 10, 0}, {50, 10, 100}, {50, 50, 100}, {10, 50, 0}});
    EXPECT_EQ(points.Points(1)->EffectiveRadius(), 40);
    ExpectSharp(*points.Points(2));
}

TEST(RecomputePoint, NegativeRadiusIsStoredAsZero) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    // SetRadius clamps a negative value to 0 and recomputes at once, so the fillet made by
    // AddCorners disappears.
    points.Points(1)->SetRadius(-7);
    EXPECT_EQ(points.Points(1)->Radius(), 0);
    ExpectSharp(*points.Points(1));
}

TEST(RecomputePoint, MovingACornerRecomputesItsNeighbours) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    // Moving the last point to (10, 30) shortens the outgoing leg to 20, which still fits radius
    // 20.
    points.Points(2)->SetCoord(1, 30);
    EXPECT_EQ(points.Points(1)->EffectiveRadius(), 20);
    EXPECT_EQ(points.Points(1)->TangentOut(), QPoint(10, 30));
    // At (10, 40) the leg is only 10 long, so the radius drops to 10 and both tangent points move
    // in to 10 pixels from the corner.
    points.Points(2)->SetCoord(1, 40);
    EXPECT_EQ(points.Points(1)->EffectiveRadius(), 10);
    EXPECT_EQ(points.Points(1)->TangentOut(), QPoint(10, 40));
    EXPECT_EQ(points.Points(1)->TangentIn(), QPoint(20, 50));
}

TEST(RecomputePoint, CoordinatesKeepSixteenBits) {
    TqmArrowPoints points;
    // Coordinates wrap to qint16: 70000 becomes 4464 and -70000 becomes -4464.
    points.AddPoint(QPoint(70000, -70000), 0);
    EXPECT_EQ(points.Points(0)->X(), qint16(70000 - 65536));
    EXPECT_EQ(points.Points(0)->Y(), qint16(-70000 + 65536));
}

// --- Heads -----------------------------------------------------------------------------------

TEST(Heads, TwoPointTrajectoryWithBothHeadsPointsOutward) {
    TqmArrowPoints points;
    AddCorners(points, {{10, 50, 0}, {90, 50, 0}});
    points.SetHeadAtStart(true);
    points.SetHeadAtEnd(true);
    // Each head polygon is ordered base, wing, tip, wing. The tip lies 10 pixels beyond the end
    // point, pointing away from the trajectory, and the wings sit 3 pixels back and 6 pixels to
    // either side.
    EXPECT_EQ(points.HeadFlags(), 3);
    EXPECT_EQ(points.StartHead(), (Points{{10, 50}, {13, 44}, {0, 50}, {13, 56}}));
    EXPECT_EQ(points.EndHead(), (Points{{90, 50}, {87, 56}, {100, 50}, {87, 44}}));
}

TEST(Heads, HeadFollowsTheLastLeg) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    // Only the last leg, from (10, 50) to (10, 10), sets the head's direction; the fillet on the
    // corner plays no part.
    points.SetHeadAtEnd(true);
    // Pointing up: the tip 10 pixels above the end point.
    EXPECT_EQ(points.EndHead(), (Points{{10, 10}, {16, 13}, {10, 0}, {4, 13}}));
}

TEST(Heads, DiagonalHeadIsRounded) {
    TqmArrowPoints points;
    AddCorners(points, {{0, 0, 0}, {30, 40, 0}});
    // The last leg runs from (0, 0) to (30, 40) and is 50 long. Each rotated template offset is
    // added to (30, 40) and rounded, so -6.6 gives 23 and 1.2 gives 41.
    points.SetHeadAtEnd(true);
    // cos 0.6, sin 0.8: (-3, 6) -> (-6.6, 1.2), (10, 0) -> (6, 8), (-3, -6) -> (3, -6).
    EXPECT_EQ(points.EndHead(), (Points{{30, 40}, {23, 41}, {36, 48}, {33, 34}}));
}

TEST(Heads, CoincidingFirstPointsTakeTheFirstPointThatDiffers) {
    TqmArrowPoints points;
    // The second point equals the first, so the direction comes from (10, 60). The start head
    // therefore points up, with its tip at (10, 0).
    AddCorners(points, {{10, 10, 0}, {10, 10, 0}, {10, 60, 0}});
    points.SetHeadAtStart(true);
    EXPECT_EQ(points.StartHead(), (Points{{10, 10}, {16, 13}, {10, 0}, {4, 13}}));
}

TEST(Heads, AllPointsCoincidingKeepTheTemplateOrientation) {
    TqmArrowPoints points;
    // With no two distinct points, both heads keep the unrotated template, with the tip 10 pixels
    // to the right of (10, 10).
    AddCorners(points, {{10, 10, 0}, {10, 10, 0}, {10, 10, 0}});
    points.SetHeadAtStart(true);
    points.SetHeadAtEnd(true);
    const Points placed{{10, 10}, {7, 16}, {20, 10}, {7, 4}};
    EXPECT_EQ(points.StartHead(), placed);
    EXPECT_EQ(points.EndHead(), placed);
}

TEST(Heads, SwitchingOffEmptiesThePolygon) {
    TqmArrowPoints points;
    AddCorners(points, {{10, 50, 0}, {90, 50, 0}});
    points.SetHeadAtEnd(true);
    points.SetHeadAtEnd(false);
    EXPECT_TRUE(points.EndHead().empty());
    EXPECT_EQ(points.HeadFlags(), 0);
}

TEST(Heads, MovingTheEndPointMovesItsHead) {
    TqmArrowPoints points;
    AddCorners(points, {{10, 50, 0}, {90, 50, 0}});
    // The end head is rebuilt when either point of the last leg moves, not only the end point.
    points.SetHeadAtEnd(true);
    points.Points(1)->SetCoord(1, 10);  // now (90, 10): the head turns
    EXPECT_EQ(points.EndHead().front(), QPoint(90, 10));
    points.Points(0)->SetCoord(0, 90);  // (90, 50) to (90, 10): straight up
    EXPECT_EQ(points.EndHead(), (Points{{90, 10}, {96, 13}, {90, 0}, {84, 13}}));
}

TEST(Heads, EmptyTrajectoryCannotTakeAHead) {
    TqmArrowPoints points;
    // SetHeadAtStart and SetHeadAtEnd throw EListError on an empty trajectory, whatever value is
    // passed.
    EXPECT_THROW(points.SetHeadAtStart(true), EListError);
    EXPECT_THROW(points.SetHeadAtEnd(false), EListError);
}

// --- Bounds, handles, hit codes --------------------------------------------------------------

TEST(Bounds, CornersAndTheEightHandles) {
    TqmArrowPoints points;
    AddCorners(points, {{10, 20, 0}, {50, 80, 0}});
    EXPECT_EQ(points.Bounds(), (TRect{10, 20, 50, 80}));
    // Codes 4 to 11 go clockwise from the top-left corner. Each handle is a 6-pixel square centred
    // 6 pixels outside the bounds; for example, code 4 is centred on (10 - 6, 20 - 6) = (4, 14).
    // The middle handles sit on the midpoints 30 and 50.
    const TRect expected[] = {{1, 11, 7, 17},   {27, 11, 33, 17}, {53, 11, 59, 17},
                              {53, 47, 59, 53}, {53, 83, 59, 89}, {27, 83, 33, 89},
                              {1, 83, 7, 89},   {1, 47, 7, 53}};
    for (int code = 4; code <= 11; ++code) EXPECT_EQ(points.Handle(code), expected[code - 4]);
}

TEST(Bounds, BeyondTwoHundredFiftyFivePixels) {
    TqmArrowPoints points;
    // Bounds are full ints and are not clipped at 255. A new point outside them widens them, here
    // to (-20, -30).
    AddCorners(points, {{300, 400, 0}, {700, 260, 0}});
    EXPECT_EQ(points.Bounds(), (TRect{300, 260, 700, 400}));
    AddCorners(points, {{-20, -30, 0}});
    EXPECT_EQ(points.Bounds(), (TRect{-20, -30, 700, 400}));
}

TEST(Bounds, FilletsDoNotCount) {
    TqmArrowPoints points;
    // Bounds come from the corners alone, so the arc and its centre (30, 30) add nothing.
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    EXPECT_EQ(points.Bounds(), (TRect{10, 10, 50, 50}));
}

TEST(HitCode, HandlesFirstThenPoints) {
    TqmArrowPoints points;
    AddCorners(points, {{10, 20, 0}, {50, 80, 0}});
    // The third argument only decides whether points can be hit. Handles answer with codes 4 to 11
    // either way, and a point square gives 2 only when the argument is true. Squares exclude their
    // right and bottom edges, so (7, 11) misses handle 4.
    EXPECT_EQ(points.HitCode(1, 11, true), 4);
    EXPECT_EQ(points.HitCode(6, 16, false), 4);
    EXPECT_EQ(points.HitCode(7, 11, true), 0);  // right edge outside
    EXPECT_EQ(points.HitCode(30, 88, true), 9);
    EXPECT_EQ(points.HitCode(1, 52, true), 11);
    // (12, 22) falls inside the 6-pixel square around the first point, (10, 20).
    EXPECT_EQ(points.HitCode(12, 22, true), 2);
    EXPECT_EQ(points.HitCode(12, 22, false), 0);
    EXPECT_EQ(points.HitCode(30, 50, true), 0);
}

TEST(PointAt, SquareAroundCentreOrCorner) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    // A point is found within the 6-pixel square around its corner, right and bottom edges
    // excluded, and also at its arc's centre when it has a fillet.
    TqmArrowPoint* corner = points.Points(1);
    EXPECT_EQ(points.PointAt(7, 47), corner);  // corner square, left top inside
    EXPECT_EQ(points.PointAt(12, 52), corner);
    EXPECT_EQ(points.PointAt(13, 50), nullptr);  // right edge outside
    EXPECT_EQ(points.PointAt(30, 30), corner);   // the arc's centre
    EXPECT_EQ(points.PointAt(50, 50), points.Points(0));
    EXPECT_EQ(points.PointAt(100, 100), nullptr);
}

// --- Transformations -------------------------------------------------------------------------

TEST(ScaleTo, ScalesCornersIntoTheRectangle) {
    TqmArrowPoints points;
    AddCorners(points, {{10, 10, 0}, {30, 20, 0}, {50, 30, 0}});
    // Bounds (10, 10, 50, 30) map onto (10, 10, 90, 50), doubling both axes about the left-top
    // corner, so (30, 20) becomes (10 + 2 * 20, 10 + 2 * 10) = (50, 30).
    points.ScaleTo({10, 10, 90, 50});
    EXPECT_EQ(points.Points(1)->Corner(), QPoint(50, 30));
    EXPECT_EQ(points.Points(2)->Corner(), QPoint(90, 50));
    EXPECT_EQ(points.Bounds(), (TRect{10, 10, 90, 50}));
}

TEST(ScaleTo, RoundsHalvesAwayFromZero) {
    TqmArrowPoints points;
    AddCorners(points, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    // The width grows from 4 to 6, a factor of 1.5, and the point at 4 lands exactly on 6.
    points.ScaleTo({0, 0, 6, 0});
    EXPECT_EQ(points.Points(1)->X(), 2);  // 1.5
    EXPECT_EQ(points.Points(2)->X(), 5);  // 4.5
    EXPECT_EQ(points.Points(3)->X(), 6);
}

TEST(ScaleTo, RecomputesTheFillets) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    // Halving the box from 10..50 to 10..30 leaves both legs 20 long, exactly radius 20. The
    // tangent points therefore land on the neighbours, (30, 30) and (10, 10).
    points.ScaleTo({10, 10, 30, 30});
    EXPECT_EQ(points.Points(1)->Corner(), QPoint(10, 30));
    EXPECT_EQ(points.Points(1)->EffectiveRadius(), 20);
    EXPECT_EQ(points.Points(1)->TangentIn(), QPoint(30, 30));
    EXPECT_EQ(points.Points(1)->TangentOut(), QPoint(10, 10));
}

TEST(ScaleTo, ZeroWidthPutsEveryPointOnOneLineForGood) {
    TqmArrowPoints points;
    AddCorners(points, {{10, 10, 0}, {30, 20, 0}, {50, 30, 0}});
    points.ScaleTo({20, 10, 5, 30});  // right left of left: zero width
    for (int i = 0; i < 3; ++i) EXPECT_EQ(points.Points(i)->X(), 20);
    EXPECT_EQ(points.Bounds(), (TRect{20, 10, 20, 30}));
    // With zero width there is nothing to stretch, so scaling back out to 20..80 keeps every x at
    // 20.
    points.ScaleTo({20, 10, 80, 30});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(points.Points(i)->X(), 20);
}

TEST(ScaleTo, SameBoundsChangeNothing) {
    TqmArrowPoints points;
    AddCorners(points, {{10, 10, 0}, {50, 30, 0}});
    points.SetHeadAtEnd(true);
    const auto head = points.EndHead();
    points.ScaleTo({10, 10, 50, 30});
    EXPECT_EQ(points.EndHead(), head);
    EXPECT_EQ(points.Points(1)->Corner(), QPoint(50, 30));
}

TEST(MoveBy, MovesEverythingAndTheBounds) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    points.SetHeadAtEnd(true);
    const auto head = points.EndHead();
    // Every derived point shifts with the corners, so the tangent points, centre, head, bounds and
    // handle 4 all move by (5, -3). Handle 4 goes from (1, 1, 7, 7) to (6, -2, 12, 4).
    points.MoveBy(5, -3);
    const TqmArrowPoint& corner = *points.Points(1);
    EXPECT_EQ(corner.Corner(), QPoint(15, 47));
    EXPECT_EQ(corner.TangentIn(), QPoint(35, 47));
    EXPECT_EQ(corner.TangentOut(), QPoint(15, 27));
    EXPECT_EQ(corner.Centre(), QPoint(35, 27));
    EXPECT_EQ(points.EndHead()[2], head[2] + QPoint(5, -3));
    EXPECT_EQ(points.Bounds(), (TRect{15, 7, 55, 47}));
    EXPECT_EQ(points.Handle(4), (TRect{6, -2, 12, 4}));
}

TEST(Flip, HorizontalMirrorsAboutTheBoundsCentre) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    points.SetHeadAtEnd(true);
    points.FlipHorizontal();  // k = 2 (10 + 20) = 60
    const TqmArrowPoint& corner = *points.Points(1);
    // Each x becomes 60 - x. The start (50, 50) goes to (10, 50), the corner to (50, 50), and the
    // tangent point (10, 30) to (50, 30).
    EXPECT_EQ(points.Points(0)->Corner(), QPoint(10, 50));
    EXPECT_EQ(corner.Corner(), QPoint(50, 50));
    EXPECT_EQ(corner.TangentIn(), QPoint(30, 50));
    EXPECT_EQ(corner.TangentOut(), QPoint(50, 30));
    EXPECT_EQ(corner.Centre(), QPoint(30, 30));
    // Mirroring reverses the turning sense, so the flag clears.
    EXPECT_FALSE(corner.Turn());
    // The head still points up from (50, 10). Its wings are mirrored in place, 16 becoming 44 and
    // 4 becoming 56, and the polygon order is kept.
    EXPECT_EQ(points.EndHead(), (Points{{50, 10}, {44, 13}, {50, 0}, {56, 13}}));
    // The box is symmetric about its own centre, so the bounds are unchanged.
    EXPECT_EQ(points.Bounds(), (TRect{10, 10, 50, 50}));
}

TEST(Flip, VerticalMirrorsAboutTheBoundsCentre) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    // On y the mirror value is also 2 * 30 = 60, so each y becomes 60 - y: the corner (10, 50)
    // moves to (10, 10) and the end (10, 10) to (10, 50).
    points.FlipVertical();
    const TqmArrowPoint& corner = *points.Points(1);
    EXPECT_EQ(corner.Corner(), QPoint(10, 10));
    EXPECT_EQ(corner.TangentIn(), QPoint(30, 10));
    EXPECT_EQ(corner.TangentOut(), QPoint(10, 30));
    EXPECT_FALSE(corner.Turn());
    EXPECT_EQ(points.Points(2)->Corner(), QPoint(10, 50));
}

TEST(Flip, OddWidthMirrorsAboutTheTruncatedCentre) {
    TqmArrowPoints points;
    AddCorners(points, {{0, 0, 0}, {5, 0, 0}});
    points.FlipHorizontal();  // k = 2 (0 + 5 div 2) = 4
    EXPECT_EQ(points.Points(0)->X(), 4);
    // 0 maps to 4 - 0 = 4 and 5 maps to 4 - 5 = -1, so with an odd width the points now span
    // -1..4, one pixel left of where they were.
    EXPECT_EQ(points.Points(1)->X(), -1);
    EXPECT_EQ(points.Bounds(), (TRect{0, 0, 5, 0}));  // not recomputed
}

TEST(Reverse, RunsTheOtherWayWithTheHeadStillAtTheEnd) {
    TqmArrowPoints points;
    AddCorners(points, {{10, 10, 0}, {10, 50, 20}, {50, 50, 0}});
    points.SetHeadAtEnd(true);
    points.Reverse();

    // This reference is built directly in the reverse point order with the end head on, so the
    // reversed trajectory can be compared with it index by index.
    TqmArrowPoints expected;
    AddCorners(expected, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    expected.SetHeadAtEnd(true);
    for (int i = 0; i < 3; ++i) {
        const TqmArrowPoint& got = *points.Points(i);
        const TqmArrowPoint& want = *expected.Points(i);
        EXPECT_EQ(got.Corner(), want.Corner()) << i;
        EXPECT_EQ(got.TangentIn(), want.TangentIn()) << i;
        EXPECT_EQ(got.TangentOut(), want.TangentOut()) << i;
        EXPECT_EQ(got.Centre(), want.Centre()) << i;
        EXPECT_EQ(got.Radius(), want.Radius()) << i;
        EXPECT_EQ(got.EffectiveRadius(), want.EffectiveRadius()) << i;
    }
    // The turn flag is taken inverted as it is; only the corner's flag means anything.
    EXPECT_EQ(points.Points(1)->Turn(), expected.Points(1)->Turn());
    EXPECT_TRUE(points.Points(1)->Turn());
    EXPECT_EQ(points.EndHead(), expected.EndHead());
    // The end head now sits on the new last point (10, 10) and points up, with its tip at (10, 0).
    EXPECT_EQ(points.EndHead()[2], QPoint(10, 0));
    // The head stays on the end; none moves to the start.
    EXPECT_TRUE(points.StartHead().empty());
}

TEST(Reverse, KeepsBothPedestrianHeads) {
    TqmArrowPoints points;
    AddCorners(points, {{20, 100, 0}, {20, 10, 0}});
    points.SetHeadAtStart(true);
    points.SetHeadAtEnd(true);
    // After reversing, the start head sits at (20, 10) and points away from (20, 100), tip (20,
    // 0). The end head sits at (20, 100) and points down, tip (20, 110).
    points.Reverse();
    EXPECT_EQ(points.Points(0)->Corner(), QPoint(20, 10));
    EXPECT_EQ(points.StartHead()[2], QPoint(20, 0));
    EXPECT_EQ(points.EndHead()[2], QPoint(20, 110));
}

// --- Points ----------------------------------------------------------------------------------

TEST(Collection, InsertAndDeleteRecomputeTheNeighbours) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 10, 0}});
    // Inserting at index 1 makes (10, 50) a corner between two legs of 40, so its radius 20 takes
    // effect at once.
    points.InsertPoint(1, QPoint(10, 50), 20);
    EXPECT_EQ(points.Count(), 3);
    EXPECT_EQ(points.Points(1)->EffectiveRadius(), 20);
    points.SetHeadAtEnd(true);
    // Deleting the last point makes (10, 50) the end. Its fillet goes, the end head moves onto it,
    // and the bounds shrink to the remaining horizontal line.
    points.DeletePoint(2);
    EXPECT_EQ(points.Count(), 2);
    ExpectSharp(*points.Points(1));
    // The new last point carries the head, pointing left.
    EXPECT_EQ(points.EndHead()[2], QPoint(0, 50));
    EXPECT_EQ(points.Bounds(), (TRect{10, 50, 50, 50}));
}

TEST(Collection, FirstAndLastAreNilWhenEmpty) {
    TqmArrowPoints points;
    EXPECT_EQ(points.FirstPoint(), nullptr);
    EXPECT_EQ(points.LastPoint(), nullptr);
    // Points(0) throws EListError on an empty list, whereas FirstPoint and LastPoint just return
    // null.
    EXPECT_THROW(points.Points(0), EListError);
    AddCorners(points, {{1, 2, 0}, {3, 4, 0}});
    EXPECT_EQ(points.FirstPoint(), points.Points(0));
    EXPECT_EQ(points.LastPoint(), points.Points(1));
}

TEST(Collection, SelectedPointMarkerColours) {
    TqmArrowPoints points;
    AddCorners(points, {{1, 2, 0}, {3, 4, 0}});
    // Only the selected point's marker is blue. Selecting another point, or null, turns the
    // previous one back to white.
    points.SetSelectedPoint(points.Points(0));
    EXPECT_EQ(points.Points(0)->MarkerColor(), clBlue);
    points.SetSelectedPoint(points.Points(1));
    EXPECT_EQ(points.Points(0)->MarkerColor(), clWhite);
    EXPECT_EQ(points.Points(1)->MarkerColor(), clBlue);
    points.SetSelectedPoint(nullptr);
    EXPECT_EQ(points.Points(1)->MarkerColor(), clWhite);
    EXPECT_EQ(points.SelectedPoint(), nullptr);
}

TEST(Collection, AssignCopiesPointsLookAndHeads) {
    TqmArrowPoints source;
    AddCorners(source, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    source.SetLineColor(clLime);
    source.SetHeadAtStart(true);
    source.SetHeadAtEnd(true);
    TqmArrowPoints copy;
    AddCorners(copy, {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}});
    // Assign replaces the four points with the source's three and recomputes the fillet, giving
    // centre (30, 30). It also copies the line colour, the head flags and both head polygons.
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Points(1)->Centre(), QPoint(30, 30));
    EXPECT_EQ(copy.LineColor(), clLime);
    EXPECT_EQ(copy.HeadFlags(), 3);
    EXPECT_EQ(copy.StartHead(), source.StartHead());
    EXPECT_EQ(copy.EndHead(), source.EndHead());
}

// --- Painting through the surface ------------------------------------------------------------

namespace {

// The template 5 trajectory with an end head, drawn on a recording canvas. The canvas starts with
// a red pen of width 2 and a white brush, so the tests can check that painting puts these back.
struct PaintedTrajectory {
    TqmArrowPoints points;
    RecordingCanvas canvas;
    PaintedTrajectory() {
        AddCorners(points, {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
        points.SetHeadAtEnd(true);
        points.SetLineColor(clLime);
        points.SetCanvas(&canvas);
        canvas.SetPenColor(clRed);
        canvas.SetPenWidth(2);
        canvas.SetBrushColor(clWhite);
    }
};

}  // namespace

TEST(DrawPath, LinesCurvesAndHeadsInPointOrder) {
    PaintedTrajectory t;
    t.points.DrawPath();
    const auto& calls = t.canvas.calls;
    // The expected calls are the straight run to the first tangent point, the arc, the run from
    // the second tangent point to the end, and then the head, all in the line colour.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, "Line");
    EXPECT_EQ(calls[0].points, (Points{{50, 50}, {30, 50}}));
    EXPECT_EQ(calls[1].op, "PolyBezier");
    EXPECT_EQ(calls[1].points, (Points{{10, 30}, {10, 42}, {22, 50}, {30, 50}}));
    EXPECT_EQ(calls[2].op, "Line");
    EXPECT_EQ(calls[2].points, (Points{{10, 30}, {10, 10}}));
    EXPECT_EQ(calls[3].op, "Polygon");
    EXPECT_EQ(calls[3].points, t.points.EndHead());
    // The path is drawn with a 3-pixel pen, and the head as a polygon with a 1-pixel pen, filled
    // in the line colour.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].penWidth, 3);
        EXPECT_EQ(calls[i].pen, clLime);
    }
    EXPECT_EQ(calls[3].penWidth, 1);
    EXPECT_EQ(calls[3].brush, clLime);
    // The surface's pen and brush come back.
    EXPECT_EQ(t.canvas.PenColor(), clRed);
    EXPECT_EQ(t.canvas.PenWidth(), 2);
    EXPECT_EQ(t.canvas.BrushColor(), clWhite);
}

TEST(DrawPath, StartHeadComesFirst) {
    PaintedTrajectory t;
    // With a start head, its polygon is drawn before any part of the path.
    t.points.SetHeadAtStart(true);
    t.points.DrawPath();
    EXPECT_EQ(t.canvas.calls.front().op, "Polygon");
    EXPECT_EQ(t.canvas.calls.front().points, t.points.StartHead());
}

TEST(DrawPath, NothingWithoutASurface) {
    TqmArrowPoints points;
    AddCorners(points, {{50, 50, 0}, {10, 50, 20}});
    points.DrawPath();  // must not crash
    points.PaintMarkers(false);
    points.Paint(true);
}

TEST(PaintArrow, ShadowInGrayOnePixelDownRightThenTheLine) {
    PaintedTrajectory t;
    t.points.Paint(false);
    const auto& calls = t.canvas.calls;
    // Paint(false) draws the path twice: first the four calls in gray with every point offset by
    // (1, 1), then the same four calls in the line colour.
    ASSERT_EQ(calls.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].pen, clGray) << i;
        EXPECT_EQ(calls[i + 4].pen, clLime) << i;
        for (size_t k = 0; k < calls[i].points.size(); ++k)
            EXPECT_EQ(calls[i].points[k], calls[i + 4].points[k] + QPoint(1, 1));
    }
    // The shadow leaves nothing moved behind.
    EXPECT_EQ(t.points.Points(1)->Corner(), QPoint(10, 50));
    EXPECT_EQ(t.points.LineColor(), clLime);
}

TEST(PaintArrow, NoShadowWhileThePenInverts) {
    PaintedTrajectory t;
    t.canvas.SetPenMode(TPenMode::pmNot);
    // With the pen in pmNot mode the gray shadow is skipped, so only the four path calls remain.
    t.points.Paint(false);
    EXPECT_EQ(t.canvas.calls.size(), 4u);
}

TEST(PaintArrow, MarkersAndHandlesWhenAsked) {
    PaintedTrajectory t;
    t.points.SetSelectedPoint(t.points.Points(1));
    t.points.Paint(true);
    // Paint(true) adds one 6-pixel ellipse per point, for example (47, 47, 53, 53) around (50,
    // 50), white unless that point is selected. The eight handles follow in code order 4 to 11.
    const auto ellipses = t.canvas.Of("Ellipse");
    ASSERT_EQ(ellipses.size(), 3u);
    EXPECT_EQ(ellipses[0].rect, (TRect{47, 47, 53, 53}));
    EXPECT_EQ(ellipses[0].brush, clWhite);
    EXPECT_EQ(ellipses[1].brush, clBlue);
    EXPECT_EQ(ellipses[1].pen, clBlack);
    EXPECT_EQ(ellipses[1].penWidth, 1);
    const auto handles = t.canvas.Of("Rectangle");
    ASSERT_EQ(handles.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(handles[i].rect, t.points.Handle(4 + i));
        // Outlined, so that neighbouring handles stay apart.
        EXPECT_EQ(handles[i].pen, clBlack);
        EXPECT_EQ(handles[i].brush, clWhite);
    }
}

TEST(PaintArrow, HitModeMarkersAreFlat) {
    PaintedTrajectory t;
    t.points.SetLineColor(Rgb(7, 7, 7));
    // In hit mode every marker call uses the line colour for both pen and brush, and the canvas
    // pen is restored afterwards.
    t.points.PaintMarkers(true);
    for (const DrawCall& call : t.canvas.calls) {
        EXPECT_EQ(call.pen, Rgb(7, 7, 7));
        EXPECT_EQ(call.brush, Rgb(7, 7, 7));
    }
    EXPECT_EQ(t.canvas.PenColor(), clRed);
    EXPECT_EQ(t.canvas.PenWidth(), 2);
}
