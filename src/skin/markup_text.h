// The small markup renderer of the skin: one or more lines of text with
// bold, italic, superscript, subscript and colour tags, character entities,
// word wrapping and an ellipsis on the last visible line, drawn with the
// painter's font and pen colour. The gallery and the effect label draw their
// captions with it.
#pragma once

#include <QPainter>
#include <QRect>
#include <QString>

namespace skin {

// Text-drawing flags (the values the program's windows store).
inline constexpr int DT_CENTER = 1;
inline constexpr int DT_RIGHT = 2;
inline constexpr int DT_VCENTER = 4;
inline constexpr int DT_BOTTOM = 8;
inline constexpr int DT_WORDBREAK = 16;
inline constexpr int DT_SINGLELINE = 32;
inline constexpr int DT_EXTERNALLEADING = 512;
inline constexpr int DT_CALCRECT = 1024;
inline constexpr int DT_INTERNAL = 4096;

// Draws Text into Rect (Right and Bottom exclusive, as QRect's x + width).
// With DT_CALCRECT nothing is drawn and Rect receives the size the text needs.
// Lines end at a carriage return; a following line feed is skipped.
void DrawMarkupText(QPainter& Canvas, const QString& Text, QRect& Rect, bool IgnoreColorTags, int Flags);

// One line of markup in LineRect, starting XOffset pixels right of its left
// edge and vertically centred on the font's height; drawn only when Draw is
// set, clipped to LineRect. Returns the width in pixels. With RestoreFont the
// painter's font and pen come back as they were; otherwise formatting
// carries over to the next call.
int DrawMarkupLine(QPainter& Canvas, const QRect& LineRect, int XOffset, const QString& Text, bool RestoreFont,
                   bool Draw, bool IgnoreColorTags = false);

// Text with carriage return + line feed breaks so that every line fits the
// width of Rect; a word wider than that stays on its own line.
QString WrapMarkupText(QPainter& Canvas, const QString& Text, const QRect& Rect);

// Character entities: "&quot;", "&amp;", "&lt;", "&gt;", the Latin-1 names of
// the codes 160 to 255 and "&#" decimal ";". Anything else stays literal.
QString DecodeEntities(const QString& Text);
// The code of an entity name (case-sensitive), or 0.
int EntityCode(QStringView Name);

}  // namespace skin
