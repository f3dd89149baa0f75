#include "flash/ImageDecoder.h"

#include "flash/ImageFormat.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <span>

using namespace ImageFormat;

namespace {

const QString kHeaderBlock = QStringLiteral("заголовок");
const QString kTactBlock = QStringLiteral("запись такта");
const QString kPhaseTableBlock = QStringLiteral("таблица фаз");
const QString kPlanBlock = QStringLiteral("запись плана");
const QString kDayPlanBlock = QStringLiteral("суточный план");
const QString kWeekPlanBlock = QStringLiteral("недельный план");
const QString kYearPlanBlock = QStringLiteral("годовой план");
const QString kOutputTableBlock = QStringLiteral("таблица выходов");
const QString kImageBlock = QStringLiteral("образ");

constexpr int kMaxCycles = kMaxRecordLength - kTactRecordLength;
constexpr size_t kSignatureLength = sizeof(kSignature) - 1;
static_assert(sizeof(TDecodedOutputEntry::Timing) == kOutputTimingBytes);

// Damage that keeps the reader from going on.
struct TStop {
    TImageDamage Damage;
};

// Each byte's value as packed BCD, -1 where it is none: a plan's times are read by looking up.
constexpr std::array<int8_t, 256> kFromBCD = [] {
    std::array<int8_t, 256> values{};
    for (int byte = 0; byte < 256; ++byte) {
        const int tens = byte >> 4, units = byte & 0x0F;
        values[size_t(byte)] = int8_t(tens <= 9 && units <= 9 ? tens * 10 + units : -1);
    }
    return values;
}();

// A BCD byte's value if it is at most `max`, else -1.
int FromBCD(int byte, int max) {
    const int value = kFromBCD[size_t(byte)];
    return value <= max ? value : -1;
}

// A phase record's code is its phase number, with the call flag for a call phase. A project
// with more phases than numbers leaves the last ones without a number (0).
bool IsPhaseCode(int code) {
    return (code & kDispatcherPhaseFlag) == 0 && code != kStepCode && code != kFlashingYellowCode;
}

class TDecoder {
public:
    TDecoder(QByteArrayView bytes, int dayPlanCount) : bytes_(bytes), dayPlanCount_(dayPlanCount) {
        image_.CycleCount = -1;  // until the first phase record tells it
    }

    TDecodedImage Run() {
        try {
            ReadHeader();
            ReadTactChain();
            CheckLoops();
            int position = tactEnd_;
            if (image_.Header.CalcTProm()) position = ReadPhaseTable();
            ReadPlans(position);
            ReadTail();
            image_.Complete = true;
        } catch (const TStop& stop) {
            image_.Damages.push_back(stop.Damage);
        }
        std::stable_sort(
            image_.Damages.begin(), image_.Damages.end(),
            [](const TImageDamage& a, const TImageDamage& b) { return a.Offset < b.Offset; });
        return std::move(image_);
    }

private:
    [[noreturn]] static void Stop(int offset, const QString& block, const QString& problem) {
        throw TStop{{offset, block, problem}};
    }
    void Damage(int offset, const QString& block, const QString& problem) {
        image_.Damages.push_back({offset, block, problem});
    }

    // Every read of the image proper stays before its checksum.
    void Need(int offset, int count, const QString& block) const {
        if (offset < 0 || count < 0 || offset + count > end_)
            Stop(
                offset, block,
                QStringLiteral("блок длиной %1 выходит за конец образа (%2)").arg(count).arg(end_));
    }
    uint8_t U8(int offset) const { return static_cast<uint8_t>(bytes_[offset]); }
    uint16_t U16(int offset) const { return qFromLittleEndian<uint16_t>(bytes_.data() + offset); }
    uint32_t U32(int offset) const { return qFromLittleEndian<uint32_t>(bytes_.data() + offset); }
    // A byte the format keeps at zero: a controller may one day read it.
    void ExpectZero(int offset, const QString& block) {
        if (U8(offset) != 0)
            Damage(offset, block, QStringLiteral("байт %1, ожидался 0").arg(U8(offset)));
    }
    // A block whose last two bytes hold the byte sum of the bytes before them.
    void CheckSum(int offset, int length, const QString& block) {
        const int at = offset + length - kChecksumLength;
        const uint16_t sum = ByteSum(QByteArrayView(bytes_.data() + offset, at - offset));
        if (sum != U16(at)) WrongSum(at, block, sum);
    }
    Q_DECL_COLD_FUNCTION void WrongSum(int at, const QString& block, uint16_t sum) {
        Damage(at, block,
               QStringLiteral("контрольная сумма %1, ожидалась %2").arg(U16(at)).arg(sum));
    }

