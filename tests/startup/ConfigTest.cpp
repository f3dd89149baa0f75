/*
 * Tests how the ZMR-3.cfg configuration is read: each case writes the text into a fresh program
 * folder and reads it back through TConfig::Read. The General section holds switches and times. A
 * switch is on whenever its key is present, whatever the value, and a time keeps only a non-zero
 * low byte. The Norms section picks a profile and overrides single values. A value that is
 * unreadable or out of range adds one message to Problems, and the profile's own value is used
 * instead.
 */
#include "startup/Config.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// Every call gets a new folder fixture, so no case sees another case's file.
TConfig ReadConfig(const QByteArray& text) {
    ProgramFolderFixture folder;
    folder.WriteFile("ZMR-3.cfg", text);
    return TConfig::Read(folder.FilePath("ZMR-3.cfg"));
}

TEST(Config, SwitchesAreOnByPresenceAlone) {
    // UseYearPlan=0 and an empty MultiCascade still turn both switches on, while UseCollisions,
    // which is absent, stays off.
    const TConfig config = ReadConfig("[General]\nUseYearPlan=0\nMultiCascade=\n");
    EXPECT_TRUE(config.UseYearPlan);
    EXPECT_TRUE(config.MultiCascade);
    EXPECT_FALSE(config.UseCollisions);
}

TEST(Config, TimesKeepANonZeroLowByteOrFallBack) {
    const struct {
        const char* text;
        int allRed, yb;
    } cases[] = {
        {"[General]\nAllRedTime=300\nYBTime=2\n", 44, 2},
        {"[General]\nAllRedTime=abc\n", 3, 1},
        {"[General]\nAllRedTime=-1\n", 255, 1},
        {"", 3, 1},
        {"[Other]\nAllRedTime=7\n", 3, 1},
        {"[general]\nallredtime=5\n", 5, 1},  // names compare without regard to case
        // A low byte of 0 would be a time of 0 seconds: the value counts as absent.
        {"[General]\nAllRedTime=0\nYBTime=0\n", 3, 1},
        {"[General]\nAllRedTime=256\nYBTime=512\n", 3, 1},
    };
    // 300 keeps its low byte, 300 − 256 = 44, and −1 gives 255. 256 and 512 have a low byte of 0,
    // and these, like abc, a missing key or a missing section, give the defaults 3 and 1.
    for (const auto& c : cases) {
        const TConfig config = ReadConfig(c.text);
        EXPECT_EQ(config.AllRedTime, c.allRed) << c.text;
        EXPECT_EQ(config.YBTime, c.yb) << c.text;
    }
}

// The section Norms: the profile named, each key in place of the profile's value, an empty value
// turning its rule off.
TEST(Config, NormsComeFromTheProfileAndItsKeys) {
    // Each expected TNorms starts from the named profile, ODM when none is named, with the file's
    // keys written over it. An empty CycleMax gives 0, and PedestrianSpeed accepts a comma as the
    // decimal point.
    const struct {
        const char* text;
        TNorms norms;
    } cases[] = {
        {"", TNorms::Odm()},
        {"[Norms]\nProfile=\n", TNorms::Odm()},
        {"[Norms]\nProfile=RiLSA\n", TNorms::Rilsa()},
        {"[norms]\nprofile=rilsa\n", TNorms::Rilsa()},
        {"[Norms]\nProfile=ODM\nYellow=4\nCycleMax=\nPedestrianWaitMax=45\n",
         [] {
             TNorms norms;
             norms.Yellow = 4;
             norms.CycleMax = 0;
             norms.PedestrianWaitMax = 45;
             return norms;
         }()},
        {"[Norms]\nProfile=RiLSA\nYellow70=6\nGreenFlashing=3\nPedestrianSpeed=1,2\n",
         [] {
             TNorms norms = TNorms::Rilsa();
             norms.Yellow70 = 6;
             norms.GreenFlashing = 3;
             norms.PedestrianSpeed = 1.2;
             return norms;
         }()},
        {"[Norms]\nPedestrianSpeed=1.5\nMinMainTact=0\n",
         [] {
             TNorms norms;
             norms.PedestrianSpeed = 1.5;
             norms.MinMainTact = 0;
             return norms;
         }()},
    };
    for (const auto& c : cases) {
        const TConfig config = ReadConfig(c.text);
        EXPECT_TRUE(config.Problems.isEmpty()) << c.text << config.Problems.join('\n').toStdString();
        EXPECT_EQ(config.Norms.Profile, c.norms.Profile) << c.text;
        // NormSecondKeys lists the integer norms as names with member pointers, so this loop
        // compares every one of them without naming each.
        for (const TNormKey& key : NormSecondKeys())
            EXPECT_EQ(config.Norms.*key.Value, c.norms.*key.Value) << c.text << key.Name;
        EXPECT_DOUBLE_EQ(config.Norms.PedestrianSpeed, c.norms.PedestrianSpeed) << c.text;
        // CheckSettings must carry the same norms the configuration read.
        EXPECT_EQ(config.CheckSettings().Norms.Yellow, c.norms.Yellow) << c.text;
    }
}

