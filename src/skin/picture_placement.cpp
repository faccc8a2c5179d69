/*
 * Works out where a picture goes inside a control, tiles graphics, draws a picture with wallpaper
 * around it and draws an eight-piece border frame. CalcScaledPictureRect handles only unscaled
 * pictures that have an explicit scale or offset, and hands every other case to CalcPictureRect,
 * which sizes by the scale mode through MulDiv and then aligns. DrawPictureWithWallpaper places
 * the picture itself, then calls TileDraw for up to eight bands around it. DrawBorderImages draws
 * the tiled edges before the corners, so the corners cover any edge tile that runs under them.
 */
#include "skin/picture_placement.h"

#include <cmath>
#include <cstdlib>

namespace skin {

namespace {

// Turns Left, Top, Right, Bottom into a QRect. A band whose right or bottom is not past its left
// or top gets a non-positive span, and TileDraw draws nothing for it.
QRect edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// Round to nearest, halves to even.
int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Every drawing entry point checks this before dereferencing a graphic pointer.
bool usable(const TGraphic* graphic) { return graphic && !graphic->Empty(); }

}  // namespace

int MulDiv(int Number, int Numerator, int Denominator) {
    if (Denominator == 0)
        return -1;
    // The product is formed in 64 bits, so two large ints can be multiplied before dividing.
    const long long product = static_cast<long long>(Number) * Numerator;
    long long quotient = product / Denominator;
    const long long remainder = product % Denominator;
    // C++ division truncates toward zero and the remainder takes the product's sign, so twice the
    // remainder's magnitude against the divisor decides the half. The step follows the sign of the
    // true quotient: MulDiv(5,1,2) gives 2 remainder 1, then 3; MulDiv(-5,1,2) gives -2 remainder
    // -1, then -3.
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(Denominator)))
        quotient += ((product < 0) != (Denominator < 0)) ? -1 : 1;
    return static_cast<int>(quotient);
}

void CalcPictureRect(const QRect& Picture, const QRect& Area, int Indent, QRect& Result, TPictureAlign Align,
                     TScale Scale, bool Center) {
    const int w = Picture.width(), h = Picture.height();
    // T is Area shrunk by Indent on each of the four sides.
    const QRect T(Area.x() + Indent, Area.y() + Indent, Area.width() - 2 * Indent, Area.height() - 2 * Indent);
    const int TW = T.width(), TH = T.height();
    // A zero size would divide by zero in the ratios and in MulDiv, so the whole shrunk area is
    // returned instead.
    if (TW == 0 || TH == 0 || w == 0 || h == 0) {
        Result = T;
        return;
    }
    // Extended precision, as the comparisons were made.
    const long double byHeight = static_cast<long double>(h) / TH;
    // The larger ratio marks the dimension that limits the picture.
    const long double byWidth = static_cast<long double>(w) / TW;
    QRect r = T;
    // Keeps the aspect ratio inside T: a 200x100 picture in a 100x100 T has byWidth 2, so its
    // height becomes MulDiv(100,100,200) = 50, giving 100x50.
    auto fit = [&] {
        if (byHeight >= byWidth)
            r.setWidth(MulDiv(w, TH, h));
        else
            r.setHeight(MulDiv(h, TW, w));
    };
    switch (Scale) {
    // The rectangle stays the whole of T.
    case TScale::slStretch:
    case TScale::slTile:
        break;
    case TScale::slFit:
        fit();
        break;
    // The opposite of fit: the picture covers T and overflows in one direction. The same 200x100
    // picture in 100x100 becomes 200x100.
    case TScale::slFill:
        if (byHeight >= byWidth)
            r.setHeight(MulDiv(h, TW, w));
        else
            r.setWidth(MulDiv(w, TH, h));
        break;
    // Natural size when it fits both ways, otherwise shrunk as in fit.
    case TScale::slEncapsulate:
        if (TW >= w && TH >= h)
            r = QRect(T.x(), T.y(), w, h);
        else
            fit();
        break;
    // Fits, but when the leftover gap would be at most 5% of T it fills instead. A 98x100 picture
    // in 100x100 fits to width 98, a 2% gap, so its height becomes MulDiv(100,100,98) = 102.
    case TScale::slAdapt:
        if (byHeight >= byWidth) {
            const int fitted = MulDiv(w, TH, h);
            if (static_cast<long double>(TW - fitted) / TW <= 0.05L)
                r.setHeight(MulDiv(h, TW, w));  // fill the width instead, overflowing a little
            else
                r.setWidth(fitted);
        } else {
            const int fitted = MulDiv(h, TW, w);
            if (static_cast<long double>(TH - fitted) / TH <= 0.05L)
                r.setWidth(MulDiv(w, TH, h));
            else
                r.setHeight(fitted);
        }
        break;
    case TScale::slNone:
    default:
        r = QRect(T.x(), T.y(), w, h);
        break;
    }
    // Center overrides Align. The gap is halved toward zero and can be negative for an overflowing
    // picture, which then spills evenly on both sides: width 50 in TW 100 moves right by 25.
    if (Center || Align == TPictureAlign::paCenter) {
        r.translate((TW - r.width()) / 2, (TH - r.height()) / 2);
    } else {
        switch (Align) {
        case TPictureAlign::paLeftBottom: r.translate(0, TH - r.height()); break;
        case TPictureAlign::paRightTop: r.translate(TW - r.width(), 0); break;
        case TPictureAlign::paRightBottom: r.translate(TW - r.width(), TH - r.height()); break;
        default: break;
        }
    }
    Result = r;
}