    // ------------------------------------------------------------------------------------
    // Header

    void ReadHeader() {
        const int available = static_cast<int>(bytes_.size());
        if (available < 1) Stop(0, kHeaderBlock, QStringLiteral("образ пуст"));
        TImageHeader& h = image_.Header;
        h.Length = U8(0);
        if (h.Length != kHeaderLength && h.Length != kHeaderLengthCalcTProm)
            Stop(0, kHeaderBlock,
                 QStringLiteral("длина заголовка %1, ожидалась %2 или %3")
                     .arg(h.Length)
                     .arg(kHeaderLength)
                     .arg(kHeaderLengthCalcTProm));
        if (available < h.Length)
            Stop(available, kHeaderBlock,
                 QStringLiteral("образ обрезан: %1 байт, заголовок длиннее").arg(available));
        // Compared in place: a call into Qt costs more than the whole header.
        if (std::memcmp(bytes_.data() + 1, kSignature, kSignatureLength) != 0)
            Stop(1, kHeaderBlock, QStringLiteral("нет подписи «ZMr»"));
        h.Revision = U8(4);
        h.Size = U16(5);
        h.YearPlan = U16(7);
        h.AfterFlashingYellow = U16(9);
        h.AfterFlashingYellow2 = U16(11);
        h.FlashingYellow = U16(13);
        h.HighestPhase = U8(15);
        h.SystemID = U8(16);
        h.ControllerIndex = U8(17);
        h.ControllerCount = U8(18);
        h.GreenMonitoring = U32(19);
        h.RedMonitoring = U32(23);
        h.CallOutput = {U8(31), U8(32)};
        h.ControllerOptions = U8(35);
        if (h.CalcTProm()) {
            h.OutputTable = U16(36);
            h.PhaseTable = U16(38);
        }
        for (int reserved : {27, 28, 29, 30, 33, 34}) ExpectZero(reserved, kHeaderBlock);
        end_ = h.Length;  // the header checksum is read before the size is trusted
        CheckSum(0, h.Length, kHeaderBlock);
        CheckSize(available);
        CheckHeaderOffsets();
    }

    void CheckSize(int available) {
        const TImageHeader& h = image_.Header;
        const int least = h.Length + 2 * kTactRecordLength + kChecksumLength;
        if (h.Size < least)
            Stop(5, kHeaderBlock,
                 QStringLiteral("размер образа %1, а не меньше %2").arg(h.Size).arg(least));
        if (available < h.Size)
            Stop(available, kImageBlock,
                 QStringLiteral("образ обрезан: %1 байт из %2").arg(available).arg(h.Size));
        // An image file is the image padded with zeros.
        for (int i = h.Size; i < available; ++i)
            if (U8(i) != 0) {
                Damage(i, kImageBlock, QStringLiteral("за концом образа не нули"));
                break;
            }
        end_ = h.Size - kChecksumLength;
        const uint16_t sum = ByteSum(bytes_.first(end_));
        if (U16(end_) != sum)
            Damage(end_, kImageBlock,
                   QStringLiteral("контрольная сумма образа %1, ожидалась %2")
                       .arg(U16(end_))
                       .arg(sum));
    }

    void CheckHeaderOffsets() {
        const TImageHeader& h = image_.Header;
        const int afterYellow = h.Length + kTactRecordLength;
        const std::pair<int, int> expected[] = {
            {9, afterYellow}, {11, afterYellow}, {13, h.Length}};
        for (const auto& [field, value] : expected)
            if (U16(field) != value)
                Stop(field, kHeaderBlock,
                     QStringLiteral("смещение %1, ожидалось %2").arg(U16(field)).arg(value));
    }

    // ------------------------------------------------------------------------------------
    // Tact chain: the records lie one after another from the end of the header for as long as
    // a successor leads further.

