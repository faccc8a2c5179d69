// The picture gallery control: the ticker's scrolling and wrap-around, the
// hit test, captions, the click rules, the fades and the thumbnails.
#include "gallery/picture_gallery.h"
#include "skin/image_collection.h"
#include "skin_controls_fixture.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace gallery;
using skin_test::AddSolid;
using skin_test::Rgb;

namespace {

using Hits = std::vector<TPictureGallery::THit>;

// Each test gets a gallery that is a child of a shown 400 x 100 parent and draws from the
// fixture's own image collection. The raw pointer is never deleted here; the parent owns the
// widget.
class GalleryTest : public ::testing::Test {
protected:
    // Transparency is off and the colour is fixed, so margins and faded edges paint (0x20, 0x40,
    // 0x60), which the pixel checks compare against.
    void SetUp() override {
        gallery = new TPictureGallery(&parent);
        gallery->SetImageSource(&images);
        gallery->SetTransparent(false);
        gallery->SetColor(QColor(0x20, 0x40, 0x60));
        parent.resize(400, 100);
        parent.show();
    }

    // Count pictures of W x H, each of its own colour, named "p0", "p1", ...
    void addPictures(int count, int w, int h) {
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("p%1").arg(i);
            // Only the red channel differs, as 40 * i mod 256; for example, i = 7 gives 280 % 256
            // = 24. Green and blue stay at 200 and 100.
            AddSolid(images, id, QSize(w, h), QColor(40 * i % 256, 200, 100));
            // The item keeps only the image's id; the pixels stay in the collection and are looked
            // up through the gallery's image source.
            TPictureGalleryItem* item = gallery->Pictures().Add();
            item->SetImage(id);
            item->SetText(QStringLiteral("Picture %1").arg(i));
        }
    }

    // Three 100-pixel pictures, margin 10, a strip 250 wide, no caption band.
    void tickerOfThree() {
        // With no caption band the thumbnails are the full 60 pixels high, so the 100 x 60
        // pictures keep width 100. With margin 10 they span 0..100, 110..210 and 220..320.
        gallery->SetShowCaption(false);
        gallery->setGeometry(0, 0, 250, 60);
        addPictures(3, 100, 60);
    }

    // Grabbing renders the widget. The hit list, start index, start offset and mask that tests
    // read afterwards all come from this last paint. RGB32 lets Rgb compare plain colours.
    QImage paint() { return gallery->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Calls TimerTick directly instead of waiting on the timer. With the default SpeedStep of 1
    // each tick moves the strip one pixel left, as the 110-tick trace shows.
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            gallery->TimerTick();
    }

    QWidget parent;
    skin::TImageCollection images;
    TPictureGallery* gallery = nullptr;
};

}  // namespace

TEST_F(GalleryTest, DefaultsAsTheWindowsExpectThem) {
    TPictureGallery fresh;
    EXPECT_EQ(fresh.size(), QSize(350, 75));
    EXPECT_EQ(fresh.PicMargin(), 10);
    EXPECT_EQ(fresh.BorderWidth(), 1);
    EXPECT_EQ(fresh.BorderColor(), QColor(Qt::white));
    EXPECT_TRUE(fresh.ShowCaption());
    EXPECT_TRUE(fresh.DrawCycled());
    EXPECT_TRUE(fresh.Transparent());
    EXPECT_FALSE(fresh.Active());
    EXPECT_EQ(fresh.SpeedTime(), 50);
    EXPECT_EQ(fresh.SpeedStep(), 1);
    EXPECT_EQ(fresh.HotIndex(), -1);
    EXPECT_FALSE(fresh.AplhaBlendOptions().AplhaBlendEnabled());
    EXPECT_EQ(fresh.AplhaBlendOptions().SourceConstantAlpha(), 255);
}

