// The drawing objects of print templates: a text box, a line and a
// rectangle. One instance of each class serves every pattern of a run;
// everything an object needs is read from the pattern's keys at each call.
//
// Coordinates are logical units (0.1 mm, y downwards, origin at the
// printable area's corner). Draw leaves the canvas's pen, font and brush as
// it found them, also when it fails (an invalid colour throws
// EConvertError, print_values.h).
#pragma once

#include "draw_text.h"
#include "print_template.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <string>

namespace print {

class TPrintObjectBase {
public:
    virtual ~TPrintObjectBase() = default;

    // Draws one pattern into one cell. Text is the pattern's substituted
    // text (code page 1251), empty without a TextIdent.
    virtual void Draw(QPainter& canvas, const TPrintPattern& pattern, const QRect& cellRect,
                      const std::string& text) = 0;

    void SaveCanvas(const QPainter& canvas);
    void RestoreCanvas(QPainter& canvas) const;

protected:
    QPen SavedPen;
    QFont SavedFont;
    QBrush SavedBrush;
};

// A text box: the substituted text followed by the pattern's Text, in the
// box X, Y, Width, Height of the cell, shrunk in steps of 2 until it fits.
class TPrintText : public TPrintObjectBase {
public:
    void Draw(QPainter& canvas, const TPrintPattern& pattern, const QRect& cellRect, const std::string& text) override;
};

// A straight line from (X1Pos, Y1Pos) to (X2Pos, Y2Pos) of the cell; the end
// point itself is not painted. Not clipped to the cell.
class TPrintLine : public TPrintObjectBase {
public:
    void Draw(QPainter& canvas, const TPrintPattern& pattern, const QRect& cellRect, const std::string& text) override;
};

// A rectangle between the corners (X1Pos, Y1Pos) and (X2Pos, Y2Pos) of the
// cell, filled when FillColor is given. Not clipped to the cell.
class TPrintRectangle : public TPrintObjectBase {
public:
    void Draw(QPainter& canvas, const TPrintPattern& pattern, const QRect& cellRect, const std::string& text) override;
};

// The text box of a TPrintText in a cell, and the font height the shrink
// loop arrives at; exposed for tests.
struct TTextLayout {
    QRect Box;
    int FontHeight = 8;
    unsigned Format = 0;
};
TTextLayout LayoutPrintText(const TPrintPattern& pattern, const QRect& cellRect, const QString& text,
                            TCanvasFont& font);

// The outline of GDI's Rectangle with a pen of width 1: the ink covers the
// rectangle from (Left, Top) to (Right, Bottom) exactly; the interior is
// filled with the canvas brush.
void DrawGdiRectangle(QPainter& canvas, qint64 left, qint64 top, qint64 right, qint64 bottom);

}  // namespace print
