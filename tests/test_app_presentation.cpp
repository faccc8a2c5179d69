// The presentation around the main window: the banner's diagonal wipe and
// rotation, the lobby's picture buttons and the about window.
#include "app/banner_tools.h"
#include "app/catalogue_discovery.h"
#include "app/credits_panel.h"
#include "app/lobby_form.h"
#include "app/logo_form.h"
#include "app/main_form.h"
#include "lang/lang_util.h"
#include "skin/flash_button.h"
#include "skin/flash_image.h"
#include "skin/image_collection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A 24-bit picture of one colour with a marker byte in the unused fourth byte.
QImage filled(int w, int h, QRgb colour) {
    // Format_RGB32 is the no-alpha layout the wipe accepts; the ARGB32 case further down shows
    // that another format is refused.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The pixels of Image that have the colour of To.
std::vector<QPoint> pixelsOf(const QImage& Image, QRgb To) {
    // Only the RGB bits are compared, so the alpha byte never matters. Points come out in
    // row-major order.
    std::vector<QPoint> found;
    for (int r = 0; r < Image.height(); ++r)
        for (int c = 0; c < Image.width(); ++c)
            if ((Image.pixel(c, r) & 0xFFFFFF) == (To & 0xFFFFFF))
                found.emplace_back(c, r);
    return found;
}

// --- DiagonalWipe -----------------------------------------------------------------------------

TEST(DiagonalWipe, TheNewPictureCoversTheCornerUpToTheDiagonal) {
    // On an 8x4 picture D runs from 0 to 12, and a pixel (col, row) takes the new colour when col
    // + row <= D.
    const QRgb oldColour = qRgb(10, 20, 30), newColour = qRgb(200, 100, 50);
    const QImage from = filled(8, 4, oldColour), to = filled(8, 4, newColour);
    struct Case {
        int percent;
        int d;  // round(percent x 12 / 100), halves to even
    };
    // 0 % leaves the top-left pixel; 25 % gives D = 3; 50 % gives D = 6;
    // 75 % gives D = 9; 100 % every pixel.
    for (const Case& c : {Case{0, 0}, Case{25, 3}, Case{50, 6}, Case{75, 9}, Case{100, 12}}) {
        SCOPED_TRACE(c.percent);
        QImage result;
        app::DiagonalWipe(from, to, result, c.percent);
        ASSERT_EQ(result.size(), from.size());
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 8; ++col) {
                // At 25 % D is 3, which covers 4 + 3 + 2 + 1 = 10 pixels across rows 0 to 3.
                const bool covered = col + r <= c.d;
                EXPECT_EQ(result.pixel(col, r) & 0xFFFFFF, (covered ? newColour : oldColour) & 0xFFFFFF)
                    << "pixel " << col << "," << r;
            }
    }
    QImage whole;
    // The largest col + row is 7 + 3 = 10, so at 100 %, with D at 12, every pixel is new and the
    // result equals to.
    app::DiagonalWipe(from, to, whole, 100);
    EXPECT_EQ(whole, to);
    QImage first;
    app::DiagonalWipe(from, to, first, 0);
    // At 0 % D is 0, so only the top-left corner changes; the wipe starts there.
    EXPECT_EQ(pixelsOf(first, newColour), std::vector<QPoint>{QPoint(0, 0)});
}

TEST(DiagonalWipe, HalvesRoundToEven) {
    // 10 x 15: D = percent x 25 / 100; 10 % is 2.5 -> 2, 30 % is 7.5 -> 8.
    const QImage from = filled(10, 15, qRgb(0, 0, 0)), to = filled(10, 15, qRgb(255, 255, 255));
    QImage result;
    app::DiagonalWipe(from, to, result, 10);
    EXPECT_EQ(pixelsOf(result, qRgb(255, 255, 255)).size(), 6u);  // c + r <= 2
    app::DiagonalWipe(from, to, result, 30);
    EXPECT_EQ(qRed(result.pixel(8, 0)), 255);
    EXPECT_EQ(qRed(result.pixel(9, 0)), 0);
}

