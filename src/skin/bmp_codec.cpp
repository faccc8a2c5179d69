#include "skin/bmp_codec.h"

#include "platform/pictures/picture_decoder.h"
#include "skin/skin_errors.h"

#include <QtEndian>

#include <cstring>

namespace skin {

namespace {

constexpr quint32 BI_RGB = 0;
constexpr quint32 BI_BITFIELDS = 3;
constexpr quint32 BI_ALPHABITFIELDS = 6;

[[noreturn]] void invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }

quint16 u16(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint16>(b.data() + at); }
quint32 u32(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint32>(b.data() + at); }
qint32 i32(QByteArrayView b, qsizetype at) { return qFromLittleEndian<qint32>(b.data() + at); }

// One channel of a bit-field pixel scaled to eight bits.
struct Field {
    quint32 mask = 0;
    int shift = 0;
    quint32 max = 0;
    explicit Field(quint32 m) : mask(m) {
        if (!mask)
            return;
        while (!((mask >> shift) & 1))
            ++shift;
        max = mask >> shift;
    }
    int get(quint32 pixel, int absent) const {
        if (!mask)
            return absent;
        const quint32 v = (pixel & mask) >> shift;
        return static_cast<int>((v * 255 + max / 2) / max);
    }
};

TPixelFormat formatForDepth(int bits) {
    switch (bits) {
    case 1: return TPixelFormat::pf1bit;
    case 4: return TPixelFormat::pf4bit;
    case 8: return TPixelFormat::pf8bit;
    case 16: return TPixelFormat::pf16bit;
    case 32: return TPixelFormat::pf32bit;
    default: return TPixelFormat::pf24bit;
    }
}

TBmpPicture decodeElsewhere(QByteArrayView bytes, int bits) {
    const QImage image = pictures::DecodePicture(bytes, u"bmp");
    if (image.isNull())
        invalid();
    TBmpPicture picture;
    picture.Image = image.convertToFormat(QImage::Format_RGB32);
    picture.Format = bits == 32 ? TPixelFormat::pf24bit : formatForDepth(bits);
    return picture;
}

}  // namespace

TBmpPicture ReadBmp(QByteArrayView bytes) {
    TBmpPicture picture;
    if (bytes.isEmpty()) {
        picture.Image = QImage();
        return picture;
    }
    if (bytes.size() < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M' || bytes.size() > pictures::MaxPictureBytes)
        invalid();
    const quint32 offBits = u32(bytes, 10);
    const quint32 headerSize = u32(bytes, 14);
    qint64 width, height;
    int bits;
    quint32 compression = BI_RGB;
    quint32 masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
    if (headerSize == 12) {
        width = u16(bytes, 18);
        height = static_cast<qint16>(u16(bytes, 20));
        bits = u16(bytes, 24);
    } else if (headerSize >= 40 && headerSize <= 124) {
        if (bytes.size() < 14 + static_cast<qsizetype>(headerSize))
            invalid();
        width = i32(bytes, 18);
        height = i32(bytes, 22);
        bits = u16(bytes, 28);
        compression = u32(bytes, 30);
        if (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) {
            // The masks follow a 40-byte header, and are part of longer ones.
            const qsizetype at = 14 + 40;
            const int count = compression == BI_ALPHABITFIELDS || headerSize >= 56 ? 4 : 3;
            if (bytes.size() < at + 4 * count)
                invalid();
            for (int i = 0; i < 4; ++i)
                masks[i] = i < count ? u32(bytes, at + 4 * i) : 0;
        }
    } else {
        invalid();
    }
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width <= 0 || height <= 0 || width > pictures::MaxPictureSide || height > pictures::MaxPictureSide)
        invalid();
    const bool direct = (bits == 24 && compression == BI_RGB) ||
                        (bits == 32 && (compression == BI_RGB || compression == BI_BITFIELDS ||
                                        compression == BI_ALPHABITFIELDS));
    if (!direct)
        return decodeElsewhere(bytes, bits);

    const qint64 stride = ((width * bits + 31) / 32) * 4;
    qint64 start = offBits;
    const qint64 minimum = 14 + headerSize + (compression == BI_RGB || headerSize > 40 ? 0 : 4 * 3);
    if (start < minimum || start + stride * height > bytes.size())
        start = minimum;  // a wrong offset in the file header: the pixels follow the headers
    if (start + stride * height > bytes.size())
        invalid();

    const bool standard = bits == 24 || compression == BI_RGB ||
                          (masks[0] == 0x00FF0000u && masks[1] == 0x0000FF00u && masks[2] == 0x000000FFu &&
                           (masks[3] == 0xFF000000u || masks[3] == 0));
    const bool alpha = bits == 32 && (compression == BI_RGB || masks[3] != 0);
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        invalid();
    const Field red(masks[0]), green(masks[1]), blue(masks[2]), alphaField(masks[3]);
    for (qint64 y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const uchar*>(bytes.data()) + start + stride * (topDown ? y : height - 1 - y);
        auto* dst = reinterpret_cast<quint32*>(image.scanLine(static_cast<int>(y)));
        if (bits == 24) {
            for (qint64 x = 0; x < width; ++x, src += 3)
                dst[x] = 0xFF000000u | (quint32(src[2]) << 16) | (quint32(src[1]) << 8) | src[0];
        } else if (standard) {
            std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
            if (!alpha)
                for (qint64 x = 0; x < width; ++x)
                    dst[x] |= 0xFF000000u;
        } else {
            for (qint64 x = 0; x < width; ++x, src += 4) {
                const quint32 p = qFromLittleEndian<quint32>(src);
                dst[x] = qRgba(red.get(p, 0), green.get(p, 0), blue.get(p, 0), alphaField.get(p, 255));
            }
        }
    }
    picture.Image = image;
    picture.Format = bits == 32 && alpha ? TPixelFormat::pf32bit : TPixelFormat::pf24bit;
    if (bits == 32 && !alpha)
        picture.Image = image.convertToFormat(QImage::Format_RGB32);
    return picture;
}

QByteArray WriteBmp(const QImage& source, bool ThirtyTwoBit) {
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return {};
    const QImage image = source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(ThirtyTwoBit ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const int bits = ThirtyTwoBit ? 32 : 24;
    const qint64 stride = ((qint64(w) * bits + 31) / 32) * 4;
    const qint64 pixelBytes = stride * h;
    QByteArray out(14 + 40 + pixelBytes, '\0');
    char* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(out.size()), p + 2);
    qToLittleEndian<quint32>(14 + 40, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(w, p + 18);
    qToLittleEndian<qint32>(h, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(static_cast<quint16>(bits), p + 28);
    qToLittleEndian<quint32>(BI_RGB, p + 30);
    qToLittleEndian<quint32>(static_cast<quint32>(pixelBytes), p + 34);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const quint32*>(image.constScanLine(h - 1 - y));
        auto* dst = reinterpret_cast<uchar*>(p + 54 + stride * y);
        if (ThirtyTwoBit) {
            std::memcpy(dst, src, static_cast<std::size_t>(w) * 4);
        } else {
            for (int x = 0; x < w; ++x, dst += 3) {
                dst[0] = static_cast<uchar>(src[x]);
                dst[1] = static_cast<uchar>(src[x] >> 8);
                dst[2] = static_cast<uchar>(src[x] >> 16);
            }
        }
    }
    return out;
}

}  // namespace skin
