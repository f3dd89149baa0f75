/*
 * Derives facts from already decoded fields without touching the image: the header's flags, a
 * record's kind, a phase record's per-cycle seconds and a record's index by its offset.
 */
#include "flash/DecodedImage.h"

#include "flash/ImageFormat.h"

#include <algorithm>

using namespace ImageFormat;

bool TImageHeader::CalcTProm() const {
    return Length == kHeaderLengthCalcTProm;
}

bool TImageHeader::RedBlink() const {
    return (ControllerOptions & kRedBlinkOption) != 0;
}

// The two special codes are tested before the call-phase flag, so they are never taken for phases,
// whatever their bits.
TRecordKind TDecodedRecord::Kind() const {
    if (Code == kFlashingYellowCode) return TRecordKind::FlashingYellow;
    if (Code == kStepCode) return TRecordKind::Step;
    return (Code & kCallPhaseFlag) != 0 ? TRecordKind::CallPhase : TRecordKind::WorkPhase;
}

bool TDecodedRecord::IsPhase() const {
    const TRecordKind kind = Kind();
    return kind == TRecordKind::WorkPhase || kind == TRecordKind::CallPhase;
}

std::span<const uint8_t> TDecodedImage::CycleBytesOf(const TDecodedRecord& record) const {
    if (record.CycleBytesAt < 0) return {};
    return std::span(CycleBytes).subspan(size_t(record.CycleBytesAt), size_t(CycleCount));
}

int TDecodedImage::DurationIn(const TDecodedRecord& record, int cycle) const {
    const std::span<const uint8_t> extra = CycleBytesOf(record);
    // A cycle out of range, -1 included, or a record without cycle bytes gives Tmin alone;
    // otherwise, e.g. Duration 250 with 10 extra gives 260 & 0xFF = 4.
    if (cycle < 0 || cycle >= static_cast<int>(extra.size())) return record.Duration;
    // The extra seconds were stored modulo 256, as the duration itself is one byte.
    return (record.Duration + extra[size_t(cycle)]) & 0xFF;
}

// This is a binary search, so Records must stay sorted by Offset, as image order keeps them; an
// offset that is not a record start gives -1.
int TDecodedImage::RecordAt(int offset) const {
    const auto found = std::lower_bound(
        Records.begin(), Records.end(), offset,
        [](const TDecodedRecord& record, int value) { return record.Offset < value; });
    return found != Records.end() && found->Offset == offset ? int(found - Records.begin()) : -1;
}
