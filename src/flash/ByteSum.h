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

// Sixteen bytes at a time where the processor has SSE2 (every x86-64 one): PSADBW adds each
// half's eight bytes into a 64-bit lane. The last bytes of a block of 16 or more are summed from
// its last sixteen, those already counted masked out; a block's checksum is mostly that. A
// shorter block is left to the bytes' loop: a word-at-a-time stage too would only lengthen the
// sum where it is inlined, for blocks a few bytes long.
inline const char* SumBlocks(const char* at, const char* end, uint64_t& sum) {
    if (end - at < 16) return at;
    const __m128i zero = _mm_setzero_si128();
    __m128i lanes = zero;
    const auto rest = (end - at) & 15;
    for (const char* const blocksEnd = end - rest; at < blocksEnd; at += 16)
        lanes = _mm_add_epi64(
            lanes, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), zero));
    if (rest > 0) {
        alignas(16) static constexpr uint8_t kKeepLast[32] = {
            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
            0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeepLast + rest));
        lanes = _mm_add_epi64(lanes, _mm_sad_epu8(_mm_and_si128(last, keep), zero));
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
