// The skinned control base: the captured background, the paint order and
// the hand-over to a transformation; images groups and margins.
#include "skin/flash_control.h"
#include "skin/images_group.h"
#include "skin/size_margins.h"
#include "skin_controls_fixture.h"

#include <gtest/gtest.h>

using namespace skin;
using namespace skin_test;

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// Content: a red square at (10, 10); overlay: a blue line along y = 30.
class TProbe : public TFlashControl {
public:
    using TFlashControl::TFlashControl;
    int contentPaints = 0;

protected:
    void PaintContent() override {
        ++contentPaints;
        DrawingCanvas()->fillRect(QRect(10, 10, 10, 10), QColor::fromRgb(Red));
    }
    void PaintOverlay(QPainter& canvas) override { canvas.fillRect(QRect(0, 30, width(), 1), QColor::fromRgb(Blue)); }
};

int blend(int source, int dest, int alpha) { return (source * alpha + dest * (255 - alpha) + 127) / 255; }

}  // namespace

TEST(SkinControlBase, ATransparentControlShowsItsParentUnderItsContent) {
    TGradientParent parent;
    TProbe probe(&parent);
    probe.setGeometry(40, 20, 60, 40);
    const QImage shot = Shot(probe);
    // Background: the parent's pixels at the control's place.
    EXPECT_EQ(Rgb(shot, 0, 0), GradientAt(40, 20));
    EXPECT_EQ(Rgb(shot, 59, 39), GradientAt(99, 59));
    // Content over it, overlay last (the line crosses the square's column).
    EXPECT_EQ(Rgb(shot, 15, 15), Red);
    EXPECT_EQ(Rgb(shot, 15, 30), Blue);
    ASSERT_NE(probe.Background(), nullptr);
    EXPECT_FALSE(probe.BackgroundInvalid());
}

TEST(SkinControlBase, SiblingsBeneathAreCapturedAndTheControlsOwnChildrenAreNot) {
    TGradientParent parent;
    QWidget sibling(&parent);
    sibling.setGeometry(30, 10, 20, 20);
    sibling.setAutoFillBackground(true);
    QPalette green = sibling.palette();
    green.setColor(QPalette::Window, QColor(0, 200, 0));
    sibling.setPalette(green);
    TProbe probe(&parent);
    probe.setGeometry(40, 20, 60, 40);
    QWidget child(&probe);  // painted by Qt on top, never into the background
    child.setGeometry(40, 0, 10, 10);
    child.setAutoFillBackground(true);
    probe.CaptureBackground();
    ASSERT_NE(probe.Background(), nullptr);
    const QImage background = probe.Background()->convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Rgb(background, 5, 5), qRgb(0, 200, 0));  // the sibling at (30..50, 10..30)
    EXPECT_EQ(Rgb(background, 15, 15), GradientAt(55, 35));
    EXPECT_EQ(Rgb(background, 45, 5), GradientAt(85, 25));
}

