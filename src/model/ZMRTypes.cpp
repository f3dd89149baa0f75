/*
 * Holds the constant tables behind ZMRTypes: per-kind short names, lamp slot sets, valid-state
 * sets and visibility and switchability flags, and per-kind-and-state sets of lit and flashing
 * lamps. Each lookup first checks the kind, and the state where one is given, against its range.
 * When either is out of range it returns an empty string, an empty set or false, so callers may
 * pass any int.
 */
#include "model/ZMRTypes.h"

#include <array>

namespace {

constexpr std::array<const char*, kSignalKindCount> kShortNames = {
    "Т", "П", "Пм", "С", "Tл" /* Latin T */, "Тв", "Тп", "", "ТВП", "См"};

// Each per-kind array is indexed by the TSignalKind value and holds kSignalKindCount entries in
// enum order; the state tables below add a column per TSignalState in enum order.
constexpr std::array<TLampSet, kSignalKindCount> kLampSlots = {7, 5, 5, 4, 72, 80, 96, 56, 6, 4};
constexpr std::array<TStateSet, kSignalKindCount> kValidStates = {
    4095, 2935, 2935, 2423, 2419, 2419, 2419, 2931, 2419, 2423};
constexpr std::array<bool, kSignalKindCount> kVisible = {1, 1, 1, 1, 1, 1, 1, 0, 1, 1};
constexpr std::array<bool, kSignalKindCount> kSwitchable = {1, 1, 1, 1, 1, 1, 1, 0, 0, 1};

// S builds a lamp set from slot numbers: S(3, 6) is 8 | 64 = 72.
constexpr TLampSet S(int a) { return static_cast<TLampSet>(1u << a); }
constexpr TLampSet S(int a, int b) { return S(a) | S(b); }
constexpr TLampSet S(int a, int b, int c) { return S(a) | S(b, c); }

using TStateTable = std::array<std::array<TLampSet, kSignalStateCount>, kSignalKindCount>;

// Lamps lit per kind and state.
constexpr TStateTable kLampsOn = {{
    {S(2), S(2), S(2), S(1), S(0), S(0), S(0), S(0, 1), S(2), S(0), S(1), 0},
    {S(2), S(2), S(2), 0, S(0), S(0), S(0), 0, S(2), S(0), 0, 0},
    {S(2), S(2), S(2), 0, S(0), S(0), S(0), 0, S(2), S(0), 0, 0},
    {S(2), S(2), S(2), 0, 0, 0, 0, 0, S(2), 0, 0, 0},
    {S(3, 6), S(3, 6), 0, 0, 0, 0, 0, 0, S(3, 6), 0, 0, 0},
    {S(4, 6), S(4, 6), 0, 0, 0, 0, 0, 0, S(4, 6), 0, 0, 0},
    {S(5, 6), S(5, 6), 0, 0, 0, 0, 0, 0, S(5, 6), 0, 0, 0},
    {S(3, 4, 5), S(3, 4, 5), 0, 0, 0, 0, 0, 0, S(3, 4, 5), S(3, 4, 5), 0, 0},
    {S(2), S(2), S(2), S(1), 0, 0, 0, 0, 0, 0, 0, 0},
    {S(2), S(2), S(2), 0, 0, 0, 0, 0, S(2), 0, 0, 0},
}};

// Lamps flashing per kind and state; a flashing lamp is also lit.
constexpr TStateTable kLampsFlashing = {{
    {0, 0, S(2), 0, 0, 0, 0, 0, 0, 0, S(1), 0},
    {0, 0, S(2), 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {S(2), S(2), S(2), 0, 0, 0, 0, 0, S(2), 0, 0, 0},
    {0, 0, S(2), 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {},
    {},
    {},
    {},
    {},
    {S(2), S(2), S(2), 0, 0, 0, 0, 0, S(2), 0, 0, 0},
}};

// One letter per TLampSlot, in enum order.
constexpr std::array<const char*, kLampSlotCount> kSlotLetters = {"к", "ж", "з", "л",
                                                                  "в", "п", "н"};

constexpr std::array<const char*, kSignalStateCount> kStateNames = {
    "Зеленый", "Доп. зеленый", "Зеленый мигающий", "Желтый", "Опережающий красный", "Красный",
    "Доп. красный", "Красный с желтым", "Опережающий зеленый", "Все красные", "ЖМ", "ОС"};

bool IsKind(int kind) { return kind >= 0 && kind < kSignalKindCount; }
bool IsState(int state) { return state >= 0 && state < kSignalStateCount; }

}  // namespace

namespace ZMRTypes {

QString ShortName(int kind) {
    return IsKind(kind) ? QString::fromUtf8(kShortNames[kind]) : QString();
}

TLampSet LampSlots(int kind) { return IsKind(kind) ? kLampSlots[kind] : 0; }

TStateSet ValidStates(int kind) { return IsKind(kind) ? kValidStates[kind] : 0; }

bool IsValidState(int kind, int state) {
    // Checks state against 0..15, the bit width of TStateSet, rather than the state count; an
    // unknown kind has an empty set, so every state is refused for it. State 3 tests bit 1 << 3 =
    // 8.
    return state >= 0 && state <= 15 && (ValidStates(kind) & (1u << state)) != 0;
}

bool IsVisible(int kind) { return IsKind(kind) && kVisible[kind]; }

bool IsSwitchable(int kind) { return IsKind(kind) && kSwitchable[kind]; }

TLampSet LampsOn(int kind, int state) {
    return IsKind(kind) && IsState(state) ? kLampsOn[kind][state] : 0;
}

TLampSet LampsFlashing(int kind, int state) {
    return IsKind(kind) && IsState(state) ? kLampsFlashing[kind][state] : 0;
}

// The bound 7 is the last bit of the 8-bit TLampSet: SlotInSet(72, 3) computes (72 >> 3) & 1 = 9 &
// 1 = 1.
bool SlotInSet(TLampSet set, int slot) { return slot >= 0 && slot <= 7 && (set >> slot) & 1u; }

bool IsGoState(int state) {
    return state == ssExtraGreen || state == ssGreenFlashing || state == ssLeadingGreen;
}

QString SlotLetter(int slot) {
    // Bounded by kLampSlotCount, so slot 7, which SlotInSet accepts, has no letter.
    return slot >= 0 && slot < kLampSlotCount ? QString::fromUtf8(kSlotLetters[slot]) : QString();
}

QString StateName(int state) {
    return IsState(state) ? QString::fromUtf8(kStateNames[state]) : QString();
}

QString NoOutputText() { return QStringLiteral("[Нет]"); }

QString DefaultProjectName() { return QStringLiteral("Новый перекресток"); }

}  // namespace ZMRTypes
