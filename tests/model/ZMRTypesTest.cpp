/*
 * Checks the signal kind and state tables: which states a kind accepts, which lamps each state
 * lights or flashes, and the short names. The sweeps cover every kind and state pair and hold two
 * rules across the tables: flashing lamps are a subset of lit ones, and lit lamps are a subset of
 * the kind's slots. A state, kind or slot out of range yields false or zero.
 */
#include "model/ZMRTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace ZMRTypes;

TEST(ZMRTypes, PedestrianHasNoYellowState) {
    for (int state : {ssYellow, ssRedYellow, ssYellowFlashingMode}) {
        EXPECT_FALSE(IsValidState(skWalkman, state)) << state;
        EXPECT_EQ(LampsOn(skWalkman, state), 0) << state;
    }
}

TEST(ZMRTypes, PedestrianKindsDifferOnlyInFlashing) {
    for (int state = 0; state < kSignalStateCount; ++state) {
        EXPECT_EQ(LampsOn(skWalkman, state), LampsOn(skWalkmanGB, state)) << state;
        // skWalkmanGB flashes in exactly the four open states, while skWalkman flashes only in
        // ssGreenFlashing; their lit lamps never differ.
        const bool gbFlashes = LampsFlashing(skWalkmanGB, state) != 0;
        const bool openState = state == ssGreen || state == ssExtraGreen ||
                               state == ssGreenFlashing || state == ssLeadingGreen;
        EXPECT_EQ(gbFlashes, openState) << state;
        EXPECT_EQ(LampsFlashing(skWalkman, state) != 0, state == ssGreenFlashing) << state;
    }
}

TEST(ZMRTypes, TramStopLightsTheThreeUpperLamps) {
    // The expected mask sets one bit per slot index.
    const TLampSet upper = (1 << lsTramLeft) | (1 << lsTramStraight) | (1 << lsTramRight);
    for (int state : {ssGreen, ssExtraGreen, ssLeadingGreen, ssAllRed})
        EXPECT_EQ(LampsOn(skTramStop, state), upper) << state;
    EXPECT_FALSE(IsVisible(skTramStop));
    EXPECT_FALSE(IsSwitchable(skTramStop));
}

TEST(ZMRTypes, FlashingLampsAreLit) {
    // Masking with the complement of the lit set leaves the lamps that flash while unlit, so zero
    // means each flashing lamp is lit.
    for (int kind = 0; kind < kSignalKindCount; ++kind)
        for (int state = 0; state < kSignalStateCount; ++state)
            EXPECT_EQ(LampsFlashing(kind, state) & ~LampsOn(kind, state), 0) << kind << state;
}

TEST(ZMRTypes, LitLampsBelongToTheKindsSlots) {
    for (int kind = 0; kind < kSignalKindCount; ++kind)
        for (int state = 0; state < kSignalStateCount; ++state)
            EXPECT_EQ(LampsOn(kind, state) & ~LampSlots(kind), 0) << kind << state;
}

TEST(ZMRTypes, OutOfRangeIsNeverValid) {
    EXPECT_FALSE(IsValidState(skTransport, 16));
    EXPECT_FALSE(IsValidState(skTransport, -1));
    // 0xFF covers slots 0 to 7, so slot 8 falls outside even an all-ones byte.
    EXPECT_FALSE(SlotInSet(0xFF, 8));
    EXPECT_TRUE(SlotInSet(0xFF, 7));
    EXPECT_EQ(LampSlots(10), 0);
}

TEST(ZMRTypes, Names) {
    EXPECT_EQ(ShortName(skTramLeft), QString(QChar('T')) + QChar(0x043B));  // Latin T, Cyrillic l
    EXPECT_EQ(ShortName(skTransport), QString(QChar(0x0422)));              // Cyrillic
    EXPECT_EQ(ShortName(skTramStop), QString());
    EXPECT_EQ(ShortName(skCall), "ТВП");
    EXPECT_EQ(SlotLetter(lsTramCommon), "н");
    EXPECT_EQ(StateName(ssLeadingGreen), "Опережающий зеленый");
    EXPECT_EQ(StateName(ssLampsOff), "ОС");
}

}  // namespace
