// The skinned button: the picture of each pointer and keyboard state, the
// mask, groups that keep one button down, the caption and the action.
#include "skin/alpha_bitmap.h"
#include "skin/flash_button.h"
#include "skin_controls_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>

using namespace skin;
using namespace skin_test;

namespace {

const QColor UpColour(200, 0, 0), DownColour(0, 160, 0), OverColour(0, 0, 220), DisabledColour(120, 120, 120);

// The fixture holds one image collection with four 30 x 20 solid pictures and a mask, and a
// gradient parent that the buttons sit on, so a missing picture shows the parent's gradient.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every picture has the button's 30 x 20 size, so the sampled centre (15, 10) falls inside
        // each one.
        AddSolid(images, "up", QSize(30, 20), UpColour);
        AddSolid(images, "down", QSize(30, 20), DownColour);
        AddSolid(images, "over", QSize(30, 20), OverColour);
        AddSolid(images, "disabled", QSize(30, 20), DisabledColour);
        // The mask: white (off the button) in a 6 x 6 corner at the top left.
        QImage mask(30, 20, QImage::Format_RGB32);
        // Black marks the part that belongs to the button; only the white corner is off it, and
        // the mask test probes that corner at (2, 2).
        mask.fill(Qt::black);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                mask.setPixel(x, y, qRgb(255, 255, 255));
        // The mask lives in the same collection as the state pictures and is found by name like
        // them.
        images.AddImage("mask", mask);
        // At 200 wide the parent has room for the buttons the tests place at x = 0, 40, 80, 100
        // and 120.
        parent.resize(200, 100);
    }

    // The parent owns each new button, so tests never delete one; the empty fourth name leaves the
    // mask unset, and group 0 keeps the button out of any group.
    TFlashButton* make(int x = 0, int group = 0) {
        auto* button = new TFlashButton(&parent);
        button->SetImageSource(&images);
        button->SetImages("up", "down", "over", {}, "disabled");
        button->setGeometry(x, 0, 30, 20);
        button->SetGroupIndex(group);
        return button;
    }

    // Reads the pixel at the middle of the button's 30 x 20 area, where every state picture has
    // its solid colour.
    static QRgb centre(TFlashButton* button) { return Rgb(Shot(*button), 15, 10); }
    static void enter(TFlashButton* button, QPoint at = QPoint(15, 10)) {
        // The event carries local, window and global positions, so the button can test the entry
        // point against its mask; by default it enters at the centre.
        QEnterEvent event(at, button->mapTo(button->window(), at), button->mapToGlobal(at));
        QApplication::sendEvent(button, &event);
    }
    static void leave(TFlashButton* button) {
        // A plain Leave event carries no position, so it ends the hover wherever the pointer is.
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(button, &event);
    }

    // Members are destroyed in reverse order, so the parent, and with it every button, goes before
    // the collection the buttons read from.
    TImageCollection images;
    TGradientParent parent;
};

}  // namespace

// Walks through up, over on enter, down on press, back to over on release, up on leave, and
// disabled, checking each picture at the centre.
TEST_F(ButtonTest, EachStateShowsItsPicture) {
    TFlashButton* button = make();
    EXPECT_EQ(centre(button), UpColour.rgb());
    enter(button);
    EXPECT_TRUE(button->Hovering());
    EXPECT_EQ(centre(button), OverColour.rgb());
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_TRUE(button->Pressed());
    // While the button is held, DrawState reports the pressed state that selects the down picture.
    EXPECT_EQ(button->DrawState(), TFlashButton::bdsPressed);
    EXPECT_EQ(centre(button), DownColour.rgb());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(15, 10));
    // The release happens with the pointer still inside, so the hover picture returns rather than
    // the up one.
    EXPECT_EQ(centre(button), OverColour.rgb());
    leave(button);
    EXPECT_EQ(centre(button), UpColour.rgb());
    button->setEnabled(false);
    // After leave and with the widget disabled, the disabled picture wins.
    EXPECT_EQ(centre(button), DisabledColour.rgb());
    EXPECT_EQ(button->DrawState(), TFlashButton::bdsDisabled);
}

