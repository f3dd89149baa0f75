#pragma once

#include <QByteArrayView>
#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The checksum of every block and of the whole image: the sum of the bytes modulo 65536. It is
// inline, as reading an image back sums every record, most of them twenty-odd bytes long, and
// a call costs as much as such a sum.
namespace ImageFormat {

namespace ByteSumDetail {

#if defined(__SSE2__)

// Sixteen bytes from kKeepLast + n keep the last n of sixteen; eight from kKeepLast + 8 + n
// keep the last n of eight.
alignas(16) inline constexpr uint8_t kKeepLast[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

inline __m128i Load16(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}
inline __m128i Load8(const void* at) {
    return _mm_loadl_epi64(static_cast<const __m128i*>(at));
}

// Sixteen bytes at a time where the processor has SSE2 (every x86-64 one): PSADBW adds each
// half's eight bytes into a 64-bit lane. The last bytes of a block of 16 or more are summed from
// its last sixteen, those already counted masked out; a block's checksum is mostly that. A
// block of 8 to 15 bytes is summed from its first eight and its last eight the same way, a
// shorter one is left to the bytes' loop.
inline const char* SumBlocks(const char* at, const char* end, uint64_t& sum) {
    const auto size = end - at;
    const __m128i zero = _mm_setzero_si128();
    __m128i lanes = zero;
    if (size >= 16) {
        const auto rest = size & 15;
        for (const char* const blocksEnd = end - rest; at < blocksEnd; at += 16)
            lanes = _mm_add_epi64(lanes, _mm_sad_epu8(Load16(at), zero));
        if (rest > 0) {
            const __m128i last = _mm_and_si128(Load16(end - 16), Load16(kKeepLast + rest));
            lanes = _mm_add_epi64(lanes, _mm_sad_epu8(last, zero));
        }
    } else if (size >= 8) {
        const __m128i last = _mm_and_si128(Load8(end - 8), Load8(kKeepLast + size));
        lanes = _mm_sad_epu8(_mm_unpacklo_epi64(Load8(at), last), zero);
    } else {
        return at;
    }
    sum += uint64_t(_mm_cvtsi128_si64(lanes)) +
           uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(lanes, lanes)));
    return end;
}

#else

// Eight bytes at a time: their odd and even bytes added into four 16-bit lanes, which are
// summed before they can overflow (128 words add at most 128 · 2 · 255 to a lane).
inline const char* SumBlocks(const char* at, const char* end, uint64_t& sum) {
    constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
    constexpr uint64_t kLowLanes = 0x0000FFFF0000FFFFull;
    constexpr qsizetype kRoundBytes = 128 * 8;
    while (end - at >= 8) {
        const char* const roundEnd =
            at + std::min<qsizetype>((end - at) & ~qsizetype(7), kRoundBytes);
        uint64_t lanes = 0;
        for (; at < roundEnd; at += 8) {
            uint64_t word;
            std::memcpy(&word, at, sizeof word);
            lanes += (word & kLowBytes) + ((word >> 8) & kLowBytes);
        }
        lanes = (lanes & kLowLanes) + ((lanes >> 16) & kLowLanes);
        sum += (lanes & 0xFFFFFFFF) + (lanes >> 32);
    }
    return at;
}

#endif

}  // namespace ByteSumDetail

inline uint16_t ByteSum(QByteArrayView bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    uint64_t sum = 0;
    for (at = ByteSumDetail::SumBlocks(at, end, sum); at < end; ++at)
        sum += static_cast<uint8_t>(*at);
    return static_cast<uint16_t>(sum);
}

}  // namespace ImageFormat
