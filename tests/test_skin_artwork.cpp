// The program's artwork: every compiled collection reads at normal and double
// size; a real collection goes through imgc and back, and is drawn through
// the engine pixel for pixel. The test also leaves a preview of the artwork
// (skin_preview.png, skin_preview@2x.png) in the build folder.
#include "imgc.h"
#include "skin/alpha_bitmap.h"
#include "skin/alpha_blend.h"
#include "skin/artwork/form_images.h"
#include "skin/bmp_codec.h"
#include "skin/markup_text.h"
#include "skin/picture_placement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace skin;

namespace {

// Folder of the compiled collections, set at build time; the round trip reads both the MainForm
// source folder and the MainForm.imgc that the build packed from here.
const QString BuiltCollections = QStringLiteral(MARVENIC_SKIN_COLLECTIONS_DIR);

// Image id stem and caption of each of the seven index buttons. The preview draws them in this
// order, and the lookup test expects every stem on its own and with the D and O suffixes.
const char* const IndexButtons[][2] = {{"rubric", "Рубрика"},   {"title", "Название"}, {"alphabet", "Алфавит"},
                                       {"region", "Регион"},     {"address", "Адрес"},  {"mailbox", "Индекс"},
                                       {"key", "Слова"}};

// Whole contents of the file, or an empty array when it cannot be opened for reading.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The button bar, a dialog header strip, markup text, the sheet of paper and
// every state of some buttons, drawn as the windows will draw them.
QImage preview(qreal ratio) {
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions returning
    // void; a collection that fails to load is reported and the drawing carries on.
    TImageCollection main, decor, page, close;
    EXPECT_TRUE(LoadFormImages(main, "MainForm", ratio));
    EXPECT_TRUE(LoadFormImages(decor, "Decor", ratio));
    EXPECT_TRUE(LoadFormImages(page, "PageSetupForm", ratio));
    EXPECT_TRUE(LoadFormImages(close, "Close", ratio));
    // W and H are logical units. The canvas gets W*ratio by H*ratio pixels (1660 by 720 at ratio
    // 2), and its device pixel ratio makes the painter scale every rectangle below back up.
    const int W = 830, H = 360;
    QImage canvas(static_cast<int>(W * ratio), static_cast<int>(H * ratio), QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&canvas);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(0x23, 0x27, 0x2E));

    const QRect bar(0, 0, W, 68);
    // Bar background drawn from its top left, then only the bottom edge image; the seven null
    // arguments leave out the corners and the other edges.
    DrawPictureWithWallpaper(p, nullptr, main.GetImage("BarBack"), 0, 0, 1, 1, TPictureAlign::paLeftTop, bar);
    DrawBorderImages(p, bar, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, main.GetImage("BarBottom"));
    // Draws an image at its own logical size with its top at 3. The caption is centred on one line
    // in an 80 by 14 box starting 45 down, 18 above the bottom of a 60-high button.
    auto button = [&](int x, const QString& id, const QString& caption) {
        main.DrawImage(id, p, QRect(x, 3, main.GetImageWidth(id), main.GetImageHeight(id)));
        QRect text(x, 3 + 60 - 18, 80, 14);
        DrawMarkupText(p, caption, text, false, DT_SINGLELINE | DT_CENTER);
    };
    int x = 4;
    // Buttons sit 82 apart from x 4. The first takes its D picture and the third its O picture, so
    // two states show, and after the loop x is 4 + 7*82 = 578.
    for (int i = 0; i < 7; ++i, x += 82) {
        const QString name = QString::fromUtf8(IndexButtons[i][0]);
        button(x, i == 0 ? name + "D" : i == 2 ? name + "O" : name, QString::fromUtf8(IndexButtons[i][1]));
    }
    // One-pixel separator at 579 in blue at alpha 90 of 255; search then starts 5 further on at
    // 583, and back at 665.
    p.fillRect(QRect(x + 1, 10, 1, 46), QColor(0x1D, 0x4E, 0x89, 90));
    x += 5;
    button(x, "search1", QStringLiteral("Поиск"));
    button(x + 82, "back", QStringLiteral("Назад"));