TEST_F(ButtonTest, MissingStatePicturesFallBackToUp) {
    TFlashButton* button = make();
    // Only the up name is set, so the down, over and disabled states all draw the up picture.
    button->SetImages("up");
    enter(button);
    EXPECT_EQ(centre(button), UpColour.rgb());
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(centre(button), UpColour.rgb());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(15, 10));
    button->setEnabled(false);
    EXPECT_EQ(centre(button), UpColour.rgb());
    // No picture at all: the captured parent shows.
    button->SetImages("nothing by that name");
    // The button sits at x = 0, so its point (15, 10) is also the parent's point and the gradient
    // shows through.
    EXPECT_EQ(centre(button), GradientAt(15, 10));
}

TEST_F(ButtonTest, TheMaskLimitsHoverAndButtonClickButNotClick) {
    TFlashButton* button = make();
    button->SetImages("up", "down", "over", "mask");
    // (2, 2) lies in the white 6 x 6 corner, so HitTest rejects it; the centre lies on black and
    // is accepted.
    EXPECT_FALSE(button->HitTest(2, 2));
    EXPECT_TRUE(button->HitTest(15, 10));
    QSignalSpy clicks(button, &TFlashButton::clicked);
    QSignalSpy buttonClicks(button, &TFlashButton::buttonClick);
    enter(button, QPoint(2, 2));
    // Entering at a masked point does not count as hovering, so the up picture stays.
    EXPECT_FALSE(button->Hovering());
    EXPECT_EQ(centre(button), UpColour.rgb());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2));
    // A click at the masked point still emits clicked but not buttonClick, so only buttonClick
    // respects the mask.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(buttonClicks.count(), 0);
    // Moving onto the unmasked part brings the hover picture.
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 10), button->mapToGlobal(QPointF(15, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // A plain move with no buttons held is enough to start hovering once the pointer reaches a
    // point the mask accepts.
    QApplication::sendEvent(button, &move);
    EXPECT_TRUE(button->Hovering());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 10));
    // Now on the button proper, one click raises both counts: clicked to 2 and buttonClick to 1.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(buttonClicks.count(), 1);
}

TEST_F(ButtonTest, OneButtonOfAGroupStaysDown) {
    // a and b share group 1; other sits in group 2 at x = 80 so it cannot catch clicks meant for
    // b.
    TFlashButton* a = make(0, 1);
    TFlashButton* b = make(40, 1);
    TFlashButton* other = make(80, 2);
    a->SetDown(true);
    // other goes down in its own group, so it does not lift a.
    other->SetDown(true);
    EXPECT_EQ(centre(a), DownColour.rgb());
    // Clicking b puts it down and lifts a, its group mate, which then shows the up picture.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(other->Down());  // another group is left alone
    EXPECT_EQ(centre(a), UpColour.rgb());
    // Clicking the down button again keeps it down.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(15, 10));
    // A second click on the down b does not toggle it, because without AllowAllUp one button of
    // the group must stay down.
    EXPECT_TRUE(b->Down());
    // A down grouped button shows no hover picture.
    enter(b);
    // The down grouped button refuses hover, so the down picture stays even with the pointer on
    // it.
    EXPECT_FALSE(b->Hovering());
    EXPECT_EQ(centre(b), DownColour.rgb());
    // With AllowAllUp (taken over by the whole group) it comes up.
    a->SetAllowAllUp(true);
    EXPECT_TRUE(b->AllowAllUp());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(15, 10));
    // With AllowAllUp a click toggles b up, leaving no button of group 1 down.
    EXPECT_FALSE(b->Down());
    // Outside any group nothing stays down.
    TFlashButton* plain = make(120);
    plain->SetDown(true);
    // Group 0 means no group, so SetDown(true) does not stick.
    EXPECT_FALSE(plain->Down());
    b->SetDown(true);
    b->SetGroupIndex(0);
    // Moving a down button into group 0 lifts it.
    EXPECT_FALSE(b->Down());
}

