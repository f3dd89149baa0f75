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

TRecordKind TDecodedRecord::Kind() const {
    if (Code == kFlashingYellowCode) return TRecordKind::FlashingYellow;
    if (Code == kStepCode) return TRecordKind::Step;
    return (Code & kCallPhaseFlag) != 0 ? TRecordKind::CallPhase : TRecordKind::WorkPhase;
}

bool TDecodedRecord::IsPhase() const {
    const TRecordKind kind = Kind();
    return kind == TRecordKind::WorkPhase || kind == TRecordKind::CallPhase;
}

int TDecodedRecord::DurationIn(int cycle) const {
    if (cycle < 0 || cycle >= static_cast<int>(CycleBytes.size())) return Duration;
    // The extra seconds were stored modulo 256, as the duration itself is one byte.
    return (Duration + CycleBytes[size_t(cycle)]) & 0xFF;
}

int TDecodedImage::RecordAt(int offset) const {
    const auto found = std::lower_bound(
        Records.begin(), Records.end(), offset,
        [](const TDecodedRecord& record, int value) { return record.Offset < value; });
    return found != Records.end() && found->Offset == offset ? int(found - Records.begin()) : -1;
}
