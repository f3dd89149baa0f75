#pragma once

#include "model/Project.h"

#include <array>
#include <cstdint>
#include <utility>

// Offsets of the header fields of the project file, and the codes its blocks use.
namespace ProjectFileLayout {

constexpr int kHeaderLength = 125;
constexpr uint8_t kVersion = 3;

enum HeaderField : int {
    hfLength = 0,
    hfSignature = 4,
    hfVersion = 7,
    hfSystemID = 8,
    hfName = 9,
    hfControllers = 50,
    hfDirections = 54,
    hfConflicts = 58,
    hfWorkPhases = 62,
    hfCallPhases1 = 66,
    hfCycles = 70,
    hfDayPlans = 74,
    hfWeekPlans = 78,
    hfYearPlan = 82,
    hfPictureSize = 86,
    hfPicture = 90,
    hfScheme = 94,
    hfOptions = 98,
    hfAllRedTime = 100,
    hfDispatcherPhases = 101,
    hfPhaseNumbers = 105,
    hfCallPhases2 = 109,
    hfCallDevice1 = 113,
    hfCallDevice2 = 117,
    hfTransitionTimes = 121,
};

constexpr int kNameFieldWidth = 41;
constexpr uint8_t kEmptySlot = 255;
constexpr uint32_t kNoCallDevice = 0xFFFFFFFF;
constexpr int kSignalRecordReserved = 4;

// Day-plan entries name the built-in cycles with these codes, other cycles by their index.
constexpr uint8_t kJMCycleCode = 255;
constexpr uint8_t kOSCycleCode = 254;

// Project options word: the image options in another bit order.
enum OptionBit : uint16_t {
    obQuickCall = 1 << 0,
    obUseRedBlink = 1 << 1,
    obQuickStart = 1 << 2,
    obCalcTProm = 1 << 3,
};

constexpr std::array<std::pair<TImageOption, OptionBit>, 4> kOptionBits = {{
    {ioQuickCall, obQuickCall},
    {ioUseRedBlink, obUseRedBlink},
    {ioQuickStart, obQuickStart},
    {ioCalcTProm, obCalcTProm},
}};

constexpr uint16_t OptionsToFile(uint8_t imageOptions) {
    uint16_t word = 0;
    for (const auto& [image, file] : kOptionBits)
        if (imageOptions & image) word |= file;
    return word;
}

constexpr uint8_t OptionsFromFile(uint16_t word) {
    uint8_t options = 0;
    for (const auto& [image, file] : kOptionBits)
        if (word & file) options |= image;
    return options;
}

}  // namespace ProjectFileLayout
