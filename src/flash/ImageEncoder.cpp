/*
 * Writes a decoded image back into flash bytes. A zero buffer of the header's Size receives each
 * block at the offset its decoded fields name: header, tact records, phase table, day, week and
 * year plans, then output table. Each block is built in its own TByteWriter, sealed with its byte
 * sum, and copied into place by Put. The last two bytes hold the sum of the whole image, so it is
 * computed only after every block is in place. Bytes that no block covers stay zero.
 */
#include "flash/ImageEncoder.h"

#include "flash/ImageFormat.h"
#include "flash/OutputTable.h"
#include "platform/ByteStream.h"
#include "platform/Exception.h"

using namespace ImageFormat;

namespace {

// Holds a reference to the image, which must outlive Run.
class TEncoder {
public:
    explicit TEncoder(const TDecodedImage& image)
        : image_(image), bytes_(image.Header.Size, '\0') {}

    QByteArray Run() {
        WriteHeader();
        for (const TDecodedRecord& record : image_.Records) WriteRecord(record);
        if (image_.Header.CalcTProm()) WritePhaseTable();
        for (const auto& plan : image_.DayPlans) WriteDayPlan(plan);
        for (const auto& plan : image_.WeekPlans) WriteWeekPlan(plan);
        WriteYearPlan();
        if (image_.Header.CalcTProm()) WriteOutputTable();
        TByteWriter all;
        // The image sum covers every byte before the last two, block sums included, so the result
        // is exactly as long as bytes_.
        all.Bytes(QByteArrayView(bytes_).first(bytes_.size() - kChecksumLength));
        AppendByteSum(all);
        return all.Data();
    }

private:
    // Seals the block and puts it in its place.
    void Put(int offset, TByteWriter& block, bool seal = true) {
        if (seal) AppendByteSum(block);
        // The bound keeps the last kChecksumLength bytes free for the image sum. In a 100-byte
        // image, a 40-byte block at offset 0 passes because 40 <= 98.
        if (offset < 0 || offset + block.Position() > bytes_.size() - kChecksumLength)
            throw Exception(QStringLiteral("Block outside the image at %1").arg(offset));
        bytes_.replace(offset, block.Position(), block.Data());
    }

    // Field by field this is 36 bytes plus the 2-byte sum, the 38 of kHeaderLength; CalcTProm adds
    // the two table offsets for 42. The length byte is copied from h.Length, not recomputed.
    void WriteHeader() {
        const TImageHeader& h = image_.Header;
        TByteWriter w;
        w.U8(static_cast<uint8_t>(h.Length));
        w.Bytes(QByteArrayView(kSignature));
        w.U8(h.Revision);
        w.U16(static_cast<uint16_t>(h.Size));
        w.U16(static_cast<uint16_t>(h.YearPlan));
        w.U16(static_cast<uint16_t>(h.AfterFlashingYellow));
        w.U16(static_cast<uint16_t>(h.AfterFlashingYellow2));
        w.U16(static_cast<uint16_t>(h.FlashingYellow));
        w.U8(static_cast<uint8_t>(h.HighestPhase));
        w.U8(h.SystemID);
        w.U8(static_cast<uint8_t>(h.ControllerIndex));
        w.U8(static_cast<uint8_t>(h.ControllerCount));
        w.U32(h.GreenMonitoring);
        w.U32(h.RedMonitoring);
        w.U32(0);
        w.U8(static_cast<uint8_t>(h.CallOutput[0]));
        w.U8(static_cast<uint8_t>(h.CallOutput[1]));
        w.U16(0);
        w.U8(h.ControllerOptions);
        if (h.CalcTProm()) {
            w.U16(static_cast<uint16_t>(h.OutputTable));
            w.U16(static_cast<uint16_t>(h.PhaseTable));
        }
        Put(0, w);
    }

