// Picture placement, tiling and frames: the geometry, with a graphic that
// records where it is drawn.
#include "skin/picture_placement.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

using namespace skin;

namespace {

// A graphic of a given size that records the rectangles it is drawn into.
class TRecordingGraphic : public TGraphic {
public:
    static const TGraphicClass ClassInfo;
    TRecordingGraphic(int w, int h, std::vector<QRect>* log) : TGraphic(ClassInfo), m_w(w), m_h(h), m_log(log) {}
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TRecordingGraphic>(m_w, m_h, m_log); }
    int PixelWidth() const override { return m_w; }
    int PixelHeight() const override { return m_h; }
    void Draw(QPainter&, const QRect& r) const override { m_log->push_back(r); }
    void LoadFromBytes(QByteArrayView) override {}
    QByteArray SaveToBytes() const override { return {}; }
    QImage ToImage() const override { return {}; }

private:
    int m_w, m_h;
    std::vector<QRect>* m_log;
};
const TGraphicClass TRecordingGraphic::ClassInfo{"TRecordingGraphic", "rec", nullptr};

QRect place(QSize picture, QRect area, int indent, TPictureAlign align, TScale scale, bool center) {
    QRect result;
    CalcPictureRect(QRect(QPoint(0, 0), picture), area, indent, result, align, scale, center);
    return result;
}

}  // namespace

TEST(SkinPlacement, CalcPictureRectByScaleAndAlignment) {
    using A = TPictureAlign;
    using S = TScale;
    struct Case {
        QSize picture;
        QRect area;
        int indent;
        A align;
        S scale;
        bool center;
        QRect expected;
    };
    const QRect box(0, 0, 100, 100);
    const Case cases[] = {
        {{200, 100}, box, 0, A::paLeftTop, S::slFit, false, {0, 0, 100, 50}},
        {{200, 100}, box, 0, A::paLeftBottom, S::slFit, false, {0, 50, 100, 50}},
        {{200, 100}, box, 0, A::paLeftTop, S::slFit, true, {0, 25, 100, 50}},
        {{100, 200}, box, 0, A::paRightTop, S::slFit, false, {50, 0, 50, 100}},
        {{100, 100}, box, 0, A::paLeftTop, S::slFit, false, {0, 0, 100, 100}},  // a tie adjusts the width
        {{200, 100}, box, 0, A::paLeftTop, S::slFill, false, {0, 0, 200, 100}},
        {{100, 96}, box, 0, A::paLeftTop, S::slAdapt, false, {0, 0, 104, 100}},  // 4 % left: fill instead
        {{100, 80}, box, 0, A::paLeftTop, S::slAdapt, false, {0, 0, 100, 80}},   // 20 % left: fitted
        {{50, 50}, box, 0, A::paLeftTop, S::slEncapsulate, false, {0, 0, 50, 50}},
        {{200, 50}, box, 0, A::paLeftTop, S::slEncapsulate, false, {0, 0, 100, 25}},
        {{30, 20}, box, 10, A::paLeftTop, S::slStretch, false, {10, 10, 80, 80}},
        {{30, 20}, box, 10, A::paRightBottom, S::slNone, false, {60, 70, 30, 20}},
        {{30, 20}, box, 0, A::paCenter, S::slNone, false, {35, 40, 30, 20}},
        {{30, 20}, box, 0, A::paLeftTop, S::slTile, false, {0, 0, 100, 100}},
        {{0, 20}, box, 10, A::paRightBottom, S::slNone, false, {10, 10, 80, 80}},  // empty picture: the area
        {{50, 50}, {5, 5, 100, 100}, 0, A::paLeftTop, S::slNone, true, {30, 30, 50, 50}},
        {{3, 1}, box, 0, A::paLeftTop, S::slFit, false, {0, 0, 100, 33}},  // 33.3 rounds down
        {{3, 2}, box, 0, A::paLeftTop, S::slFit, false, {0, 0, 100, 67}},  // 66.7 rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(place(c.picture, c.area, c.indent, c.align, c.scale, c.center), c.expected);
    }
}

TEST(SkinPlacement, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(7, 1, 3), 2);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(2000000000, 3, 4), 1500000000);  // no overflow in the product
}

TEST(SkinPlacement, CalcScaledPictureRect) {
    QRect r;
    CalcScaledPictureRect(QRect(0, 0, 10, 10), QRect(0, 0, 100, 100), 5, r, 3, 4, 2.5, 1.25, TScale::slNone, false);
    EXPECT_EQ(r, QRect(9, 8, 12, 25));  // 12.5 rounds to even
    CalcScaledPictureRect(QRect(0, 0, 10, 10), QRect(0, 0, 100, 100), 0, r, 0, 0, 2, 2, TScale::slNone, true);
    EXPECT_EQ(r, QRect(40, 40, 20, 20));
    CalcScaledPictureRect(QRect(0, 0, 10, 10), QRect(0, 0, 100, 100), 0, r, 0, 0, 1, 1, TScale::slNone, true);
    EXPECT_EQ(r, QRect(45, 45, 10, 10));  // scale 1 and no offsets: the plain placement
}

