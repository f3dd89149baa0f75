#include "flash/OutputTable.h"

#include "flash/ImageFormat.h"
#include "flash/LampMasks.h"
#include "model/Trends.h"
#include "platform/ByteStream.h"

#include <array>
#include <bit>

using namespace ImageFormat;

namespace {

// The signal state whose transition time goes into each timing byte of an output table entry,
// by the lamp slot the output drives (slots 3 to 6 share the last rule); -1 leaves the byte 0.
using TTimingRule = std::array<int8_t, kOutputTimingBytes>;
constexpr std::array<TTimingRule, 4> kTimingRules = {{
    {ssLeadingRed, -1, -1, -1, ssRedYellow, ssLeadingGreen, -1, -1},
    {ssRedYellow, ssLeadingGreen, -1, -1, ssYellow, ssLeadingRed, -1, -1},
    {ssLeadingGreen, -1, -1, -1, ssGreenFlashing, ssYellow, ssGreenFlashing, ssYellow},
    {ssGreenFlashing, ssLeadingRed, -1, -1, ssRedYellow, ssLeadingGreen, -1, -1},
}};
// A green-flashing signal also times its green flashing by the leading green.
constexpr int kGreenFlashingByte = 2;

// An output bound to a direction fills the entry of its lowest bit afresh; an output without
// bits has no entry.
void FillEntry(std::vector<TDecodedOutputEntry>& entries, const TController& controller,
               const TControllerOutput& output) {
    const auto* direction = dynamic_cast<const TTrendGroup*>(output.Direction());
    if (direction == nullptr) return;
    const uint32_t mask = output.ModelOutput().Mask();
    if (mask == 0) return;
    const int slot = direction->SlotOf(&output);
    const TTrend& signal = *direction->Signals(0);
    TDecodedOutputEntry entry;
    const TTimingRule& rule = kTimingRules[std::min<int>(slot, lsTramLeft)];
    for (int b = 0; b < kOutputTimingBytes; ++b)
        if (rule[b] >= 0) entry.Timing[b] = signal.TransitionTime(rule[b]);
    if (slot == lsGreen) {
        if (signal.Kind() == skWalkmanGB || signal.Kind() == skArrowGB)
            entry.Timing[kGreenFlashingByte] = signal.TransitionTime(ssLeadingGreen);
        const uint32_t yellow = OwnOutputMask(controller, direction->Output(lsYellow));
        if (yellow != 0) entry.LinkedBit = std::countr_zero(yellow);
    }
    entries[size_t(std::countr_zero(mask))] = entry;
}

}  // namespace

std::vector<TDecodedOutputEntry> OutputEntries(const TController& controller) {
    std::vector<TDecodedOutputEntry> entries(kOutputTableEntries);
    for (int i = 0; i < controller.OutputCount(); ++i)
        FillEntry(entries, controller, *controller.Outputs(i));
    return entries;
}

QByteArray OutputTable(const TController& controller) {
    return OutputTable(OutputEntries(controller));
}

QByteArray OutputTable(const std::vector<TDecodedOutputEntry>& entries) {
    TByteWriter table;
    for (const TDecodedOutputEntry& entry : entries) {
        TByteWriter w;
        for (uint8_t time : entry.Timing) w.U8(time);
        w.U16(static_cast<uint16_t>(entry.LinkedBit));
        AppendByteSum(w);
        table.Bytes(w.Data());
    }
    return table.Data();
}