    void ReadTactChain() {
        const int first = image_.Header.Length;
        // Room for every record of the chain being as short as a record can be.
        const size_t most = size_t((end_ - first) / kTactRecordLength + 1);
        image_.Records.reserve(most);
        links_.reserve(most);
        unresolved_.reserve(kFewUnresolved);
        int position = first;
        int farthest = position;
        int count = 0;
        while (position <= farthest) {
            const TDecodedRecord& record = ReadRecord(position);
            FollowSuccessors(record, ++count, farthest);  // the count is the next record's index
            if (farthest >= end_) OutsideChain(record, [&](int offset) { return offset >= end_; });
            position = record.End();
        }
        tactEnd_ = position;
        if (image_.FlashingYellow().Code != kFlashingYellowCode)
            Stop(first, kTactBlock,
                 QStringLiteral("код %1, ожидалась запись желтого мигания (%2)")
                     .arg(image_.FlashingYellow().Code)
                     .arg(kFlashingYellowCode));
        for (int index : unresolved_) ResolveSuccessors(index, first);
    }

    // While the chain is read, how far its records' successors reach, and the successors into
    // the record after (index `after`), which most are. The others (kElsewhere), and the
    // missing ones that must not be, are resolved once every record is read.
    static constexpr int kElsewhere = -2;
    void FollowSuccessors(const TDecodedRecord& record, int after, int& farthest) {
        const int end = record.End();
        bool unresolved = false;
        const auto follow = [&](int target, bool needed) {
            if (target == kNoOffset) {
                unresolved = unresolved || needed;
                return -1;
            }
            farthest = std::max(farthest, target);
            if (target == end) return after;
            unresolved = true;
            return kElsewhere;
        };
        links_.push_back({{follow(record.Next, true), follow(record.Exit, true),
                           follow(record.CallNext[0], false), follow(record.CallNext[1], false)}});
        if (unresolved) unresolved_.push_back(after - 1);
    }

    // Something of each of a record's successors, by kind (next, exit, first and second call
    // successor): the offsets they lead to or the fields that hold them.
    static constexpr size_t kSuccessorKinds = 4;
    using TBySuccessor = std::array<int, kSuccessorKinds>;
    static TBySuccessor Targets(const TDecodedRecord& record) {
        return {record.Next, record.Exit, record.CallNext[0], record.CallNext[1]};
    }
    static TBySuccessor SuccessorFields(const TDecodedRecord& record) {
        return {10, 12, 14, record.Length - 4};
    }
    // Stops at the record's first successor that leaves the chain.
    template <class Outside>
    [[noreturn]] Q_DECL_COLD_FUNCTION void OutsideChain(const TDecodedRecord& record,
                                                        Outside outside) const {
        const TBySuccessor targets = Targets(record), fields = SuccessorFields(record);
        size_t kind = 0;
        while (kind + 1 < kSuccessorKinds &&
               !(targets[kind] != kNoOffset && outside(targets[kind])))
            ++kind;
        Stop(record.Offset + fields[kind], kTactBlock,
             QStringLiteral("переход по смещению %1 за пределы записей тактов").arg(targets[kind]));
    }

    const TDecodedRecord& ReadRecord(int position) {
        Need(position, kTactRecordLength, kTactBlock);
        const int length = U8(position);
        const uint8_t code = U8(position + 1);
        // The dispatcher's phases are never written into an image.
        if ((code & kDispatcherPhaseFlag) != 0)
            Stop(position + 1, kTactBlock, QStringLiteral("неизвестный код записи %1").arg(code));
        const bool phase = IsPhaseCode(code);
        if (phase && image_.CycleCount < 0) TakeCycleCount(position, length);
        const int expected = kTactRecordLength + (phase ? image_.CycleCount : 0);
        if (length != expected)
            Stop(position, kTactBlock,
                 QStringLiteral("длина записи %1, ожидалась %2").arg(length).arg(expected));
        Need(position, length, kTactBlock);
        const int cycleBytesAt = phase ? AppendCycleBytes(position, length) : -1;
        CheckSum(position, length, kTactBlock);
        return image_.Records.emplace_back(
            TDecodedRecord{position,
                           length,
                           code,
                           U32(position + 2),
                           U32(position + 6),
                           U16(position + 10),
                           U16(position + 12),
                           {U16(position + 14), U16(position + length - 4)},
                           U8(position + 16),
                           cycleBytesAt});
    }

