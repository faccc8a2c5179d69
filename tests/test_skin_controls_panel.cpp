// The skinned panel and image, and the decorative panel: client areas from
// border pictures and margins, wallpaper tiling, borders, auto-size.
#include "skin/alpha_bitmap.h"
#include "skin/artwork/dialog_decor.h"
#include "skin/decorative_panel.h"
#include "skin/flash_image.h"
#include "skin/flash_panel.h"
#include "skin_controls_fixture.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace skin;
using namespace skin_test;

namespace {

// A 4 x 4 wallpaper whose every pixel is different.
QImage patterned(int w, int h) {
    // Red follows the column and green the row (pixel 3, 2 is 70, 60, 90), so a sampled colour
    // identifies the one position in the 4 × 4 tile it came from, and the tiling checks compare
    // points modulo 4.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(40 + 10 * x, 40 + 10 * y, 90));
    return image;
}

}  // namespace

TEST(SkinPanel, BorderPicturesAndMarginsMakeTheClientArea) {
    TImageCollection images;
    AddSolid(images, "left", QSize(5, 5), Qt::red);
    AddSolid(images, "top", QSize(7, 3), Qt::blue);
    struct Case {
        bool borderMargins;
        int expectedLeft;
        int expectedTop;
    };
    // With border margins on, each border picture adds its size to the client inset: the left
    // picture's 5 plus the margin of 10 gives 15, and the top picture gives 3. With them off, only
    // the explicit left margin of 10 remains and the top picture takes no room.
    for (const Case c : {Case{true, 15, 3}, Case{false, 10, 0}}) {
        TFlashPanel panel;
        panel.resize(100, 40);
        panel.SetImageSource(&images);
        panel.SetBorderImage(TBorderImages::LeftIndex, "left");
        panel.SetBorderImage(TBorderImages::TopIndex, "top");
        panel.Margins().SetLeft(10);
        panel.SetBorderMargins(c.borderMargins);
        // A layout with no margins and no spacing puts the child exactly on the client rectangle,
        // so the child's position shows where the panel's client area begins.
        auto* layout = new QHBoxLayout(&panel);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget child;
        layout->addWidget(&child);
        panel.show();
        // Pending events are processed so the child's geometry is read only after the layout has
        // settled.
        QApplication::processEvents();
        EXPECT_EQ(child.x(), c.expectedLeft) << c.borderMargins;
        EXPECT_EQ(child.y(), c.expectedTop) << c.borderMargins;
        EXPECT_EQ(panel.ClientRect().left(), c.expectedLeft);
    }
}

TEST(SkinPanel, WallpaperTilesInsideTheBordersWhichFrameTheWholePanel) {
    TImageCollection images;
    images.AddImage("wall", patterned(4, 4));
    AddSolid(images, "bottom", QSize(3, 2), QColor(250, 120, 0));
    AddSolid(images, "corner", QSize(3, 3), QColor(0, 0, 0));
    TFlashPanel panel;
    panel.resize(20, 12);
    panel.SetImageSource(&images);
    panel.SetWallpaper("wall");
    panel.SetBorderImage(TBorderImages::BottomIndex, "bottom");
    panel.SetBorderImage(TBorderImages::TopRightIndex, "corner");
    const QImage shot = Shot(panel);
    // Each sampled client point must equal the wallpaper pixel at its coordinates modulo 4. That
    // holds only if tiles start at (0, 0), the client's top left, since no top or left picture is
    // set.
    const QImage wall = patterned(4, 4);
    // Tiles start at the top left of the area inside the border pictures.
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 2), QPoint(13, 7), QPoint(16, 9)})
        EXPECT_EQ(Rgb(shot, p.x(), p.y()), Rgb(wall, p.x() % 4, p.y() % 4)) << p.x() << "," << p.y();
    // The bottom edge tiles along the whole width; the corner sits on top.
    EXPECT_EQ(Rgb(shot, 0, 11), qRgb(250, 120, 0));
    // No bottom corner pictures are set, so the bottom edge fills its 2-pixel band from x = 0 out
    // to x = 19.
    EXPECT_EQ(Rgb(shot, 19, 10), qRgb(250, 120, 0));
    // (18, 1) lies inside the 3 × 3 top-right corner, which covers x 17 to 19 and y 0 to 2. The
    // client's wallpaper also covers that pixel, so black there means the corner is drawn over it.
    EXPECT_EQ(Rgb(shot, 18, 1), qRgb(0, 0, 0));
    // Only the bottom picture's 2-pixel height narrows the client (12 − 2 = 10). The corner
    // picture takes no room, so the client keeps its top at 0 and its full width.
    EXPECT_EQ(panel.ClientRect(), QRect(0, 0, 20, 10));
}

