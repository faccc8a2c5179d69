/*
 * Carries out the skin's pixel transfers: plain and colour-keyed stretched copies and the three
 * alpha blends, onto a 32-bit image or through a painter. The public entry points check sizes and
 * source bounds, turn the blend description into a Transfer, and pass it on. transferOnPainter
 * writes straight into the painter's image in device pixels when FindDevicePixels reaches one, and
 * otherwise composeThroughQt approximates the same result with Qt composition. transferPixels
 * clips, samples the nearest pixels at their centres, and hands each destination row to runRow,
 * which does the work itself or through the rows:: kernels.
 */
#include "skin/alpha_blend.h"

#include "skin/blend_rows.h"
#include "skin/device_pixels.h"

#include <QRegion>

#include <cstring>
#include <vector>

namespace skin {

namespace {

// The per-row operation. blendTransfer picks one of the blend operations from the constant alpha
// and the per-pixel flag, while the copy entry points set Copy or KeyedCopy directly.
enum class Op { Copy, KeyedCopy, Constant, PerPixel, PerPixelScaled };

// alpha is the constant alpha read by Constant and PerPixelScaled; key is read only by KeyedCopy.
struct Transfer {
    Op op = Op::Copy;
    int alpha = 255;
    QRgb key = 0;
};

void runRow(const Transfer& t, std::uint8_t* d, const std::uint8_t* s, int n) {
    switch (t.op) {
    case Op::Copy:
        std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        break;
    case Op::KeyedCopy: {
        // Only the colour bits take part: in a QRgb 0xAARRGGBB the low 24 bits are red, green and
        // blue, so a source pixel that differs from the key only in alpha is still left out.
        // Pixels equal to the key leave the destination pixel unchanged, and the memcpy reads and
        // writes avoid assuming alignment.
        const quint32 key = t.key & 0xFFFFFFu;
        for (int i = 0; i < n; ++i) {
            quint32 pixel;
            std::memcpy(&pixel, s + 4 * i, 4);
            if ((pixel & 0xFFFFFFu) != key)
                std::memcpy(d + 4 * i, &pixel, 4);
        }
        break;
    }
    case Op::Constant:
        rows::BlendConstant(d, s, n, t.alpha);
        break;
    case Op::PerPixel:
        rows::BlendPerPixel(d, s, n);
        break;
    case Op::PerPixelScaled:
        rows::BlendPerPixelScaled(d, s, n, t.alpha);
        break;
    }
}

// The 64-bit sums keep x + w from wrapping past the int range, which would otherwise let an
// oversized rectangle pass the check.
bool sourceInside(const QImage& source, int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && static_cast<qint64>(x) + w <= source.width() &&
           static_cast<qint64>(y) + h <= source.height();
}

// The transfer on a 32-bit destination in device pixels, inside Clip when
// given. The source rectangle is sampled at pixel centres when stretched.
void transferPixels(QImage& dest, const QRect& d, const QImage& sourceIn, QRect s, const QRegion* clip,
                    const Transfer& t) {
    // The rows written are the destination rectangle cut to the image and, when given, to the
    // clip; each rectangle of the resulting region is processed on its own.
    QRegion visible(d.intersected(dest.rect()));
    if (clip)
        visible &= *clip;
    if (visible.isEmpty())
        return;
    QImage source = sourceIn;
    // Sources in any other format are converted to 32-bit ARGB once, so their rows can be read as
    // quint32.
    if (!IsDirect32(source))
        source = source.convertToFormat(QImage::Format_ARGB32);
    // Comparing bits also catches a source that shares the destination's buffer. Only s is copied,
    // so s is moved to the copy's origin.
    if (&sourceIn == &dest || source.constBits() == dest.constBits()) {
        source = source.copy(s);  // the destination is about to change under it
        s.moveTo(0, 0);
    }
    // These are 64-bit so that (2x + 1) * sw cannot overflow for large rectangles.
    const qint64 dw = d.width(), dh = d.height(), sw = s.width(), sh = s.height();
    std::vector<int> columns;
    std::vector<quint32> row;
    for (const QRect& piece : visible) {
        const bool sameWidth = sw == dw;
        if (!sameWidth) {
            columns.resize(static_cast<std::size_t>(piece.width()));
            row.resize(columns.size());
            for (int i = 0; i < piece.width(); ++i) {
                const qint64 x = piece.x() + i - d.x();
                // Picks the nearest column at the centre of destination pixel x: s.x + floor((2x +
                // 1) * sw / (2 * dw)). Example: sw = 2, dw = 4 gives columns 0, 0, 1, 1, offset by
                // s.x. When sw equals dw the formula reduces to x itself, which is why that case
                // skips the table.
                columns[static_cast<std::size_t>(i)] = s.x() + static_cast<int>(((2 * x + 1) * sw) / (2 * dw));
            }
        }
        for (int y = piece.y(); y < piece.y() + piece.height(); ++y) {
            const qint64 ry = y - d.y();
            // The same centre rule picks the source row for each destination row.
            const int sy = s.y() + static_cast<int>(((2 * ry + 1) * sh) / (2 * dh));
            const auto* srcLine = reinterpret_cast<const quint32*>(source.constScanLine(sy));
            const std::uint8_t* srcRow;
            if (sameWidth) {
                // When the widths are equal, the source line is read in place, starting at the
                // column under the piece's left edge.
                srcRow = reinterpret_cast<const std::uint8_t*>(srcLine + s.x() + (piece.x() - d.x()));
            } else {
                for (std::size_t i = 0; i < columns.size(); ++i)
                    row[i] = srcLine[columns[i]];
                srcRow = reinterpret_cast<const std::uint8_t*>(row.data());
            }
            // Destination rows are addressed at 4 bytes per pixel, so dest must already be in a
            // 32-bit format.
            runRow(t, dest.scanLine(y) + 4 * piece.x(), srcRow, piece.width());
        }
    }
}

// Qt's composition for devices whose pixels the skin cannot reach.
void composeThroughQt(QPainter& p, const QRect& d, const QImage& source, const QRect& s, const Transfer& t) {
    // Only the source rectangle is copied, as 32-bit ARGB, so each case can rewrite its bytes
    // without touching the caller's image. Smooth transform is turned off to keep the
    // nearest-pixel sampling of transferPixels.
    QImage part = source.copy(s).convertToFormat(QImage::Format_ARGB32);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    switch (t.op) {
    case Op::Copy:
        // Read as RGB32, the alpha byte is ignored and the part draws opaque; Source mode then
        // replaces the destination.
        part.reinterpretAsFormat(QImage::Format_RGB32);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        break;
    case Op::KeyedCopy:
        // Key pixels become fully transparent (all zero) and all others fully opaque, so the
        // default source-over draw leaves out exactly the keyed pixels.
        for (int y = 0; y < part.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                line[x] = (line[x] & 0xFFFFFFu) == (t.key & 0xFFFFFFu) ? 0u : (line[x] | 0xFF000000u);
        }
        break;
    case Op::Constant:
        // The opaque part is drawn at opacity alpha / 255; for example, alpha 128 gives about
        // 0.502.
        part.reinterpretAsFormat(QImage::Format_RGB32);
        p.setOpacity(t.alpha / 255.0);
        break;
    case Op::PerPixel:
    case Op::PerPixelScaled:
        // Colour bytes are capped at alpha so every pixel is a valid premultiplied value before it
        // is read as premultiplied: bytes 200, 10, 10, 100 become 100, 10, 10, 100. PerPixel
        // always carries alpha 255, so its opacity is 1.
        for (int y = 0; y < part.height(); ++y) {
            auto* bytes = part.scanLine(y);
            for (int x = 0; x < part.width(); ++x, bytes += 4)
                for (int c = 0; c < 3; ++c)
                    bytes[c] = std::min(bytes[c], bytes[3]);
        }
        part.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        p.setOpacity(t.alpha / 255.0);
        break;
    }
    p.drawImage(QRectF(d), part);
    p.restore();
}

bool transferOnPainter(QPainter& p, const QRect& d, const QImage& source, const QRect& s, const Transfer& t) {
    // Negative sizes and a source outside the image are refused, while empty rectangles succeed
    // without drawing, in the same order as the image overload.
    if (d.width() < 0 || d.height() < 0 || s.width() < 0 || s.height() < 0)
        return false;
    if (!sourceInside(source, s.x(), s.y(), s.width(), s.height()))
        return false;
    if (d.isEmpty() || s.isEmpty())
        return true;
    TDevicePixels pixels;
    // When the painter's device pixels are reachable, d is mapped into them and the clip applies
    // only if the painter is clipped. An empty mapped rectangle still counts as success.
    if (FindDevicePixels(p, pixels)) {
        const QRect device = pixels.Map(d);
        if (!device.isEmpty())
            transferPixels(*pixels.Image, device, source, s, pixels.Clipped ? &pixels.Clip : nullptr, t);
        return true;
    }
    composeThroughQt(p, d, source, s, t);
    return true;
}

bool blendTransfer(TBlendFunction blend, Transfer& t) {
    // Only source-over with zero flags is supported; anything else makes the callers return false
    // before any pixel is touched.
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0)
        return false;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    t.alpha = blend.SourceConstantAlpha;
    // Example: constant 255 without per-pixel alpha is Copy (all four bytes copied) and 128 is
    // Constant; with AC_SRC_ALPHA, 255 is PerPixel and 128 is PerPixelScaled.
    if (!perPixel)
        t.op = t.alpha == 255 ? Op::Copy : Op::Constant;
    else
        t.op = t.alpha == 255 ? Op::PerPixel : Op::PerPixelScaled;
    return true;
}

}  // namespace

