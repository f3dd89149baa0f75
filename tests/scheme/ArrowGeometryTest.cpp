/*
 * These tests check the integer and point helpers behind trajectory drawing. Doubles and points
 * round to nearest, with ties going to even. MulDiv rounds halves away from zero and returns -1 on
 * failure. Distance is plain Euclidean, and PointToward steps a signed distance from one point
 * toward another, tested through a parameterised table.
 */
#include "schemeobjects/ArrowGeometry.h"

#include "SchemeTestUtil.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(ArrowGeometry, RoundTiesToEven) {
    EXPECT_EQ(RoundEven(0.5), 0);
    EXPECT_EQ(RoundEven(1.5), 2);
    // 2.5 goes to 2, not 3, which is the opposite of MulDiv's rule for halves.
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(-0.5), 0);
    EXPECT_EQ(RoundEven(-1.5), -2);
    EXPECT_EQ(RoundEven(2.4999), 2);
    EXPECT_EQ(RoundEven(QPointF(0.5, 1.5)), QPoint(0, 2));
}

TEST(ArrowGeometry, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(MulDiv(1, 6, 4), 2);    // 1.5
    EXPECT_EQ(MulDiv(3, 6, 4), 5);    // 4.5: away from zero, not to even
    EXPECT_EQ(MulDiv(-3, 6, 4), -5);  // -4.5
    EXPECT_EQ(MulDiv(3, -6, 4), -5);
    EXPECT_EQ(MulDiv(3, 6, -4), -5);
    EXPECT_EQ(MulDiv(7, 1, 3), 2);  // 2.33
    EXPECT_EQ(MulDiv(20, 80, 40), 40);
}

TEST(ArrowGeometry, MulDivMultipliesInSixtyFourBits) {
    // 100000*100000 = 10^10 does not fit in 32 bits, so the product must be kept in 64 bits before
    // dividing.
    EXPECT_EQ(MulDiv(100000, 100000, 100000), 100000);
}

TEST(ArrowGeometry, MulDivFailsAsThePlatformDoes) {
    EXPECT_EQ(MulDiv(5, 7, 0), -1);
    // Both a zero divisor and a result of 0x40000000*8 = 2^33, past the 32-bit range, give -1.
    EXPECT_EQ(MulDiv(0x40000000, 8, 1), -1);
}

TEST(ArrowGeometry, Distance) {
    EXPECT_DOUBLE_EQ(Distance(QPointF(0, 0), QPointF(3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(Distance(QPointF(3, 4), QPointF(3, 4)), 0.0);
}

struct TowardCase {
    QPointF from;
    QPointF to;
    double d;
    QPointF expected;
};

class PointTowardTest : public ::testing::TestWithParam<TowardCase> {};

TEST_P(PointTowardTest, StepsTowardTheTarget) {
    const TowardCase& c = GetParam();
    const QPointF result = PointToward(c.from, c.to, c.d);
    EXPECT_NEAR(result.x(), c.expected.x(), 1e-9);
    EXPECT_NEAR(result.y(), c.expected.y(), 1e-9);
}

// If x differs by less than half a pixel, the step moves along y only, so (10,50) toward (10.4,10)
// keeps x at 10. Equal points step toward smaller y. Toward (30,40) the direction is (0.6,0.8), so
// -10 gives (-6,-8).
INSTANTIATE_TEST_SUITE_P(
    Cases, PointTowardTest,
    ::testing::Values(
        // Vertical legs (x differs by less than half a pixel), both ways.
        TowardCase{{10, 50}, {10, 10}, 20, {10, 30}}, TowardCase{{10, 10}, {10, 50}, 20, {10, 30}},
        TowardCase{{10, 50}, {10.4, 10}, 20, {10, 30}},
        // Equal points count as "upward".
        TowardCase{{10, 10}, {10, 10}, 5, {10, 5}},
        // Horizontal legs, both ways.
        TowardCase{{10, 50}, {50, 50}, 20, {30, 50}}, TowardCase{{50, 50}, {10, 50}, 20, {30, 50}},
        // Diagonal, and a negative distance going the other way.
        TowardCase{{0, 0}, {30, 40}, 10, {6, 8}}, TowardCase{{0, 0}, {30, 40}, -10, {-6, -8}},
        TowardCase{{10, 50}, {10, 10}, -5, {10, 55}}));
