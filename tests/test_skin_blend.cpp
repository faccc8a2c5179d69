// The software blend: the formulas byte for byte, against a straightforward
// reference on random images, through images and through painters.
#include "skin/alpha_blend.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cstdint>
#include <random>

using namespace skin;

namespace {

QImage pixel(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
    QImage image(1, 1, QImage::Format_ARGB32);
    std::uint8_t* p = image.bits();
    p[0] = b, p[1] = g, p[2] = r, p[3] = a;
    return image;
}

std::array<std::uint8_t, 4> bytes(const QImage& image, int x = 0, int y = 0) {
    const std::uint8_t* p = image.constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

QImage randomImage(std::mt19937& random, int w, int h, bool premultiplied) {
    QImage image(w, h, QImage::Format_ARGB32);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* p = image.scanLine(y);
        for (int x = 0; x < w; ++x, p += 4) {
            // Many pixels fully transparent or opaque, as in real artwork.
            const int kind = byte(random) % 4;
            const int a = kind == 0 ? 0 : kind == 1 ? 255 : byte(random);
            p[3] = static_cast<std::uint8_t>(a);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(premultiplied ? byte(random) * a / 255 : byte(random));
        }
    }
    return image;
}

// The blend as written: D is the destination area, S the source stretched to
// its size (pixel centres), combined byte by byte, D copied back.
void referenceBlend(QImage& dest, QRect d, const QImage& src, QRect s, int ca, bool perPixel) {
    for (int y = 0; y < d.height(); ++y) {
        for (int x = 0; x < d.width(); ++x) {
            const int dx = d.x() + x, dy = d.y() + y;
            if (dx < 0 || dy < 0 || dx >= dest.width() || dy >= dest.height())
                continue;
            const int sx = s.x() + (2 * x + 1) * s.width() / (2 * d.width());
            const int sy = s.y() + (2 * y + 1) * s.height() / (2 * d.height());
            std::uint8_t* D = dest.scanLine(dy) + 4 * dx;
            int S[4];
            for (int c = 0; c < 4; ++c)
                S[c] = src.constScanLine(sy)[4 * sx + c];
            if (!perPixel && ca == 255) {
                for (int c = 0; c < 4; ++c)
                    D[c] = static_cast<std::uint8_t>(S[c]);
            } else if (!perPixel) {
                for (int c = 0; c < 3; ++c)
                    D[c] = static_cast<std::uint8_t>(D[c] + ca * S[c] / 255 - ca * D[c] / 255);
            } else {
                if (ca < 255)
                    for (int c = 0; c < 4; ++c)
                        S[c] = ca * S[c] / 255;
                for (int c = 0; c < 4; ++c)
                    D[c] = static_cast<std::uint8_t>(std::min(255, D[c] + S[c] - S[3] * D[c] / 255));
            }
        }
    }
}

}  // namespace

TEST(SkinBlend, ConstantAlphaFormula) {
    QImage dest = pixel(200, 200, 200, 17);
    ASSERT_TRUE(AlphaBlendBlt(dest, 0, 0, 1, 1, pixel(100, 100, 100, 99), 0, 0, 1, 1, MakeBlendFunction(128, false)));
    // 200 + 128*100/255 - 128*200/255 = 200 + 50 - 100; alpha untouched.
    EXPECT_EQ(bytes(dest), (std::array<std::uint8_t, 4>{150, 150, 150, 17}));
}

TEST(SkinBlend, PerPixelTransparentAndOpaqueSources) {
    std::mt19937 random(7);
    const QImage background = randomImage(random, 16, 1, false);
    // A source pixel of alpha 0 and colour 0 leaves the destination as it was.
    QImage clear(16, 1, QImage::Format_ARGB32);
    clear.fill(0);
    QImage dest = background;
    ASSERT_TRUE(AlphaBlendBlt(dest, 0, 0, 16, 1, clear, 0, 0, 16, 1, MakeBlendFunction(255, true)));
    EXPECT_EQ(dest, background);
    // An opaque white source replaces it exactly, whatever lies behind.
    QImage white(16, 1, QImage::Format_ARGB32);
    white.fill(0xFFFFFFFFu);
    ASSERT_TRUE(AlphaBlendBlt(dest, 0, 0, 16, 1, white, 0, 0, 16, 1, MakeBlendFunction(255, true)));
    EXPECT_EQ(dest, white);
}