TEST(DiagonalWipe, PicturesOfUnequalSizeOrDepthLeaveTheResultAlone) {
    const QImage from = filled(8, 4, qRgb(1, 2, 3));
    struct Case {
        const char* what;
        QImage to;
    };
    const Case cases[] = {
        {"narrower", filled(7, 4, qRgb(9, 9, 9))},
        {"lower", filled(8, 3, qRgb(9, 9, 9))},
        {"32-bit with alpha", filled(8, 4, qRgb(9, 9, 9)).convertToFormat(QImage::Format_ARGB32)},
        {"empty", QImage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preset 2x2 picture must come back untouched for every mismatch, tried in both
        // argument orders.
        QImage result = filled(2, 2, qRgb(7, 7, 7));
        app::DiagonalWipe(from, c.to, result, 50);
        EXPECT_EQ(result, filled(2, 2, qRgb(7, 7, 7)));
        app::DiagonalWipe(c.to, from, result, 50);
        EXPECT_EQ(result, filled(2, 2, qRgb(7, 7, 7)));
    }
}

// --- The banner rotation ----------------------------------------------------------------------

class BannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The language layer is rooted in a fresh temporary folder. The global banner index is
        // reset so that rotation starts from banner 1.
        lang::InitLanguageLayer(m_dir.path() + "/");
        app::BannerIndex = 0;
        form = std::make_unique<app::TMainForm>();
    }
    void TearDown() override {
        form.reset();
        lang::DoneLanguageLayer();
    }

    // up names the picture the banner button shows; tag is the wipe progress kept in the timer's
    // "tag" property.
    QString up() const { return form->BannerButton->Images().Up(); }
    int tag() const { return form->BannerTimer->property("tag").toInt(); }

    std::unique_ptr<app::TMainForm> form;

private:
    QTemporaryDir m_dir;
};

TEST_F(BannerTest, TheButtonIsTwoHundredPixelsWideWithTheHandCursor) {
    EXPECT_EQ(form->BannerButton->width(), 200);
    EXPECT_EQ(form->BannerButton->cursor().shape(), Qt::PointingHandCursor);
    // Five banners per language, each 200 pixels wide and as tall as the button.
    for (int i = 1; i <= 5; ++i) {
        const QString name = QStringLiteral("BannerRussian%1").arg(i);
        EXPECT_EQ(form->ImageCollection->GetImageWidth(name), 200) << name.toStdString();
        EXPECT_EQ(form->ImageCollection->GetImageHeight(name), form->BannerButton->height()) << name.toStdString();
    }
}

// Banner 1 stands for 3000 ms. Each of the next 16 ticks adds 6 to the tag (6, 12 ... 96) at 100
// ms and draws that percentage of the wipe into #temp_banner. Tick 17 reaches 102 and draws
// nothing. Tick 18 resets the tag to 0, moves to banner 2 and restores 3000 ms.
TEST_F(BannerTest, ABannerStandsThreeSecondsThenSixteenWipeFramesBringTheNext) {
    form->StartBannerRotation();
    EXPECT_EQ(app::BannerIndex, 1);
    EXPECT_EQ(up(), "BannerRussian1");
    EXPECT_EQ(form->BannerTimer->interval(), 3000);
    EXPECT_TRUE(form->BannerTimer->isActive());

    for (int frame = 1; frame <= 16; ++frame) {
        SCOPED_TRACE(frame);
        form->BannerTimerTimer();
        EXPECT_EQ(tag(), 6 * frame);
        EXPECT_EQ(form->BannerTimer->interval(), 100);
        EXPECT_EQ(up(), "#temp_banner");
        EXPECT_EQ(app::BannerIndex, 1);
        if (frame == 8) {
            // The frame on show is the wipe from banner 1 to banner 2 at 48 %.
            QImage from(1, 1, QImage::Format_RGB32), to(1, 1, QImage::Format_RGB32), shown(1, 1, QImage::Format_RGB32);
            // Each 1x1 image is replaced by the named picture. The shown frame is converted to
            // RGB32 before comparison so that only pixels are compared.
            form->ImageCollection->CopyImageToBitmap("BannerRussian1", from);
            form->ImageCollection->CopyImageToBitmap("BannerRussian2", to);
            form->ImageCollection->CopyImageToBitmap("#temp_banner", shown);
            QImage expected;
            app::DiagonalWipe(from, to, expected, 48);
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected);
            // The frame differs from both banners, proving it is a real mid-wipe frame.
            EXPECT_NE(expected, from);
            EXPECT_NE(expected, to);
        }
    }
    // 102: nothing new is drawn; the tick after shows banner 2 whole.
    form->BannerTimerTimer();
    EXPECT_EQ(tag(), 102);
    EXPECT_EQ(up(), "#temp_banner");
    form->BannerTimerTimer();
    EXPECT_EQ(tag(), 0);
    EXPECT_EQ(app::BannerIndex, 2);
    EXPECT_EQ(up(), "BannerRussian2");
    EXPECT_EQ(form->BannerTimer->interval(), 3000);
}

