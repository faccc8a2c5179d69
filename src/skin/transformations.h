// Transformations: pluggable steps that compose a control's drawn content
// onto what lies behind it. They register by name, so that a control can
// keep which one it uses as "TransformName" plus a small settings record
// "TransformData". One ships: alpha blending with constant alpha, per-pixel
// alpha and faded margins.
#pragma once

#include "skin/alpha_blend.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace skin {

class TTransformation;

// A registered transformation class: name, description and its constructor.
struct TTransformationClass {
    QString (*GetName)();
    QString (*GetDescription)();
    std::unique_ptr<TTransformation> (*Create)();
};

enum class TTransformationProperty { tpTransfProp };

// A source image is a 32-bit image standing for a device context; a rectangle
// of it is the part to use.
class TTransformation {
public:
    virtual ~TTransformation() = default;
    virtual const TTransformationClass& Class() const = 0;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool Value);

    // Copies the settings of another transformation of the same kind.
    virtual void Assign(const TTransformation& Source);
    // The settings dialog; none here, so nothing changes.
    virtual bool Edit() { return false; }
    // A one-line text naming the transformation, and the information box
    // that shows it.
    QString AboutText() const;
    void ShowAbout() const;

    virtual bool Execute(QImage* DestDC, const QRect& DestRect) = 0;
    virtual void ClearCache(bool OnlyInvalidate) = 0;
    virtual int GetImageCount() const = 0;
    virtual bool CanUseImageDirectly(int Index, const QImage* DC) const = 0;
    virtual bool PrepareImage(int Index, QImage* DC, const QRect& Rect) = 0;
    virtual bool Transform(QImage* DestDC, const QRect& DestRect, const std::vector<QRect>& SourceRects,
                           const std::vector<QImage*>& SourceDCs) = 0;

    // The settings record: a 16-bit section size, then the section.
    virtual void ReadData(QIODevice& Stream);
    virtual void WriteData(QIODevice& Stream) const;

    std::function<void(TTransformation* Sender)> OnChange;
    // Source requests of Execute: the owner answers with an image and the
    // rectangle to use, and says whether the transformation keeps a copy.
    std::function<void(TTransformation* Sender, int ImgNo, bool& NeedToBeCached, QImage::Format& PixelFormat,
                       QRect& ImageRect, QImage*& ImageDC)>
        OnRequestImage;
    std::function<void(TTransformation* Sender, int ImgNo, QImage& Bitmap)> OnRequestImageCache;

protected:
    TTransformation() = default;
    void Change() {
        if (OnChange)
            OnChange(this);
    }

private:
    bool m_enabled = true;
};

// Execute with a cache of source copies, one entry per source image.
class TSimpleTransformation : public TTransformation {
public:
    bool Execute(QImage* DestDC, const QRect& DestRect) override;
    void ClearCache(bool OnlyInvalidate) override;
    void Assign(const TTransformation& Source) override;

protected:
    struct CacheEntry {
        bool NeedToBeCached = false;
        std::unique_ptr<QImage> Bitmap;
        QRect Rect;
    };
    std::vector<CacheEntry> m_cache;
};

class TAlphaBlendTransformation : public TSimpleTransformation {
public:
    static const TTransformationClass ClassInfo;
    static QString GetName() { return QStringLiteral("AlphaBlending"); }
    static QString GetDescription() { return QStringLiteral("Draw source image on destination with alpha blending"); }

    const TTransformationClass& Class() const override { return ClassInfo; }
    void Assign(const TTransformation& Source) override;
    // Shows the information box "!!! Here should be settings dialog".
    bool Edit() override;

    int GetImageCount() const override { return 1; }
    bool CanUseImageDirectly(int Index, const QImage* DC) const override;
    bool PrepareImage(int Index, QImage* DC, const QRect& Rect) override;
    bool Transform(QImage* DestDC, const QRect& DestRect, const std::vector<QRect>& SourceRects,
                   const std::vector<QImage*>& SourceDCs) override;
    void ReadData(QIODevice& Stream) override;
    void WriteData(QIODevice& Stream) const override;

    std::uint8_t ConstantAlpha() const { return m_constantAlpha; }
    bool UsePerPixelAlpha() const { return m_usePerPixelAlpha; }
    bool PerPixelAplhaIsPremultiplied() const { return m_premultiplied; }
    std::uint8_t MarginLeft() const { return m_margins[0]; }
    std::uint8_t MarginRight() const { return m_margins[1]; }
    std::uint8_t MarginTop() const { return m_margins[2]; }
    std::uint8_t MarginBottom() const { return m_margins[3]; }
    void SetConstantAlpha(std::uint8_t Value);
    void SetUsePerPixelAlpha(bool Value);
    void SetPerPixelAplhaIsPremultiplied(bool Value);
    void SetMarginLeft(std::uint8_t Value) { setMargin(0, Value); }
    void SetMarginRight(std::uint8_t Value) { setMargin(1, Value); }
    void SetMarginTop(std::uint8_t Value) { setMargin(2, Value); }
    void SetMarginBottom(std::uint8_t Value) { setMargin(3, Value); }
    bool AnyMargin() const { return m_margins[0] || m_margins[1] || m_margins[2] || m_margins[3]; }

private:
    void setMargin(int Index, std::uint8_t Value);
    void applyMargins(QImage& Bitmap) const;

    std::uint8_t m_constantAlpha = 255;
    bool m_usePerPixelAlpha = false;
    bool m_premultiplied = false;
    std::uint8_t m_margins[4] = {0, 0, 0, 0};  // left, right, top, bottom
};

// The process-wide registry; the alpha-blend transformation is registered
// from the start.
void RegisterTransformation(const TTransformationClass& Class);
void UnregisterTransformation(const TTransformationClass& Class);
// The last registered class whose name equals Name exactly, or nullptr.
const TTransformationClass* FindTransformation(const QString& Name);
std::unique_ptr<TTransformation> CreateTransformation(const QString& Name);
int TransformationCount();
const TTransformationClass* TransformationAt(int Index);

// The stored form's pair of properties of a control's transformation.
struct TTransformProperties {
    QString TransformName;
    QByteArray TransformData;
};
std::optional<TTransformProperties> WriteTransformProperties(const TTransformation* Transformation);
// A new transformation of the registered class, with its settings read;
// nullptr when the name is not registered (the data is then not applied).
std::unique_ptr<TTransformation> ReadTransformProperties(const QString& TransformName,
                                                         const QByteArray& TransformData);

}  // namespace skin