TEST(SkinControlBase, AnOpaqueControlPaintsItsColourAndNeverCaptures) {
    TGradientParent parent;
    TProbe probe(&parent);
    probe.setGeometry(40, 20, 60, 40);
    probe.SetTransparent(false);
    probe.SetColor(QColor(10, 20, 30));
    parent.paints = 0;
    const QImage shot = Shot(probe);
    EXPECT_EQ(Rgb(shot, 0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(Rgb(shot, 15, 15), Red);
    EXPECT_EQ(probe.Background(), nullptr);
    EXPECT_EQ(parent.paints, 0);
}

TEST(SkinControlBase, TheTransformationBlendsTheContentButNotTheOverlay) {
    TGradientParent parent;
    TProbe probe(&parent);
    probe.setGeometry(40, 20, 60, 40);
    TAlphaBlendTransformation half;
    half.SetConstantAlpha(128);
    half.SetUsePerPixelAlpha(true);
    half.SetPerPixelAplhaIsPremultiplied(true);  // the buffer is
    probe.SetTransformation(&half);
    ASSERT_NE(probe.Transformation(), nullptr);
    EXPECT_NE(probe.Transformation(), &half);  // the control's own copy
    EXPECT_EQ(static_cast<TAlphaBlendTransformation*>(probe.Transformation())->ConstantAlpha(), 128);

    QImage shot = Shot(probe);
    const QRgb under = GradientAt(55, 35);
    EXPECT_NEAR(qRed(Rgb(shot, 15, 15)), blend(255, qRed(under), 128), 1);
    EXPECT_NEAR(qGreen(Rgb(shot, 15, 15)), blend(0, qGreen(under), 128), 1);
    EXPECT_EQ(Rgb(shot, 15, 30), Blue);  // the overlay is drawn after the transformation
    // Where the content left the buffer transparent the background stays.
    EXPECT_EQ(Rgb(shot, 40, 5), GradientAt(80, 25));

    // A disabled transformation paints as none.
    probe.Transformation()->SetEnabled(false);
    shot = Shot(probe);
    EXPECT_EQ(Rgb(shot, 15, 15), Red);
    // Without the buffer a transformation has no effect either.
    probe.Transformation()->SetEnabled(true);
    probe.SetUseBitmap32Buffer(false);
    shot = Shot(probe);
    EXPECT_EQ(Rgb(shot, 15, 15), Red);
    EXPECT_EQ(probe.Buffer(), nullptr);

    probe.SetTransformation(nullptr);
    EXPECT_EQ(probe.Transformation(), nullptr);
    EXPECT_EQ(probe.TransformBuffer(), nullptr);
}

TEST(SkinControlBase, TheTransformationTravelsAsNameAndData) {
    TProbe probe;
    EXPECT_FALSE(probe.TransformProperties().has_value());
    TAlphaBlendTransformation t;
    t.SetConstantAlpha(77);
    probe.SetTransformation(&t);
    const std::optional<TTransformProperties> stored = probe.TransformProperties();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->TransformName, "AlphaBlending");
    TProbe other;
    other.SetTransformProperties(stored->TransformName, stored->TransformData);
    ASSERT_NE(other.Transformation(), nullptr);
    EXPECT_EQ(static_cast<TAlphaBlendTransformation*>(other.Transformation())->ConstantAlpha(), 77);
    other.SetTransformProperties("NoSuchTransformation", stored->TransformData);
    EXPECT_EQ(other.Transformation(), nullptr);
}

TEST(SkinControlBase, AfterAMoveTheBackgroundIsCorrectedByTheTimer) {
    TGradientParent parent;
    TProbe probe(&parent);
    probe.setGeometry(40, 20, 60, 40);
    parent.show();
    Wait(250);  // first paint, then the re-capture the first paint schedules
    probe.move(60, 30);
    Wait(20);
    // The control was repainted at once with its old background...
    EXPECT_TRUE(probe.CaptureTimerActive());
    Wait(250);
    // ...and 100 ms later with the one of its new place.
    EXPECT_EQ(Rgb(Shot(probe), 1, 1), GradientAt(61, 31));
    EXPECT_EQ(Rgb(probe.Background()->convertToFormat(QImage::Format_RGB32), 1, 1), GradientAt(61, 31));
}

TEST(SkinControlBase, AResizedControlCapturesAtOnce) {
    TGradientParent parent;
    TProbe probe(&parent);
    probe.setGeometry(40, 20, 60, 40);
    Shot(probe);
    probe.resize(80, 50);
    const QImage shot = Shot(probe);  // no timer in between
    EXPECT_EQ(Rgb(shot, 79, 49), GradientAt(119, 69));
}

TEST(SkinControlBase, ImagesGroupIndexesAndNames) {
    TButtonImages images(nullptr);
    EXPECT_EQ(images.Count(), 5);
    EXPECT_TRUE(images.IsEmpty());
    try {
        images.Name(5);
        FAIL() << "index 5 of five names";
    } catch (const EImagesGroupError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (5)");
    }
    EXPECT_THROW(images.SetName(-1, "x"), EImagesGroupError);
    images.SetOver("rubricO");
    EXPECT_FALSE(images.IsEmpty());
    EXPECT_TRUE(images.Contains("rubricO"));
    EXPECT_FALSE(images.Contains("RUBRICO"));  // exact, unlike the source's lookup
    TBorderImages borders(nullptr);
    borders.Assign(images);
    EXPECT_EQ(borders.Count(), 5);
    EXPECT_EQ(borders.Name(2), "rubricO");
    EXPECT_EQ(images.GetImageSource("Up"), nullptr);
}

TEST(SkinControlBase, MarginsTellTheirOwnerOfRealChangesOnly) {
    TSizeMargins margins;
    int changes = 0;
    margins.OnChange = [&] { ++changes; };
    margins.SetLeft(0);
    EXPECT_EQ(changes, 0);
    margins.SetLeft(4);
    margins.SetBottom(-2);
    EXPECT_EQ(changes, 2);
    TSizeMargins other;
    other.SetAll(1, 2, 3, 4);
    margins.Assign(other);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(margins.Left(), 1);
    EXPECT_EQ(margins.Top(), 2);
    EXPECT_EQ(margins.Right(), 3);
    EXPECT_EQ(margins.Bottom(), 4);
}