    // The first phase record's length tells how many work cycles the image has.
    void TakeCycleCount(int position, int length) {
        const int extra = length - kTactRecordLength;
        if (extra < 0 || extra > kMaxCycles)
            Stop(position, kTactBlock,
                 QStringLiteral("длина записи фазы %1, ожидалось не меньше %2")
                     .arg(length)
                     .arg(kTactRecordLength));
        image_.CycleCount = extra;
        // room for every record of the chain being a phase's
        image_.CycleBytes.reserve(size_t(extra * ((end_ - position) / length + 1)));
    }

    // A phase record's extra seconds per work cycle, appended to the image's; where they start.
    int AppendCycleBytes(int position, int length) {
        const int at = int(image_.CycleBytes.size());
        const auto* cycles = reinterpret_cast<const uint8_t*>(bytes_.data()) + position + 17;
        image_.CycleBytes.insert(image_.CycleBytes.end(), cycles,
                                 cycles + (length - kTactRecordLength));
        return at;
    }

    // A record's successors as record indexes: the ordinary successor and the exit always
    // lead somewhere, and every successor to the start of a record.
    void ResolveSuccessors(int index, int first) {
        TBySuccessor& to = links_[size_t(index)].To;
        const TBySuccessor targets = Targets(image_.Records[size_t(index)]);
        for (size_t kind = 0; kind < kSuccessorKinds; ++kind) {
            if (to[kind] == -1 && kind < 2) NoSuccessor(index, kind);
            if (to[kind] == kElsewhere) to[kind] = RecordAt(index, kind, targets[kind], first);
        }
    }

    // The index of the record that a successor of the record `from` leads to, looked up among
    // the records' offsets, which ascend. Every loop takes a step back, to an earlier record or
    // the same: a step back into a record that may not close the kind's loops has them walked.
    int RecordAt(int from, size_t kind, int target, int first) {
        if (target < first)
            OutsideChain(image_.Records[size_t(from)], [&](int offset) { return offset < first; });
        const int index = image_.RecordAt(target);
        if (index < 0) IntoRecord(from, kind, target);
        if (index <= from && !ClosesLoopsInto(index, kind)) mayLoopWrongly_[kind] = true;
        return index;
    }

    [[noreturn]] Q_DECL_COLD_FUNCTION void NoSuccessor(int from, size_t kind) const {
        const TDecodedRecord& record = image_.Records[size_t(from)];
        Stop(record.Offset + SuccessorFields(record)[kind], kTactBlock,
             QStringLiteral("нет перехода"));
    }

    [[noreturn]] Q_DECL_COLD_FUNCTION void IntoRecord(int from, size_t kind, int target) const {
        const TDecodedRecord& record = image_.Records[size_t(from)];
        Stop(record.Offset + SuccessorFields(record)[kind], kTactBlock,
             QStringLiteral("переход по смещению %1 в середину записи").arg(target));
    }

    // Which loops a successor kind may form: the ordinary successors only through a work phase,
    // the exits only the flashing-yellow record's into itself, the call successors through a
    // phase (a quick call repeats its call phases through the all-red record).
    enum class TLoops { ThroughWorkPhase, FlashingYellowOnly, ThroughPhase };
    static constexpr TLoops kLoops[kSuccessorKinds] = {TLoops::ThroughWorkPhase,
                                                       TLoops::FlashingYellowOnly,
                                                       TLoops::ThroughPhase, TLoops::ThroughPhase};

    // Whether every loop of the kind through the record is one it may form. The exits' one
    // loop also needs the flashing-yellow record to lead into itself (see CheckLoops).
    bool ClosesLoopsInto(int index, size_t kind) const {
        const TDecodedRecord& record = image_.Records[size_t(index)];
        switch (kLoops[kind]) {
            case TLoops::ThroughWorkPhase:
                return record.Kind() == TRecordKind::WorkPhase;
            case TLoops::FlashingYellowOnly:
                return index == 0;
            case TLoops::ThroughPhase:
                return record.IsPhase();
        }
        return false;
    }

    // By successor kind, in the order of the successors' fields. A kind whose every step back
    // leads into a record that closes its loops forms no other loop, and is not walked.
    void CheckLoops() {
        const int count = static_cast<int>(image_.Records.size());
        for (size_t kind = 0; kind < kSuccessorKinds; ++kind) {
            if (kLoops[kind] == TLoops::FlashingYellowOnly && links_[0].To[kind] != 0)
                mayLoopWrongly_[kind] = true;
            if (mayLoopWrongly_[kind]) CheckLoops(kind, count);
        }
    }

