// Row kernels of the software blend: whole scan lines of 32-bit pixels
// (bytes blue, green, red, alpha), integer arithmetic, division truncating.
// Every kernel gives exactly the result of the per-byte formula written
// beside it; SSE2 handles four pixels at a time where available.
#pragma once

#include <cstdint>

namespace skin::rows {

// Colour bytes only, alpha untouched: d = d + ca*s/255 - ca*d/255.
void BlendConstant(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels, int ConstantAlpha);

// Premultiplied source, all four bytes: d = d + s - sa*d/255 (saturated at 255
// for sources that are not really premultiplied).
void BlendPerPixel(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels);

// As BlendPerPixel after every source byte (alpha included) became ca*s/255.
void BlendPerPixelScaled(std::uint8_t* Dest, const std::uint8_t* Source, int Pixels, int ConstantAlpha);

// Colour bytes become (c*a) >> 8, alpha untouched (the alpha bitmap's rule).
void PremultiplyShift(std::uint8_t* Pixels, int Count);

// Colour bytes become a*c/255, alpha untouched (the transformation's rule).
void PremultiplyExact(std::uint8_t* Pixels, int Count);

}  // namespace skin::rows
