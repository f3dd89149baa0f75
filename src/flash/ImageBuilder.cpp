/*
 * Turns a project into each controller's flash image. A TImageLayout fixes each block's offset and
 * length, TLampMasks gives the lamp masks, and TImageWriter fills a zero-filled array of the
 * layout's size block by block. The header, the tact records, the phase and output tables when
 * CalcTProm is on, and then the day, week and year plans are written in that order. The image's
 * byte sum goes last, as it covers every byte before it. Blocks go through TBlockWriter, which
 * writes values low byte first, refuses to leave its block and, when sealed, ends the block with
 * its own 16-bit sum.
 */
#include "flash/ImageBuilder.h"

#include "flash/ImageFormat.h"
#include "flash/LampMasks.h"
#include "flash/OutputTable.h"
#include "model/OleDateTime.h"

#include <optional>

using namespace ImageFormat;

namespace {

// Image offsets are 16-bit words; only the low 16 bits of the int are kept.
uint16_t Offset(int offset) {
    return static_cast<uint16_t>(offset);
}

// Writes one block of a given length straight into the image and seals it with its byte sum.
class TBlockWriter {
public:
    TBlockWriter(QByteArray& image, int offset, int length)
        : image_(reinterpret_cast<uint8_t*>(image.data())),
          position_(offset),
          end_(offset + length) {
        if (offset < 0 || end_ > image.size())
            throw Exception(QStringLiteral("Flash image block outside the image"));
    }

    void U8(uint8_t value) {
        if (position_ >= end_) throw Exception(QStringLiteral("Flash image block overrun"));
        image_[position_++] = value;
        sum_ += value;
    }
    void U16(uint16_t value) {
        U8(static_cast<uint8_t>(value));
        U8(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        U16(static_cast<uint16_t>(value));
        U16(static_cast<uint16_t>(value >> 16));
    }
    // Leaves bytes of the zero-filled image as they are: zeros, adding nothing to the sum.
    void Skip(int count) {
        if (position_ + count > end_) throw Exception(QStringLiteral("Flash image block overrun"));
        position_ += count;
    }
    // The byte sum of the block so far, in its last two bytes.
    void Seal() {
        // sum_ holds every byte written so far; its low 16 bits fill the last two bytes, and the
        // block must end exactly there or Seal throws.
        U16(static_cast<uint16_t>(sum_));
        if (position_ != end_)
            throw Exception(QStringLiteral("Flash image block of a wrong length"));
    }

private:
    uint8_t* image_;
    int position_;
    int end_;
    uint32_t sum_ = 0;
};

// Dispatcher phases carry the dispatcher flag and phases of either call list carry the call flag
// on their number; any other list gives the bare number.
uint8_t PhaseTableCode(const TPhase& phase) {
    switch (phase.Owner().Kind()) {
        case TPhaseListKind::Dispatcher:
            return phase.Number() | kDispatcherPhaseFlag;
        case TPhaseListKind::Call1:
        case TPhaseListKind::Call2:
            return phase.Number() | kCallPhaseFlag;
        default:
            return phase.Number();
    }
}

class TImageWriter {
public:
    // image_ starts as layout.Size() zero bytes, which Skip relies on.
    TImageWriter(const TProject& project, int controller, const TImageLayout& layout,
                 TLampMasks& masks)
        : project_(project),
          controller_(*project.Controllers()[controller]),
          index_(controller),
          layout_(layout),
          masks_(masks),
          image_(layout.Size(), '\0') {}

