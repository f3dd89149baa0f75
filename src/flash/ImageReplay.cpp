/*
 * Replays a completely decoded image second by second by walking its records' successor offsets.
 * The constructor finds all-red as flashing yellow's Next, the first work phase past any opening
 * steps, and the last work phase around the loop. Each run then follows Next or Exit from a start
 * to an end offset, adding one TLampSecond per second of each record's duration. Every walk is
 * bounded by the record count, so a chain that never arrives throws EImageReplay.
 */
#include "flash/ImageReplay.h"

#include "flash/ImageFormat.h"

using ImageFormat::kNoOffset;

TImageReplay::TImageReplay(const TDecodedImage& image) : image_(image) {
    if (!image.Complete || image.Records.empty())
        throw EImageReplay(QStringLiteral("Образ прочитан не полностью"));
    allRed_ = image.FlashingYellow().Next;
    // Past the opening steps, if any.
    firstWork_ = allRed_;
    size_t guard = 0;
    while (Record(firstWork_).Kind() != TRecordKind::WorkPhase) {
        firstWork_ = Record(firstWork_).Next;
        if (++guard > image.Records.size())
            throw EImageReplay(QStringLiteral("После записи «Все красные» нет рабочей фазы"));
    }
    lastWork_ = firstWork_;
    // The loop walk shares guard with the search above, hence the limit of twice the record count.
    for (int at = Record(firstWork_).Next; at != firstWork_; at = Record(at).Next) {
        if (Record(at).Kind() == TRecordKind::WorkPhase) lastWork_ = at;
        if (++guard > 2 * image.Records.size())
            throw EImageReplay(
                QStringLiteral("Цепочка рабочих фаз не возвращается к первой фазе"));
    }
}

const TDecodedRecord& TImageReplay::Record(int offset) const {
    const int index = image_.RecordAt(offset);
    if (index < 0) throw EImageReplay(QStringLiteral("Нет записи по смещению %1").arg(offset));
    return image_.Records[size_t(index)];
}

int TImageReplay::Follow(int from, TSuccessor successor) const {
    const TDecodedRecord& record = Record(from);
    return successor == TSuccessor::Next ? record.Next : record.Exit;
}

std::vector<TLampSecond> TImageReplay::Run(int from, int until, TSuccessor successor,
                                           int cycle) const {
    std::vector<TLampSecond> seconds;
    size_t guard = 0;
    int at = from;
    // This is a do-while, so a run whose start is also its end, as in WorkCycle, goes once round
    // the loop.
    do {
        if (at == kNoOffset || ++guard > image_.Records.size())
            throw EImageReplay(
                QStringLiteral("Цепочка от смещения %1 не приходит к %2").arg(from).arg(until));
        const TDecodedRecord& record = Record(at);
        // A record lasting 3 seconds in this cycle adds three copies of its lamps and offset.
        seconds.insert(seconds.end(), size_t(image_.DurationIn(record, cycle)),
                       {record.On, record.Steady, record.Offset});
        at = Follow(at, successor);
    } while (at != until);
    return seconds;
}

std::vector<TLampSecond> TImageReplay::WorkCycle(int cycle) const {
    return Run(firstWork_, firstWork_, TSuccessor::Next, cycle);
}

std::vector<TLampSecond> TImageReplay::StartUp() const {
    return Run(image_.FlashingYellow().Offset, firstWork_, TSuccessor::Next, -1);
}

std::vector<TLampSecond> TImageReplay::ShutDown() const {
    const int yellow = image_.FlashingYellow().Offset;
    const int from = Record(lastWork_).Exit;
    // A last work phase that exits straight to flashing yellow has no shutdown steps.
    if (from == yellow) return {};
    return Run(from, yellow, TSuccessor::Exit, -1);
}

std::vector<TLampSecond> TImageReplay::CallRun(int device) const {
    int from = Record(lastWork_).CallNext[size_t(device - 1)];
    // With QuickCall, the last work phase calls via all-red, whose own CallNext gives the call
    // block's first phase.
    if (from == allRed_) from = Record(allRed_).CallNext[size_t(device - 1)];
    if (from == kNoOffset || from == firstWork_) return {};
    return Run(from, firstWork_, TSuccessor::Next, -1);
}