void CalcScaledPictureRect(const QRect& Picture, const QRect& Area, int Indent, QRect& Result, int OffsetY,
                           int OffsetX, double ScaleY, double ScaleX, TScale Scale, bool Center) {
    // Only slNone with a scale or offset takes this path; every other case ignores the scale and
    // offsets.
    if (Scale == TScale::slNone && (ScaleX != 1 || ScaleY != 1 || OffsetX != 0 || OffsetY != 0)) {
        const QRect T(Area.x() + Indent, Area.y() + Indent, Area.width() - 2 * Indent, Area.height() - 2 * Indent);
        // Halves go to even: 0.5 × 5 = 2.5 gives 2.
        const int w = roundEven(ScaleX * Picture.width());
        const int h = roundEven(ScaleY * Picture.height());
        Result = QRect(T.x() + OffsetX, T.y() + OffsetY, w, h);
        // An offset wins over centring; the offset is measured from the shrunk area's top-left.
        if (Center && OffsetX == 0 && OffsetY == 0)
            Result.moveTo(T.x() + (T.width() - w) / 2, T.y() + (T.height() - h) / 2);
        return;
    }
    CalcPictureRect(Picture, Area, Indent, Result, TPictureAlign::paLeftTop, Scale, Center);
}

void TileDraw(QPainter& Canvas, const TGraphic& Graphic, const QRect& Rect, TPictureAlign Align, bool Center) {
    const int RW = Rect.width(), RH = Rect.height();
    const int w = Graphic.Width(), h = Graphic.Height();
    if (RW <= 0 || RH <= 0 || w <= 0 || h <= 0)
        return;
    int dx = 0, dy = 0;
    if (Center || Align == TPictureAlign::paCenter) {
        // Shifts the grid so the pattern is centred: RW 250 and w 100 give RW % w = 50 and dx =
        // 25, so tiles cover −25..275 with 25 spilling out on each side.
        dx = (w - RW % w) / 2;
        dy = (h - RH % h) / 2;
    } else {
        if (Align == TPictureAlign::paLeftBottom || Align == TPictureAlign::paRightBottom)
            dy = h - RH % h;
        if (Align == TPictureAlign::paRightTop || Align == TPictureAlign::paRightBottom)
            dx = w - RW % w;
    }
    // RW / w + 1 columns and rows, one more than whole tiles fill, cover the partial tile that the
    // shift leaves.
    for (int i = 0; i <= RW / w; ++i)
        for (int j = 0; j <= RH / h; ++j)
            Graphic.Draw(Canvas, QRect(Rect.x() + i * w - dx, Rect.y() + j * h - dy, w, h));
}

