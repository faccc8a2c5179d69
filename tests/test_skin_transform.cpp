// Transformations: the settings record byte for byte, faded margins, the
// registry by name and the source protocol.
#include "skin/transformations.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace skin;

namespace {

// Serialises a transformation through a QBuffer into a byte array, so the record can be compared
// byte for byte.
QByteArray written(const TTransformation& t) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    t.WriteData(buffer);
    return bytes;
}

QImage filled(int w, int h, QRgb argb) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(argb);
    return image;
}

// Reads the fourth byte of a pixel straight from the scan line. For Format_ARGB32 on a
// little-endian machine, that byte is the alpha.
int alphaAt(const QImage& image, int x, int y) { return image.constScanLine(y)[4 * x + 3]; }

}  // namespace

TEST(SkinTransform, ReadsTheStoredRecord) {
    // Twelve record bytes are followed by the word tail. The reader must stop at the end of the
    // record and leave the tail unread, as the final position of 12 shows.
    QByteArray bytes = QByteArray::fromHex("010001030080010005000500") + "tail";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TAlphaBlendTransformation t;
    // Enabled is set false first, so reading back true proves the value came from the record and
    // not from the default.
    t.SetEnabled(false);
    t.ReadData(buffer);
    EXPECT_TRUE(t.Enabled());
    EXPECT_EQ(t.ConstantAlpha(), 128);
    EXPECT_TRUE(t.UsePerPixelAlpha());
    EXPECT_FALSE(t.PerPixelAplhaIsPremultiplied());
    EXPECT_EQ(t.MarginLeft(), 5);
    EXPECT_EQ(t.MarginRight(), 0);
    EXPECT_EQ(t.MarginTop(), 5);
    EXPECT_EQ(t.MarginBottom(), 0);
    EXPECT_EQ(buffer.pos(), 12);
}

TEST(SkinTransform, WritesTwelveBytes) {
    TAlphaBlendTransformation t;
    t.SetConstantAlpha(200);
    t.SetMarginBottom(9);
    const QByteArray bytes = written(t);
    // The two adjacent literals join into one 24-digit hex string, that is 12 bytes, the same
    // length as the record read above.
    EXPECT_EQ(bytes, QByteArray::fromHex("010001030" "0c8000000000009"));
    // A record with a longer base section and a larger alpha section is read too.
    QByteArray longer = QByteArray::fromHex("0300010000" "0900" "400101020304050607");
    QBuffer buffer(&longer);
    buffer.open(QIODevice::ReadOnly);
    TAlphaBlendTransformation r;
    // A record with longer sections than this reader knows is still read to its very end, and the
    // fields it knows come out right.
    r.ReadData(buffer);
    EXPECT_EQ(r.ConstantAlpha(), 0x40);
    EXPECT_EQ(r.MarginBottom(), 5);
    EXPECT_EQ(buffer.pos(), longer.size());
    // A record cut short is a read error, not a guess.
    QByteArray cut = QByteArray::fromHex("0100010300800100");
    QBuffer cutBuffer(&cut);
    cutBuffer.open(QIODevice::ReadOnly);
    EXPECT_ANY_THROW(r.ReadData(cutBuffer));
}

TEST(SkinTransform, MarginsFadeTheEdges) {
    TAlphaBlendTransformation t;
    t.SetMarginTop(4);
    QImage image = filled(8, 8, qRgba(255, 255, 255, 0));
    // With a top margin of 4, row y of the band gets alpha 255 × y / 4 truncated: 0, 63, 127, 191,
    // then 255 from row 4 on.
    t.PrepareImage(0, &image, image.rect());
    // Without per-pixel alpha every pixel starts opaque; the band ramps up.
    EXPECT_EQ(alphaAt(image, 3, 0), 0);
    EXPECT_EQ(alphaAt(image, 3, 1), 63);
    EXPECT_EQ(alphaAt(image, 3, 2), 127);
    EXPECT_EQ(alphaAt(image, 3, 3), 191);
    EXPECT_EQ(alphaAt(image, 3, 4), 255);
    // Colour is scaled by the new alpha, so white at alpha 127 stores red 255 × 127 / 255 = 127.
    EXPECT_EQ(qRed(image.pixel(3, 2)), 127);  // the band is premultiplied
    EXPECT_EQ(qRed(image.pixel(3, 4)), 255);

    TAlphaBlendTransformation perPixel;
    perPixel.SetUsePerPixelAlpha(true);
    perPixel.SetPerPixelAplhaIsPremultiplied(true);
    perPixel.SetMarginTop(4);
    QImage faint = filled(8, 8, qRgba(10, 10, 10, 10));
    perPixel.PrepareImage(0, &faint, faint.rect());
    // With per-pixel alpha the band only lowers alpha. Row 1 keeps the smaller of its own 10 and
    // the ramp's 63, and row 0 drops to 0.
    EXPECT_EQ(alphaAt(faint, 0, 1), 10);  // 10 is below 63: kept
    EXPECT_EQ(alphaAt(faint, 0, 0), 0);

    TAlphaBlendTransformation wide;
    wide.SetMarginLeft(8);
    QImage small = filled(8, 8, qRgba(1, 2, 3, 4));
    const QImage before = small;
    wide.PrepareImage(0, &small, small.rect());
    // A left margin of 8 on an 8-pixel-wide image leaves no interior, and then the image is left
    // exactly as it was, with no partial ramp.
    EXPECT_EQ(small, before);  // a margin as wide as the bitmap disables them all
}

