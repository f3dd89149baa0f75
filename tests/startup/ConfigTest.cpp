#include "startup/Config.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

TConfig ReadConfig(const QByteArray& text) {
    ProgramFolderFixture folder;
    folder.WriteFile("ZMR-3.cfg", text);
    return TConfig::Read(folder.FilePath("ZMR-3.cfg"));
}

TEST(Config, SwitchesAreOnByPresenceAlone) {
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
    for (const auto& c : cases) {
        const TConfig config = ReadConfig(c.text);
        EXPECT_EQ(config.AllRedTime, c.allRed) << c.text;
        EXPECT_EQ(config.YBTime, c.yb) << c.text;
    }
}

}  // namespace