TEST_F(ButtonTest, TheKeyboardFocusesAndPressesTheButton) {
    TFlashButton* button = make();
    // At 40 x 30 with SetCenter the 30 x 20 picture spans (5, 5) to (34, 24), which leaves a
    // 5-pixel margin where the focus ring can be seen.
    button->resize(40, 30);
    button->SetCenter(true);
    QSignalSpy clicks(button, &TFlashButton::clicked);
    // The reference shot is taken before the window is shown or focused.
    const QImage unfocused = Shot(*button);
    parent.show();
    // The parent must be the active window for setFocus to give the button focus.
    QApplication::setActiveWindow(&parent);
    // Focus handed out by the window shows no ring until the keyboard is used.
    button->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(button->hasFocus());
    // Focus from the window is real focus, but the shot stays identical to the unfocused one.
    EXPECT_EQ(Shot(*button), unfocused);
    button->clearFocus();
    // Focus with the tab reason is the kind that makes the ring show.
    button->setFocus(Qt::TabFocusReason);
    const QImage focused = Shot(*button);
    // The ring runs just inside the edge; the middle is untouched.
    EXPECT_NE(Rgb(focused, 2, 15), Rgb(unfocused, 2, 15));
    EXPECT_EQ(Rgb(focused, 20, 15), Rgb(unfocused, 20, 15));
    QTest::keyPress(button, Qt::Key_Space);
    // Pressing space shows the down picture but emits nothing yet.
    EXPECT_EQ(Rgb(Shot(*button), 20, 15), DownColour.rgb());
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(button, Qt::Key_Space);
    // The click comes on the key release, so clicks becomes 1.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(Rgb(Shot(*button), 20, 15), UpColour.rgb());
    // Return clicks on one key click, taking clicks to 2.
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2);
    // With TabFocus the button takes focus only from the keyboard.
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);  // a mouse click leaves the focus where it was
}

TEST_F(ButtonTest, TheCaptionSitsAtTheBottomAndShiftsWhileHovered) {
    TFlashButton* button = make();
    // The up and over names give the same picture, so any change between the normal and hovered
    // shots comes from the caption.
    button->SetImages("up", {}, "up");  // the same picture: only the caption moves
    button->resize(80, 40);
    // With a white, opaque surround and a red (200, 0, 0) picture, only the black caption passes
    // the ink test, because red 200 and white both fail the below-100 check.
    button->SetTransparent(false);  // white around the picture: only the caption is dark
    button->SetColor(Qt::white);
    button->SetCaption("Test");
    button->SetTextBottom(3);
    button->SetTextShiftRight(1);
    button->SetTextShiftDown(-1);
    QPalette black = button->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    button->setPalette(black);
    // Returns the smallest rectangle holding every pixel whose three channels are all below 100,
    // or an empty rectangle if there are none.
    auto inkBounds = [](const QImage& image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) < 100 && qGreen(image.pixel(x, y)) < 100 && qBlue(image.pixel(x, y)) < 100)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    const QRect normal = inkBounds(Shot(*button));
    ASSERT_FALSE(normal.isEmpty());
    const QFontMetrics metrics(button->font());
    // TextBottom 3 on a 40-high button puts the caption's last row at 36 or above and its first
    // row no higher than 37 minus the font height.
    EXPECT_LE(normal.bottom(), 40 - 3 - 1);
    EXPECT_GE(normal.top(), 40 - 3 - metrics.height());
    // The caption is centred across the 80-wide button, so its middle lies within 2 pixels of x =
    // 40.
    EXPECT_NEAR(normal.center().x(), 40, 2);
    enter(button);
    const QRect hovered = inkBounds(Shot(*button));
    // While hovered, the caption moves by TextShiftRight 1 and TextShiftDown -1, so its top-left
    // corner ends up one pixel right and one up.
    EXPECT_EQ(hovered.topLeft(), normal.topLeft() + QPoint(1, -1));
}