TEST(SkinBlend, MatchesReferenceOnRandomImages) {
    std::mt19937 random(20240601);
    struct Case {
        QRect d, s;
        int ca;
        bool perPixel;
    };
    const Case cases[] = {
        {{0, 0, 37, 23}, {0, 0, 37, 23}, 255, true},    // same size, odd width (row tails)
        {{0, 0, 37, 23}, {0, 0, 37, 23}, 97, true},     // scaled premultiplied source
        {{0, 0, 37, 23}, {0, 0, 37, 23}, 128, false},   // constant alpha, colour bytes only
        {{0, 0, 37, 23}, {0, 0, 37, 23}, 0, false},     // constant alpha 0 keeps the destination
        {{0, 0, 37, 23}, {0, 0, 37, 23}, 255, false},   // plain copy
        {{5, 3, 20, 11}, {7, 2, 20, 11}, 200, true},    // offsets on both sides
        {{-6, -4, 30, 19}, {1, 1, 30, 19}, 255, true},  // destination clipped at the top left
        {{20, 10, 30, 19}, {0, 0, 30, 19}, 31, false},  // and at the bottom right
        {{0, 0, 45, 40}, {3, 3, 15, 10}, 255, true},    // enlarged
        {{2, 1, 13, 7}, {0, 0, 40, 30}, 180, true},     // reduced
        {{2, 1, 13, 7}, {0, 0, 40, 30}, 255, false},    // reduced plain copy
    };
    for (const Case& c : cases) {
        for (bool premultiplied : {true, false}) {
            SCOPED_TRACE(testing::Message() << "case " << (&c - cases) << " premultiplied " << premultiplied);
            const QImage source = randomImage(random, 40, 30, premultiplied);
            const QImage background = randomImage(random, 41, 27, false);
            QImage expected = background, actual = background;
            referenceBlend(expected, c.d, source, c.s, c.ca, c.perPixel);
            ASSERT_TRUE(AlphaBlendBlt(actual, c.d.x(), c.d.y(), c.d.width(), c.d.height(), source, c.s.x(),
                                      c.s.y(), c.s.width(), c.s.height(), MakeBlendFunction(c.ca, c.perPixel)));
            EXPECT_EQ(actual, expected);
        }
    }
}

TEST(SkinBlend, ThroughPainterHonoursTranslationClipAndPixelRatio) {
    std::mt19937 random(3);
    const QImage source = randomImage(random, 20, 20, true);
    const QImage background = randomImage(random, 40, 40, false);

    QImage expected = background;
    referenceBlend(expected, QRect(15, 12, 20, 20), source, QRect(0, 0, 20, 20), 255, true);
    QImage painted = background;
    {
        QPainter p(&painted);
        p.translate(10, 10);
        p.setClipRect(0, 0, 15, 15);  // device (10,10)-(25,25)
        ASSERT_TRUE(AlphaBlendBlt(p, 5, 2, 20, 20, source, 0, 0, 20, 20, MakeBlendFunction(255, true)));
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x < 25 && y >= 10 && y < 25;
            ASSERT_EQ(painted.pixel(x, y), (inside ? expected : background).pixel(x, y)) << x << "," << y;
        }

    // On an image of pixel ratio 2 a logical 10 x 10 rectangle is 20 x 20 pixels:
    // a source of that size lands pixel for pixel.
    QImage sharp = background;
    sharp.setDevicePixelRatio(2);
    {
        QPainter p(&sharp);
        ASSERT_TRUE(AlphaBlendBlt(p, 5, 5, 10, 10, source, 0, 0, 20, 20, MakeBlendFunction(255, true)));
    }
    QImage direct = background;
    ASSERT_TRUE(AlphaBlendBlt(direct, 10, 10, 20, 20, source, 0, 0, 20, 20, MakeBlendFunction(255, true)));
    sharp.setDevicePixelRatio(1);
    EXPECT_EQ(sharp, direct);
}

TEST(SkinBlend, RejectsWhatThePlatformBlendRejects) {
    QImage dest(10, 10, QImage::Format_ARGB32);
    dest.fill(0);
    const QImage source = pixel(1, 2, 3, 4);
    TBlendFunction subtract = MakeBlendFunction(255, true);
    subtract.BlendOp = 1;
    EXPECT_FALSE(AlphaBlendBlt(dest, 0, 0, 1, 1, source, 0, 0, 1, 1, subtract));
    EXPECT_FALSE(AlphaBlendBlt(dest, 0, 0, 1, 1, source, 0, 0, 2, 1, MakeBlendFunction(255, true)));
    EXPECT_FALSE(AlphaBlendBlt(dest, 0, 0, 1, 1, source, -1, 0, 1, 1, MakeBlendFunction(255, true)));
    EXPECT_FALSE(AlphaBlendBlt(dest, 0, 0, -1, 1, source, 0, 0, 1, 1, MakeBlendFunction(255, true)));
    // Entirely outside the destination: nothing to do, and no failure.
    EXPECT_TRUE(AlphaBlendBlt(dest, 50, 50, 1, 1, source, 0, 0, 1, 1, MakeBlendFunction(255, true)));
}

TEST(SkinBlend, PremultiplyBitmapShiftsByEight) {
    QImage image = pixel(255, 128, 7, 255);
    PremultiplyBitmap(image);
    // (c * a) >> 8: 255 * 255 >> 8 = 254.
    EXPECT_EQ(bytes(image), (std::array<std::uint8_t, 4>{254, 127, 6, 255}));
    image = pixel(200, 100, 50, 128);
    PremultiplyBitmap(image);
    EXPECT_EQ(bytes(image), (std::array<std::uint8_t, 4>{100, 50, 25, 128}));

    QImage opaque(1, 1, QImage::Format_RGB32);  // a 24-bit bitmap: left alone
    opaque.fill(qRgb(200, 100, 50));
    const QImage before = opaque;
    PremultiplyBitmap(opaque);
    EXPECT_EQ(opaque, before);
}

TEST(SkinBlend, PremultiplyRectIsInclusiveAndClipped) {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgba(200, 200, 200, 128));
    PremultiplyRect(image, -5, 1, 1, 99);  // columns 0..1, rows 1..2
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(qRed(image.pixel(x, y)), (x <= 1 && y >= 1) ? 100 : 200) << x << "," << y;
    const QImage before = image;
    PremultiplyRect(image, 0, 2, 3, 1);  // Bottom < Top
    EXPECT_EQ(image, before);
}