    // Each walk from a record stamps the records it passes with its own number; it ends at a
    // record stamped by an earlier walk of the same kind, or at its own stamp, which closes a
    // loop. A record an earlier walk passed starts none.
    void CheckLoops(size_t kind, int count) {
        const std::span<TLinks> links(links_);
        const int before = int(kind) * count;  // stamps of the earlier kinds are not above
        for (int start = 0; start < count; ++start) {
            if (links[size_t(start)].Stamp > before) continue;
            const int walk = before + start + 1;
            int at = start;
            do {
                links[size_t(at)].Stamp = walk;
                at = links[size_t(at)].To[kind];
            } while (at >= 0 && links[size_t(at)].Stamp <= before);
            if (at >= 0 && links[size_t(at)].Stamp == walk) CheckLoop(at, kind);
        }
    }

    // A loop is intended when one of its records closes it.
    void CheckLoop(int entry, size_t kind) {
        int at = entry;
        do {
            if (ClosesLoop(at, kind)) return;
            at = links_[size_t(at)].To[kind];
        } while (at != entry);
        WrongLoop(entry, kind);
    }

    bool ClosesLoop(int at, size_t kind) const {
        return ClosesLoopsInto(at, kind) &&
               (kLoops[kind] != TLoops::FlashingYellowOnly || links_[0].To[kind] == 0);
    }

    [[noreturn]] Q_DECL_COLD_FUNCTION void WrongLoop(int entry, size_t kind) const {
        int length = 0;
        int at = entry;
        do {
            ++length;
            at = links_[size_t(at)].To[kind];
        } while (at != entry);
        Stop(image_.Records[size_t(entry)].Offset, kTactBlock,
             (kLoops[kind] == TLoops::ThroughPhase
                  ? QStringLiteral("петля переходов без фазы через %1 записей")
                  : QStringLiteral("петля переходов без рабочей фазы через %1 записей"))
                 .arg(length));
    }

    // ------------------------------------------------------------------------------------
    // Phase table, plans and output table

    int ReadPhaseTable() {
        const int table = image_.Header.PhaseTable;
        if (table != tactEnd_)
            Stop(38, kHeaderBlock,
                 QStringLiteral("таблица фаз по смещению %1, ожидалась %2")
                     .arg(table)
                     .arg(tactEnd_));
        // The table has room for every phase; phases left without a number have no entry.
        const int room = image_.Header.PhaseCount();
        const int area = 1 + room * kPhaseTableEntryLength;
        Need(table, area, kPhaseTableBlock);
        const int count = U8(table);
        if (count > room)
            Stop(table, kPhaseTableBlock,
                 QStringLiteral("фаз %1, а места в таблице на %2").arg(count).arg(room));
        const int allRed = image_.FlashingYellow().Next;
        image_.PhaseTable.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            const int at = table + 1 + i * kPhaseTableEntryLength;  // within the area
            if (U8(at) != kPhaseTableEntryLength)
                Stop(at, kPhaseTableBlock,
                     QStringLiteral("длина записи %1, ожидалась %2")
                         .arg(U8(at))
                         .arg(kPhaseTableEntryLength));
            const TDecodedPhaseEntry& e = image_.PhaseTable.emplace_back(
                TDecodedPhaseEntry{at,
                                   U8(at + 1),
                                   U32(at + 2),
                                   U32(at + 6),
                                   {U16(at + 10), U16(at + 12), U16(at + 14), U16(at + 18)},
                                   U8(at + 16)});
            ExpectZero(at + 17, kPhaseTableBlock);
            const auto& to = e.AllRed;
            if (to[0] != allRed || to[1] != allRed || to[2] != allRed || to[3] != allRed)
                WrongAllRed(e, allRed);
            CheckSum(at, kPhaseTableEntryLength, kPhaseTableBlock);
        }
        for (int i = table + 1 + count * kPhaseTableEntryLength; i < table + area; ++i)
            if (U8(i) != 0) {
                Damage(i, kPhaseTableBlock, QStringLiteral("после записей фаз не ноль"));
                break;
            }
        return table + area;
    }

