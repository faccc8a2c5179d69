// Where a picture goes inside a control for a scale mode, alignment, indent
// and centring; tiling a wallpaper so that its pattern lines up with a
// picture or a corner; and the frame of eight border images. Rectangles are
// QRects read as Left, Top, Right = x + width, Bottom = y + height.
#pragma once

#include "skin/graphic.h"

#include <QPainter>
#include <QRect>

namespace skin {

enum class TScale { slNone, slStretch, slFit, slFill, slEncapsulate, slAdapt, slTile };
enum class TPictureAlign { paLeftTop, paLeftBottom, paRightTop, paRightBottom, paCenter };

// Round(Number * Numerator / Denominator), halves away from zero; -1 for a
// zero denominator (the platform's MulDiv).
int MulDiv(int Number, int Numerator, int Denominator);

// The rectangle of a picture of Picture's size inside Area shrunk by Indent.
void CalcPictureRect(const QRect& Picture, const QRect& Area, int Indent, QRect& Result, TPictureAlign Align,
                     TScale Scale, bool Center);

// With slNone and a scale other than 1 or an offset, the picture scaled and
// moved inside the shrunk area; otherwise CalcPictureRect at paLeftTop.
void CalcScaledPictureRect(const QRect& Picture, const QRect& Area, int Indent, QRect& Result, int OffsetY,
                           int OffsetX, double ScaleY, double ScaleX, TScale Scale, bool Center);

// Tiles Graphic over Rect so that tile edges meet the anchor; tiles are not
// clipped to Rect.
void TileDraw(QPainter& Canvas, const TGraphic& Graphic, const QRect& Rect, TPictureAlign Align, bool Center);

// A picture placed by alignment and scale, with the wallpaper tiled around
// it so that its pattern runs on across the picture's edges.
void DrawPictureWithWallpaper(QPainter& Canvas, const TGraphic* Picture, const TGraphic* Wallpaper, int OffsetY,
                              int OffsetX, double ScaleY, double ScaleX, TPictureAlign Align, const QRect& Rect);

// Four corners and four tiled edges around Rect; any may be absent.
void DrawBorderImages(QPainter& Canvas, const QRect& Rect, const TGraphic* TopLeft, const TGraphic* TopRight,
                      const TGraphic* BottomLeft, const TGraphic* BottomRight, const TGraphic* Left,
                      const TGraphic* Top, const TGraphic* Right, const TGraphic* Bottom);

}  // namespace skin
