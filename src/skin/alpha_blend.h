// The blend that all alpha drawing of the skin goes through, and the pixel
// transfers beside it. There is no system blend on Linux: the software rules
// are the blend, bit for bit, on 32-bit images (bytes blue, green, red,
// alpha). Painters on other devices get the nearest Qt composition.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>

namespace skin {

inline constexpr std::uint8_t AC_SRC_OVER = 0x00;
inline constexpr std::uint8_t AC_SRC_ALPHA = 0x01;

// The four-byte blend description: operation, flags, constant alpha and the
// per-pixel flag (source alpha present, premultiplied).
struct TBlendFunction {
    std::uint8_t BlendOp = AC_SRC_OVER;
    std::uint8_t BlendFlags = 0;
    std::uint8_t SourceConstantAlpha = 255;
    std::uint8_t AlphaFormat = 0;
};

TBlendFunction MakeBlendFunction(std::uint8_t ConstantAlpha, bool PerPixelAlpha);

// Blends the source rectangle, stretched (nearest pixel), onto the destination
// rectangle. False for an operation or flags other than AC_SRC_OVER and 0,
// negative sizes, or a source rectangle outside the source image; a
// destination outside the image is clipped. Without per-pixel alpha and at
// constant alpha 255 this is a plain stretched copy of all four bytes.
bool AlphaBlendBlt(QImage& Dest, int DestX, int DestY, int DestWidth, int DestHeight,
                   const QImage& Source, int SrcX, int SrcY, int SrcWidth, int SrcHeight,
                   TBlendFunction Blend);

// The same through a painter: in device pixels and inside the painter's clip
// when the painter draws on a 32-bit image, else by Qt composition.
bool AlphaBlendBlt(QPainter& Dest, int DestX, int DestY, int DestWidth, int DestHeight,
                   const QImage& Source, int SrcX, int SrcY, int SrcWidth, int SrcHeight,
                   TBlendFunction Blend);

// A stretched copy of all four bytes of every pixel (the plain bitmap draw).
void StretchCopy(QPainter& Dest, const QRect& DestRect, const QImage& Source, const QRect& SourceRect);

// A stretched copy that leaves out the pixels whose colour (blue, green, red)
// equals Key: the transparent draw of a bitmap.
void StretchCopyTransparent(QPainter& Dest, const QRect& DestRect, const QImage& Source,
                            const QRect& SourceRect, QRgb Key);

// For a 32-bit bitmap with alpha, every colour byte c becomes (c * a) >> 8;
// other pixel formats are left alone.
void PremultiplyBitmap(QImage& Bitmap);

// The same for the pixels of an inclusive rectangle, clipped to the bitmap;
// nothing when Bottom < Top or Right < Left.
void PremultiplyRect(QImage& Bitmap, int Left, int Top, int Right, int Bottom);

// True for the 32-bit images whose fourth byte is an alpha (ARGB32 and its
// premultiplied form); RGB32 counts as a 24-bit bitmap.
bool Has32BitAlpha(const QImage& Image);

}  // namespace skin