    // Each of the entry's four successors that is not the all-red record.
    Q_DECL_COLD_FUNCTION void WrongAllRed(const TDecodedPhaseEntry& entry, int allRed) {
        constexpr std::array<int, 4> kFields = {10, 12, 14, 18};
        for (size_t s = 0; s < kFields.size(); ++s)
            if (entry.AllRed[s] != allRed)
                Damage(entry.Offset + kFields[s], kPhaseTableBlock,
                       QStringLiteral("смещение %1, ожидалась запись «Все красные» (%2)")
                           .arg(entry.AllRed[s])
                           .arg(allRed));
    }

    // The day plan records, then the week plan records, run up to the year plan record.
    void ReadPlans(int position) {
        const int year = image_.Header.YearPlan;
        if (year < position || year >= end_)
            Stop(7, kHeaderBlock,
                 QStringLiteral("годовой план по смещению %1 вне области планов (%2–%3)")
                     .arg(year)
                     .arg(position)
                     .arg(end_));
        std::vector<int> starts;
        starts.reserve(size_t((year - position) / (kPlanRecordOverhead + kDayPlanEntryLength) + 1));
        while (position < year) {
            starts.push_back(position);
            position += ReadPlanLength(position, kPlanBlock, 3);
        }
        if (position != year)
            Stop(starts.back(), kPlanBlock,
                 QStringLiteral("записи планов кончаются на %1, а годовой план начинается на %2")
                     .arg(position)
                     .arg(year));
        if (starts.size() < 2)
            Stop(year, kPlanBlock, QStringLiteral("нет суточного или недельного плана"));
        SplitPlans(starts);
        ReadYearPlan(year);
    }

    // The length of a plan record of entries of `entry` bytes, within the image.
    int ReadPlanLength(int at, const QString& block, int entry) {
        Need(at, 1, block);
        const int length = U8(at);
        if (length < kPlanRecordOverhead + entry || (length - kPlanRecordOverhead) % entry != 0)
            Stop(at, block, QStringLiteral("длина записи %1 не 3 + %2·n").arg(length).arg(entry));
        Need(at, length, block);
        return length;
    }

    // Each record is read as a day plan once, up to the first that is none; then each split
    // in turn tries the records after it as week plans.
    void SplitPlans(const std::vector<int>& starts) {
        const int count = static_cast<int>(starts.size());
        // The project's count when it is known, else every split from the first.
        const int firstSplit = dayPlanCount_ > 0 ? std::min(dayPlanCount_, count - 1) : 1;
        const int lastSplit = dayPlanCount_ > 0 ? firstSplit : count - 1;
        std::vector<TDecodedPlan<TDecodedDayEntry>> days;
        days.reserve(size_t(lastSplit));
        while (int(days.size()) < lastSplit && ReadDayPlan(starts[days.size()], days, false)) {
        }
        for (int split = firstSplit; split <= std::min(lastSplit, int(days.size())); ++split) {
            // Most splits do not read: they are tried without keeping anything.
            if (ReadsAsWeekPlans(starts, split) && YearPlanReferencesWeekPlans(starts, split)) {
                ReadWeekPlans(starts, split, false);
                days.resize(size_t(split));
                image_.DayPlans = std::move(days);
                return;
            }
        }
        // No split reads cleanly: read it at the first, so that the first entry that does not
        // fit is reported where it stands.
        image_.DayPlans.clear();
        image_.WeekPlans.clear();
        for (int p = 0; p < firstSplit; ++p) ReadDayPlan(starts[size_t(p)], image_.DayPlans, true);
        ReadWeekPlans(starts, firstSplit, true);
    }

    bool YearPlanReferencesWeekPlans(const std::vector<int>& starts, int split) const {
        const int year = image_.Header.YearPlan;
        const int length = U8(year);
        if ((length - kPlanRecordOverhead) % kYearPlanEntryLength != 0 || year + length > end_)
            return true;  // the year plan's own reading reports it
        for (int at = year + 1; at + kYearPlanEntryLength <= year + length - 2;
             at += kYearPlanEntryLength) {
            const int target = U16(at + 2);
            if (IndexOf(starts, split, int(starts.size()), target) < 0) return false;
        }
        return true;
    }

