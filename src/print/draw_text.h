// Text output with the rules of the platform's DrawText, on a canvas whose
// units are the logical units of the page (0.1 mm): left, centred or right
// alignment, lines broken at line breaks and (with DT_WORDBREAK) at blanks,
// clipped to the box unless DT_NOCLIP, the text at the top of the box, and
// DT_CALCRECT to measure. "&" is drawn as it is (no mnemonic prefixes).
//
// Fonts are sized in logical units: a positive height is the character
// cell (ascent + descent), a negative one the em height. Advances are the
// font's own (no hinting, no kerning), so a text measures the same on every
// device. "Arial", "Times New Roman" and "Courier New" resolve to the
// metric-compatible Liberation fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

namespace print {

inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_CALCRECT = 0x400;

// Font heights beyond this many logical units (2 m) are taken as this.
inline constexpr int MaxFontHeight = 20000;

struct TCanvasFont {
    QString Name = QStringLiteral("Arial");
    int Height = 8;  // logical units; 0 stands for the default, 8
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
};

// The installed family that stands for a typeface name.
QString ResolveFontFamily(const QString& name);

// Draws Text into Rect with Format and returns the height of the text. The
// background of each line is filled with the canvas brush's colour when
// the brush is solid (the opaque background mode), left alone otherwise.
// With DT_CALCRECT nothing is drawn: Rect's right and bottom are set to
// bound the text (the width of its widest line, its lines' height).
int DrawText(QPainter& canvas, const TCanvasFont& font, const QString& text, QRect& rect, unsigned format);

// The size DrawText with DT_CALCRECT gives Text in a box BoxWidth wide.
QSize MeasureText(const TCanvasFont& font, const QString& text, int boxWidth, unsigned format);

// The cell height (ascent + descent) of a font in logical units.
double FontCellHeight(const TCanvasFont& font);

}  // namespace print