// A value that cannot be taken is said, and the profile's own stands in for it.
TEST(Config, DamagedNormsValueIsSaidAndTheDefaultUsed) {
    // Yellow is not a number, so ODM's 3 is used, and the message names the file, section, value,
    // key and allowed range.
    TConfig config = ReadConfig("[Norms]\nYellow=abc\n");
    EXPECT_EQ(config.Norms.Yellow, 3);
    EXPECT_EQ(config.Problems,
              QStringList{QStringLiteral("Файл ZMR-3.cfg, раздел [Norms]: значение «abc» ключа "
                                         "Yellow не годится, нужно целое число секунд от 0 до "
                                         "255. Взято 3.")});

    const struct {
        const char* text;
        const char* named;  // what the message names
        int TNorms::*value;
        int taken;
    } cases[] = {
        {"[Norms]\nRedYellowMax=-1\n", "RedYellowMax", &TNorms::RedYellowMax, 2},
        {"[Norms]\nProfile=RiLSA\nRedYellowMax=256\n", "RedYellowMax", &TNorms::RedYellowMax,
         1},
        {"[Norms]\nMinMainTact=7.5\n", "MinMainTact", &TNorms::MinMainTact, 7},
        {"[Norms]\nCycleMax=40000\n", "CycleMax", &TNorms::CycleMax, 120},
        {"[Norms]\nProfile=GOST\n", "«GOST» неизвестен (есть ODM, RiLSA). Взят ODM.",
         &TNorms::Yellow, 3},
        {"[Norms]\nCycleMin=130\n", "CycleMin=130 больше CycleMax=120. Взяты 25 и 120.",
         &TNorms::CycleMin, 25},
    };
    // Each bad value must give exactly one problem. −1 and 256 fall outside 0 to 255 and give the
    // profile's RedYellowMax: 2 for ODM and 1 for RiLSA. 40000 gives CycleMax 120, and an unknown
    // profile falls back to ODM. CycleMin 130 above CycleMax 120 resets both to 25 and 120.
    for (const auto& c : cases) {
        config = ReadConfig(c.text);
        ASSERT_EQ(config.Problems.size(), 1) << c.text;
        EXPECT_TRUE(config.Problems[0].contains(QString::fromUtf8(c.named)))
            << config.Problems[0].toStdString();
        EXPECT_EQ(config.Norms.*c.value, c.taken) << c.text;
    }

    // An unreadable, negative, too large or not-a-number speed each gives one problem and the
    // default 1.3.
    for (const char* speed : {"fast", "-1", "10.5", "nan"}) {
        config = ReadConfig(QByteArray("[Norms]\nPedestrianSpeed=") + speed + "\n");
        ASSERT_EQ(config.Problems.size(), 1) << speed;
        EXPECT_TRUE(config.Problems[0].contains(QStringLiteral("ключа PedestrianSpeed")))
            << config.Problems[0].toStdString();
        EXPECT_DOUBLE_EQ(config.Norms.PedestrianSpeed, 1.3) << speed;
    }
}

// The configuration the program folder comes with reads without a problem.
TEST(Config, ShippedConfigurationHoldsTheRussianProfile) {
    // Reads the file in the built program folder rather than a fixture copy, so the configuration
    // is checked as shipped.
    const TConfig config =
        TConfig::Read(ProgramFolderFixture::BuildProgramFolder() + "/ZMR-3.cfg");
    EXPECT_TRUE(config.Problems.isEmpty()) << config.Problems.join('\n').toStdString();
    EXPECT_EQ(config.Norms.Profile, TNorms::Odm().Profile);
    EXPECT_EQ(config.Norms.Yellow, 3);
}

}  // namespace