// Each picture plus its margin takes 110 pixels. The start moves on only once the offset goes
// beyond -110, and it moves at the next paint, not at the tick.
TEST_F(GalleryTest, TheStripScrollsAndThePictureThatLeftStartsTheNextPaint) {
    tickerOfThree();
    paint();
    // Each hit is {left, right, item index}, with right minus left equal to the thumbnail width.
    EXPECT_EQ(gallery->HitList(), (Hits{{0, 100, 0}, {110, 210, 1}, {220, 320, 2}}));

    // After 110 ticks picture 0 and its margin end exactly at x = 0: the start stays.
    ticks(110);
    paint();
    EXPECT_EQ(gallery->StartIndex(), 0);
    EXPECT_EQ(gallery->StartOffset(), -110);
    // The 111th tick makes the offset -111, past -110, so the paint steps to picture 1 and adds
    // 110: -111 + 110 = -1.
    ticks(1);
    paint();
    EXPECT_EQ(gallery->StartIndex(), 1);
    EXPECT_EQ(gallery->StartOffset(), -1);
    // The paint that moved the start still drew the picture that left.
    EXPECT_EQ(gallery->HitList(), (Hits{{-111, -11, 0}, {-1, 99, 1}, {109, 209, 2}, {219, 319, 0}}));

    // Cycled: picture 0 follows picture 2.
    ticks(220);
    // Starting from picture 1 at -1, 220 more ticks give -221. Two steps of 110 pass pictures 1
    // and 2 and wrap to picture 0 at -1. The second paint draws from that start: picture 2 ends at
    // 319, and the next one would begin at 329, beyond the 250-pixel width.
    paint();
    EXPECT_EQ(gallery->StartIndex(), 0);
    EXPECT_EQ(gallery->StartOffset(), -1);
    paint();
    EXPECT_EQ(gallery->HitList(), (Hits{{-1, 99, 0}, {109, 209, 1}, {219, 319, 2}}));
}

// At width 400 the three pictures and their margins (330 pixels) fit with room to spare. The mask
// then reads 255 under pictures and 0 over margins and past the strip's end.
TEST_F(GalleryTest, WithoutCyclingTheStripEndsAndTheFirstPictureComesBackAtTheLeft) {
    tickerOfThree();
    gallery->resize(400, 60);
    gallery->SetDrawCycled(false);
    gallery->AplhaBlendOptions().SetAplhaBlendEnabled(true);
    paint();
    EXPECT_EQ(gallery->HitList(), (Hits{{0, 100, 0}, {110, 210, 1}, {220, 320, 2}}));
    const std::vector<std::uint8_t>& mask = gallery->Mask();
    EXPECT_EQ(mask[50], 255);
    EXPECT_EQ(mask[105], 0);  // a margin
    EXPECT_EQ(mask[325], 0);  // the last margin
    EXPECT_EQ(mask[360], 0);  // after the end of the strip
    EXPECT_EQ(mask[399], 0);

    // The last picture and its margin leave at 331 ticks; the start wraps to 0.
    ticks(331);
    paint();
    EXPECT_EQ(gallery->StartIndex(), 0);
    EXPECT_EQ(gallery->StartOffset(), -1);
    paint();
    EXPECT_EQ(gallery->HitList().front(), (TPictureGallery::THit{-1, 99, 0}));
}

// A negative step moves the strip right. The first tick makes the offset +5, so the start steps
// back from 0 to the last picture, 2, and the offset becomes 5 - 110 = -105. Picture 2 spans
// -105..-5 and picture 0 starts after the 10-pixel margin, at 5.
TEST_F(GalleryTest, MovingRightBringsTheLastPictureInFromTheLeft) {
    tickerOfThree();
    gallery->SetSpeedStep(-5);
    paint();
    ticks(1);
    paint();
    EXPECT_EQ(gallery->StartIndex(), 2);
    EXPECT_EQ(gallery->StartOffset(), 5 - 110);
    EXPECT_EQ(gallery->HitList().front(), (TPictureGallery::THit{-105, -5, 2}));
    EXPECT_EQ(gallery->HitList()[1], (TPictureGallery::THit{5, 105, 0}));

    // A step of 0 leaves the offset at -105 however many ticks pass.
    gallery->SetSpeedStep(0);  // stands still
    ticks(10);
    paint();
    EXPECT_EQ(gallery->StartOffset(), -105);
}

