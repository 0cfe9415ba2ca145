#include "picture/BgrxRows.h"

#if defined(__SSSE3__) || defined(_M_X64)
#include <tmmintrin.h>
#define KV_BGRX_SHUFFLE 1
#endif

namespace kv {

void BgrxRowToBgr(const uint8_t* bgrx, uint8_t* bgr, std::size_t pixels) {
    std::size_t i = 0;
#ifdef KV_BGRX_SHUFFLE
    // Four pixels at a time: 16 bytes in, 12 out. Each store writes 16 bytes, the last 4 of
    // which the next store overwrites, so the loop stops while 4 pixels of slack remain.
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    for (; i + 8 <= pixels; i += 4) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgrx + 4 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bgr + 3 * i), _mm_shuffle_epi8(in, pack));
    }
#endif
    for (; i < pixels; ++i) {
        bgr[3 * i] = bgrx[4 * i];
        bgr[3 * i + 1] = bgrx[4 * i + 1];
        bgr[3 * i + 2] = bgrx[4 * i + 2];
    }
}

}  // namespace kv