    // Reads the record at `at` as a day plan into `plans`; false at the first entry that is
    // none. With `report`, stops there with the damage instead.
    bool ReadDayPlan(int at, std::vector<TDecodedPlan<TDecodedDayEntry>>& plans, bool report) {
        TDecodedPlan<TDecodedDayEntry> plan{at, {}};
        const int length = U8(at);
        if ((length - kPlanRecordOverhead) % kDayPlanEntryLength != 0)
            return Fail(report, at, kDayPlanBlock,
                        [] { return QStringLiteral("длина записи не 3 + 3·n"); });
        plan.Entries.reserve(size_t((length - kPlanRecordOverhead) / kDayPlanEntryLength));
        for (int e = at + 1; e < at + length - 2; e += kDayPlanEntryLength) {
            const int hour = U8(e), minute = U8(e + 1), cycle = U8(e + 2);
            const bool disabled = hour == kDisabledEntryHour;
            const int hours = FromBCD(hour, 23), minutes = FromBCD(minute, 59);
            if ((!disabled && hours < 0) || minutes < 0)
                return Fail(report, e, kDayPlanBlock, [&] {
                    return QStringLiteral("время %1:%2 не в двоично-десятичном виде")
                        .arg(hour, 2, 16, QLatin1Char('0'))
                        .arg(minute, 2, 16, QLatin1Char('0'));
                });
            if (!IsCycleCode(cycle))
                return Fail(report, e + 2, kDayPlanBlock, [&] {
                    return QStringLiteral("цикл %1, а циклов %2").arg(cycle).arg(image_.CycleCount);
                });
            // A disabled entry keeps no hour.
            plan.Entries.push_back({disabled ? -1 : hours, minutes, !disabled, cycle});
        }
        plans.push_back(std::move(plan));
        return true;
    }

    bool IsCycleCode(int cycle) const {
        return cycle == kJMCycleCode || cycle == kOSCycleCode ||
               (cycle >= 1 && cycle <= image_.CycleCount);
    }

    // The records from `split` on as week plans.
    bool ReadWeekPlans(const std::vector<int>& starts, int split, bool report) {
        for (int p = split; p < static_cast<int>(starts.size()); ++p) {
            const int at = starts[size_t(p)];
            TDecodedPlan<TDecodedWeekEntry> plan{at, {}};
            const int length = U8(at);
            plan.Entries.reserve(
                size_t(std::max(0, length - kPlanRecordOverhead) / kWeekPlanEntryLength));
            for (int e = at + 1; e < at + length - 2; e += kWeekPlanEntryLength) {
                const int day = U8(e), target = U16(e + 1);
                if (day > 6)
                    return Fail(report, e, kWeekPlanBlock, [&] {
                        return QStringLiteral("день недели %1, ожидался 0–6").arg(day);
                    });
                const int dayPlan = IndexOf(starts, 0, split, target);
                if (dayPlan < 0)
                    return Fail(report, e + 1, kWeekPlanBlock, [&] {
                        return QStringLiteral("смещение %1 не указывает на суточный план")
                            .arg(target);
                    });
                plan.Entries.push_back({day, target, dayPlan});
            }
            image_.WeekPlans.push_back(std::move(plan));
        }
        return true;
    }

    bool ReadsAsWeekPlans(const std::vector<int>& starts, int split) const {
        for (int p = split; p < static_cast<int>(starts.size()); ++p) {
            const int at = starts[size_t(p)];
            for (int e = at + 1; e < at + U8(at) - 2; e += kWeekPlanEntryLength)
                if (U8(e) > 6 || IndexOf(starts, 0, split, U16(e + 1)) < 0) return false;
        }
        return true;
    }

    // The index of the plan record at the offset among those from `from` to `to`, or -1: a
    // plain search, as there are a few.
    static int IndexOf(const std::vector<int>& starts, int from, int to, int offset) {
        for (int p = from; p < to; ++p)
            if (starts[size_t(p)] == offset) return p;
        return -1;
    }

    // The problem is put into words only when it is reported: a split that does not read is
    // no damage.
    template <class Words>
    bool Fail(bool report, int offset, const QString& block, Words problem) {
        if (report) Stop(offset, block, problem());
        return false;
    }

