#include "skin/blend_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skin::rows {

namespace {

// x / 255 truncated, exact for 0 <= x <= 65025 (every product of two bytes).
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

inline std::uint8_t saturate(unsigned v) { return static_cast<std::uint8_t>(v > 255 ? 255 : v); }

void blendConstantScalar(std::uint8_t* d, const std::uint8_t* s, int pixels, unsigned ca) {
    for (int i = 0; i < pixels; ++i, d += 4, s += 4) {
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<std::uint8_t>(d[c] + div255(ca * s[c]) - div255(ca * d[c]));
    }
}

void blendPerPixelScalar(std::uint8_t* d, const std::uint8_t* s, int pixels) {
    for (int i = 0; i < pixels; ++i, d += 4, s += 4) {
        const unsigned sa = s[3];
        for (int c = 0; c < 4; ++c)
            d[c] = saturate(d[c] + s[c] - div255(sa * d[c]));
    }
}

void blendPerPixelScaledScalar(std::uint8_t* d, const std::uint8_t* s, int pixels, unsigned ca) {
    for (int i = 0; i < pixels; ++i, d += 4, s += 4) {
        const unsigned sa = div255(ca * s[3]);
        for (int c = 0; c < 4; ++c)
            d[c] = saturate(d[c] + div255(ca * s[c]) - div255(sa * d[c]));
    }
}

#if defined(__SSE2__)

inline __m128i div255x8(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// The alpha word of each of the two pixels in eight 16-bit lanes, copied to
// all four lanes of its pixel.
inline __m128i broadcastAlpha(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i overPremultiplied(__m128i d, __m128i s) {
    return _mm_sub_epi16(_mm_add_epi16(d, s), div255x8(_mm_mullo_epi16(broadcastAlpha(s), d)));
}

#endif

}  // namespace

void BlendConstant(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels, int ConstantAlpha) {
    const unsigned ca = static_cast<unsigned>(ConstantAlpha) & 0xFF;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(ca));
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
    blendConstantScalar(Dest + 4 * i, Source + 4 * i, Pixels - i, ca);
}

void BlendPerPixel(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels) {
    int i = 0;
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

void PremultiplyShift(std::uint8_t* Pixels, int Count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    for (; i + 4 <= Count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Pixels + 4 * i));
        __m128i lo = _mm_unpacklo_epi8(p, zero);
        __m128i hi = _mm_unpackhi_epi8(p, zero);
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