// The operation and flags keep their defaults (AC_SRC_OVER and 0), so the result always passes
// blendTransfer.
TBlendFunction MakeBlendFunction(std::uint8_t ConstantAlpha, bool PerPixelAlpha) {
    TBlendFunction blend;
    blend.SourceConstantAlpha = ConstantAlpha;
    blend.AlphaFormat = PerPixelAlpha ? AC_SRC_ALPHA : 0;
    return blend;
}

bool AlphaBlendBlt(QImage& Dest, int DestX, int DestY, int DestWidth, int DestHeight, const QImage& Source,
                   int SrcX, int SrcY, int SrcWidth, int SrcHeight, TBlendFunction Blend) {
    Transfer t;
    if (!blendTransfer(Blend, t) || Dest.isNull())
        return false;
    if (DestWidth < 0 || DestHeight < 0 || SrcWidth < 0 || SrcHeight < 0)
        return false;
    if (!sourceInside(Source, SrcX, SrcY, SrcWidth, SrcHeight))
        return false;
    const QRect d(DestX, DestY, DestWidth, DestHeight);
    const QRect s(SrcX, SrcY, SrcWidth, SrcHeight);
    if (d.isEmpty() || s.isEmpty())
        return true;
    // A destination in another format is blended in an ARGB32 copy and converted back, so it keeps
    // its own format after the call.
    if (IsDirect32(Dest)) {
        transferPixels(Dest, d, Source, s, nullptr, t);
    } else {
        const QImage::Format format = Dest.format();
        QImage work = Dest.convertToFormat(QImage::Format_ARGB32);
        transferPixels(work, d, Source, s, nullptr, t);
        Dest = work.convertToFormat(format);
    }
    return true;
}