TEST_F(ButtonTest, TheActionRunsAndLendsItsState) {
    TFlashButton* button = make();
    QAction action;
    int runs = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++runs; });
    // The button takes on the action, so a click triggers it once.
    button->SetAction(&action);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(runs, 1);
    action.setEnabled(false);
    // Disabling the action disables the button, so the next click does not run it.
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(runs, 1);
    // Grouped, the button's Down and the action's check follow each other.
    action.setEnabled(true);
    action.setCheckable(true);
    // In group 3 a checkable action and the button's Down state follow each other, so checking the
    // action puts the button down.
    button->SetGroupIndex(3);
    action.setChecked(true);
    EXPECT_TRUE(button->Down());
    TFlashButton* second = make(40, 3);
    // second joins group 3 and goes down, which lifts the first button and unchecks its action.
    second->SetDown(true);
    EXPECT_FALSE(button->Down());
    EXPECT_FALSE(action.isChecked());
}

TEST_F(ButtonTest, ASourceThatGoesAwayLeavesTheButtonEmpty) {
    auto* source = new TImageCollection;
    AddSolid(*source, "up", QSize(30, 20), UpColour);
    TFlashButton* button = make();
    button->SetImageSource(source);
    EXPECT_EQ(centre(button), UpColour.rgb());
    // Deleting the collection clears the button's pointer to it, so the button draws no picture
    // and the parent's gradient shows.
    delete source;
    EXPECT_EQ(button->ImageSource(), nullptr);
    EXPECT_EQ(centre(button), GradientAt(15, 10));
}

TEST_F(ButtonTest, AutoSizeTakesThePictureAndIndent) {
    TFlashButton* button = make();
    // With no indent, the size hint is the up picture's 30 x 20.
    EXPECT_EQ(button->sizeHint(), QSize(30, 20));
    button->SetIndent(3);
    button->SetAutoSize(true);
    // AutoSize adds the indent on each side: 30 + 2 * 3 = 36 wide and 20 + 2 * 3 = 26 high.
    EXPECT_EQ(button->size(), QSize(36, 26));
    EXPECT_EQ(Rgb(Shot(*button), 4, 4), UpColour.rgb());
    // (4, 4) is past the 3-pixel indent, on the picture; (1, 1) is in the indent and shows the
    // parent.
    EXPECT_EQ(Rgb(Shot(*button), 1, 1), GradientAt(1, 1));
}

TEST_F(ButtonTest, AChangeOfTheWholeCollectionRepaintsAButtonWithEveryNameSet) {
    TFlashButton* button = make(100);  // away from the pointer
    // Every one of the five names is set, so a change reported for the whole collection concerns
    // this button as well.
    button->SetImages("up", "down", "over", "mask", "disabled");
    int paints = 0;
    // OnAfterPaint counts every paint of the button.
    button->OnAfterPaint = [&](TFlashControl*, QPainter&) { ++paints; };
    parent.show();
    Wait(250);  // the first paint and its re-capture
    const int before = paints;
    // A picture changed in place: the collection reports "any image".
    auto* up = dynamic_cast<TAlphaBitmap*>(images.GetImage("up"));
    ASSERT_NE(up, nullptr);
    up->Pixels().fill(qRgb(10, 200, 10));
    // The pixels are changed in place, and Modified makes the collection announce the change.
    up->Modified();
    Wait(30);
    // Within 30 ms the button has painted again in response to the change.
    EXPECT_GT(paints, before);
    // The centre now shows the new colour, so the repaint used the altered pixels.
    EXPECT_EQ(centre(button), qRgb(10, 200, 10));
}