TEST_F(BannerTest, AfterTheFifthBannerComesTheFirstInTheInterfaceLanguage) {
    // English as the interface language selects the English banner names. Starting from index 4
    // shows the fifth, and 18 ticks are one full cycle, which wraps back to banner 1.
    lang::SetCurrentLanguage("English");
    app::BannerIndex = 4;
    form->StartBannerRotation();
    EXPECT_EQ(up(), "BannerEnglish5");
    for (int tick = 0; tick < 18; ++tick)
        form->BannerTimerTimer();
    EXPECT_EQ(app::BannerIndex, 1);
    EXPECT_EQ(up(), "BannerEnglish1");
}

TEST_F(BannerTest, BannersOfUnequalSizeStillRotateWithEmptyFrames) {
    // A 120x30 banner 2 makes the wipe refuse, so the frames show none of its colour. The 18th
    // tick still switches to it.
    form->ImageCollection->DeleteImage("BannerRussian2");
    form->ImageCollection->AddImage("BannerRussian2", filled(120, 30, qRgb(1, 2, 3)));
    form->StartBannerRotation();
    for (int tick = 0; tick < 17; ++tick)
        form->BannerTimerTimer();
    QImage frame;
    form->ImageCollection->CopyImageToBitmap("#temp_banner", frame);
    EXPECT_TRUE(frame.isNull() || pixelsOf(frame, qRgb(1, 2, 3)).empty());
    form->BannerTimerTimer();
    EXPECT_EQ(up(), "BannerRussian2");
}

// --- The lobby's picture buttons --------------------------------------------------------------

class LobbyTest : public ::testing::Test {
protected:
    // Every catalogue() call appends to the global list, so TearDown empties it for the next test.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override { app::Databases.clear(); }