TEST(SkinTransform, CornersRampDiagonally) {
    TAlphaBlendTransformation t;
    t.SetMarginLeft(4);
    t.SetMarginTop(4);
    QImage image = filled(10, 10, qRgba(0, 0, 0, 0));
    // In the corner each pixel takes the smaller of its column's left ramp and its row's top ramp.
    // At row 2, column 1 gets min(63, 127) = 63 and column 3 gets min(191, 127) = 127.
    t.PrepareImage(0, &image, image.rect());
    // Row 2 of the top band: columns 0..2 take the left ramp, column 3 keeps the band.
    EXPECT_EQ(alphaAt(image, 0, 2), 0);
    EXPECT_EQ(alphaAt(image, 1, 2), 63);
    EXPECT_EQ(alphaAt(image, 2, 2), 127);
    EXPECT_EQ(alphaAt(image, 3, 2), 127);
    // Below the top band only the left ramp applies, so column 3 gets 191. Column 5 is past both
    // margins and stays opaque.
    EXPECT_EQ(alphaAt(image, 3, 6), 191);  // below the corner: the plain left ramp
    EXPECT_EQ(alphaAt(image, 5, 6), 255);
}

TEST(SkinTransform, DirectUseOnlyWithoutPreparation) {
    TAlphaBlendTransformation t;
    QImage image = filled(4, 4, 0);
    QImage rgb888(4, 4, QImage::Format_RGB888);
    // Direct use is reported only when preparation would change nothing: ARGB32, no margins, and
    // per-pixel alpha either off or already premultiplied. An RGB888 image and a null pointer get
    // false.
    EXPECT_TRUE(t.CanUseImageDirectly(0, &image));
    EXPECT_FALSE(t.CanUseImageDirectly(0, &rgb888));
    EXPECT_FALSE(t.CanUseImageDirectly(0, nullptr));
    t.SetUsePerPixelAlpha(true);
    EXPECT_FALSE(t.CanUseImageDirectly(0, &image));
    t.SetPerPixelAplhaIsPremultiplied(true);
    EXPECT_TRUE(t.CanUseImageDirectly(0, &image));
    t.SetMarginRight(1);
    EXPECT_FALSE(t.CanUseImageDirectly(0, &image));
}

TEST(SkinTransform, RegistryByNameAndStoredProperties) {
    // Lookups match the registered name exactly, case included. An unknown name gives nullptr from
    // both FindTransformation and CreateTransformation.
    EXPECT_EQ(FindTransformation("AlphaBlending"), &TAlphaBlendTransformation::ClassInfo);
    EXPECT_EQ(FindTransformation("alphablending"), nullptr);  // names are exact
    EXPECT_EQ(CreateTransformation("Nothing"), nullptr);
    EXPECT_GE(TransformationCount(), 1);

    TAlphaBlendTransformation t;
    t.SetConstantAlpha(77);
    t.SetMarginLeft(3);
    const auto stored = WriteTransformProperties(&t);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->TransformName, "AlphaBlending");
    // The stored data is the same 12-byte record that WriteData produces, so the name and the
    // bytes together rebuild the transformation with its settings.
    EXPECT_EQ(stored->TransformData.size(), 12);
    const auto back = ReadTransformProperties(stored->TransformName, stored->TransformData);
    const auto* alpha = dynamic_cast<const TAlphaBlendTransformation*>(back.get());
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->ConstantAlpha(), 77);
    EXPECT_EQ(alpha->MarginLeft(), 3);
    // An unknown name rebuilds nothing even with valid data, and writing a null transformation
    // yields an empty result rather than a record.
    EXPECT_EQ(ReadTransformProperties("Unknown", stored->TransformData), nullptr);
    EXPECT_FALSE(WriteTransformProperties(nullptr));
}

