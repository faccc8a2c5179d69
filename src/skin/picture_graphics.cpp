/*
 * Implements the skin's picture classes, each holding the encoded bytes it was loaded from plus
 * decoded images ready to draw. The ClassInfo records pair a class name and file extension with a
 * factory. LoadFromBytes decodes through the platform picture decoder keyed by Extension(), or
 * through the icon class's own Decode, and keeps a straight image plus, when there is alpha, a
 * premultiplied copy. Draw stretches the plain image or alpha-blends the premultiplied one. Clone
 * creates a new object of the same class and copies state through CopyFrom; metafiles also read
 * their size from the header.
 */
#include "skin/picture_graphics.h"

#include "platform/pictures/picture_decoder.h"
#include "skin/alpha_blend.h"
#include "skin/skin_errors.h"

#include <QtEndian>

namespace skin {

namespace {

// Factory stored in each ClassInfo; it creates an empty picture of class T.
template <class T>
std::unique_ptr<TGraphic> create() {
    return std::make_unique<T>();
}

}  // namespace

const TGraphicClass TPngGraphic::ClassInfo{"TPngGraphic", "png", create<TPngGraphic>};
const TGraphicClass TJpegGraphic::ClassInfo{"TJpegGraphic", "jpg", create<TJpegGraphic>};
const TGraphicClass TGifGraphic::ClassInfo{"TGifGraphic", "gif", create<TGifGraphic>};
const TGraphicClass TIconGraphic::ClassInfo{"TIconGraphic", "ico", create<TIconGraphic>};
const TGraphicClass TMetafileGraphic::ClassInfo{"TMetafileGraphic", "emf", create<TMetafileGraphic>};

void TEncodedPicture::CopyFrom(const TEncodedPicture& Other) {
    CopyBaseFrom(Other);
    m_bytes = Other.m_bytes;
    m_image = Other.m_image;
    m_premultiplied = Other.m_premultiplied;
}

QImage TEncodedPicture::Decode(QByteArrayView Bytes) const {
    return pictures::DecodePicture(Bytes, Extension());
}

// EInvalidGraphic is thrown before any member changes, so a failed load leaves the previous
// picture intact.
void TEncodedPicture::LoadFromBytes(QByteArrayView Bytes) {
    QImage image = Decode(Bytes);
    if (image.isNull())
        throw EInvalidGraphic("Picture data is not a valid " + Extension().toUpper().toStdString() + " image");
    m_bytes = Bytes.toByteArray();
    // When the image has alpha, both forms are kept; a non-null premultiplied image is what sends
    // Draw down the blend path.
    if (image.hasAlphaChannel()) {
        m_image = image.convertToFormat(QImage::Format_ARGB32);
        // Qt's premultiplication rounds, so opaque pixels keep their colour.
        m_premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        m_image = image.convertToFormat(QImage::Format_RGB32);
        m_premultiplied = QImage();
    }
    Changed();
}

// An unloaded picture draws nothing. Otherwise the whole source is scaled into Rect, blended at
// constant alpha 255 when it has alpha.
void TEncodedPicture::Draw(QPainter& Canvas, const QRect& Rect) const {
    if (m_image.isNull())
        return;
    if (m_premultiplied.isNull())
        StretchCopy(Canvas, Rect, m_image, m_image.rect());
    else
        AlphaBlendBlt(Canvas, Rect.x(), Rect.y(), Rect.width(), Rect.height(), m_premultiplied, 0, 0,
                      m_premultiplied.width(), m_premultiplied.height(), MakeBlendFunction(255, true));
}

std::unique_ptr<TGraphic> TPngGraphic::Clone() const {
    auto copy = std::make_unique<TPngGraphic>();
    copy->CopyFrom(*this);
    return copy;
}

std::unique_ptr<TGraphic> TJpegGraphic::Clone() const {
    auto copy = std::make_unique<TJpegGraphic>();
    copy->CopyFrom(*this);
    return copy;
}

std::unique_ptr<TGraphic> TGifGraphic::Clone() const {
    auto copy = std::make_unique<TGifGraphic>();
    copy->CopyFrom(*this);
    return copy;
}

std::unique_ptr<TGraphic> TIconGraphic::Clone() const {
    auto copy = std::make_unique<TIconGraphic>();
    copy->CopyFrom(*this);
    return copy;
}

// Rejects data whose first two little-endian words are not 0 and 1. It then tries the "ico"
// decoder, and falls back to the decoder with an empty extension.
QImage TIconGraphic::Decode(QByteArrayView Bytes) const {
    // Icons have no signature of their own beyond a reserved word and type 1.
    if (Bytes.size() < 6 || qFromLittleEndian<quint16>(Bytes.data()) != 0 ||
        qFromLittleEndian<quint16>(Bytes.data() + 2) != 1)
        return {};
    QImage image = pictures::DecodePicture(Bytes, u"ico");
    if (image.isNull())
        image = pictures::DecodePicture(Bytes, {});
    return image;
}

// The size and enhanced flag are not covered by CopyFrom, so they are copied here.
std::unique_ptr<TGraphic> TMetafileGraphic::Clone() const {
    auto copy = std::make_unique<TMetafileGraphic>();
    copy->CopyFrom(*this);
    copy->m_size = m_size;
    copy->m_enhanced = m_enhanced;
    return copy;
}

// Accepts two header forms. The first has at least 88 bytes, record type 1 at offset 0 and the
// expected word at offset 40. The second is the placeable key at offset 0, with its box words at
// offsets 6 to 12 and units per inch at offset 14. Any other data throws.
void TMetafileGraphic::LoadFromBytes(QByteArrayView Bytes) {
    const auto* p = Bytes.data();
    QSize size;
    bool enhanced;
    if (Bytes.size() >= 88 && qFromLittleEndian<quint32>(p) == 1 && qFromLittleEndian<quint32>(p + 40) == 0x464D4520u) {
        // EMR_HEADER: the bounds in device pixels, inclusive.
        enhanced = true;
        // 64-bit arithmetic keeps right - left + 1 from overflowing. The bounds are inclusive, so
        // 0..99 gives 100; each side is clamped to 0..MaxPictureSide.
        const qint64 left = qFromLittleEndian<qint32>(p + 8), top = qFromLittleEndian<qint32>(p + 12);
        const qint64 right = qFromLittleEndian<qint32>(p + 16), bottom = qFromLittleEndian<qint32>(p + 20);
        size = QSize(static_cast<int>(std::clamp<qint64>(right - left + 1, 0, pictures::MaxPictureSide)),
                     static_cast<int>(std::clamp<qint64>(bottom - top + 1, 0, pictures::MaxPictureSide)));
    } else if (Bytes.size() >= 22 + 18 && qFromLittleEndian<quint32>(p) == 0x9AC6CDD7u) {
        // A placeable WMF: its box in units of 1/inch of an inch.
        enhanced = false;
        const int inch = qFromLittleEndian<quint16>(p + 14);
        const qint64 w = qFromLittleEndian<qint16>(p + 10) - qFromLittleEndian<qint16>(p + 6);
        const qint64 h = qFromLittleEndian<qint16>(p + 12) - qFromLittleEndian<qint16>(p + 8);
        // Zero units are rejected before dividing.
        if (inch <= 0)
            throw EInvalidGraphic("Metafile is not valid");
        // The box is scaled to 96 pixels per inch: 1440 units at 1440 per inch gives 96.
        size = QSize(static_cast<int>(std::clamp<qint64>(w * 96 / inch, 0, pictures::MaxPictureSide)),
                     static_cast<int>(std::clamp<qint64>(h * 96 / inch, 0, pictures::MaxPictureSide)));
    } else {
        throw EInvalidGraphic("Metafile is not valid");
    }
    // Members are assigned only after the header has been accepted.
    m_enhanced = enhanced;
    m_size = size;
    m_bytes = Bytes.toByteArray();
    // Until the decoder draws metafiles the picture stays empty; the size holds.
    const QImage image = pictures::DecodePicture(Bytes, enhanced ? u"emf" : u"wmf");
    // A metafile the decoder cannot draw leaves both images empty, so Draw does nothing, while
    // m_size still holds the header size.
    m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
    m_premultiplied = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Changed();
}

}  // namespace skin
