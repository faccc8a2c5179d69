// The image control: placement, the transitions at given steps, when a
// transition runs, and drawing alpha-blended.
#include "skin/alpha_bitmap.h"
#include "skin/image_ex.h"
#include "skin_controls_fixture.h"

#include <gtest/gtest.h>

using namespace skin;
using namespace skin_test;

namespace {

// Every column of the picture has its own colour: x -> red 100 + x.
QImage columns(int w, int h) {
    // The red channel tells which source column landed at a pixel: red 135 means column 35.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(100 + x, 7, 9));
    return image;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(200, 120);
        image = new TImageEx(&parent);
        // At (10, 10), control point (x, y) lies over parent point (10 + x, 10 + y), which is why
        // the GradientAt checks add 10.
        image->setGeometry(10, 10, 40, 20);
        parent.show();  // resize events reach shown widgets only
    }
    // The control on its parent, in the control's coordinates.
    QImage shot() { return parent.grab(image->geometry()).toImage().convertToFormat(QImage::Format_RGB32); }

    TGradientParent parent;
    TImageEx* image = nullptr;
};

}  // namespace

TEST_F(ImageTest, StretchFillsTheClientAreaShrunkByIndent) {
    image->SetIndent(3);
    image->SetScale(TScale::slStretch);
    QImage white(4, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    image->SetPicture(white);
    // The 40 x 20 control shrunk by 3 on every side leaves 34 x 14 at (3, 3).
    EXPECT_EQ(image->PictureRect(), QRect(3, 3, 34, 14));
    const QImage s = shot();
    EXPECT_EQ(Rgb(s, 3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(Rgb(s, 36, 16), qRgb(255, 255, 255));
    // (2, 2) and (37, 17) lie in the indent, so they show the parent at 10 further along each
    // axis.
    EXPECT_EQ(Rgb(s, 2, 2), GradientAt(12, 12));
    EXPECT_EQ(Rgb(s, 37, 17), GradientAt(47, 27));
}

TEST_F(ImageTest, EncapsulateCentresAPictureThatFitsAndShrinksOneThatDoesNot) {
    image->resize(100, 60);
    image->SetScale(TScale::slEncapsulate);
    image->SetCenter(true);
    image->SetPicture(columns(20, 10));
    // A 20 x 10 picture fits, so it is centred: ((100 - 20) / 2, (60 - 10) / 2) = (40, 25).
    EXPECT_EQ(image->PictureRect(), QRect(40, 25, 20, 10));
    image->SetPicture(columns(200, 60));
    // A 200 x 60 picture is too wide, so it is scaled by 100 / 200 to 100 x 30 and centred
    // vertically at (60 - 30) / 2 = 15.
    EXPECT_EQ(image->PictureRect(), QRect(0, 15, 100, 30));
}

TEST_F(ImageTest, SlidingFromTheLeftShowsThePicturesRightEdgeFirst) {
    image->SetShowStyle(TShowStyle::ssFromLeft);
    image->SetPicture(columns(40, 20));
    // Assigning a picture only marks the transition as due; the next paint starts it.
    EXPECT_TRUE(image->TransitionDue());
    shot();  // the paint that starts it
    ASSERT_TRUE(image->TransitionRunning());
    EXPECT_FALSE(image->TransitionDue());
    // Sliding from the left takes one step per column of the 40-wide area.
    EXPECT_EQ(image->Transition()->StepCount(), 40);
    image->StepTransitionTo(5);
    QImage s = shot();
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(Rgb(s, x, 10), qRgb(100 + 35 + x, 7, 9)) << x;
    EXPECT_EQ(Rgb(s, 5, 10), GradientAt(15, 20));  // not yet revealed: the parent
    // Stepping past the last step, 40, ends the transition with the whole picture in place.
    image->StepTransitionTo(41);
    EXPECT_FALSE(image->TransitionRunning());
    s = shot();
    EXPECT_EQ(Rgb(s, 0, 10), qRgb(100, 7, 9));
    // Once the reveal is over, each column x shows source column x: red 100 at the left and 139 at
    // the right.
    EXPECT_EQ(Rgb(s, 39, 10), qRgb(139, 7, 9));
}

TEST_F(ImageTest, TransitionsRevealTheirShapesStepByStep) {
    struct Case {
        TShowStyle style;
        int step;
        QPoint revealed;
        QPoint hidden;
    };
    // 40 x 20: dissolve cells are 8 x 4; the explode grows 1 across and
    // 0.5 down per step from (20, 10); the corner piece likewise.
    const Case cases[] = {
        {TShowStyle::ssDissolve, 1, {6, 6}, {7, 6}},     // size 1 at cell (1, 1): (5 - 1 + 2, 5 - 1 + 2)
        {TShowStyle::ssExplode, 4, {16, 8}, {15, 8}},    // (20 - 4, 10 - 2) .. (24, 12)
        {TShowStyle::ssFromTop, 3, {10, 2}, {10, 3}},
        {TShowStyle::ssFromRightBottom, 6, {34, 17}, {33, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        image->SetShowStyle(c.style);
        image->SetPicture(columns(40, 20));
        // A paint is needed to turn the due transition into a running one.
        shot();
        ASSERT_TRUE(image->TransitionRunning());
        image->StepTransitionTo(c.step);
        const QImage s = shot();
        // The revealed point must show the picture and the hidden one the parent, at the control
        // point plus 10.
        EXPECT_NE(Rgb(s, c.revealed.x(), c.revealed.y()),
                  GradientAt(10 + c.revealed.x(), 10 + c.revealed.y()));
        EXPECT_EQ(Rgb(s, c.hidden.x(), c.hidden.y()), GradientAt(10 + c.hidden.x(), 10 + c.hidden.y()));
        // Finishing clears the running transition, so the next case starts from a fresh
        // assignment.
        image->FinishTransition();
    }
}

TEST(ImageTransition, StepSequences) {
    const QRect r(0, 0, 40, 20);
    // From the left there is one step per column (40); from the bottom there is one per row (20).
    EXPECT_EQ(TTransition(TShowStyle::ssFromLeft, r).StepCount(), 40);
    EXPECT_EQ(TTransition(TShowStyle::ssFromBottom, r).StepCount(), 20);
    EXPECT_EQ(TTransition(TShowStyle::ssDissolve, r).StepCount(), 5 * 7 * 3);
    EXPECT_EQ(TTransition(TShowStyle::ssExplode, r).StepCount(), 19);  // the top edge at 19 * 0.5, rounded to 10
    EXPECT_EQ(TTransition(TShowStyle::ssFromLeftTop, r).StepCount(), 39);  // 39 * 0.5 rounds to the full 20
    std::vector<TTransitionCopy> copies;
    // Asking for the last step gives exactly one copy.
    TTransition(TShowStyle::ssDissolve, r).Step(5 * 7 * 3, copies);  // the last 5 x 5 square
    ASSERT_EQ(copies.size(), 1u);
    // The last 5 x 5 square starts at (35 - 5 + 2, 15 - 5 + 2) = (32, 12).
    EXPECT_EQ(copies[0].Dest, QRect(5 * 7 - 5 + 2, 5 * 3 - 5 + 2, 5, 5));
    copies.clear();
    TTransition(TShowStyle::ssFromRight, r).Step(3, copies);
    // From the right, step 3 covers the three rightmost columns (37 to 39) with the picture's
    // first three, starting at source (0, 0).
    EXPECT_EQ(copies[0].Dest, QRect(37, 0, 3, 20));
    EXPECT_EQ(copies[0].Source, QPoint(0, 0));
    copies.clear();
    TTransition(TShowStyle::ssFromLeft, r).Step(41, copies);  // the final whole copy
    // A step past the count yields one copy of the whole area.
    EXPECT_EQ(copies[0].Dest, r);
    // An empty area gives no steps at all.
    EXPECT_EQ(TTransition(TShowStyle::ssFromLeft, QRect()).StepCount(), 0);
}

TEST_F(ImageTest, OnlyThePaintAfterAnAssignmentAnimates) {
    image->SetShowStyle(TShowStyle::ssFromLeft);
    image->SetPicture(columns(40, 20));
    shot();
    EXPECT_TRUE(image->TransitionRunning());
    image->FinishTransition();
    shot();
    EXPECT_FALSE(image->TransitionRunning());
    image->resize(44, 22);  // a repaint for a new size
    shot();
    // Repaints for a resize or after finishing do not start a reveal; only a paint following an
    // assignment does.
    EXPECT_FALSE(image->TransitionRunning());
    image->SetPicture(columns(40, 20));
    // Two assignments before one paint still lead to a single running transition.
    image->SetPicture(columns(40, 20));
    shot();
    EXPECT_TRUE(image->TransitionRunning());
    // A resize ends a running reveal with the whole picture.
    image->resize(40, 20);
    // The resize alone stops the reveal, before any paint.
    EXPECT_FALSE(image->TransitionRunning());
    // And the timer plays it by itself.
    image->SetAnimationDelay(1);
    image->SetPicture(columns(40, 20));
    shot();
    ASSERT_TRUE(image->TransitionRunning());
    // With delay 1 the timer plays the whole reveal within TransitionMillisecondsPerDelay; 200 ms
    // more allows for slow event delivery.
    Wait(TImageEx::TransitionMillisecondsPerDelay + 200);
    EXPECT_FALSE(image->TransitionRunning());
    EXPECT_EQ(Rgb(shot(), 39, 10), qRgb(139, 7, 9));
}

TEST_F(ImageTest, ConstantAlphaDrawsAtHalfOpacityAndRebuildsItsCopyOnChange) {
    QImage grey(40, 20, QImage::Format_RGB32);
    grey.fill(qRgb(200, 200, 200));
    image->SetPicture(grey);
    // Aplha is spelled this way in the control's interface.
    image->AplhaBlendOptions().SetAplhaBlendEnabled(true);
    image->AplhaBlendOptions().SetSourceConstantAlpha(128);
    image->AplhaBlendOptions().SetUsePerPixelAlpha(true);  // no effect on a 24-bit picture
    const QImage s = shot();
    // Control point (20, 10) lies over parent point (30, 20).
    const QRgb under = GradientAt(10 + 20, 10 + 10);
    // Mixes with weights 128 and 127 out of 255 and rounds: source 200 over dest 0 gives 25727 /
    // 255 = 100.
    auto half = [](int source, int dest) { return (source * 128 + dest * 127 + 127) / 255; };
    EXPECT_NEAR(qRed(Rgb(s, 20, 10)), half(200, qRed(under)), 1);
    EXPECT_NEAR(qGreen(Rgb(s, 20, 10)), half(200, qGreen(under)), 1);
    EXPECT_NEAR(qBlue(Rgb(s, 20, 10)), half(200, qBlue(under)), 1);
    // Painting with constant alpha leaves a cached scaled copy of the picture.
    ASSERT_NE(image->ScaledCopy(), nullptr);
    image->AplhaBlendOptions().SetSourceConstantAlpha(64);
    // Changing the constant alpha drops the cache at once, and the next paint builds it again.
    EXPECT_EQ(image->ScaledCopy(), nullptr);
    shot();
    EXPECT_NE(image->ScaledCopy(), nullptr);
}

TEST_F(ImageTest, APictureWithAlphaBlendsPerPixel) {
    // The picture is fully transparent except an opaque blue block over x 10 to 29 and y 5 to 14.
    QImage spot(40, 20, QImage::Format_ARGB32);
    spot.fill(qRgba(0, 0, 0, 0));
    for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 30; ++x)
            spot.setPixel(x, y, qRgba(0, 0, 255, 255));
    image->SetPicture(spot);
    image->AplhaBlendOptions().SetAplhaBlendEnabled(true);
    image->AplhaBlendOptions().SetUsePerPixelAlpha(true);
    const QImage s = shot();
    // (20, 10) lies in the block, so the result is pure blue; (2, 2) is transparent, so the parent
    // shows through.
    EXPECT_NEAR(qBlue(Rgb(s, 20, 10)), 255, 1);
    EXPECT_EQ(qRed(Rgb(s, 20, 10)), 0);
    EXPECT_EQ(Rgb(s, 2, 2), GradientAt(12, 12));
}

TEST_F(ImageTest, ABadFileKeepsThePicture) {
    image->SetPicture(columns(40, 20));
    // A failed load throws and leaves the 40-wide picture assigned before it.
    EXPECT_ANY_THROW(image->LoadFromFile("/nonexistent/picture.png"));
    ASSERT_NE(image->Picture(), nullptr);
    EXPECT_EQ(image->Picture()->Width(), 40);
}