    const QRect strip(10, 80, 560, 48);
    p.save();
    // Clipped so the tiles stop at the strip's edges; save and restore drop the clip again before
    // the text is drawn.
    p.setClipRect(strip);
    TileDraw(p, *decor.GetImage("HeaderStrip"), strip, TPictureAlign::paLeftTop, false);
    p.restore();
    QRect stripText = strip.adjusted(12, 0, -12, 0);
    DrawMarkupText(p, QStringLiteral("<b>Пожалуйста, настройте параметры вывода изображения на конверт:</b>"),
                   stripText, false, DT_SINGLELINE | DT_VCENTER);
    // Close icon, 16 by 16, its left edge 20 in from the strip's right edge and 4 below its top.
    close.DrawImage("close", p, QRect(strip.right() - 20, strip.top() + 4, 16, 16));

    auto frame = [&](const QRect& r) {
        // Corner images first, then the left, top, right and bottom edges, the same order in which
        // the bar passed only its bottom edge.
        DrawBorderImages(p, r, decor.GetImage("FrameTopLeft"), decor.GetImage("FrameTopRight"),
                         decor.GetImage("FrameBottomLeft"), decor.GetImage("FrameBottomRight"),
                         decor.GetImage("FrameLeft"), decor.GetImage("FrameTop"), decor.GetImage("FrameRight"),
                         decor.GetImage("FrameBottom"));
    };
    const QRect side(10, 138, 170, 116);
    p.save();
    p.setClipRect(side);
    TileDraw(p, *decor.GetImage("SidePanel"), side, TPictureAlign::paLeftTop, false);
    p.restore();
    frame(side);
    // Text box inset 12 across and 11 down, which leaves 146 by 94: narrow enough that the long
    // caption below must wrap under DT_WORDBREAK.
    QRect sideText = side.adjusted(12, 11, -12, -11);
    // Mixes bold, italic, a colour tag, superscript, subscript, and named and numeric entities, so
    // each markup path gets drawn.
    DrawMarkupText(p,
                   QStringLiteral("Подписи галереи: <b>жирный</b>, <i>курсив</i>, <color#D9822F>цвет</color>, "
                                  "м<sup>2</sup>, H<sub>2</sub>O, &laquo;кавычки&raquo; &amp; &#8470; 5. "
                                  "Длинный текст переносится по словам, а последняя видимая строка кончается "
                                  "многоточием, когда места не хватает для всех строк подписи."),
                   sideText, false, DT_WORDBREAK);

    // A framed pane with the sheet fitted into it, centred.
    const QRect pane(10, 262, 170, 86);
    // White fill 9 in from each side; the frame is drawn over it afterwards.
    p.fillRect(pane.adjusted(9, 9, -9, -9), Qt::white);
    frame(pane);
    QRect fitted;
    // Fits a 160 by 200 sheet inside the pane, centred, under slFit, and writes the resulting
    // rectangle to fitted.
    CalcPictureRect(QRect(0, 0, 160, 200), pane, 12, fitted, TPictureAlign::paCenter, TScale::slFit, false);
    page.DrawImage(QStringLiteral("Бумага"), p, fitted);

    // The same sheet again at its full 160 by 200, beside the pane.
    page.DrawImage(QStringLiteral("Бумага"), p, QRect(190, 140, 160, 200));

    // Three rows of states (plain, O, D) by six icons. Cells step 77 across and 66 down while each
    // is 80 by 60, so neighbours overlap by 3 across.
    const char* const states[] = {"", "O", "D"};
    const char* const icons[] = {"region", "address", "mailbox", "key", "search", "back"};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col) {
            QString id = QString::fromUtf8(icons[col]) + QString::fromUtf8(states[row]);
            // The search ids put the 1 after the state letter, as in searchO1 and searchD1.
            if (id.startsWith("search"))
                id += '1';
            main.DrawImage(id, p, QRect(360 + col * 77, 146 + row * 66, 80, 60));
        }
    return canvas;
}

}  // namespace