    // The record is 17 fixed bytes, then one byte per work cycle, then CallNext[1] and the sum.
    // With 4 cycles that gives 17 + 4 + 2 + 2 = 25 bytes, which is kTactRecordLength plus the
    // cycle count.
    void WriteRecord(const TDecodedRecord& r) {
        TByteWriter w;
        w.U8(static_cast<uint8_t>(r.Length));
        w.U8(r.Code);
        w.U32(r.On);
        w.U32(r.Steady);
        w.U16(static_cast<uint16_t>(r.Next));
        w.U16(static_cast<uint16_t>(r.Exit));
        w.U16(static_cast<uint16_t>(r.CallNext[0]));
        w.U8(static_cast<uint8_t>(r.Duration));
        for (uint8_t byte : image_.CycleBytesOf(r)) w.U8(byte);
        w.U16(static_cast<uint16_t>(r.CallNext[1]));
        Put(r.Offset, w);
    }

    void WritePhaseTable() {
        TByteWriter count;
        count.U8(static_cast<uint8_t>(image_.PhaseTable.size()));
        // The count byte at the head of the table is placed without a sum. Each entry after it is
        // 20 bytes plus its own sum, 22 in all.
        Put(image_.Header.PhaseTable, count, false);
        for (const TDecodedPhaseEntry& e : image_.PhaseTable) {
            TByteWriter w;
            w.U8(kPhaseTableEntryLength);
            w.U8(e.Code);
            w.U32(e.On);
            w.U32(e.Steady);
            for (int i = 0; i < 3; ++i) w.U16(static_cast<uint16_t>(e.AllRed[size_t(i)]));
            w.U8(static_cast<uint8_t>(e.Tmin));
            w.U8(0);
            w.U16(static_cast<uint16_t>(e.AllRed[3]));
            Put(e.Offset, w);
        }
    }

    template <class Entry, class WriteEntry>
    void WritePlan(const TDecodedPlan<Entry>& plan, int entryLength, WriteEntry writeEntry) {
        TByteWriter w;
        // The length byte counts itself, the entries and the two-byte sum: a day plan of 5 entries
        // gives 3 + 3 × 5 = 18.
        w.U8(static_cast<uint8_t>(kPlanRecordOverhead + entryLength * int(plan.Entries.size())));
        for (const Entry& entry : plan.Entries) writeEntry(w, entry);
        Put(plan.Offset, w);
    }

    void WriteDayPlan(const TDecodedPlan<TDecodedDayEntry>& plan) {
        WritePlan(plan, kDayPlanEntryLength, [](TByteWriter& w, const TDecodedDayEntry& e) {
            // A disabled entry stores kDisabledEntryHour in place of its hour. Hour and minute are
            // packed BCD, so 14:35 is written as 0x14 and 0x35.
            w.U8(e.Enabled ? PackedBCD(e.Hour) : kDisabledEntryHour);
            w.U8(PackedBCD(e.Minute));
            w.U8(static_cast<uint8_t>(e.Cycle));
        });
    }

    void WriteWeekPlan(const TDecodedPlan<TDecodedWeekEntry>& plan) {
        WritePlan(plan, kWeekPlanEntryLength, [](TByteWriter& w, const TDecodedWeekEntry& e) {
            w.U8(static_cast<uint8_t>(e.Day));
            w.U16(static_cast<uint16_t>(e.DayPlanOffset));
        });
    }

    void WriteYearPlan() {
        WritePlan(image_.YearPlan, kYearPlanEntryLength,
                  [](TByteWriter& w, const TDecodedYearEntry& e) {
                      w.U8(static_cast<uint8_t>(e.Month));
                      w.U8(static_cast<uint8_t>(e.Day));
                      w.U16(static_cast<uint16_t>(e.WeekPlanOffset));
                  });
    }

    void WriteOutputTable() {
        TByteWriter w;
        w.Bytes(OutputTable(image_.OutputTable));
        Put(image_.Header.OutputTable, w, false);
    }

    const TDecodedImage& image_;
    QByteArray bytes_;
};

}  // namespace

QByteArray EncodeImage(const TDecodedImage& image) {
    // An image read only in part may lack blocks, so it is refused before any byte is written.
    if (!image.Complete) throw Exception(QStringLiteral("An image read in part cannot be written"));
    return TEncoder(image).Run();
}
