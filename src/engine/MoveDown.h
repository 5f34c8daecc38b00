#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tersa {

/**
 * Moves [from, to) down to `dest` (dest <= from, or another buffer) and returns
 * the end of the moved text. The in-place stages move about one line at a time;
 * short moves of bytes are done inline, loading the last block before storing
 * anything so that overlapping ranges come out right.
 */
template <class Ch>
inline Ch* moveDown(const Ch* from, const Ch* to, Ch* dest)
{
    const auto n = static_cast<std::size_t>(to - from);
    if (dest == from)
        return dest + n;
    if constexpr (sizeof(Ch) == 1) {
#if defined(__SSE2__)
        if (n >= 16 && n <= 96) {
            const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to - 16));
            for (std::size_t i = 0; i + 16 < n; i += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + n - 16), tail);
            return dest + n;
        }
#endif
        if (n >= 8 && n < 16) {
            std::uint64_t head;
            std::uint64_t tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, to - 8, 8);
            std::memcpy(dest, &head, 8);
            std::memcpy(dest + n - 8, &tail, 8);
            return dest + n;
        }
        if (n < 8) {
            for (std::size_t i = 0; i < n; ++i)
                dest[i] = from[i];
            return dest + n;
        }
        std::memmove(dest, from, n);
        return dest + n;
    } else {
        return std::copy(from, to, dest);
    }
}

/**
 * Moves [from, to) up so that it ends at `destEnd` (destEnd >= to) and returns
 * the start of the moved text; the mirror of moveDown, for filling a buffer
 * from its end.
 */
template <class Ch>
inline Ch* moveUp(const Ch* from, const Ch* to, Ch* destEnd)
{
    const auto n = static_cast<std::size_t>(to - from);
    Ch* const dest = destEnd - n;
    if (dest == from)
        return dest;
    if constexpr (sizeof(Ch) == 1) {
#if defined(__SSE2__)
        if (n >= 16 && n <= 96) {
            const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            for (std::size_t i = 16; i < n; i += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(destEnd - i),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(to - i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), head);
            return dest;
        }
#endif
        std::memmove(dest, from, n);
        return dest;
    } else {
        std::copy_backward(from, to, destEnd);
        return dest;
    }
}

} // namespace tersa