TEST(SkinPlacement, TileDrawAnchorsThePattern) {
    QImage canvas(10, 10, QImage::Format_ARGB32);
    QPainter p(&canvas);
    std::vector<QRect> log;
    const TRecordingGraphic tile(4, 4, &log);

    TileDraw(p, tile, QRect(0, 0, 3, 10), TPictureAlign::paLeftBottom, false);
    // A tile edge meets the bottom: the first row starts 2 pixels above.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], QRect(0, -2, 4, 4));
    EXPECT_EQ(log[2].y() + log[2].height(), 10);

    log.clear();
    TileDraw(p, tile, QRect(10, 20, 10, 6), TPictureAlign::paLeftTop, true);
    // Centred: shifted by (4 - 10 mod 4) / 2 = 1 and (4 - 6 mod 4) / 2 = 1; column by column.
    const std::vector<QRect> centred = {{9, 19, 4, 4}, {9, 23, 4, 4}, {13, 19, 4, 4},
                                        {13, 23, 4, 4}, {17, 19, 4, 4}, {17, 23, 4, 4}};
    EXPECT_EQ(log, centred);

    log.clear();
    TileDraw(p, tile, QRect(0, 0, 8, 8), TPictureAlign::paRightTop, false);
    // An exact multiple still shifts by a whole tile and draws one more column.
    EXPECT_EQ(log.front(), QRect(-4, 0, 4, 4));
    EXPECT_EQ(log.size(), 9u);

    log.clear();
    TileDraw(p, tile, QRect(0, 0, 0, 8), TPictureAlign::paLeftTop, false);
    EXPECT_TRUE(log.empty());
}

TEST(SkinPlacement, PictureWithWallpaperAroundIt) {
    QImage canvas(10, 10, QImage::Format_ARGB32);
    QPainter p(&canvas);
    std::vector<QRect> wallLog, picLog;
    const TRecordingGraphic wall(10, 10, &wallLog), picture(50, 50, &picLog);
    DrawPictureWithWallpaper(p, &picture, &wall, 0, 0, 1, 1, TPictureAlign::paCenter, QRect(5, 5, 100, 100));
    ASSERT_EQ(picLog.size(), 1u);
    EXPECT_EQ(picLog[0], QRect(30, 30, 50, 50));
    // Left strip (5,30)-(30,80) anchored right-top for a centred picture:
    // 25 wide, so the first column starts 5 pixels left of the strip.
    EXPECT_EQ(wallLog.front(), QRect(0, 30, 10, 10));

    picLog.clear();
    DrawPictureWithWallpaper(p, &picture, nullptr, 2, 3, 0.5, 0.5, TPictureAlign::paRightBottom, QRect(0, 0, 100, 100));
    ASSERT_EQ(picLog.size(), 1u);
    EXPECT_EQ(picLog[0], QRect(100 - 25 - 3, 100 - 25 - 2, 25, 25));  // stretched to its scaled size

    wallLog.clear();
    DrawPictureWithWallpaper(p, nullptr, &wall, 0, 0, 1, 1, TPictureAlign::paCenter, QRect(0, 0, 15, 15));
    EXPECT_EQ(wallLog.size(), 4u);  // no picture: the wallpaper over the whole area from the top left
    EXPECT_EQ(wallLog.front(), QRect(0, 0, 10, 10));
}

TEST(SkinPlacement, BorderImagesEdgesThenCorners) {
    QImage canvas(10, 10, QImage::Format_ARGB32);
    QPainter p(&canvas);
    std::vector<QRect> corners, top, bottom, left, right;
    const TRecordingGraphic tl(5, 6, &corners), tr(7, 6, &corners), bl(5, 4, &corners), br(7, 4, &corners);
    const TRecordingGraphic t(10, 6, &top), b(10, 4, &bottom), l(5, 8, &left), r(7, 8, &right);
    DrawBorderImages(p, QRect(0, 0, 40, 30), &tl, &tr, &bl, &br, &l, &t, &r, &b);
    EXPECT_EQ(top, (std::vector<QRect>{{5, 0, 10, 6}, {15, 0, 10, 6}, {25, 0, 10, 6}}));  // the last runs under
    EXPECT_EQ(bottom.front(), QRect(5, 26, 10, 4));
    EXPECT_EQ(left, (std::vector<QRect>{{0, 6, 5, 8}, {0, 14, 5, 8}, {0, 22, 5, 8}}));
    EXPECT_EQ(right.front(), QRect(33, 6, 7, 8));
    EXPECT_EQ(corners, (std::vector<QRect>{{33, 26, 7, 4}, {0, 26, 5, 4}, {33, 0, 7, 6}, {0, 0, 5, 6}}));

    top.clear();
    DrawBorderImages(p, QRect(0, 0, 25, 30), nullptr, nullptr, nullptr, nullptr, nullptr, &t, nullptr, nullptr);
    EXPECT_EQ(top.size(), 3u);  // without corners the edge runs the whole width
}