TEST(SkinTransform, AssignCopiesAndChangeFiresOnRealChanges) {
    TAlphaBlendTransformation source;
    source.SetEnabled(false);
    source.SetConstantAlpha(12);
    source.SetUsePerPixelAlpha(true);
    source.SetMarginTop(2);
    TAlphaBlendTransformation target;
    int changes = 0;
    target.OnChange = [&](TTransformation*) { ++changes; };
    // Assign copies every setting, and OnChange fires once for each of the four properties that
    // differ. Setting a value equal to the current one fires nothing.
    target.Assign(source);
    EXPECT_FALSE(target.Enabled());
    EXPECT_EQ(target.ConstantAlpha(), 12);
    EXPECT_TRUE(target.UsePerPixelAlpha());
    EXPECT_EQ(target.MarginTop(), 2);
    EXPECT_EQ(changes, 4);
    target.SetConstantAlpha(12);
    EXPECT_EQ(changes, 4);
}

TEST(SkinTransform, ExecuteBlendsARequestedSource) {
    TAlphaBlendTransformation t;
    t.SetConstantAlpha(128);
    QImage source = filled(4, 4, qRgba(100, 100, 100, 255));
    int requests = 0;
    // The handler supplies the source for index 0 and asks for it to be cached, so later runs do
    // not request it again until the cache is cleared.
    t.OnRequestImage = [&](TTransformation*, int index, bool& cache, QImage::Format&, QRect& rect, QImage*& dc) {
        ++requests;
        EXPECT_EQ(index, 0);
        cache = true;
        rect = source.rect();
        dc = &source;
    };
    QImage dest = filled(4, 4, qRgba(200, 200, 200, 255));
    EXPECT_TRUE(t.Execute(&dest, dest.rect()));
    // With per-pixel alpha off, the source's own alpha is ignored and the constant 128 blends: 200
    // + (100 − 200) × 128 / 255 ≈ 149.8, stored as 150.
    EXPECT_EQ(qRed(dest.pixel(1, 1)), 150);  // 200 + 50 - 100
    source.fill(0);  // the cached copy is used from now on
    dest.fill(qRgba(200, 200, 200, 255));
    t.Execute(&dest, dest.rect());
    EXPECT_EQ(qRed(dest.pixel(1, 1)), 150);
    EXPECT_EQ(requests, 1);
    t.ClearCache(true);
    dest.fill(qRgba(200, 200, 200, 255));
    t.Execute(&dest, dest.rect());
    // After ClearCache the source is requested again and is now all zero: 200 − 200 × 128 / 255 ≈
    // 99.6 gives 100, so its zero alpha has no effect.
    EXPECT_EQ(qRed(dest.pixel(1, 1)), 100);  // 200 + 0 - 100
    EXPECT_EQ(requests, 2);

    t.SetEnabled(false);
    dest.fill(qRgba(200, 200, 200, 255));
    // When disabled, Execute still reports success and leaves the destination untouched.
    EXPECT_TRUE(t.Execute(&dest, dest.rect()));
    EXPECT_EQ(qRed(dest.pixel(1, 1)), 200);
}

TEST(SkinTransform, CachedPerPixelSourceIsPremultipliedOnce) {
    TAlphaBlendTransformation t;
    t.SetUsePerPixelAlpha(true);
    QImage source = filled(2, 2, qRgba(200, 200, 200, 128));
    t.OnRequestImage = [&](TTransformation*, int, bool& cache, QImage::Format&, QRect& rect, QImage*& dc) {
        cache = true;
        rect = source.rect();
        dc = &source;
    };
    for (int run = 0; run < 3; ++run) {
        QImage dest = filled(2, 2, qRgba(0, 0, 0, 255));
        t.Execute(&dest, dest.rect());
        // Three runs catch a cached copy that is premultiplied again on each use, which would drop
        // the red to about half on the second run.
        EXPECT_EQ(qRed(dest.pixel(0, 0)), 100) << "run " << run;  // 128 * 200 / 255
    }
    EXPECT_EQ(qRed(source.pixel(0, 0)), 200);  // the owner's image is never touched
}