bool AlphaBlendBlt(QPainter& Dest, int DestX, int DestY, int DestWidth, int DestHeight, const QImage& Source,
                   int SrcX, int SrcY, int SrcWidth, int SrcHeight, TBlendFunction Blend) {
    Transfer t;
    if (!blendTransfer(Blend, t))
        return false;
    return transferOnPainter(Dest, QRect(DestX, DestY, DestWidth, DestHeight), Source,
                             QRect(SrcX, SrcY, SrcWidth, SrcHeight), t);
}

void StretchCopy(QPainter& Dest, const QRect& DestRect, const QImage& Source, const QRect& SourceRect) {
    // A default Transfer is Copy. The success flag is dropped, so invalid rectangles simply draw
    // nothing.
    transferOnPainter(Dest, DestRect, Source, SourceRect, Transfer{});
}

void StretchCopyTransparent(QPainter& Dest, const QRect& DestRect, const QImage& Source, const QRect& SourceRect,
                            QRgb Key) {
    Transfer t;
    t.op = Op::KeyedCopy;
    t.key = Key;
    transferOnPainter(Dest, DestRect, Source, SourceRect, t);
}

bool Has32BitAlpha(const QImage& Image) {
    return Image.format() == QImage::Format_ARGB32 || Image.format() == QImage::Format_ARGB32_Premultiplied;
}

void PremultiplyBitmap(QImage& Bitmap) {
    if (!Has32BitAlpha(Bitmap))
        return;
    // Applies the truncating premultiply (c * a) >> 8 one scan line at a time.
    for (int y = 0; y < Bitmap.height(); ++y)
        rows::PremultiplyShift(Bitmap.scanLine(y), Bitmap.width());
}

void PremultiplyRect(QImage& Bitmap, int Left, int Top, int Right, int Bottom) {
    if (!Has32BitAlpha(Bitmap))
        return;
    Left = std::max(Left, 0);
    Top = std::max(Top, 0);
    // The bounds are inclusive: Left -3 and Right 500 on a bitmap 100 pixels wide become 0 and 99,
    // giving 100 pixels per row.
    Right = std::min(Right, Bitmap.width() - 1);
    Bottom = std::min(Bottom, Bitmap.height() - 1);
    if (Bottom < Top || Right < Left)
        return;
    for (int y = Top; y <= Bottom; ++y)
        rows::PremultiplyShift(Bitmap.scanLine(y) + 4 * Left, Right - Left + 1);
}

}  // namespace skin