    QByteArray Build() {
        // A mask failure for this controller ends the build with that same exception before any
        // byte is written.
        if (masks_.Error(index_)) std::rethrow_exception(masks_.Error(index_));
        WriteHeader();
        for (const TTactRecord& record : layout_.TactRecords()) WriteTactRecord(record);
        if (layout_.Has(ioCalcTProm)) {
            WritePhaseTable();
            WriteOutputTable();
        }
        WriteDayPlans();
        WriteWeekPlans();
        WriteYearPlan();
        // The last kChecksumLength bytes hold the sum of all bytes before them, each block's own
        // sum included; they are written without Seal, since they are not a block.
        const int end = layout_.Size() - kChecksumLength;
        const uint16_t sum = ByteSum(QByteArrayView(image_).first(end));
        TBlockWriter(image_, end, kChecksumLength).U16(sum);
        return image_;
    }

private:
    void WriteHeader() {
        const int h = layout_.HeaderLength();
        const TControllerList& controllers = project_.Controllers();
        // phases is a count, e.g. 14 phases give 17 as the highest number, while 12 or fewer are
        // written unchanged.
        const int phases = layout_.PhaseCount();
        TBlockWriter w(image_, 0, h);
        w.U8(static_cast<uint8_t>(h));
        for (int i = 0; i < 3; ++i) w.U8(static_cast<uint8_t>(kSignature[i]));
        w.U8(controller_.Model().Revision());
        w.U16(Offset(layout_.Size()));
        w.U16(Offset(layout_.YearPlanOffset()));
        // The after-flashing-yellow offset fills both words that the reader keeps as
        // AfterFlashingYellow and AfterFlashingYellow2; the next word, the header length, is what
        // the reader takes as the flashing-yellow offset.
        w.U16(Offset(layout_.AfterFlashingYellow()));
        w.U16(Offset(layout_.AfterFlashingYellow()));
        w.U16(Offset(h));
        // Phase numbers 13 to 15 are never given, so beyond 12 the highest is 3 higher.
        w.U8(static_cast<uint8_t>(phases <= 12 ? phases : phases + 3));
        w.U8(project_.SystemID());
        w.U8(static_cast<uint8_t>(index_));
        w.U8(static_cast<uint8_t>(controllers.Count()));
        w.U32(masks_.GreenMonitoring(index_));
        w.U32(masks_.RedMonitoring(index_));
        w.U32(0);
        w.U8(CallOutput(1));
        w.U8(CallOutput(2));
        w.U16(0);
        // The red-blink bit is added to the controller's own options only when the layout enables
        // it.
        w.U8(controller_.Options() | (layout_.Has(ioUseRedBlink) ? kRedBlinkOption : 0));
        // With CalcTProm these two words add four bytes, which the layout's header length must
        // include or Seal throws.
        if (layout_.Has(ioCalcTProm)) {
            w.U16(Offset(layout_.OutputTableOffset()));
            w.U16(Offset(layout_.PhaseAreaOffset()));
        }
        w.Seal();
    }

    // The 1-based model output of the call device's lamp in slot 1, when this controller has it.
    uint8_t CallOutput(int device) const {
        // Zero means no call output: no call phases of this device, no call device, no yellow
        // output, or an output on another controller. A found output is numbered from 1, e.g.
        // index 5 is written as 6.
        if (!layout_.HasCallPhases(device)) return 0;
        const TCall* call = project_.Phases().CallList(device).CallDevice();
        const TControllerOutput* output = call != nullptr ? call->Output(lsYellow) : nullptr;
        if (output == nullptr || &output->Controller() != &controller_) return 0;
        return static_cast<uint8_t>(output->ModelOutput().Index() + 1);
    }

    void WriteTactRecord(const TTactRecord& record) {
        // A record without a phase is the flashing-yellow one; any other takes its phase and step
        // masks for this controller.
        const TTactMasks masks = record.Phase == nullptr
                                     ? masks_.FlashingYellow(index_)
                                     : masks_.Phase(*record.Phase, record.Step)[index_];
        TBlockWriter w(image_, record.Offset, record.Length);
        w.U8(static_cast<uint8_t>(record.Length));
        w.U8(record.Code);
        w.U32(masks.On);
        w.U32(masks.Steady);
        w.U16(Offset(record.Next));
        w.U16(Offset(record.Exit));
        // The first call successor precedes Tmin and the cycle bytes and the second follows them,
        // so the second's position depends on CycleCount.
        w.U16(Offset(record.CallNext[0]));
        w.U8(record.Duration);
        WriteCycleBytes(w, record);
        w.U16(Offset(record.CallNext[1]));
        w.Seal();
    }

