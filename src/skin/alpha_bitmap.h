// TAlphaBitmap: the bitmap graphic in which every stored bitmap image lives.
// Its pixels are a QImage whose bytes are blue, green, red, alpha
// (Format_ARGB32 for a 32-bit bitmap, Format_RGB32 for 24 bits and less),
// and it can draw itself semi-transparently through the exact blend.
#pragma once

#include "skin/graphic.h"

namespace skin {

class TAlphaBitmap : public TGraphic {
public:
    static const TGraphicClass ClassInfo;

    TAlphaBitmap();
    // A bitmap of the given pixels: 32-bit when the image has an alpha
    // channel, else 24-bit; its pixel ratio is the image's.
    explicit TAlphaBitmap(const QImage& Image);

    std::unique_ptr<TGraphic> Clone() const override;
    int PixelWidth() const override { return m_image.width(); }
    int PixelHeight() const override { return m_image.height(); }
    bool IsBitmap() const override { return true; }
    TPixelFormat PixelFormat() const override { return m_format; }
    void Draw(QPainter& Canvas, const QRect& Rect) const override;
    void LoadFromBytes(QByteArrayView Bytes) override;
    QByteArray SaveToBytes() const override;
    QImage ToImage() const override { return m_image; }

    // The pixels; callers that change them through Pixels() call Modified().
    const QImage& Image() const { return m_image; }
    QImage& Pixels() { return m_image; }
    void Modified() { Changed(); }
    void SetImage(const QImage& Image);
    // pf32bit keeps an alpha byte per pixel; any other format is kept as 24 bits.
    void SetPixelFormat(TPixelFormat Format);
    void SetSize(int PixelWidth, int PixelHeight);

    bool AlphaBlendEnabled() const { return m_alphaBlendEnabled; }
    std::uint8_t ConstantAlpha() const { return m_constantAlpha; }
    bool UsePerPixelAlpha() const { return m_usePerPixelAlpha; }
    bool PerPixelAlphaPremultiplied() const { return m_perPixelAlphaPremultiplied; }
    void SetAlphaBlendEnabled(bool Value);
    void SetConstantAlpha(std::uint8_t Value);
    void SetUsePerPixelAlpha(bool Value);
    void SetPerPixelAlphaPremultiplied(bool Value);

    // The colour left out by the transparent draw: the bottom-left pixel.
    QRgb TransparentColor() const;

private:
    QImage m_image;
    TPixelFormat m_format = TPixelFormat::pf24bit;
    bool m_alphaBlendEnabled = false;
    std::uint8_t m_constantAlpha = 255;
    bool m_usePerPixelAlpha = false;
    bool m_perPixelAlphaPremultiplied = false;
};

}  // namespace skin
