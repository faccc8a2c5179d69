/*
 * Blends and premultiplies rows of 32-bit pixels in place, with bytes in the order blue, green,
 * red, alpha. Each public routine works over the same row in stages. First comes an AVX2 loop of
 * eight pixels, used when the code is built for x86-64 with GCC or Clang and the processor reports
 * AVX2. Then an SSE2 loop of four pixels runs, and a scalar loop handles what is left. Each stage
 * starts at the index the previous one reached, so every pixel is handled exactly once. Division
 * by 255 truncates in every stage.
 */
#include "skin/blend_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Defined without checking compiler flags: the AVX2 functions are compiled for that target by
// attribute and are only called after haveAvx2 confirms support at run time.
#define SKIN_AVX2 1
#endif

namespace skin::rows {

namespace {

// x / 255 truncated, exact for 0 <= x <= 65025 (every product of two bytes).
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// Clamps sums above 255, which occur in the per-pixel blends when a source colour byte exceeds its
// alpha.
inline std::uint8_t saturate(unsigned v) { return static_cast<std::uint8_t>(v > 255 ? 255 : v); }

// Only the three colour bytes change; alpha keeps the destination's value. Each byte becomes d +
// ca*s/255 - ca*d/255 with both terms truncated; for example, d = 100, s = 200, ca = 128 gives 100
// + 100 - 50 = 150.
void blendConstantScalar(std::uint8_t* d, const std::uint8_t* s, int pixels, unsigned ca) {
    for (int i = 0; i < pixels; ++i, d += 4, s += 4) {
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<std::uint8_t>(d[c] + div255(ca * s[c]) - div255(ca * d[c]));
    }
}

// Premultiplied source-over on all four bytes: d + s - sa*d/255. For example, d = 200, s = 100, sa
// = 50 gives 200 + 100 - 39 = 261, saturated to 255; saturation only comes into play when a colour
// byte exceeds its alpha.
void blendPerPixelScalar(std::uint8_t* d, const std::uint8_t* s, int pixels) {
    for (int i = 0; i < pixels; ++i, d += 4, s += 4) {
        const unsigned sa = s[3];
        for (int c = 0; c < 4; ++c)
            d[c] = saturate(d[c] + s[c] - div255(sa * d[c]));
    }
}

// All source bytes, alpha included, are first scaled by ca / 255, and the scaled alpha drives the
// blend. With ca = 255 every byte stays unchanged, so this reduces to blendPerPixelScalar.
void blendPerPixelScaledScalar(std::uint8_t* d, const std::uint8_t* s, int pixels, unsigned ca) {
    for (int i = 0; i < pixels; ++i, d += 4, s += 4) {
        const unsigned sa = div255(ca * s[3]);
        for (int c = 0; c < 4; ++c)
            d[c] = saturate(d[c] + div255(ca * s[c]) - div255(sa * d[c]));
    }
}

#if defined(__SSE2__)

// x / 255 truncated in eight 16-bit lanes: ((x + 1) * 257) >> 16, exact for
// every product of two bytes.
inline __m128i div255x8(__m128i x) {
    // Example: x = 255 gives 256 * 257 = 65792, whose high half is 1, while x = 254 gives 0. x + 1
    // stays within 16 unsigned bits because x is at most 65025.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

// The alpha word of each of the two pixels in eight 16-bit lanes, copied to
// all four lanes of its pixel.
inline __m128i broadcastAlpha(__m128i x) {
    // Unpacking two pixels against zero puts pixel 0's bytes in words 0 to 3 and pixel 1's in
    // words 4 to 7, so words 3 and 7 hold the alphas.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i overPremultiplied(__m128i d, __m128i s) {
    // Computes d + s - sa*d/255 lane by lane, the same rule as blendPerPixelScalar; the packus
    // afterwards clamps the way saturate does.
    return _mm_sub_epi16(_mm_add_epi16(d, s), div255x8(_mm_mullo_epi16(broadcastAlpha(s), d)));
}

#endif

#if defined(SKIN_AVX2)

// The same kernels eight pixels at a time where the processor has AVX2; the
// arithmetic is lane for lane that of the SSE2 code, so results are identical.
#define SKIN_TARGET __attribute__((target("avx2")))

SKIN_TARGET inline __m256i div255x16(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_set1_epi16(257));
}

SKIN_TARGET inline __m256i broadcastAlpha16(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

SKIN_TARGET inline __m256i over16(__m256i d, __m256i s) {
    return _mm256_sub_epi16(_mm256_add_epi16(d, s), div255x16(_mm256_mullo_epi16(broadcastAlpha16(s), d)));
}

SKIN_TARGET int blendConstantAvx2(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels, unsigned ca) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi16(static_cast<short>(ca));
    // _mm256_set_epi16 lists words from the highest, so the zero words fall on each pixel's alpha,
    // and blendv keeps the destination alpha there.
    const __m256i colourMask = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    int i = 0;
    for (; i + 8 <= Pixels; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Source + 4 * i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Dest + 4 * i));
        // The 256-bit unpack works within each 128-bit half: lo holds pixels 0, 1, 4 and 5, and hi
        // holds 2, 3, 6 and 7. packus also works per half, which puts them back in order.
        const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
        const __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
        __m256i rlo = _mm256_sub_epi16(_mm256_add_epi16(dlo, div255x16(_mm256_mullo_epi16(alpha, slo))),
                                       div255x16(_mm256_mullo_epi16(alpha, dlo)));
        __m256i rhi = _mm256_sub_epi16(_mm256_add_epi16(dhi, div255x16(_mm256_mullo_epi16(alpha, shi))),
                                       div255x16(_mm256_mullo_epi16(alpha, dhi)));
        rlo = _mm256_blendv_epi8(dlo, rlo, colourMask);
        rhi = _mm256_blendv_epi8(dhi, rhi, colourMask);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Dest + 4 * i), _mm256_packus_epi16(rlo, rhi));
    }
    // Returns how many pixels were done, always a multiple of eight; the caller continues from
    // there.
    return i;
}