TEST(SkinPanel, APictureSitsInItsCornerOverTheWallpaper) {
    TImageCollection images;
    images.AddImage("wall", patterned(4, 4));
    AddSolid(images, "sheet", QSize(6, 5), QColor(255, 255, 255));
    TFlashPanel panel;
    panel.resize(20, 12);
    panel.SetImageSource(&images);
    panel.SetWallpaper("wall");
    panel.SetPicture("sheet");
    const QImage shot = Shot(panel);  // paRightBottom by default
    // Aligned right-bottom, the 6 × 5 sheet covers x 14 to 19 and y 7 to 11 of the 20 × 12 panel.
    // So (14, 7) is its top-left pixel and (13, 7) is the wallpaper just left of it.
    EXPECT_EQ(Rgb(shot, 19, 11), qRgb(255, 255, 255));
    EXPECT_EQ(Rgb(shot, 14, 7), qRgb(255, 255, 255));
    EXPECT_NE(Rgb(shot, 13, 7), qRgb(255, 255, 255));
    // Centred, the sheet's origin is ((20 − 6) / 2, (12 − 5) / 2) with the half pixel dropped,
    // that is (7, 3), the pixel checked next.
    panel.SetPictureAlign(TPictureAlign::paCenter);
    EXPECT_EQ(Rgb(Shot(panel), 7, 3), qRgb(255, 255, 255));
}

TEST(SkinImage, AutoSizeAndPlacement) {
    TImageCollection images;
    AddSolid(images, "close", QSize(16, 16), QColor(239, 154, 72));
    TGradientParent parent;
    TFlashImage image(&parent);
    image.SetImageSource(&images);
    image.SetIndent(2);
    image.SetImage("close");
    image.SetAutoSize(true);
    // Auto-size grows the control to the picture plus the indent on each side: 16 + 2 × 2 = 20 in
    // both directions.
    EXPECT_EQ(image.size(), QSize(20, 20));
    QImage shot = Shot(image);
    EXPECT_EQ(Rgb(shot, 2, 2), qRgb(239, 154, 72));
    EXPECT_EQ(Rgb(shot, 1, 1), GradientAt(1, 1));  // transparent around it
    image.SetAutoSize(false);
    image.resize(40, 40);
    image.SetScale(TScale::slStretch);
    // Stretched, the picture fills the 40 × 40 control less the 2-pixel indent on every side: 40 −
    // 4 = 36.
    EXPECT_EQ(image.PictureRect(), QRect(2, 2, 36, 36));
    image.SetScale(TScale::slNone);
    image.SetPictureAlign(TPictureAlign::paRightBottom);
    // Unscaled at right-bottom, the 16 × 16 picture ends at the indent: 40 − 2 − 16 = 22 for both
    // x and y.
    EXPECT_EQ(image.PictureRect(), QRect(22, 22, 16, 16));
}

TEST(SkinDecorativePanel, WallpaperTilesFromTheClientCornerInsideTheFrame) {
    TDecorativePanel panel;
    panel.SetEdgeBorders(0);
    // Margins are given left, top, right, bottom. 6 + 6 across and 4 + 4 down leave a 100 × 100
    // client in the 112 × 108 panel, and with edge borders off nothing else is taken.
    panel.Margins().SetAll(6, 4, 6, 4);
    panel.resize(112, 108);  // client 100 x 100
    panel.SetColor(QColor(30, 60, 90));
    // A 64 × 64 wallpaper, red except for its bottom-right 32 × 32 quarter, which is blue. The
    // colour at a point then tells which quarter of a tile it falls in.
    QImage quarters(64, 64, QImage::Format_RGB32);
    quarters.fill(qRgb(200, 0, 0));
    for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            quarters.setPixel(x, y, qRgb(0, 0, 200));
    TAlphaBitmap wallpaper(quarters);
    panel.SetWallpaper(&wallpaper);
    EXPECT_EQ(panel.ClientRect(), QRect(6, 4, 100, 100));
    int painted = 0;
    // The counter shows that taking one snapshot runs the user paint hook exactly once.
    panel.OnPaint = [&](TDecorativePanel*, QPainter&) { ++painted; };
    const QImage shot = Shot(panel);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(Rgb(shot, 2, 2), qRgb(30, 60, 90));                  // the margin frame
    EXPECT_EQ(Rgb(shot, 6 + 10, 4 + 10), qRgb(200, 0, 0));         // tile (0, 0)
    EXPECT_EQ(Rgb(shot, 6 + 40, 4 + 40), qRgb(0, 0, 200));         // its blue quarter
    // Tile offsets count from the client corner (6, 4). Client point (97, 97) is offset (33, 33)
    // in tile (1, 1), inside the blue quarter, even though that tile would reach 128 and is cut at
    // 100.
    EXPECT_EQ(Rgb(shot, 6 + 64 + 33, 4 + 64 + 33), qRgb(0, 0, 200));  // tile (1, 1), clipped
    // Client offset (99, 10) falls in tile (1, 0) at (35, 10): the right half but the top half,
    // hence red.
    EXPECT_EQ(Rgb(shot, 6 + 99, 4 + 10), qRgb(200, 0, 0));         // tile (1, 0) cut at the client edge
    // x = 108 is past the client's right edge at 6 + 100 = 106, inside the 6-pixel right margin,
    // so it shows the panel colour.
    EXPECT_EQ(Rgb(shot, 108, 50), qRgb(30, 60, 90));
}