    // A catalog folder with the given files; a picture of Size is written
    // for each name in Pictures, the bytes "not a picture" for each in Junk.
    QString catalogue(const QString& name, const std::vector<std::pair<QString, QSize>>& pictures,
                      const QStringList& junk = {}) {
        // Each catalog is a subfolder of the temporary folder. Its Name and Description become the
        // button's caption and tooltip.
        const QString path = m_dir.path() + "/" + name + "/";
        QDir().mkpath(path);
        for (const auto& [file, size] : pictures) {
            QImage picture(size, QImage::Format_ARGB32);
            picture.fill(qRgba(200, 40, 40, 255));
            // The clear corner pixel lets the test check how transparency is flattened.
            picture.setPixel(0, 0, qRgba(0, 0, 0, 0));  // transparent corner
            picture.save(path + file, "PNG");
        }
        for (const QString& file : junk) {
            QFile out(path + file);
            out.open(QIODevice::WriteOnly);
            out.write("not a picture");
        }
        app::TDatabaseInfo entry;
        entry.Name = name.toStdString();
        entry.Description = "about " + name.toStdString();
        entry.Path = path;
        app::Databases.push_back(entry);
        return path;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(LobbyTest, EachCatalogGetsItsPicturesAndTheLargestSizesEveryButton) {
    // The largest picture, 200x36 from "two", sizes every button, which is why all three use
    // ButtonRect(i, 3, 200, 36). The tag is the button's index.
    catalogue("one", {{"button.png", QSize(180, 30)}, {"button_hot.png", QSize(180, 30)}});
    catalogue("two", {{"Button.PNG", QSize(200, 36)}});  // letter case ignored, no hot picture
    // Files that do not decode leave "three" without a picture, so it falls back to a text
    // caption.
    catalogue("three", {}, {"button.png", "button_hot.png"});  // not pictures
    app::TLobbyForm lobby;
    lobby.PrepareCatalogues("English");
    EXPECT_EQ(lobby.BackgroundName(), "LobbyEnglish");
    const QList<skin::TFlashButton*> buttons = lobby.CatalogueButtons();
    ASSERT_EQ(buttons.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->geometry(), app::TLobbyForm::ButtonRect(i, 3, 200, 36));
        EXPECT_EQ(buttons[i]->property("tag").toInt(), i);
        EXPECT_EQ(buttons[i]->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(buttons[0]->Images().Up(), "one");
    EXPECT_EQ(buttons[0]->Images().Over(), "one_hot");
    EXPECT_TRUE(buttons[0]->Caption().isEmpty());
    EXPECT_EQ(buttons[0]->toolTip(), "about one");
    EXPECT_EQ(buttons[1]->Images().Up(), "two");
    EXPECT_TRUE(buttons[1]->Images().Over().isEmpty());
    // A folder without a readable picture still gets a button to click.
    EXPECT_TRUE(buttons[2]->Images().Up().isEmpty());
    EXPECT_EQ(buttons[2]->Caption(), "three");

    // Drawn on a 24-bit bitmap: the transparent corner becomes black.
    QImage up;
    lobby.ImageCollection->CopyImageToBitmap("one", up);
    ASSERT_FALSE(up.isNull());
    // The corner that was transparent reads black, while an inner pixel keeps its red.
    EXPECT_EQ(up.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(up.pixel(5, 5) & 0xFFFFFF, qRgb(200, 40, 40) & 0xFFFFFF);
}

TEST_F(LobbyTest, TheRussianBackgroundIsTheDefaultAndBothAreDrawn) {
    catalogue("one", {});
    catalogue("two", {});
    app::TLobbyForm lobby;
    lobby.PrepareCatalogues("Russian");
    EXPECT_EQ(lobby.BackgroundName(), "LobbyRussian");
    // Both backgrounds are prepared at 640x480 whichever language was asked for.
    for (const char* name : {"LobbyRussian", "LobbyEnglish"}) {
        EXPECT_EQ(lobby.ImageCollection->GetImageWidth(name), 640) << name;
        EXPECT_EQ(lobby.ImageCollection->GetImageHeight(name), 480) << name;
    }
    // 622 + 16 = 638 leaves 2 pixels to the right edge of the 640-wide window, matching the
    // 2-pixel top margin.
    EXPECT_EQ(lobby.bnClose->geometry(), QRect(622, 2, 16, 16));
    EXPECT_TRUE(lobby.collClose->ImageExists("close"));
}

TEST_F(LobbyTest, ClickingAButtonPicksItsCatalog) {
    catalogue("one", {{"button.png", QSize(180, 30)}});
    catalogue("two", {{"button.png", QSize(180, 30)}});
    app::TLobbyForm lobby;
    lobby.PrepareCatalogues("Russian");
    lobby.show();
    // Clicking the second button accepts the dialog and makes the entry named "two" the current
    // catalog.
    QTest::mouseClick(lobby.CatalogueButtons().at(1), Qt::LeftButton);
    EXPECT_EQ(lobby.result(), QDialog::Accepted);
    EXPECT_EQ(app::CurrentDatabase.Name, "two");
}

// --- The about window -------------------------------------------------------------------------

TEST(AboutWindow, TheBuildLabelCarriesTheVersionEightPixelsFromTheCorner) {
    app::TLogoForm about;
    // The text is "build " followed by the version defined at build time.
    EXPECT_EQ(app::TLogoForm::BuildText(), QStringLiteral("build " MARVENIC_TEST_VERSION));
    EXPECT_EQ(about.BuildLabel->text(), app::TLogoForm::BuildText());
    EXPECT_EQ(about.size(), QSize(640, 480));  // the product picture's size
    const QRect label = about.BuildLabel->geometry();
    // bottom() and right() are inclusive, hence the extra 1; a bottom of 471 gives 480 - 471 - 1 =
    // 8.
    EXPECT_EQ(about.height() - label.bottom() - 1, 8);
    EXPECT_EQ(about.width() - label.right() - 1, 8);
    EXPECT_EQ(about.LogoImage->Image(), "LogoRussian");
    about.SetLogoLanguage("English");
    EXPECT_EQ(about.LogoImage->Image(), "LogoEnglish");
    // German also gets the English picture.
    about.SetLogoLanguage("German");
    EXPECT_EQ(about.LogoImage->Image(), "LogoEnglish");
}

TEST(AboutWindow, CtrlAScrollsTheCreditsOverAndOver) {
    app::TLogoForm about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_FALSE(about.Panel->Running());
    QTest::keyClick(&about, Qt::Key_A);  // without Ctrl nothing happens
    EXPECT_FALSE(about.Panel->Running());
    // Ctrl+A starts the credits and hides the logo panel. The offset starts at the panel's height
    // and each Step lowers it by 1.
    QTest::keyClick(&about, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(about.Panel->Running());
    EXPECT_FALSE(about.LogoPanel->isVisible());
    EXPECT_EQ(about.Panel->Lines.front(), "Разработчики:");
    const int start = about.Panel->Offset();
    EXPECT_EQ(start, about.Panel->height());
    about.Panel->Step();
    EXPECT_EQ(about.Panel->Offset(), start - 1);
    // Once every line has left at the top the credits come again from below.
    int steps = 1;
    // Stepping continues until the offset wraps back to its start. The cap of 100000 steps stops a
    // panel that never wraps from hanging the test.
    while (about.Panel->Offset() <= start - 1 && steps < 100000) {
        about.Panel->Step();
        ++steps;
    }
    EXPECT_EQ(about.Panel->Offset(), start);
    EXPECT_GT(steps, about.Panel->height());
    // Half way up, the lines are drawn white on the orange.
    for (int i = 0; i < about.Panel->height() / 2; ++i)
        about.Panel->Step();
    // Grabbing renders the panel; it must show white text pixels and the orange background at
    // (1,1).
    const QImage shown = about.Panel->grab().toImage();
    EXPECT_FALSE(pixelsOf(shown, qRgb(255, 255, 255)).empty());
    EXPECT_EQ(shown.pixel(1, 1) & 0xFFFFFF, qRgb(0xEF, 0x9A, 0x48) & 0xFFFFFF);
}

TEST(AboutWindow, AClickOrEscapeClosesItAndStopsTheCredits) {
    struct Case {
        const char* what;
        std::function<void(app::TLogoForm&)> act;
    };
    // Each way of closing must leave the window hidden and the credits not running.
    const Case cases[] = {
        {"escape", [](app::TLogoForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"click on the picture", [](app::TLogoForm& f) { QTest::mouseClick(f.LogoImage, Qt::LeftButton); }},
        {"click on the rolling credits",
         [](app::TLogoForm& f) {
             QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
             QTest::mouseClick(f.Panel, Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::TLogoForm about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        c.act(about);
        EXPECT_FALSE(about.isVisible());
        EXPECT_FALSE(about.Panel->Running());
    }
}

TEST(AboutWindow, LosingTheFocusClosesIt) {
    QWidget other;
    other.show();
    app::TLogoForm about;
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    // The credits are started first so the test can check that losing focus also stops them.
    QTest::keyClick(&about, Qt::Key_A, Qt::ControlModifier);
    // Activating the other window takes focus away from the about window, which must then close.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(about.Panel->Running());
}

}  // namespace
