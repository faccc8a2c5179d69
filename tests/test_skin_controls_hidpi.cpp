// On a 200 % screen (QT_SCALE_FACTOR=2): the controls paint in device
// pixels and the double-size artwork lands one to one, without blur.
#include "skin/alpha_bitmap.h"
#include "skin/alpha_blend.h"
#include "skin/artwork/form_images.h"
#include "skin/flash_button.h"
#include "skin/image_ex.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace skin;

namespace {

// grab renders at the widget's device pixel ratio, so at 2 an 80 x 60 widget gives a 160 x 120
// image.
QImage devicePixels(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QWidget* whiteParent() {
    // The caller owns the parent; its white, auto-filled background lets the expected image be
    // built by blending onto plain white.
    auto* parent = new QWidget;
    parent->resize(200, 100);
    parent->setAutoFillBackground(true);
    QPalette white = parent->palette();
    white.setColor(QPalette::Window, Qt::white);
    parent->setPalette(white);
    return parent;
}

}  // namespace

TEST(SkinHiDpi, AButtonDrawsTheDoubleSizePictureOneToOne) {
    std::unique_ptr<QWidget> parent(whiteParent());
    // The test only holds on a screen scaled by 2.
    ASSERT_EQ(parent->devicePixelRatioF(), 2);
    TImageCollection images;
    // The artwork is loaded for the parent's ratio of 2.
    ASSERT_TRUE(LoadFormImages(images, "MainForm", parent->devicePixelRatioF()));
    TFlashButton button(parent.get());
    button.SetImageSource(&images);
    button.SetImages("rubric", "rubricD", "rubricO");
    button.setGeometry(10, 10, 80, 60);
    const QImage shot = devicePixels(button);
    // An 80 x 60 geometry at ratio 2 gives 160 x 120 device pixels.
    ASSERT_EQ(shot.size(), QSize(160, 120));
    ASSERT_NE(button.Buffer(), nullptr);
    // The button's back buffer is also kept in device pixels, not logical ones.
    EXPECT_EQ(button.Buffer()->size(), QSize(160, 120));

    const auto* picture = dynamic_cast<const TAlphaBitmap*>(images.GetImage("rubric"));
    ASSERT_NE(picture, nullptr);
    // The picture is 160 pixels wide, the button's device width, so it can be drawn without
    // scaling.
    ASSERT_EQ(picture->PixelWidth(), 160);
    QImage expected(160, 120, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    // The reference is the picture blended once over white at its own size, with no scaling.
    AlphaBlendBlt(expected, 0, 0, 160, 120, picture->Image(), 0, 0, 160, 120, MakeBlendFunction(255, true));
    int different = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            different += (shot.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(different, 0);
}

TEST(SkinHiDpi, TheImageControlKeepsADoubleSizePictureSharp) {
    std::unique_ptr<QWidget> parent(whiteParent());
    QImage pixels(80, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            pixels.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));  // a one-pixel checker
    // At ratio 2 the 80 x 40 pixels count as a 40 x 20 picture, matching the control's geometry.
    pixels.setDevicePixelRatio(2);
    TImageEx image(parent.get());
    image.setGeometry(0, 0, 40, 20);
    image.SetPicture(pixels);
    ASSERT_EQ(image.Picture()->Width(), 40);
    // The grab at ratio 2 turns the 40 x 20 control into 80 x 40 device pixels.
    const QImage shot = parent->grab(image.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(80, 40));
    // The pairs (0, 0) and (1, 0), and (37, 12) and (38, 12), are neighbours of opposite colour,
    // so each must match the source exactly for the result to count as sharp.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(37, 12), QPoint(38, 12)})
        EXPECT_EQ(shot.pixel(p) & 0xFFFFFF, pixels.pixel(p) & 0xFFFFFF) << p.x() << "," << p.y();
}
