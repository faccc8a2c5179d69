/*
 * A bitmap graphic that holds one QImage, either as ARGB32 (pf32bit) or RGB32 (pf24bit), and draws
 * it one of two ways. It can stretch-copy the image, optionally keying out a transparent colour.
 * Or it can alpha-blend it with a constant alpha and, for 32-bit images, per-pixel alpha as well.
 * The flag setters call Changed only when the value differs. Bytes go through the BMP codec in
 * both directions.
 */
#include "skin/alpha_bitmap.h"

#include "skin/alpha_blend.h"
#include "skin/bmp_codec.h"

namespace skin {

// Pairs the class name and "bmp" with a factory that makes an empty bitmap; every constructor
// hands it to TGraphic.
const TGraphicClass TAlphaBitmap::ClassInfo{"TAlphaBitmap", "bmp",
                                            []() -> std::unique_ptr<TGraphic> { return std::make_unique<TAlphaBitmap>(); }};

TAlphaBitmap::TAlphaBitmap() : TGraphic(ClassInfo) {}

TAlphaBitmap::TAlphaBitmap(const QImage& Image) : TGraphic(ClassInfo) {
    SetImage(Image);
    // SetImage resets the stored image's ratio to 1, so the input's ratio is kept on the graphic
    // instead.
    SetPixelRatio(Image.devicePixelRatio());
}

std::unique_ptr<TGraphic> TAlphaBitmap::Clone() const {
    auto copy = std::make_unique<TAlphaBitmap>();
    // The base copies the TGraphic state; each bitmap field needs its own line below, or clones
    // lose it.
    copy->CopyBaseFrom(*this);
    copy->m_image = m_image;
    copy->m_format = m_format;
    copy->m_alphaBlendEnabled = m_alphaBlendEnabled;
    copy->m_constantAlpha = m_constantAlpha;
    copy->m_usePerPixelAlpha = m_usePerPixelAlpha;
    copy->m_perPixelAlphaPremultiplied = m_perPixelAlphaPremultiplied;
    return copy;
}

void TAlphaBitmap::SetImage(const QImage& Image) {
    // A null image leaves m_format as it was.
    if (Image.isNull()) {
        m_image = QImage();
    } else if (Image.hasAlphaChannel()) {
        // Any alpha channel gives 32-bit; otherwise the image becomes RGB32 and pf24bit.
        m_image = Image.convertToFormat(QImage::Format_ARGB32);
        m_image.setDevicePixelRatio(1);
        m_format = TPixelFormat::pf32bit;
    } else {
        m_image = Image.convertToFormat(QImage::Format_RGB32);
        m_image.setDevicePixelRatio(1);
        m_format = TPixelFormat::pf24bit;
    }
    Changed();
}

void TAlphaBitmap::SetPixelFormat(TPixelFormat Format) {
    // Any value other than pf32bit is stored as pf24bit.
    const TPixelFormat kept = Format == TPixelFormat::pf32bit ? Format : TPixelFormat::pf24bit;
    if (kept == m_format)
        return;
    m_format = kept;
    if (!m_image.isNull())
        m_image = m_image.convertToFormat(kept == TPixelFormat::pf32bit ? QImage::Format_ARGB32
                                                                         : QImage::Format_RGB32);
    Changed();
}

void TAlphaBitmap::SetSize(int PixelWidth, int PixelHeight) {
    if (PixelWidth == this->PixelWidth() && PixelHeight == this->PixelHeight())
        return;
    // Negative sizes clamp to 0. The old pixels are discarded, not scaled.
    QImage image(std::max(PixelWidth, 0), std::max(PixelHeight, 0),
                 m_format == TPixelFormat::pf32bit ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // 32-bit fills with transparent black (0); 24-bit fills with opaque black, alpha 0xFF.
    image.fill(m_format == TPixelFormat::pf32bit ? 0u : 0xFF000000u);
    m_image = image;
    Changed();
}

void TAlphaBitmap::SetAlphaBlendEnabled(bool Value) {
    if (m_alphaBlendEnabled != Value) {
        m_alphaBlendEnabled = Value;
        Changed();
    }
}

void TAlphaBitmap::SetConstantAlpha(std::uint8_t Value) {
    if (m_constantAlpha != Value) {
        m_constantAlpha = Value;
        Changed();
    }
}

void TAlphaBitmap::SetUsePerPixelAlpha(bool Value) {
    if (m_usePerPixelAlpha != Value) {
        m_usePerPixelAlpha = Value;
        Changed();
    }
}

void TAlphaBitmap::SetPerPixelAlphaPremultiplied(bool Value) {
    if (m_perPixelAlphaPremultiplied != Value) {
        m_perPixelAlphaPremultiplied = Value;
        Changed();
    }
}

QRgb TAlphaBitmap::TransparentColor() const {
    if (m_image.isNull())
        return 0;
    // The bottom-left pixel is the key colour.
    return m_image.pixel(0, m_image.height() - 1);
}

void TAlphaBitmap::Draw(QPainter& Canvas, const QRect& Rect) const {
    if (m_image.isNull())
        return;
    const QRect source = m_image.rect();
    if (!m_alphaBlendEnabled) {
        if (Transparent())
            StretchCopyTransparent(Canvas, Rect, m_image, source, TransparentColor());
        else
            StretchCopy(Canvas, Rect, m_image, source);
        return;
    }
    // A 24-bit image blends with the constant alpha only, even when UsePerPixelAlpha is set.
    const bool perPixel = m_usePerPixelAlpha && m_format == TPixelFormat::pf32bit;
    const TBlendFunction blend = MakeBlendFunction(m_constantAlpha, perPixel);
    if (perPixel && !m_perPixelAlphaPremultiplied) {
        // Premultiplication happens on a copy at every draw.
        QImage premultiplied = m_image.copy();  // the stored pixels stay as they are
        PremultiplyBitmap(premultiplied);
        AlphaBlendBlt(Canvas, Rect.x(), Rect.y(), Rect.width(), Rect.height(), premultiplied, 0, 0,
                      source.width(), source.height(), blend);
        return;
    }
    AlphaBlendBlt(Canvas, Rect.x(), Rect.y(), Rect.width(), Rect.height(), m_image, 0, 0, source.width(),
                  source.height(), blend);
}

void TAlphaBitmap::LoadFromBytes(QByteArrayView Bytes) {
    TBmpPicture picture = ReadBmp(Bytes);
    m_image = picture.Image;
    m_format = picture.Format;
    Changed();
}

QByteArray TAlphaBitmap::SaveToBytes() const {
    // The alpha channel is written only for pf32bit.
    return WriteBmp(m_image, m_format == TPixelFormat::pf32bit);
}

}  // namespace skin