TEST(SkinDecorativePanel, EdgesNarrowTheClientAndDockEdgesAreChosenByDistance) {
    TDecorativePanel panel;
    panel.resize(100, 50);
    // By default all four edges are on and each takes 2 pixels, shrinking 100 × 50 to 96 × 46 at
    // (2, 2). With only the top edge on, only the top inset stays.
    EXPECT_EQ(panel.ClientRect(), QRect(2, 2, 96, 46));  // inner and outer edge lines
    panel.SetEdgeBorders(TDecorativePanel::ebTop);
    EXPECT_EQ(panel.ClientRect(), QRect(0, 2, 100, 48));
    struct Case {
        QPoint at;
        int edges;
        TDecorativePanel::TDockEdge expected;
    };
    const int all = TDecorativePanel::ebLeft | TDecorativePanel::ebTop | TDecorativePanel::ebRight |
                    TDecorativePanel::ebBottom;
    // Each case enables some dock edges and expects the enabled side nearest the point, even for
    // points outside the panel. (50, 45) is about 5 from the bottom and 45 from the top. (50, 25)
    // is 25 from top and bottom and 50 from left and right, and top wins that tie. With one edge
    // enabled that edge is chosen however far away it is; with none the answer is deNone.
    const Case cases[] = {
        {{-5, 20}, all, TDecorativePanel::deLeft},
        {{100, 20}, all, TDecorativePanel::deRight},
        {{50, 3}, all, TDecorativePanel::deTop},
        {{50, 45}, all, TDecorativePanel::deBottom},
        {{50, 25}, all, TDecorativePanel::deTop},  // a tie of top and bottom: top comes first
        {{10, 25}, TDecorativePanel::ebRight, TDecorativePanel::deRight},
        {{-5, 20}, TDecorativePanel::ebBottom, TDecorativePanel::deBottom},
        {{10, 25}, 0, TDecorativePanel::deNone},
    };
    for (const Case& c : cases) {
        panel.SetDockEdges(c.edges);
        EXPECT_EQ(panel.DockEdgeAt(c.at), c.expected) << c.at.x() << "," << c.at.y() << " " << c.edges;
    }
}

TEST(SkinDialogDecor, HeaderSidePanelAndSheetCarryTheirArtwork) {
    QWidget dialog;
    auto* header = new TDialogHeader(QStringLiteral("Пожалуйста, настройте параметры"), &dialog);
    ASSERT_NE(header->Wallpaper(), nullptr);
    EXPECT_EQ(header->Label()->text(), QStringLiteral("Пожалуйста, настройте параметры"));
    EXPECT_TRUE(header->Label()->font().bold());
    auto* side = new TDialogSidePanel(&dialog);
    ASSERT_NE(side->Wallpaper(), nullptr);
    EXPECT_NE(side->Wallpaper(), header->Wallpaper());
    EXPECT_EQ(side->Buttons()->parentWidget(), side);
    // Both panels of one process share one collection per ratio.
    EXPECT_EQ(SharedFormImages("Decor", 1), SharedFormImages("Decor", 1));
    // The shared collection is looked up by name and ratio. The same pair returns the same
    // pointer, and an unknown name returns null rather than an empty collection.
    EXPECT_EQ(SharedFormImages("NoSuchCollection", 1), nullptr);

    TFlashPanel* sheet = CreateSheetPanel(&dialog);
    EXPECT_EQ(sheet->objectName(), "AlignmentPanel");
    EXPECT_EQ(sheet->size(), QSize(160, 200));
    const QImage shot = Shot(*sheet);
    // The paper is sampled at (40, 60), well inside the 160 × 200 sheet, and compared with the
    // bottom-left pixel (1, 199), which must not match it.
    const QRgb paper = Rgb(shot, 40, 60);
    EXPECT_GT(qMin(qRed(paper), qMin(qGreen(paper), qBlue(paper))), 235) << "the paper is white";
    EXPECT_NE(paper, Rgb(shot, 1, 199)) << "and stands out from the window beneath";
}
