// The alpha bitmap: our BMP reader in all its row orders and depths, and
// drawing with and without its alpha options.
#include "skin/alpha_bitmap.h"
#include "skin/alpha_blend.h"
#include "skin/bmp_codec.h"
#include "skin/skin_errors.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

using namespace skin;

namespace {

// The test picture, 3 x 2: distinct colours and alphas.
const quint32 Pixels[2][3] = {{0x80112233u, 0xFF445566u, 0x00778899u}, {0x10AABBCCu, 0xC0DDEEFFu, 0x7F010203u}};

// Builds a 3 by 2 BMP of Pixels by hand. Each row is padded to a multiple of 4 bytes, which gives
// 12 bytes both at 24 bits (9 of them used) and at 32 bits. Pixel data starts after the 14-byte
// file header, the info header and, for a 40-byte header with bit fields, 12 bytes of masks, so
// the offset is 54, 66 or 138.
QByteArray bmp(int bits, bool topDown, int headerSize = 40, bool bitfields = false) {
    const int w = 3, h = 2;
    const int stride = ((w * bits + 31) / 32) * 4;
    const int masks = bitfields && headerSize == 40 ? 12 : 0;
    const int offset = 14 + headerSize + masks;
    QByteArray b(offset + stride * h, '\0');
    char* p = b.data();
    p[0] = 'B';
    p[1] = 'M';
    // Little-endian fields at fixed places: file size at 2, data offset at 10, header size at 14,
    // width at 18, height at 22 (negative for top-down rows), planes at 26, bits at 28 and
    // compression at 30 (3 for bit fields). The image size at 34 stays 0.
    qToLittleEndian<quint32>(static_cast<quint32>(b.size()), p + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(offset), p + 10);
    qToLittleEndian<quint32>(static_cast<quint32>(headerSize), p + 14);
    qToLittleEndian<qint32>(w, p + 18);
    qToLittleEndian<qint32>(topDown ? -h : h, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(static_cast<quint16>(bits), p + 28);
    qToLittleEndian<quint32>(bitfields ? 3 : 0, p + 30);
    // Red, green and blue masks go at 54. The alpha mask at 66 is written only for larger headers,
    // so a 40-byte header with bit fields declares no alpha.
    if (bitfields) {
        qToLittleEndian<quint32>(0x00FF0000u, p + 54);
        qToLittleEndian<quint32>(0x0000FF00u, p + 58);
        qToLittleEndian<quint32>(0x000000FFu, p + 62);
        if (headerSize > 40)
            qToLittleEndian<quint32>(0xFF000000u, p + 66);
    }
    for (int y = 0; y < h; ++y) {
        // Bottom-up files hold the last row first; 24-bit pixels keep the low three bytes (blue,
        // green, red) and lose the alpha.
        char* row = p + offset + stride * (topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            if (bits == 32)
                qToLittleEndian<quint32>(Pixels[y][x], row + 4 * x);
            else
                for (int c = 0; c < 3; ++c)
                    row[3 * x + c] = static_cast<char>(Pixels[y][x] >> (8 * c));
        }
    }
    return b;
}

// Pixels as the reader should return them: unchanged with alpha, otherwise as RGB32 with the alpha
// byte forced to 0xFF.
QImage expectedImage(bool alpha) {
    QImage image(3, 2, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, alpha ? Pixels[y][x] : (Pixels[y][x] | 0xFF000000u));
    return image;
}

}  // namespace

TEST(SkinBitmap, ReadsEveryRowOrderAndDepth) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool alpha;
    };
    const Case cases[] = {
        {"24 bottom-up", bmp(24, false), false},
        {"24 top-down", bmp(24, true), false},
        {"32 bottom-up", bmp(32, false), true},
        {"32 top-down", bmp(32, true), true},
        {"32 bit fields", bmp(32, false, 40, true), false},  // no alpha mask: opaque
        {"32 V5 header", bmp(32, true, 124, true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAlphaBitmap bitmap;
        bitmap.LoadFromBytes(c.bytes);
        EXPECT_EQ(bitmap.PixelFormat(), c.alpha ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
        EXPECT_EQ(bitmap.Image(), expectedImage(c.alpha));
    }
    // Written back: 14 + 40 header bytes and bottom-up rows, byte for byte.
    TAlphaBitmap bitmap;
    // Written back as bottom-up rows after a 40-byte header whatever the input order, with the
    // image size filled in: 6 pixels of 4 bytes, or two 12-byte rows at 24 bits, 24 bytes either
    // way.
    bitmap.LoadFromBytes(bmp(32, true));
    QByteArray expected = bmp(32, false);
    qToLittleEndian<quint32>(6 * 4, expected.data() + 34);  // the writer fills in the image size
    EXPECT_EQ(bitmap.SaveToBytes(), expected);
    bitmap.LoadFromBytes(bmp(24, false));
    expected = bmp(24, false);
    qToLittleEndian<quint32>(2 * 12, expected.data() + 34);
    EXPECT_EQ(bitmap.SaveToBytes(), expected);
}

TEST(SkinBitmap, PaletteBitmapsComeThroughThePictureDecoder) {
    QImage indexed(5, 4, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 40; ++i)
        colours << qRgb(i * 6, 0, 255 - i * 6);
    indexed.setColorTable(colours);  // more than 16 colours: written with 8 bits
    // Every pixel is palette entry 1, which is qRgb(6, 0, 249); the bitmap must keep pf8bit and
    // still yield that colour.
    indexed.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "bmp").write(indexed);
    TAlphaBitmap bitmap;
    bitmap.LoadFromBytes(bytes);
    EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(bitmap.Image().pixel(2, 2), qRgb(6, 0, 249));
}

TEST(SkinBitmap, BadBitmapsAreInvalid) {
    // Each must throw EInvalidGraphic: a width of 100000 against 24 bytes of rows, rows 5 bytes
    // short, no BM signature, a width of 0, and the signature alone.
    QByteArray huge = bmp(24, false);
    qToLittleEndian<qint32>(100000, huge.data() + 18);
    QByteArray shortRows = bmp(32, false);
    shortRows.chop(5);
    QByteArray noMagic = bmp(24, false);
    noMagic[0] = 'X';
    QByteArray zeroWidth = bmp(24, false);
    qToLittleEndian<qint32>(0, zeroWidth.data() + 18);
    for (const QByteArray& bytes : {huge, shortRows, noMagic, zeroWidth, QByteArray("BM")}) {
        TAlphaBitmap bitmap;
        EXPECT_THROW(bitmap.LoadFromBytes(bytes), EInvalidGraphic);
    }
}

TEST(SkinBitmap, DrawsPlainOrBlended) {
    QImage background(3, 2, QImage::Format_ARGB32);
    background.fill(qRgba(200, 100, 50, 255));

    // Without alpha blending: the plain copy, all four bytes.
    TAlphaBitmap bitmap;
    // Without blending, the bitmap's four bytes replace the background, alpha included, so the
    // result equals the source image.
    bitmap.LoadFromBytes(bmp(32, false));
    QImage plain = background;
    {
        QPainter p(&plain);
        bitmap.Draw(p, QRect(0, 0, 3, 2));
    }
    EXPECT_EQ(plain, expectedImage(true));

    // Per-pixel alpha on pixels that are not premultiplied: a premultiplied
    // copy is blended, the bitmap keeps its own pixels.
    bitmap.SetAlphaBlendEnabled(true);
    bitmap.SetUsePerPixelAlpha(true);
    QImage blended = background;
    {
        QPainter p(&blended);
        bitmap.Draw(p, QRect(0, 0, 3, 2));
    }
    // The expected result premultiplies a copy and blends it per pixel; the check after it shows
    // that the bitmap's own pixels stay unpremultiplied.
    QImage source = expectedImage(true);
    PremultiplyBitmap(source);
    QImage expected = background;
    AlphaBlendBlt(expected, 0, 0, 3, 2, source, 0, 0, 3, 2, MakeBlendFunction(255, true));
    EXPECT_EQ(blended, expected);
    EXPECT_EQ(bitmap.Image(), expectedImage(true));

    // A 24-bit bitmap ignores per-pixel alpha and takes the constant.
    TAlphaBitmap opaque(expectedImage(false));
    opaque.SetAlphaBlendEnabled(true);
    opaque.SetUsePerPixelAlpha(true);
    opaque.SetConstantAlpha(128);
    QImage half = background;
    {
        QPainter p(&half);
        opaque.Draw(p, QRect(0, 0, 3, 2));
    }
    expected = background;
    AlphaBlendBlt(expected, 0, 0, 3, 2, expectedImage(false), 0, 0, 3, 2, MakeBlendFunction(128, false));
    EXPECT_EQ(half, expected);
}

TEST(SkinBitmap, TransparentDrawLeavesOutTheBottomLeftColour) {
    // All magenta except (1,0), and the bottom-left pixel is magenta, so magenta is left out. The
    // double stretch puts (1,0) on canvas columns 2 to 3, rows 0 to 1.
    QImage pixels(2, 2, QImage::Format_RGB32);
    pixels.fill(qRgb(255, 0, 255));
    pixels.setPixel(1, 0, qRgb(1, 2, 3));
    TAlphaBitmap bitmap(pixels);
    bitmap.SetTransparent(true);
    QImage canvas(4, 4, QImage::Format_ARGB32);
    canvas.fill(qRgb(9, 9, 9));
    {
        QPainter p(&canvas);
        bitmap.Draw(p, QRect(0, 0, 4, 4));  // stretched twice
    }
    // (0,0) and (3,3) come from magenta pixels and keep the dark background; (3,1) shows the one
    // other colour.
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(9, 9, 9));
    EXPECT_EQ(canvas.pixel(3, 1), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(9, 9, 9));
}