void DrawPictureWithWallpaper(QPainter& Canvas, const TGraphic* Picture, const TGraphic* Wallpaper, int OffsetY,
                              int OffsetX, double ScaleY, double ScaleX, TPictureAlign Align, const QRect& R) {
    const bool hasWallpaper = usable(Wallpaper);
    // Without a picture, the wallpaper alone is tiled over the whole rectangle from its top-left.
    if (!usable(Picture)) {
        if (hasWallpaper)
            TileDraw(Canvas, *Wallpaper, R, TPictureAlign::paLeftTop, false);
        return;
    }
    const int sw = roundEven(Picture->Width() * ScaleX);
    const int sh = roundEven(Picture->Height() * ScaleY);
    const int left = R.x(), top = R.y(), right = R.x() + R.width(), bottom = R.y() + R.height();
    int x = left + OffsetX, y = top + OffsetY;
    switch (Align) {
    case TPictureAlign::paLeftTop: break;
    // For bottom and right alignments the offset is subtracted, so it measures inward from that
    // edge. paCenter ignores offsets.
    case TPictureAlign::paLeftBottom: y = bottom - sh - OffsetY; break;
    case TPictureAlign::paRightTop: x = right - sw - OffsetX; break;
    case TPictureAlign::paRightBottom:
        x = right - sw - OffsetX;
        y = bottom - sh - OffsetY;
        break;
    case TPictureAlign::paCenter:
        x = left + (R.width() - sw) / 2;
        y = top + (R.height() - sh) / 2;
        break;
    }
    if (hasWallpaper) {
        using A = TPictureAlign;
        // Each side band is anchored on the picture edge it touches, so the tile grid meets that
        // edge. Align chooses its other anchor. The four corner bands are anchored at the picture
        // corner they touch.
        const bool alignedTop = Align == A::paLeftTop || Align == A::paRightTop;
        const bool alignedLeft = Align == A::paLeftTop || Align == A::paLeftBottom;
        const TGraphic& wall = *Wallpaper;
        TileDraw(Canvas, wall, edges(left, y, x, y + sh), alignedTop ? A::paRightBottom : A::paRightTop, false);
        TileDraw(Canvas, wall, edges(x + sw, y, right, y + sh), alignedTop ? A::paLeftBottom : A::paLeftTop, false);
        TileDraw(Canvas, wall, edges(x, top, x + sw, y), alignedLeft ? A::paRightBottom : A::paLeftBottom, false);
        TileDraw(Canvas, wall, edges(x, y + sh, x + sw, bottom), alignedLeft ? A::paRightTop : A::paLeftTop, false);
        TileDraw(Canvas, wall, edges(left, top, x, y), A::paRightBottom, false);
        TileDraw(Canvas, wall, edges(x + sw, top, right, y), A::paLeftBottom, false);
        TileDraw(Canvas, wall, edges(left, y + sh, x, bottom), A::paRightTop, false);
        TileDraw(Canvas, wall, edges(x + sw, y + sh, right, bottom), A::paLeftTop, false);
    }
    // The picture is drawn after the wallpaper, so it covers any tile that spills onto it.
    if (ScaleX != 1 || ScaleY != 1)
        Picture->Draw(Canvas, QRect(x, y, sw, sh));
    else
        Picture->Draw(Canvas, QRect(x, y, Picture->Width(), Picture->Height()));
}

void DrawBorderImages(QPainter& Canvas, const QRect& R, const TGraphic* TopLeft, const TGraphic* TopRight,
                      const TGraphic* BottomLeft, const TGraphic* BottomRight, const TGraphic* Left,
                      const TGraphic* Top, const TGraphic* Right, const TGraphic* Bottom) {
    const int left = R.x(), top = R.y(), right = R.x() + R.width(), bottom = R.y() + R.height();
    // A missing piece counts as size 0, so the edges run right to the rectangle's corner.
    auto width = [](const TGraphic* g) { return g ? g->Width() : 0; };
    auto height = [](const TGraphic* g) { return g ? g->Height() : 0; };
    auto draw = [&](const TGraphic* g, int x, int y) { g->Draw(Canvas, QRect(x, y, g->Width(), g->Height())); };
    // Edge tiles start after the near corner and repeat while their start lies before the far
    // corner. The last tile may run under the far corner.
    if (usable(Top))
        for (int x = left + width(TopLeft); x < right - width(TopRight); x += Top->Width())
            draw(Top, x, top);
    if (usable(Bottom))
        for (int x = left + width(BottomLeft); x < right - width(BottomRight); x += Bottom->Width())
            draw(Bottom, x, bottom - Bottom->Height());
    if (usable(Left))
        for (int y = top + height(TopLeft); y < bottom - height(BottomLeft); y += Left->Height())
            draw(Left, left, y);
    if (usable(Right))
        for (int y = top + height(TopRight); y < bottom - height(BottomRight); y += Right->Height())
            draw(Right, right - Right->Width(), y);
    // Corners are drawn last, over the ends of the edge tiles.
    if (usable(BottomRight))
        draw(BottomRight, right - BottomRight->Width(), bottom - BottomRight->Height());
    if (usable(BottomLeft))
        draw(BottomLeft, left, bottom - BottomLeft->Height());
    if (usable(TopRight))
        draw(TopRight, right - TopRight->Width(), top);
    if (usable(TopLeft))
        draw(TopLeft, left, top);
}

}  // namespace skin