SKIN_TARGET int blendPerPixelAvx2(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= Pixels; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Source + 4 * i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Dest + 4 * i));
        const __m256i rlo = over16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero));
        const __m256i rhi = over16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Dest + 4 * i), _mm256_packus_epi16(rlo, rhi));
    }
    return i;
}

SKIN_TARGET int blendPerPixelScaledAvx2(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels, unsigned ca) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi16(static_cast<short>(ca));
    int i = 0;
    for (; i + 8 <= Pixels; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Source + 4 * i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Dest + 4 * i));
        // The source, alpha word included, is scaled by ca first, so over16 broadcasts the already
        // scaled alpha, matching sa in the scalar code.
        const __m256i slo = div255x16(_mm256_mullo_epi16(alpha, _mm256_unpacklo_epi8(s, zero)));
        const __m256i shi = div255x16(_mm256_mullo_epi16(alpha, _mm256_unpackhi_epi8(s, zero)));
        const __m256i rlo = over16(_mm256_unpacklo_epi8(d, zero), slo);
        const __m256i rhi = over16(_mm256_unpackhi_epi8(d, zero), shi);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Dest + 4 * i), _mm256_packus_epi16(rlo, rhi));
    }
    return i;
}

#undef SKIN_TARGET

bool haveAvx2() {
    // A function-local static, so the CPU query runs only once, with thread-safe initialisation.
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

#endif

}  // namespace

void BlendConstant(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels, int ConstantAlpha) {
    // Only the low byte counts, so 300 becomes 44.
    const unsigned ca = static_cast<unsigned>(ConstantAlpha) & 0xFF;
    int i = 0;
#if defined(SKIN_AVX2)
    // With Pixels = 15 and AVX2: eight pixels are done here, four in the SSE2 loop (reaching i =
    // 12), and three in the scalar tail.
    if (haveAvx2())
        i = blendConstantAvx2(Dest, Source, Pixels, ca);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(ca));
    // The zero words are the alphas, which keep the destination's byte through the and/andnot
    // merge below.
    const __m128i colourMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    for (; i + 4 <= Pixels; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + 4 * i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Dest + 4 * i));
        __m128i lo[2] = {_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero)};
        __m128i hi[2] = {_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero)};
        __m128i rlo = _mm_sub_epi16(_mm_add_epi16(lo[0], div255x8(_mm_mullo_epi16(alpha, lo[1]))),
                                    div255x8(_mm_mullo_epi16(alpha, lo[0])));
        __m128i rhi = _mm_sub_epi16(_mm_add_epi16(hi[0], div255x8(_mm_mullo_epi16(alpha, hi[1]))),
                                    div255x8(_mm_mullo_epi16(alpha, hi[0])));
        rlo = _mm_or_si128(_mm_and_si128(colourMask, rlo), _mm_andnot_si128(colourMask, lo[0]));
        rhi = _mm_or_si128(_mm_and_si128(colourMask, rhi), _mm_andnot_si128(colourMask, hi[0]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Dest + 4 * i), _mm_packus_epi16(rlo, rhi));
    }
