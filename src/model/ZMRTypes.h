#pragma once

#include <QString>
#include <cstdint>

// The fixed vocabulary of the data model: signal kinds, lamp slots, signal states and the
// constant tables that relate them.

constexpr int kSignalKindCount = 10;
constexpr int kLampSlotCount = 7;
constexpr int kSignalStateCount = 12;

// Signal kinds (the kind byte of a signal).
enum TSignalKind : uint8_t {
    skTransport = 0,
    skWalkman = 1,
    skWalkmanGB = 2,
    skArrow = 3,
    skTramLeft = 4,
    skTramStraight = 5,
    skTramRight = 6,
    skTramStop = 7,
    skCall = 8,
    skArrowGB = 9,
};

// Lamp slots of a direction.
enum TLampSlot : uint8_t {
    lsRed = 0,
    lsYellow = 1,  // a call device's second lamp
    lsGreen = 2,   // an arrow's arrow; a call device's first lamp
    lsTramLeft = 3,
    lsTramStraight = 4,
    lsTramRight = 5,
    lsTramCommon = 6,  // lit together with each of the three movement lamps
};

// Signal states.
enum TSignalState : uint8_t {
    ssGreen = 0,
    ssExtraGreen = 1,  // open, and stays open through the intermediate tact
    ssGreenFlashing = 2,
    ssYellow = 3,
    ssLeadingRed = 4,
    ssRed = 5,
    ssExtraRed = 6,  // closed, and stays closed
    ssRedYellow = 7,
    ssLeadingGreen = 8,
    ssAllRed = 9,
    ssYellowFlashingMode = 10,
    ssLampsOff = 11,
};

// A set of lamp slots, bit s = slot s.
using TLampSet = uint8_t;
// A set of signal states, bit s = state s.
using TStateSet = uint16_t;

namespace ZMRTypes {

QString ShortName(int kind);
TLampSet LampSlots(int kind);
TStateSet ValidStates(int kind);
bool IsValidState(int kind, int state);
bool IsVisible(int kind);
bool IsSwitchable(int kind);
TLampSet LampsOn(int kind, int state);
TLampSet LampsFlashing(int kind, int state);
bool SlotInSet(TLampSet set, int slot);
// Whether a signal in this state lets traffic go: additional green, green flashing, leading
// green.
bool IsGoState(int state);

// The one-letter name of a lamp slot, shown beside a bound controller output.
QString SlotLetter(int slot);
// The name of a signal state.
QString StateName(int state);

// The choice of no output in the output menus.
QString NoOutputText();
// The name of a new project.
QString DefaultProjectName();

}  // namespace ZMRTypes