    void ReadYearPlan(int at) {
        for (const auto& plan : image_.DayPlans)
            CheckSum(plan.Offset, U8(plan.Offset), kDayPlanBlock);
        for (const auto& plan : image_.WeekPlans)
            CheckSum(plan.Offset, U8(plan.Offset), kWeekPlanBlock);
        const int length = ReadPlanLength(at, kYearPlanBlock, kYearPlanEntryLength);
        image_.YearPlan.Offset = at;
        image_.YearPlan.Entries.reserve(
            size_t((length - kPlanRecordOverhead) / kYearPlanEntryLength));
        for (int e = at + 1; e < at + length - 2; e += kYearPlanEntryLength) {
            TDecodedYearEntry entry{U8(e), U8(e + 1), U16(e + 2), -1};
            if (entry.Month < 1 || entry.Month > 12 || entry.Day < 1 || entry.Day > 31)
                Stop(e, kYearPlanBlock,
                     QStringLiteral("дата %1.%2 невозможна").arg(entry.Day).arg(entry.Month));
            entry.WeekPlan = WeekPlanAt(entry.WeekPlanOffset);
            if (entry.WeekPlan < 0)
                Stop(e + 2, kYearPlanBlock,
                     QStringLiteral("смещение %1 не указывает на недельный план")
                         .arg(entry.WeekPlanOffset));
            image_.YearPlan.Entries.push_back(entry);
        }
        CheckSum(at, length, kYearPlanBlock);
        yearEnd_ = at + length;
    }

    int WeekPlanAt(int offset) const {
        const auto& plans = image_.WeekPlans;
        for (size_t p = 0; p < plans.size(); ++p)
            if (plans[p].Offset == offset) return int(p);
        return -1;
    }

    // The output table, or the zero area where the phase table would stand.
    void ReadTail() {
        const TImageHeader& h = image_.Header;
        if (!h.CalcTProm()) {
            const int area = 1 + kPhaseTableEntryLength * h.PhaseCount();
            if (yearEnd_ + area != end_)
                Stop(yearEnd_, kImageBlock,
                     QStringLiteral("после планов %1 байт, ожидалось %2")
                         .arg(end_ - yearEnd_)
                         .arg(area));
            for (int i = yearEnd_; i < end_; ++i)
                if (U8(i) != 0) {
                    Damage(i, kImageBlock, QStringLiteral("в области таблицы фаз не ноль"));
                    break;
                }
            return;
        }
        if (h.OutputTable != yearEnd_)
            Stop(36, kHeaderBlock,
                 QStringLiteral("таблица выходов по смещению %1, ожидалась %2")
                     .arg(h.OutputTable)
                     .arg(yearEnd_));
        Need(yearEnd_, kOutputTableEntries * kOutputTableEntryLength, kOutputTableBlock);
        image_.OutputTable.reserve(kOutputTableEntries);
        for (int j = 0; j < kOutputTableEntries; ++j) {
            const int at = yearEnd_ + j * kOutputTableEntryLength;
            TDecodedOutputEntry entry;
            std::memcpy(entry.Timing.data(), bytes_.data() + at, kOutputTimingBytes);
            entry.LinkedBit = U16(at + kOutputTimingBytes);
            CheckSum(at, kOutputTableEntryLength, kOutputTableBlock);
            image_.OutputTable.push_back(entry);
        }
        const int tableEnd = yearEnd_ + kOutputTableEntries * kOutputTableEntryLength;
        if (tableEnd != end_)
            Stop(tableEnd, kImageBlock,
                 QStringLiteral("после таблицы выходов %1 байт, ожидалось 0").arg(end_ - tableEnd));
    }

    QByteArrayView bytes_;
    int dayPlanCount_;
    TDecodedImage image_;
    // By record, what the loop check follows: the successors as record indexes (-1 none,
    // kElsewhere until resolved), and the number of the last walk that passed the record.
    struct TLinks {
        TBySuccessor To;
        int Stamp = 0;
    };
    std::vector<TLinks> links_;
    // The records with a successor to resolve once every record is read: a handful in a chain.
    static constexpr size_t kFewUnresolved = 16;
    std::vector<int> unresolved_;
    std::array<bool, kSuccessorKinds> mayLoopWrongly_{};  // by kind: see RecordAt
    int end_ = 0;                                         // where the image checksum stands
    int tactEnd_ = 0;
    int yearEnd_ = 0;
};

}  // namespace

QString TImageDamage::Text() const {
    return QStringLiteral("смещение %1, %2: %3").arg(QString::number(Offset), Block, Problem);
}

TDecodedImage DecodeImage(QByteArrayView bytes, int dayPlanCount) {
    TDecodedImage image = TDecoder(bytes, dayPlanCount).Run();
    if (image.CycleCount < 0) image.CycleCount = 0;
    return image;
}