// Each listed collection, the four named ones among them, must load at ratio 1 and 2 with the same
// ids. At ratio 2 every picture has twice the pixel width but the same logical width and height,
// so rubric stays 80 by 60 while holding 160 pixels across.
TEST(SkinArtwork, EveryCollectionReadsAtBothSizes) {
    const QStringList names = FormImageCollections();
    for (const char* expected : {"MainForm", "PageSetupForm", "Decor", "Close"})
        EXPECT_TRUE(names.contains(expected)) << expected;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        TImageCollection normal, sharp;
        ASSERT_TRUE(LoadFormImages(normal, name, 1));
        ASSERT_TRUE(LoadFormImages(sharp, name, 2));
        EXPECT_EQ(sharp.PixelRatio(), 2);
        QStringList ids, sharpIds;
        normal.GetImageIDs(ids);
        sharp.GetImageIDs(sharpIds);
        // ASSERT_EQ also demands the same order, and ends the test before the per-id lookups if
        // the lists differ.
        ASSERT_EQ(ids, sharpIds);
        for (const QString& id : ids) {
            const TGraphic* one = normal.GetImage(id);
            const TGraphic* two = sharp.GetImage(id);
            ASSERT_TRUE(one && two) << id.toStdString();
            EXPECT_EQ(two->PixelWidth(), 2 * one->PixelWidth()) << id.toStdString();
            EXPECT_EQ(sharp.GetImageWidth(id), normal.GetImageWidth(id)) << id.toStdString();
            EXPECT_EQ(sharp.GetImageHeight(id), normal.GetImageHeight(id)) << id.toStdString();
        }
    }
}

TEST(SkinArtwork, TheWindowsFindTheirPictures) {
    TImageCollection main, page, close;
    ASSERT_TRUE(LoadFormImages(main, "MainForm"));
    for (const auto& b : IndexButtons)
        for (const char* suffix : {"", "D", "O"})
            EXPECT_TRUE(main.GetImage(QString::fromUtf8(b[0]) + suffix)) << b[0] << suffix;
    // Ids the main window uses beyond the index buttons; the search ones end in 1 after the state
    // letter.
    for (const char* id : {"search1", "searchD1", "searchO1", "back", "backD", "backO", "BarBottom", "BarBack"})
        EXPECT_TRUE(main.GetImage(id)) << id;
    // 80 by 60 is the button size the preview and the drawing tests assume.
    EXPECT_EQ(main.GetImageWidth("rubric"), 80);
    EXPECT_EQ(main.GetImageHeight("rubric"), 60);
    ASSERT_TRUE(LoadFormImages(page, "PageSetupForm"));
    // Looked up in lower case while the preview draws it capitalised, so the test expects id
    // lookups to ignore letter case; the extraction below relies on the same with RUBRICO.
    EXPECT_TRUE(page.GetImage(QStringLiteral("бумага")));
    ASSERT_TRUE(LoadFormImages(close, "Close"));
    EXPECT_EQ(close.GetImageWidth("close"), 16);
}

TEST(SkinArtwork, PackReadDrawRoundTrip) {
    QTemporaryDir dir;
    const QString packed = dir.filePath("MainForm.imgc");
    // Packs the source folder afresh and expects the very bytes the build produced.
    imgc::Pack(BuiltCollections + "/MainForm", packed, true);
    EXPECT_EQ(fileBytes(packed), fileBytes(BuiltCollections + "/MainForm.imgc"));  // the build packs the same way

    QStringList lines = imgc::List(packed);
    // List gives one tab-separated line per picture. Everything from the fourth field on is copied
    // from the rubricO line itself, so only the id, the format and the 80x60 size are checked
    // here.
    EXPECT_TRUE(lines.contains("rubricO\tbmp\t80x60\t" + lines.filter("rubricO").value(0).section('\t', 3)));
    // filter matches substrings, so exactly one line may name BarBack as a 16x66 bmp.
    EXPECT_TRUE(lines.filter("BarBack\tbmp\t16x66").size() == 1);
    EXPECT_TRUE(lines.filter("rubricO").value(0).endsWith("\tzlib"));

    const QString extracted = dir.filePath("rubricO.bmp");
    // Extraction by an upper-case id must yield the folder's rubricO.bmp byte for byte.
    imgc::Extract(packed, "RUBRICO", extracted);
    const QByteArray rendered = fileBytes(BuiltCollections + "/MainForm/rubricO.bmp");
    EXPECT_EQ(fileBytes(extracted), rendered);

    TImageCollection c;
    // Read back from the packed file, rubricO must be a premultiplied per-pixel alpha bitmap with
    // constant alpha 255, and BarBack a plain 24-bit bitmap drawn without blending.
    c.LoadFromFile(packed);
    auto* bitmap = dynamic_cast<TAlphaBitmap*>(c.GetImage("rubricO"));
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(bitmap->AlphaBlendEnabled());
    EXPECT_TRUE(bitmap->UsePerPixelAlpha());
    EXPECT_TRUE(bitmap->PerPixelAlphaPremultiplied());
    EXPECT_EQ(bitmap->ConstantAlpha(), 255);
    auto* opaque = dynamic_cast<TAlphaBitmap*>(c.GetImage("BarBack"));
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->AlphaBlendEnabled());
    EXPECT_EQ(opaque->PixelFormat(), TPixelFormat::pf24bit);

    // Drawn over a background: exactly the premultiplied blend of the file's pixels.
    QImage drawn(100, 80, QImage::Format_ARGB32);
    drawn.fill(qRgb(0x30, 0x80, 0xC0));
    QImage expected = drawn;
    {
        QPainter p(&drawn);
        c.DrawImage("rubricO", p, QRect(10, 10, 80, 60));
    }
    // Source pixels read straight from the BMP the build rendered; they are drawn at 80 by 60, so
    // each one maps onto a single destination pixel.
    const QImage pixels = ReadBmp(rendered).Image;
    // Applies the blend by hand at the same place. Each of the four bytes becomes min(255, d + s -
    // sa*d/255), so a source byte 0x40 with alpha 0x80 over 0x80 gives 128 + 64 - 64 = 128.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const uchar* s = pixels.constScanLine(y) + 4 * x;
            uchar* d = expected.scanLine(10 + y) + 4 * (10 + x);
            for (int k = 0; k < 4; ++k)
                d[k] = static_cast<uchar>(std::min(255, d[k] + s[k] - s[3] * d[k] / 255));
        }
    EXPECT_EQ(drawn, expected);
    // Rules out a fully transparent picture, for which the equality above would hold just as well.
    EXPECT_NE(drawn.pixel(50, 12), qRgb(0x30, 0x80, 0xC0));  // the plate is there
}