    // What a work phase lasts in each cycle beyond its Tmin; call phases keep only their Tmin.
    void WriteCycleBytes(TBlockWriter& w, const TTactRecord& record) const {
        // Each work phase byte is Duration(c) minus Tmin, e.g. 40 with Tmin 10 gives 30; call
        // phases fill the same space with zeros, and other records have none.
        if (record.Role == TTactRole::WorkPhase) {
            for (int c = 0; c < layout_.CycleCount(); ++c)
                w.U8(static_cast<uint8_t>(record.Phase->Duration(c) - record.Phase->Tmin()));
        } else if (record.Role == TTactRole::CallPhase) {
            w.Skip(layout_.CycleCount());
        }
    }

    // The phases by number, for controllers that compute their intermediate tacts themselves.
    void WritePhaseTable() {
        const int table = layout_.PhaseAreaOffset();
        const int allRed = layout_.AllRedOffset();
        // Entries are packed in phase-number order with no gaps for absent numbers, after the
        // single count byte at the table's start.
        uint8_t count = 0;
        for (int number = 1; number <= TPhaseStg::kMaxNumber; ++number) {
            const TPhase* phase = project_.Phases().FindByNumber(number);
            if (phase == nullptr) continue;
            const TTactMasks masks = masks_.Phase(*phase, -1)[index_];
            TBlockWriter w(image_, table + 1 + kPhaseTableEntryLength * count++,
                           kPhaseTableEntryLength);
            w.U8(kPhaseTableEntryLength);
            w.U8(PhaseTableCode(*phase));
            w.U32(masks.On);
            w.U32(masks.Steady);
            // Every successor is the all-red record: these three, and the fourth after Tmin and a
            // zero byte.
            for (int i = 0; i < 3; ++i) w.U16(Offset(allRed));
            w.U8(phase->Tmin());
            w.U8(0);
            w.U16(Offset(allRed));
            w.Seal();
        }
        // The count byte is written last, once it is known, as a one-byte block without a sum of
        // its own.
        TBlockWriter(image_, table, 1).U8(count);
    }

    void WriteOutputTable() {
        // The table's bytes are copied as OutputTable gives them, with no length byte or sum
        // added.
        const QByteArray table = OutputTable(controller_);
        TBlockWriter w(image_, layout_.OutputTableOffset(), static_cast<int>(table.size()));
        for (char byte : table) w.U8(static_cast<uint8_t>(byte));
    }

    // A plan record: its length, its entries and its checksum.
    template <class WriteEntry>
    void PutPlanRecord(int offset, int entries, int entryLength, WriteEntry writeEntry) {
        // The length is stored in one byte; Seal throws unless kPlanRecordOverhead equals the
        // length byte plus the two sum bytes, given that each writeEntry writes exactly
        // entryLength bytes.
        const int length = kPlanRecordOverhead + entryLength * entries;
        TBlockWriter w(image_, offset, length);
        w.U8(static_cast<uint8_t>(length));
        for (int e = 0; e < entries; ++e) writeEntry(w, e);
        w.Seal();
    }

    void WriteDayPlans() {
        const TPlans& plans = project_.Plans();
        for (int p = 0; p < plans.DayPlanCount(); ++p) {
            const TDayPlan& plan = *plans.DayPlans(p);
            PutPlanRecord(layout_.DayPlanOffset(p), plan.Count(), kDayPlanEntryLength,
                          [&](TBlockWriter& w, int e) {
                              const TDayPlanItem& entry = *plan.Entries(e);
                              // Hour and minute come from the minute of the day, e.g. 13:45 is
                              // minute 825, hour 13, minute 45; a disabled entry keeps its minute
                              // but writes kDisabledEntryHour as its hour.
                              const int minute = OleDateTime::MinuteOfDay(entry.Time());
                              const int hour = minute / OleDateTime::kMinutesPerHour;
                              w.U8(entry.Enabled() ? PackedBCD(hour) : kDisabledEntryHour);
                              w.U8(PackedBCD(minute % OleDateTime::kMinutesPerHour));
                              w.U8(CycleCode(entry.Cycle()));
                          });
        }
    }

