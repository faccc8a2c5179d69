// The graphic classes of the skin: a picture that knows its size, draws
// itself into a rectangle and reads and writes its own file format. Image
// collections hold graphics; the class of a stored graphic comes from its
// file extension (graphic_registry.h).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace skin {

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TGraphic;

// A graphic class: its name, the extension written for it, and how to make
// an empty instance. Classes are static objects compared by address.
struct TGraphicClass {
    const char* Name;
    const char* Extension;
    std::unique_ptr<TGraphic> (*Create)();
};

class TGraphic {
public:
    explicit TGraphic(const TGraphicClass& Class) : m_class(&Class) {}
    virtual ~TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

    const TGraphicClass& Class() const { return *m_class; }
    // The extension written into image collections, without the dot.
    virtual QString Extension() const { return QString::fromLatin1(m_class->Extension); }
    // A new graphic of the same class holding a copy of this one.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    // The size in pixels of the picture itself.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // The size it is drawn at: pixels divided by the pixel ratio (2 for the
    // double-size artwork of 200 % screens).
    int Width() const { return logical(PixelWidth()); }
    int Height() const { return logical(PixelHeight()); }
    qreal PixelRatio() const { return m_pixelRatio; }
    void SetPixelRatio(qreal Ratio) {
        if (Ratio > 0)
            m_pixelRatio = Ratio;
    }
    virtual bool Empty() const { return PixelWidth() <= 0 || PixelHeight() <= 0; }
    virtual bool IsBitmap() const { return false; }
    virtual TPixelFormat PixelFormat() const { return TPixelFormat::pfCustom; }

    // Draws the graphic stretched into Rect (logical coordinates).
    virtual void Draw(QPainter& Canvas, const QRect& Rect) const = 0;
    // Replaces the content by the picture in Bytes; EInvalidGraphic when they
    // are not one.
    virtual void LoadFromBytes(QByteArrayView Bytes) = 0;
    // The graphic's own file format.
    virtual QByteArray SaveToBytes() const = 0;
    // The picture as 32-bit pixels at its own size (null when empty).
    virtual QImage ToImage() const = 0;

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool Value);

    // Called after every change of the content or of a drawing option.
    std::function<void()> OnChange;

protected:
    void Changed() {
        if (OnChange)
            OnChange();
    }
    void CopyBaseFrom(const TGraphic& Other) {
        m_transparent = Other.m_transparent;
        m_pixelRatio = Other.m_pixelRatio;
    }

private:
    int logical(int pixels) const {
        return m_pixelRatio == 1 ? pixels : static_cast<int>(pixels / m_pixelRatio + 0.5);
    }

    const TGraphicClass* m_class;
    bool m_transparent = false;
    qreal m_pixelRatio = 1;
};

inline void TGraphic::SetTransparent(bool Value) {
    if (m_transparent == Value)
        return;
    m_transparent = Value;
    Changed();
}

}  // namespace skin