TEST(SkinArtwork, DoubleSizeDrawsPixelForPixel) {
    TImageCollection sharp;
    ASSERT_TRUE(LoadFormImages(sharp, "MainForm", 2));
    // The screen is 200 by 160 pixels at ratio 2, so the logical rectangle (5,5,80,60) covers
    // pixels 10 to 170 across and 10 to 130 down. It must receive the 160 by 120 keyD pixels
    // unscaled, exactly as a direct blend at those pixel coordinates would.
    QImage screen(200, 160, QImage::Format_ARGB32);
    screen.fill(qRgb(250, 250, 250));
    QImage expected = screen;
    screen.setDevicePixelRatio(2);
    {
        QPainter p(&screen);
        sharp.DrawImage("keyD", p, QRect(5, 5, 80, 60));  // logical
    }
    const auto* bitmap = dynamic_cast<const TAlphaBitmap*>(sharp.GetImage("keyD"));
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->Image().size(), QSize(160, 120));
    AlphaBlendBlt(expected, 10, 10, 160, 120, bitmap->Image(), 0, 0, 160, 120, MakeBlendFunction(255, true));
    screen.setDevicePixelRatio(1);
    EXPECT_EQ(screen, expected);
}

TEST(SkinArtwork, Preview) {
    // At ratio 2 each probe point doubles: (400,64) becomes (800,128), and 59.5 becomes pixel row
    // 119 instead of row 59 at ratio 1.
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = preview(ratio);
        ASSERT_FALSE(image.isNull());
        // The bottom border's orange line runs under the bar.
        EXPECT_EQ(image.pixel(static_cast<int>(400 * ratio), static_cast<int>(64 * ratio)), qRgb(0xEF, 0x9A, 0x48));
        // The chosen index button carries its orange mark.
        const QRgb mark = image.pixel(static_cast<int>(44 * ratio), static_cast<int>(59.5 * ratio));
        // Point 44 across falls in the first button (x 4 to 84), the one drawn with its D picture;
        // only rough red and blue bounds are checked.
        EXPECT_GT(qRed(mark), 200);
        EXPECT_LT(qBlue(mark), 120);
        const QString name = ratio == 1 ? QStringLiteral("skin_preview.png") : QStringLiteral("skin_preview@2x.png");
        // Saved in the preview folder set at build time, under the 2x name for ratio 2.
        EXPECT_TRUE(image.save(QDir(QStringLiteral(MARVENIC_SKIN_PREVIEW_DIR)).filePath(name)));
    }
}