// A single item with text but no image is drawn as 40 x 40 (the strip height), and cycling repeats
// it every 50 pixels. Copies start at 0, 50, 100 and 150; one at 200 would lie outside the
// 200-pixel width.
TEST_F(GalleryTest, AnItemWithoutAnImageIsAFramedBlackSquare) {
    gallery->SetShowCaption(false);
    gallery->setGeometry(0, 0, 200, 40);
    gallery->SetBorderColor(QColor(250, 10, 10));
    gallery->Pictures().Add()->SetText(QStringLiteral("no picture"));
    const QImage shot = paint();
    EXPECT_EQ(gallery->HitList(), (Hits{{0, 40, 0}, {50, 90, 0}, {100, 140, 0}, {150, 190, 0}}));
    // The centre is black, while columns 0 and 39 and rows 0 and 39 carry the one-pixel border in
    // the border colour.
    EXPECT_EQ(Rgb(shot, 20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(Rgb(shot, 0, 20), qRgb(250, 10, 10));
    EXPECT_EQ(Rgb(shot, 39, 20), qRgb(250, 10, 10));
    EXPECT_EQ(Rgb(shot, 20, 0), qRgb(250, 10, 10));
    EXPECT_EQ(Rgb(shot, 20, 39), qRgb(250, 10, 10));
    EXPECT_EQ(Rgb(shot, 45, 20), qRgb(0x20, 0x40, 0x60));  // the margin shows the colour
}

// The 80-pixel height splits into thumbnails and a caption band one font line plus 2 high. A 60 x
// 30 picture scales by height: with a caption of 18, thumbnails are 62 high and 60 * 62 / 30 = 124
// wide.
TEST_F(GalleryTest, PicturesAreScaledToTheStripHeightBelowWhichTheCaptionBandLies) {
    gallery->setGeometry(0, 0, 300, 80);
    addPictures(2, 60, 30);
    paint();
    const int caption = gallery->CaptionHeight();
    EXPECT_EQ(caption, QFontMetrics(gallery->font()).height() + 2);
    EXPECT_EQ(gallery->ThumbHeight(), 80 - caption);  // BorderWidth 1: half of it is 0
    const int w = static_cast<int>(std::nearbyint(60.0 * gallery->ThumbHeight() / 30));
    EXPECT_EQ(gallery->HitList()[0], (TPictureGallery::THit{0, w, 0}));
    EXPECT_EQ(gallery->Pictures()[0]->ThumbnailWidth(), w);

    // In the band no picture is hit; above it the picture is.
    EXPECT_EQ(gallery->HitTest(5, 80 - caption), -1);
    EXPECT_EQ(gallery->HitTest(5, 80 - caption - 1), 0);
    EXPECT_EQ(gallery->HitTest(0, 5), -1);  // edges are not inside

    // Without the band the thumbnail covers the full height, so even the bottom row, 79, hits
    // picture 0.
    gallery->SetShowCaption(false);
    paint();
    EXPECT_EQ(gallery->CaptionHeight(), 0);
    EXPECT_EQ(gallery->HitTest(5, 79), 0);
}

// Picture 0's caption is markup with bold W's, so yellow text covers many pixels. The check scans
// the band's left 150 pixels for red and green above 200 and blue below 90; the gallery colour
// (0x20, 0x40, 0x60) fails it.
TEST_F(GalleryTest, TheHotPicturesCaptionIsDrawnInTheBand) {
    gallery->setGeometry(0, 0, 300, 80);
    gallery->SetCaptionColor(QColor(255, 255, 0));
    addPictures(2, 60, 30);
    gallery->Pictures()[0]->SetText(QStringLiteral("<b>WWWWWWWW</b>"));
    paint();
    const int top = 80 - gallery->CaptionHeight();
    const auto yellowInBand = [&](const QImage& shot) {
        for (int y = top; y < 80; ++y)
            for (int x = 0; x < 150; ++x) {
                const QRgb c = Rgb(shot, x, y);
                if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 90)
                    return true;
            }
        return false;
    };
    EXPECT_FALSE(yellowInBand(paint()));
    // Moving over picture 0 makes it hot, and only a hot picture's caption is drawn in the band.
    QTest::mouseMove(gallery, QPoint(20, 10));
    EXPECT_EQ(gallery->HotIndex(), 0);
    EXPECT_TRUE(yellowInBand(paint()));
}

TEST_F(GalleryTest, MouseEventsFollowThePictures) {
    tickerOfThree();
    paint();
    std::vector<std::pair<char, int>> events;
    gallery->OnMouseEnterPicture = [&](TPictureGallery*, int i) { events.push_back({'E', i}); };
    gallery->OnMouseLeavePicture = [&](TPictureGallery*, int i) { events.push_back({'L', i}); };
    gallery->OnClickGallery = [&](TPictureGallery*, int i) { events.push_back({'C', i}); };
    gallery->OnMouseDownOnGallery = [&](TPictureGallery*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, int i) {
        events.push_back({'D', i});
    };
    gallery->OnMouseUpOnGallery = [&](TPictureGallery*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, int i) {
        events.push_back({'U', i});
    };
    gallery->OnDblClickOnGallery = [&](TPictureGallery*) { events.push_back({'2', 0}); };

    // Moving from picture 0 to the margin fires a leave with no enter. Moving on to picture 1 then
    // enters it.
    QTest::mouseMove(gallery, QPoint(50, 30));
    QTest::mouseMove(gallery, QPoint(105, 30));  // the margin between 0 and 1
    EXPECT_EQ(gallery->HotIndex(), -1);
    QTest::mouseMove(gallery, QPoint(150, 30));
    EXPECT_EQ(events, (std::vector<std::pair<char, int>>{{'E', 0}, {'L', 0}, {'E', 1}}));

    // The clicks alone (QTest may move the pointer to where it clicks).
    gallery->OnMouseEnterPicture = nullptr;
    gallery->OnMouseLeavePicture = nullptr;
    events.clear();
    // The expected list shows the click rules. A left click on a picture gives down, click, up in
    // that order. A press on 1 released on 0 gives no click. A click on a margin reports index -1.
    // The right button gives down and up but no click.
    QTest::mouseClick(gallery, Qt::LeftButton, {}, QPoint(150, 30));
    QTest::mousePress(gallery, Qt::LeftButton, {}, QPoint(150, 30));  // pressed on 1 ...
    QTest::mouseRelease(gallery, Qt::LeftButton, {}, QPoint(50, 30));  // ... released on 0
    QTest::mouseClick(gallery, Qt::LeftButton, {}, QPoint(105, 30));   // on empty space
    QTest::mouseClick(gallery, Qt::RightButton, {}, QPoint(50, 30));   // not the left button
    EXPECT_EQ(events, (std::vector<std::pair<char, int>>{{'D', 1}, {'C', 1}, {'U', 1},
                                                          {'D', 1}, {'U', 0},
                                                          {'D', -1}, {'C', -1}, {'U', -1},
                                                          {'D', 0}, {'U', 0}}));
    events.clear();
    // Only the presence of the double-click event is checked, not the other events the double
    // click brings.
    QTest::mouseDClick(gallery, Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_NE(std::find(events.begin(), events.end(), std::pair<char, int>{'2', 0}), events.end());

    // Leaving the control leaves the picture.
    QTest::mouseMove(gallery, QPoint(50, 30));
    gallery->OnMouseLeavePicture = [&](TPictureGallery*, int i) { events.push_back({'L', i}); };
    events.clear();
    // Sending Leave directly clears the hot index and fires a leave for the picture that was hot.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(gallery, &leave);
    EXPECT_EQ(gallery->HotIndex(), -1);
    EXPECT_EQ(events, (std::vector<std::pair<char, int>>{{'L', 0}}));
}

// The picture cursor is set only while the pointer is over a picture; over the margin at x = 105
// it falls back to the arrow.
TEST_F(GalleryTest, ThePictureCursorShowsOverPicturesOnly) {
    tickerOfThree();
    gallery->SetPictureCursor(QCursor(Qt::PointingHandCursor));
    paint();
    QTest::mouseMove(gallery, QPoint(50, 30));
    EXPECT_EQ(gallery->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(gallery, QPoint(105, 30));
    EXPECT_EQ(gallery->cursor().shape(), Qt::ArrowCursor);
}

// A single 400 x 40 picture with no margin or border fills the strip, so the mask shows only the
// fades. The left ramp runs from 0 at x = 0 to 255 at x = 50, so x = 25 gives 25 * 255 / 50 = 127.
TEST_F(GalleryTest, TheEdgesFadeOverTheBlendSpaces) {
    gallery->SetShowCaption(false);
    gallery->setGeometry(0, 0, 400, 40);
    AddSolid(images, QStringLiteral("wide"), QSize(400, 40), QColor(200, 100, 0));
    gallery->Pictures().Add()->SetImage(QStringLiteral("wide"));
    gallery->SetPicMargin(0);
    gallery->SetBorderWidth(0);
    TPictureGalleryAplhaBlendOptions& blend = gallery->AplhaBlendOptions();
    blend.SetAplhaBlendEnabled(true);
    blend.SetLeftBlendSpace(50);
    blend.SetRightBlendSpace(100);
    const QImage shot = paint();
    const std::vector<std::uint8_t>& mask = gallery->Mask();
    EXPECT_EQ(mask[0], 0);
    EXPECT_EQ(mask[25], 127);
    EXPECT_EQ(mask[50], 255);
    EXPECT_EQ(mask[200], 255);
    EXPECT_EQ(mask[399], 0);
    EXPECT_EQ(mask[349], 127);  // (399 - 349) * 255 / 100
    EXPECT_EQ(Rgb(shot, 0, 20), qRgb(0x20, 0x40, 0x60));  // the colour under the faded edge
    EXPECT_EQ(Rgb(shot, 200, 20), qRgb(200, 100, 0));
    // Half-way, the pixel mixes the picture and the colour about evenly: red (200 + 32) / 2 = 116
    // and blue (0 + 96) / 2 = 48, each within 3.
    const QRgb middle = Rgb(shot, 25, 20);  // half way
    EXPECT_NEAR(qRed(middle), (200 + 0x20) / 2, 3);
    EXPECT_NEAR(qBlue(middle), 0x60 / 2, 3);

    // A blend space wider than the strip stays inside it.
    blend.SetLeftBlendSpace(1000);
    paint();
    // The right fade still ends at 0 in the last column, even though the left space is larger than
    // the whole strip.
    EXPECT_EQ(gallery->Mask()[399], 0);
    EXPECT_EQ(gallery->Mask()[200], 51);  // 200 * 255 / 1000
}

// Thumbnails are built by a paint and kept on the items. Setting per-pixel alpha clears every
// item's thumbnail, and the next paint builds them again.
TEST_F(GalleryTest, ChangingTheBlendOptionsRebuildsTheThumbnails) {
    tickerOfThree();
    paint();
    ASSERT_FALSE(gallery->Pictures()[0]->Thumbnail().isNull());
    gallery->AplhaBlendOptions().SetUsePerPixelAlpha(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(gallery->Pictures()[i]->Thumbnail().isNull()) << i;
    paint();
    EXPECT_FALSE(gallery->Pictures()[0]->Thumbnail().isNull());

    // So does a change of the picture in the source, for its items only.
    images.DeleteImage(QStringLiteral("p1"));
    AddSolid(images, QStringLiteral("p1"), QSize(100, 60), Qt::blue);
    // Only item 1 uses p1, so only its thumbnail is cleared.
    EXPECT_TRUE(gallery->Pictures()[1]->Thumbnail().isNull());
    EXPECT_FALSE(gallery->Pictures()[0]->Thumbnail().isNull());
}

// After 150 ticks the offset -150 passes -110, so the start is picture 1 at -40. Deleting an item
// puts the start back to picture 0, offset 0.
TEST_F(GalleryTest, RemovingPicturesStartsTheStripAgain) {
    tickerOfThree();
    paint();
    ticks(150);
    paint();
    ASSERT_EQ(gallery->StartIndex(), 1);
    gallery->Pictures().Delete(2);
    EXPECT_EQ(gallery->StartIndex(), 0);
    EXPECT_EQ(gallery->StartOffset(), 0);
    gallery->Pictures().Clear();
    EXPECT_EQ(gallery->Pictures().Count(), 0);
    paint();
    EXPECT_TRUE(gallery->HitList().empty());
    ticks(5);  // an empty strip stays where it is
    EXPECT_EQ(gallery->StartOffset(), 0);
}

// Painting after every 148 ticks lets each paint move the start and build thumbnails for the
// pictures now on show. After 29,600 pixels the kept count must still stay near MaxKeptThumbnails,
// so thumbnails that scrolled away are dropped.
TEST_F(GalleryTest, AStripOfThousandsKeepsTheThumbnailsOnShowOnly) {
    gallery->setGeometry(0, 0, 400, 60);
    addPictures(3000, 30, 20);
    paint();
    for (int i = 0; i < 200; ++i) {
        ticks(148);
        paint();
    }
    EXPECT_LE(gallery->KeptThumbnails(), TPictureGallery::MaxKeptThumbnails + 20);
    EXPECT_GT(gallery->StartIndex(), 300);
}

// SetActive starts and stops the timer that drives TimerTick; SpeedTime 5 makes it fire often
// during the 100 ms wait.
TEST_F(GalleryTest, ActiveRunsTheTimer) {
    tickerOfThree();
    EXPECT_FALSE(gallery->TimerRunning());
    gallery->SetSpeedTime(5);
    gallery->SetActive(true);
    EXPECT_TRUE(gallery->TimerRunning());
    skin_test::Wait(100);
    paint();
    EXPECT_LT(gallery->StartOffset() + 110 * gallery->StartIndex(), -3);
    gallery->SetActive(false);
    EXPECT_FALSE(gallery->TimerRunning());
}

// An item asks the gallery for its source by property name. Only "image" returns the gallery's
// collection; "Text" gets null.
TEST_F(GalleryTest, ItemsAskTheGalleryForTheirImageSource) {
    TPictureGalleryItem* item = gallery->Pictures().Add();
    EXPECT_EQ(item->GetImageSource(QStringLiteral("image")), &images);
    EXPECT_EQ(item->GetImageSource(QStringLiteral("Text")), nullptr);
    TPictureGalleryItem* copy = gallery->Pictures().Add();
    item->SetText(QStringLiteral("x"));
    item->Data = 7;
    item->Tag = 3;
    item->SetImage(QStringLiteral("p9"));
    // Assign copies text, Data, Tag and image id, but the copy keeps its own position, 1, in the
    // collection.
    copy->Assign(*item);
    EXPECT_EQ(copy->Text(), QStringLiteral("x"));
    EXPECT_EQ(copy->Data, 7);
    EXPECT_EQ(copy->Tag, 3);
    EXPECT_EQ(copy->Image(), QStringLiteral("p9"));
    EXPECT_EQ(copy->Index(), 1);
}
