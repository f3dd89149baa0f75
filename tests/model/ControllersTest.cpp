/*
 * Tests how TControllerList adds controllers, either from a model or by model code with an options
 * byte, and gives each controller one output and one input per model output and input. It also
 * checks the output names, the lamp-type bit, the free-output search that follows each output's
 * monitoring, the release of held outputs when a controller is deleted, and the used-output check.
 * The fixture loads two models directly for most tests and keeps a third in a model list, which is
 * what a lookup by code searches.
 */
#include "model/Controllers.h"
#include "model/ZMRTypes.h"

#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"

#include <gtest/gtest.h>


namespace {

class ControllersTest : public ::testing::Test {
protected:
    ControllersTest()
        : model16_(ProgramFolderFixture::BuildProgramFolder(), "ZMR3-16.CML"),
          model8L_(ProgramFolderFixture::BuildProgramFolder(), "ZMR3-8L.CML") {
        // Only this model goes into the list, so a lookup by code can find it and nothing else.
        models_.Add(std::make_unique<TZMRModel>(ProgramFolderFixture::BuildProgramFolder(),
                                                "ZMR3-32.CML"));
    }

    // Declared before the controllers so that they outlive them.
    TZMRModel model16_;
    TZMRModel model8L_;
    // Searched by model code; ZMR3-32 is its only entry, at index 0.
    TZMRModelList models_;
    // Takes outputs the way a direction binds lamps, and records what it still holds and how many
    // were released.
    OutputBlocker direction_;
    // Declared last, so it is destroyed first, while the models and the blocker still exist.
    TControllerList controllers_;
};

TEST_F(ControllersTest, ControllerHasOneOutputAndInputPerModelOutputAndInput) {
    TController* controller = controllers_.AddController(model16_);
    EXPECT_EQ(controller->OutputCount(), 16);
    EXPECT_EQ(controller->InputCount(), 4);
    EXPECT_EQ(controller->Options(), 0);
    EXPECT_EQ(&controller->Outputs(5)->ModelOutput(), model16_.Outputs(5));
    EXPECT_TRUE(controller->Outputs(5)->IsFree());
}

TEST_F(ControllersTest, OutputNamesCarryTheControllerNumberOnlyWithSeveralControllers) {
    controllers_.AddController(model16_);
    // With one controller the name has no prefix. Once a second exists, every name gets the
    // 1-based controller number, so the first controller's output 2 becomes "1-K3".
    EXPECT_EQ(controllers_.OutputName(controllers_[0]->Outputs(0)), "K1");
    controllers_.AddController(model16_);
    EXPECT_EQ(controllers_.OutputName(controllers_[1]->Outputs(0)), "2-K1");
    EXPECT_EQ(controllers_.OutputName(controllers_[0]->Outputs(2)), "1-K3");
    EXPECT_EQ(controllers_.OutputName(nullptr), "");
}

TEST_F(ControllersTest, LampTypeTogglesOnlyBitZero) {
    // The code 332 has to belong to the listed ZMR3-32 model, since the check below expects
    // models_[0].
    TController* controller = controllers_.AddController(models_, 332, 0xA0);
    EXPECT_EQ(&controller->Model(), models_[0]);
    EXPECT_FALSE(controller->IsLED());
    controller->SetLampType(ltLED);
    // Only bit 0 changes: 0xA0 becomes 0xA1 and then goes back, and the 0xA0 bits stay as they
    // were.
    EXPECT_EQ(controller->Options(), 0xA1);
    EXPECT_TRUE(controller->IsLED());
    controller->SetLampType(ltIncandescent);
    EXPECT_EQ(controller->Options(), 0xA0);
}

TEST_F(ControllersTest, UnknownModelIdIsModelNotFound) {
    try {
        controllers_.AddController(models_, 4242, 0);
        FAIL() << "added";
    } catch (const Exception& e) {
        // A failed lookup throws before anything is added, so the list stays empty.
        EXPECT_EQ(e.Message(), "Модель контроллера с кодом 4242 не найдена");
    }
    EXPECT_TRUE(controllers_.IsEmpty());
}

// ZMR3-16: output i has red monitoring for i mod 3 = 0, none for 1, green for 2.
TEST_F(ControllersTest, FreeOutputSearchFollowsTheMonitoringPreferences) {
    TController* c = controllers_.AddController(model16_);
    // Each slot takes the first free output whose monitoring fits it: red takes 0 (0 mod 3), green
    // takes 2, and yellow takes 1, which has no monitoring.
    EXPECT_EQ(controllers_.FindFreeOutput(lsRed), c->Outputs(0));
    EXPECT_EQ(controllers_.FindFreeOutput(lsGreen), c->Outputs(2));
    EXPECT_EQ(controllers_.FindFreeOutput(lsYellow), c->Outputs(1));

    // A red lamp takes a red-monitoring output even when a plain one comes earlier.
    direction_.Take(c->Outputs(0));
    // The next red-monitoring output is 3, not the free plain output 1.
    EXPECT_EQ(controllers_.FindFreeOutput(lsRed), c->Outputs(3));

    // With only green-monitoring outputs left, the red lamp takes the first of those.
    for (int i = 0; i < 16; ++i)
        if (i % 3 != 2 && c->Outputs(i)->IsFree()) direction_.Take(c->Outputs(i));
    // Once only outputs with i mod 3 = 2 are free, red and tram-common lamps both fall back to
    // output 2.
    EXPECT_EQ(controllers_.FindFreeOutput(lsRed), c->Outputs(2));
    EXPECT_EQ(controllers_.FindFreeOutput(lsTramCommon), c->Outputs(2));
}

TEST_F(ControllersTest, FreeOutputSearchScansControllersInListOrderPerMask) {
    TController* line = controllers_.AddController(model8L_);
    TController* plain = controllers_.AddController(model16_);
    // The line model's outputs offer red and green monitoring or only the unused option, so
    // a plain lamp finds the second controller's plain output before them.
    EXPECT_EQ(controllers_.FindFreeOutput(lsYellow), plain->Outputs(1));
    // Red and green both find the first controller's output 0 before anything on the second
    // controller.
    EXPECT_EQ(controllers_.FindFreeOutput(lsRed), line->Outputs(0));
    EXPECT_EQ(controllers_.FindFreeOutput(lsGreen), line->Outputs(0));
}

TEST_F(ControllersTest, NoFreeOutputGivesNone) {
    TController* c = controllers_.AddController(model8L_);
    // Taking only the even outputs is enough: no slot is ever given one of the odd outputs.
    for (int i = 0; i < c->OutputCount(); i += 2) direction_.Take(c->Outputs(i));
    for (int slot = 0; slot < kLampSlotCount; ++slot)
        EXPECT_EQ(controllers_.FindFreeOutput(slot), nullptr) << slot;
}

TEST_F(ControllersTest, DeletingAControllerReleasesTheSlotsHoldingItsOutputs) {
    controllers_.AddController(model16_);
    TController* second = controllers_.AddController(model16_);
    direction_.Take(second->Outputs(4));
    direction_.Take(controllers_[0]->Outputs(1));
    // Deleting controller 1 releases only the output held on it. The output held on controller 0
    // stays held.
    controllers_.DeleteController(1);
    EXPECT_EQ(direction_.Released(), 1);
    ASSERT_EQ(direction_.Held().size(), 1u);
    EXPECT_EQ(direction_.Held()[0], controllers_[0]->Outputs(1));
}

TEST_F(ControllersTest, HasNoUsedOutputsIgnoresCallDevices) {
    OutputBlocker call(true);
    TController* c = controllers_.AddController(model16_);
    EXPECT_TRUE(controllers_.HasNoUsedOutputs(0));
    // An index with no controller gives false.
    EXPECT_FALSE(controllers_.HasNoUsedOutputs(1));
    // An output held by a call device does not count as used, but one held by direction_ does.
    call.Take(c->Outputs(3));
    EXPECT_TRUE(controllers_.HasNoUsedOutputs(0));
    direction_.Take(c->Outputs(7));
    EXPECT_FALSE(controllers_.HasNoUsedOutputs(0));
    // Empties the list while the local call blocker, which still holds output 3, is in scope.
    controllers_.Clear();
}

}  // namespace