#endif
    // When the vector loops covered the whole row, this is called with a count of zero and does
    // nothing.
    blendConstantScalar(Dest + 4 * i, Source + 4 * i, Pixels - i, ca);
}

void BlendPerPixel(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels) {
    int i = 0;
#if defined(SKIN_AVX2)
    if (haveAvx2())
        i = blendPerPixelAvx2(Dest, Source, Pixels);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= Pixels; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + 4 * i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Dest + 4 * i));
        const __m128i rlo = overPremultiplied(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
        const __m128i rhi = overPremultiplied(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Dest + 4 * i), _mm_packus_epi16(rlo, rhi));
    }
#endif
    blendPerPixelScalar(Dest + 4 * i, Source + 4 * i, Pixels - i);
}

void BlendPerPixelScaled(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels, int ConstantAlpha) {
    const unsigned ca = static_cast<unsigned>(ConstantAlpha) & 0xFF;
    int i = 0;
#if defined(SKIN_AVX2)
    if (haveAvx2())
        i = blendPerPixelScaledAvx2(Dest, Source, Pixels, ca);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(ca));
    for (; i + 4 <= Pixels; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + 4 * i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Dest + 4 * i));
        const __m128i slo = div255x8(_mm_mullo_epi16(alpha, _mm_unpacklo_epi8(s, zero)));
        const __m128i shi = div255x8(_mm_mullo_epi16(alpha, _mm_unpackhi_epi8(s, zero)));
        const __m128i rlo = overPremultiplied(_mm_unpacklo_epi8(d, zero), slo);
        const __m128i rhi = overPremultiplied(_mm_unpackhi_epi8(d, zero), shi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Dest + 4 * i), _mm_packus_epi16(rlo, rhi));
    }
#endif
    blendPerPixelScaledScalar(Dest + 4 * i, Source + 4 * i, Pixels - i, ca);
}

// Truncating premultiply (c * a) >> 8 of the colour bytes, keeping alpha. The products fit in 16
// bits, so mullo and a shift handle four pixels at a time. Example: c = 255, a = 255 gives 254,
// where PremultiplyExact gives 255.
void PremultiplyShift(std::uint8_t* Pixels, int Count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    for (; i + 4 <= Count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Pixels + 4 * i));
        __m128i lo = _mm_unpacklo_epi8(p, zero);
        __m128i hi = _mm_unpackhi_epi8(p, zero);
        // Multiplies the alpha word by each word of its own pixel and keeps the high byte; the
        // alpha word itself is restored from the original by the merge below.
        const __m128i plo = _mm_srli_epi16(_mm_mullo_epi16(broadcastAlpha(lo), lo), 8);
        const __m128i phi = _mm_srli_epi16(_mm_mullo_epi16(broadcastAlpha(hi), hi), 8);
        lo = _mm_or_si128(_mm_and_si128(colourMask, plo), _mm_andnot_si128(colourMask, lo));
        hi = _mm_or_si128(_mm_and_si128(colourMask, phi), _mm_andnot_si128(colourMask, hi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Pixels + 4 * i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (std::uint8_t* p = Pixels + 4 * i; i < Count; ++i, p += 4) {
        const unsigned a = p[3];
        p[0] = static_cast<std::uint8_t>((p[0] * a) >> 8);
        p[1] = static_cast<std::uint8_t>((p[1] * a) >> 8);
        p[2] = static_cast<std::uint8_t>((p[2] * a) >> 8);
    }
}

// Colour bytes become a * c / 255 truncated, computed exactly through div255: 255 and 255 give
// 255, and 128 and 255 give 128.
void PremultiplyExact(std::uint8_t* Pixels, int Count) {
    std::uint8_t* p = Pixels;
    for (int i = 0; i < Count; ++i, p += 4) {
        const unsigned a = p[3];
        p[0] = static_cast<std::uint8_t>(div255(a * p[0]));
        p[1] = static_cast<std::uint8_t>(div255(a * p[1]));
        p[2] = static_cast<std::uint8_t>(div255(a * p[2]));
    }
}

}  // namespace skin::rows