    uint8_t CycleCode(const TCycle* cycle) const {
        const TCycles& cycles = project_.Cycles();
        // The two special cycles have fixed codes, and any other cycle is its 1-based place in the
        // cycle list.
        if (cycle == &cycles.JMCycle()) return kJMCycleCode;
        if (cycle == &cycles.OSCycle()) return kOSCycleCode;
        return static_cast<uint8_t>(cycles.IndexOf(cycle) + 1);
    }

    void WriteWeekPlans() {
        const TPlans& plans = project_.Plans();
        for (int p = 0; p < plans.WeekPlanCount(); ++p) {
            const TWeekPlan& plan = *plans.WeekPlans(p);
            PutPlanRecord(
                layout_.WeekPlanOffset(p), plan.Count(), kWeekPlanEntryLength,
                [&](TBlockWriter& w, int e) {
                    const TWeekPlanItem& entry = *plan.Entries(e);
                    // A day plan missing from the list is written as kNoOffset.
                    const int dayPlan = plans.IndexOfDayPlan(entry.DayPlan());
                    w.U8(entry.Day());
                    w.U16(Offset(dayPlan < 0 ? kNoOffset : layout_.DayPlanOffset(dayPlan)));
                });
        }
    }

    void WriteYearPlan() {
        const TPlans& plans = project_.Plans();
        const TYearPlan& plan = plans.YearPlan();
        PutPlanRecord(
            layout_.YearPlanOffset(), plan.Count(), kYearPlanEntryLength,
            [&](TBlockWriter& w, int e) {
                const TYearPlanItem& entry = *plan.Entries(e);
                const QDate date = OleDateTime::ToDate(entry.Date());
                // Month and day take one byte each, with no year; a week plan missing from the
                // list gives kNoOffset.
                const int weekPlan = plans.IndexOfWeekPlan(entry.WeekPlan());
                w.U8(static_cast<uint8_t>(date.month()));
                w.U8(static_cast<uint8_t>(date.day()));
                w.U16(Offset(weekPlan < 0 ? kNoOffset : layout_.WeekPlanOffset(weekPlan)));
            });
    }

    const TProject& project_;
    const TController& controller_;
    int index_;
    const TImageLayout& layout_;
    TLampMasks& masks_;
    QByteArray image_;
};

}  // namespace

QByteArray BuildImage(const TProject& project, const TController& controller, uint8_t options,
                      uint8_t ybTime) {
    // The controller is found by identity in the project's list, and one not in it throws before
    // any work is done.
    const int index = project.Controllers().IndexOf(&controller);
    if (index < 0) throw Exception(QStringLiteral("Controller not in project"));
    // The layout and masks serve this one image, while BuildImages shares one of each over all
    // controllers.
    const TImageLayout layout(project, options, ybTime);
    TLampMasks masks(project);
    return TImageWriter(project, index, layout, masks).Build();
}

std::vector<TImageResult> BuildImages(const TProject& project, uint8_t options, uint8_t ybTime) {
    // One result per controller, in list order, each holding either an image or an exception.
    std::vector<TImageResult> results(static_cast<size_t>(project.Controllers().Count()));
    std::optional<TImageLayout> layout;
    try {
        layout.emplace(project, options, ybTime);
    } catch (...) {
        // A layout that cannot be built fails every controller with the same exception.
        for (TImageResult& result : results) result.Error = std::current_exception();
        return results;
    }
    TLampMasks masks(project);
    for (size_t c = 0; c < results.size(); ++c) {
        try {
            results[c].Image = TImageWriter(project, static_cast<int>(c), *layout, masks).Build();
        } catch (...) {
            // A failure stays in that controller's result, and the remaining controllers are still
            // built.
            results[c].Error = std::current_exception();
        }
    }
    return results;
}
