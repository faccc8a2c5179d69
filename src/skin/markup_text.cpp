/*
 * Draws a small tag-and-entity markup with a QPainter, one line at a time, and builds multi-line
 * layout, wrapping and sizing on top of that. drawLine walks a line and splits it into plain runs
 * and tags: each run is entity-decoded, then drawn or only measured, and each tag changes the
 * painter's font, pen colour or baseline anchor. measure is the same walk with drawing off and the
 * painter restored afterwards. WrapMarkupText inserts CRLF breaks by measuring the prefix up to
 * each space, and DrawMarkupText combines measuring, wrapping and drawLine to size, align, clip
 * and ellipsize the lines of a rectangle. A Context taken from the painter at the start holds the
 * base font and pen colour that closing tags return to.
 */
#include "skin/markup_text.h"

#include <QFontMetrics>
#include <QPaintDevice>

#include <array>
#include <cmath>

namespace skin {

namespace {

// HTML 4 Latin-1 entity names for the codes 160 to 255, in code order.
constexpr std::array<const char*, 96> latin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Appended to the last line drawn when more text follows than fits.
const QChar Ellipsis(0x2026);

// The drawing as a whole: the rectangle runs are clipped to, and the font
// and colour that closing tags return to.
struct Context {
    // Each line is clipped to its own rectangle intersected with this one.
    QRect whole;
    // When set, colour tags are still consumed but leave the pen unchanged.
    bool ignoreColor = false;
    QFont baseFont;
    QColor baseColour;
};

// Uses the font's pixel size if one is set; otherwise converts points at the device's vertical
// DPI, or at 96 without a device. For example, 9 pt at 96 dpi gives lround(9 * 96 / 72) = 12.
int fontPixelSize(const QFont& font, const QPaintDevice* device) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const int dpi = device ? device->logicalDpiY() : 96;
    return static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
}

// Binding the metrics to the painter's device makes measurements use the same resolution as
// drawing.
QFontMetrics metrics(const QPainter& p) { return QFontMetrics(p.font(), p.device()); }

// Sizes are taken from the base font, not the current one, so a second sub/sup tag does not shrink
// the text further. A point-sized base loses 2 points, never going below 1. A pixel-sized base
// loses 2 points' worth of pixels: lround(2 * 96 / 72) = 3 at 96 dpi, so 16 px becomes 13 px.
void setSmaller(QFont& font, const QFont& base, const QPaintDevice* device) {
    if (base.pointSizeF() > 0) {
        font.setPointSizeF(std::max(1.0, base.pointSizeF() - 2));
    } else {
        const int dpi = device ? device->logicalDpiY() : 96;
        font.setPixelSize(std::max(1, base.pixelSize() - static_cast<int>(std::lround(2.0 * dpi / 72.0))));
    }
}

// Restores the base size in whichever unit the base font uses.
void setBaseSize(QFont& font, const QFont& base) {
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF());
    else
        font.setPixelSize(base.pixelSize());
}

// Accepts exactly 14 characters: "<color#", six characters checked by the loop as digits or a-f in
// either case, and ">".
bool parseColour(QStringView tag, QColor& colour) {
    // "<color#RRGGBB>"
    if (tag.size() != 14 || !tag.startsWith(u"<color#") || !tag.endsWith(u'>'))
        return false;
    bool ok = false;
    const uint value = tag.mid(7, 6).toUInt(&ok, 16);
    for (QChar c : tag.mid(7, 6))
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            ok = false;
    if (!ok)
        return false;
    // Splits the 24-bit value into bytes, so "<color#FF8000>" gives red 255, green 128, blue 0.
    colour = QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return true;
}

// Keeps a pen position x and an anchor y, and returns the advance from startX. Font and pen
// changes made by tags persist after the call unless restore is set. The line is centred
// vertically: with R 20 px high and a 14 px font, base = 10 - 7 = 3.
int drawLine(QPainter& p, const QRect& R, int xOffset, const QString& text, bool restore, bool draw,
             const Context& ctx) {
    const QFont startFont = p.font();
    const QPen startPen = p.pen();
    const int textHeight = metrics(p).height();
    const int half = R.height() / 2;
    const int base = half - textHeight / 2;
    const int startX = R.x() + xOffset;
    int x = startX;
    int y = R.y() + base;
    bool alignBottom = false;

    // A clip already on the painter is intersected rather than replaced, and is put back at the
    // end.
    const bool hadClip = p.hasClipping();
    const QRegion oldClip = hadClip ? p.clipRegion() : QRegion();
    if (draw)
        p.setClipRect(R.intersected(ctx.whole), hadClip ? Qt::IntersectClip : Qt::ReplaceClip);

    // Decoding per run makes "&amp;" draw and measure as one character. y is the top of the text
    // (drawn an ascent below it), or its bottom when alignBottom is set.
    auto run = [&](const QString& piece) {
        if (piece.isEmpty())
            return;
        const QString decoded = DecodeEntities(piece);
        const QFontMetrics fm = metrics(p);
        if (draw)
            p.drawText(x, alignBottom ? y - fm.descent() : y + fm.ascent(), decoded);
        x += fm.horizontalAdvance(decoded);
    };

    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i] != u'<') {
            qsizetype end = text.indexOf(u'<', i);
            if (end < 0)
                end = n;
            run(text.mid(i, end - i));
            i = end;
            continue;
        }
        // A '<' with no later '>' turns the rest of the line into one tag. That tag reaches the
        // last branch and is drawn literally.
        qsizetype end = text.indexOf(u'>', i);
        end = end < 0 ? n : end + 1;
        const QString tag = text.mid(i, end - i);
        i = end;
        QFont font = p.font();
        QColor colour;
        if (tag == u"<b>" || tag == u"</b>") {
            font.setBold(tag == u"<b>");
            p.setFont(font);  // outline fonts have no overhang to step back over
        } else if (tag == u"<i>" || tag == u"</i>") {
            font.setItalic(tag == u"<i>");
            p.setFont(font);
        } else if (tag == u"<sup>" || tag == u"<sub>") {
            setSmaller(font, ctx.baseFont, p.device());
            p.setFont(font);
            const bool sup = tag == u"<sup>";
            if (half < fontPixelSize(font, p.device())) {
                y = sup ? R.y() : R.y() + R.height();
                alignBottom = !sup;
            } else {
                y = sup ? R.y() + half : R.y() + R.height() - half;
                alignBottom = sup;
            }
        } else if (tag == u"</sup>" || tag == u"</sub>") {
            setBaseSize(font, ctx.baseFont);
            p.setFont(font);
            y = R.y() + base;
            alignBottom = false;
        } else if (tag.startsWith(u"<color#")) {
            // A value that is not six hexadecimal digits keeps the colour.
            if (!ctx.ignoreColor && parseColour(tag, colour)) {
                QPen pen = p.pen();
                pen.setColor(colour);
                p.setPen(pen);
            }
        } else if (tag == u"</color>") {
            QPen pen = p.pen();
            pen.setColor(ctx.baseColour);
            p.setPen(pen);
        } else {
            run(tag);  // not a tag of ours: drawn as it is written
        }
    }

    if (draw) {
        if (hadClip)
            p.setClipRegion(oldClip);
        else
            p.setClipping(false);
    }
    if (restore) {
        p.setFont(startFont);
        p.setPen(startPen);
    }
    return x - startX;
}

// Only the width is wanted: the empty rectangle is never used because nothing is drawn, and
// restore leaves the painter as it was.
int measure(QPainter& p, const QString& text, const Context& ctx) {
    return drawLine(p, QRect(), 0, text, true, false, ctx);
}

Context contextOf(QPainter& p, const QRect& whole, bool ignoreColor) {
    return Context{whole, ignoreColor, p.font(), p.pen().color()};
}

// Removes the last visible character (or entity) of a line, leaving tags whole.
void dropLastVisible(QString& line) {
    // start stays -1 when the line holds only tags, and the line is then left unchanged.
    qsizetype start = -1, length = 0;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] == u'<') {
            const qsizetype end = line.indexOf(u'>', i);
            i = end < 0 ? line.size() : end + 1;
            continue;
        }
        qsizetype unit = 1;
        // An '&...;' sequence counts as one unit only if decoding shortens it. So "&amp;" is
        // removed whole, while "&foo;" loses only its last character.
        if (line[i] == u'&') {
            const qsizetype semicolon = line.indexOf(u';', i);
            if (semicolon > i + 1 && DecodeEntities(line.mid(i, semicolon - i + 1)).size() < semicolon - i + 1)
                unit = semicolon - i + 1;
        }
        start = i;
        length = unit;
        i += unit;
    }
    if (start >= 0)
        line.remove(start, length);
}

}  // namespace

// Checks the four specials first, then searches the table linearly, where index i means code 160 +
// i ("copy" at index 9 gives 169). A result of 0 tells DecodeEntities that the name is not an
// entity.
int EntityCode(QStringView Name) {
    if (Name == u"quot")
        return 34;
    if (Name == u"amp")
        return 38;
    if (Name == u"lt")
        return 60;
    if (Name == u"gt")
        return 62;
    for (std::size_t i = 0; i < latin1Names.size(); ++i)
        if (Name == QLatin1StringView(latin1Names[i]))
            return 160 + static_cast<int>(i);
    return 0;
}

// Copies the text between '&' characters unchanged. Each '&' up to the next ';' (or the end) is a
// candidate, replaced only when it is a valid numeric entity or a known name; otherwise it is
// appended as written.
QString DecodeEntities(const QString& Text) {
    QString out;
    out.reserve(Text.size());
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n) {
        if (Text[i] != u'&') {
            qsizetype end = Text.indexOf(u'&', i);
            if (end < 0)
                end = n;
            out += QStringView(Text).mid(i, end - i);
            i = end;
            continue;
        }
        qsizetype end = Text.indexOf(u';', i);
        end = end < 0 ? n : end + 1;
        const QStringView candidate = QStringView(Text).mid(i, end - i);
        i = end;
        // Requiring more than two characters excludes an empty "&;".
        if (candidate.size() > 2 && candidate.endsWith(u';')) {
            const QStringView body = candidate.mid(1, candidate.size() - 2);
            if (body.startsWith(u'#')) {
                const QStringView digits = body.mid(1);
                bool ok = !digits.isEmpty();
                for (QChar c : digits)
                    ok = ok && c >= u'0' && c <= u'9';
                // With at most seven digits the value cannot overflow before it is compared with
                // 0x10FFFF. For example, "&#8364;" yields one character of code 8364.
                ok = ok && digits.size() <= 7;
                const qulonglong code = ok ? digits.toULongLong(&ok) : 0;
                if (ok && code <= 0x10FFFF) {
                    const char32_t ucs4 = static_cast<char32_t>(code);
                    out += QString::fromUcs4(&ucs4, 1);
                    continue;
                }
            } else if (const int code = EntityCode(body)) {
                // Named codes are at most 255, so they fit in one QChar.
                out += QChar(code);
                continue;
            }
        }
        out += candidate;
    }
    return out;
}

int DrawMarkupLine(QPainter& Canvas, const QRect& LineRect, int XOffset, const QString& Text, bool RestoreFont,
                   bool Draw, bool IgnoreColorTags) {
    return drawLine(Canvas, LineRect, XOffset, Text, RestoreFont, Draw, contextOf(Canvas, LineRect, IgnoreColorTags));
}

// Wraps greedily. For each line it measures the prefix up to each space and CRLF, and the last
// space whose prefix fits becomes the break. A CRLF that fits ends the line and is kept. If even
// the first word is too wide, the break falls at the first space, so the word gets a line to
// itself.
QString WrapMarkupText(QPainter& Canvas, const QString& Text, const QRect& Rect) {
    const Context ctx = contextOf(Canvas, Rect, false);
    const int W = Rect.width();
    QString text = Text;
    // The added trailing space gives the last word a break point.
    if (!text.endsWith(u' '))
        text += u' ';
    QString result;
    while (!text.isEmpty()) {
        qsizetype brk = -1;
        qsizetype i = 0;
        const qsizetype n = text.size();
        for (; i < n; ++i) {
            const bool crlf = text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n';
            if (text[i] != u' ' && !crlf)
                continue;
            if (measure(Canvas, text.left(i), ctx) > W)
                break;
            if (crlf) {
                brk = i + 2;
                break;
            }
            brk = i;
            if (i == n - 1)
                break;
        }
        if (brk < 0)
            brk = std::min(i, n);
        const QString piece = text.left(brk);
        result += piece;
        text.remove(0, brk);
        // A line ended by its own CRLF keeps it. Otherwise a CRLF is added and the space the line
        // broke at is dropped.
        if (!piece.endsWith(u"\r\n")) {
            result += u"\r\n";
            // The space (or line break) the line ended at goes.
            text.remove(0, text.startsWith(u"\r\n") ? 2 : 1);
        }
    }
    if (result.endsWith(u"\r\n"))
        result.chop(2);
    return result;
}

void DrawMarkupText(QPainter& Canvas, const QString& Text, QRect& Rect, bool IgnoreColorTags, int Flags) {
    QPainter& p = Canvas;
    const Context ctx = contextOf(p, Rect, IgnoreColorTags);
    const QFontMetrics fm = metrics(p);
    // Internal leading is estimated as the font's line height minus its pixel size.
    const int internalLeading = std::max(0, fm.height() - fontPixelSize(p.font(), p.device()));
    // Lines advance by h + g; a 16 px line with 2 px external leading steps 18 px.
    const int h = fm.height() + ((Flags & DT_INTERNAL) ? internalLeading : 0);
    const int g = (Flags & DT_EXTERNALLEADING) ? fm.leading() : 0;
    const int left = Rect.x(), top = Rect.y();
    const int right = Rect.x() + Rect.width(), bottom = Rect.y() + Rect.height();
    auto offset = [&](int lineWidth) {
        if (Flags & DT_RIGHT)
            return Rect.width() - lineWidth;
        if (Flags & DT_CENTER)
            return (Rect.width() - lineWidth) / 2;
        return 0;
    };

    // With DT_VCENTER the line takes the full rectangle height, since drawLine centres within
    // whatever height it is given.
    if (Flags & DT_SINGLELINE) {
        const int width = measure(p, Text, ctx);
        if (Flags & DT_CALCRECT) {
            Rect = QRect(left, top, width, h + g);
            return;
        }
        const QRect line(left, top, Rect.width(), (Flags & DT_VCENTER) ? Rect.height() : h);
        drawLine(p, line, offset(width), Text, true, true, ctx);
        return;
    }

    // Counted from the text as given, before wrapping; it is used only to place the first line for
    // DT_BOTTOM.
    const int lineCount = 1 + static_cast<int>(Text.count(u'\r'));
    const int firstTop = (Flags & DT_BOTTOM) ? bottom - (h + g) * lineCount : top;
    QString text = Text;
    if ((Flags & DT_WORDBREAK) && Rect.width() > 0 && measure(p, text, ctx) > Rect.width())
        text = WrapMarkupText(p, text, Rect);

    if (Flags & DT_CALCRECT) {
        // With word breaking the computed width never falls below the rectangle's own width.
        int newRight = (Flags & DT_WORDBREAK) ? right : left;
        const QStringList lines = text.split(u'\r');
        for (QString line : lines) {
            if (line.startsWith(u'\n'))
                line.remove(0, 1);
            newRight = std::max(newRight, left + measure(p, line, ctx));
        }
        // The height is one line step per line plus one pixel.
        const int newBottom = top + (h + g) * static_cast<int>(lines.size()) + 1;
        Rect = QRect(left, top, newRight - left, newBottom - top);
        return;
    }

    // Lines are drawn with restore off so formatting carries from line to line; the painter is
    // reset once after the loop.
    const QFont startFont = p.font();
    const QPen startPen = p.pen();
    QRect line(left, firstTop, Rect.width(), h);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype cr = text.indexOf(u'\r', pos);
        QString lineText = cr < 0 ? text.mid(pos) : text.mid(pos, cr - pos);
        qsizetype next = cr < 0 ? text.size() : cr + 1;
        if (cr >= 0 && next < text.size() && text[next] == u'\n')
            ++next;
        const bool remains = cr >= 0 && next < text.size();
        // If no further line fits but text remains, this line gets the ellipsis. When the ellipsis
        // makes the line too wide, one visible character is removed before it is added.
        const bool successorFits = line.y() + line.height() + g + h <= bottom;
        if (!successorFits && remains) {
            lineText += Ellipsis;
            if (measure(p, lineText, ctx) > line.width()) {
                lineText.chop(1);
                dropLastVisible(lineText);
                lineText += Ellipsis;
            }
        }
        drawLine(p, line, offset(measure(p, lineText, ctx)), lineText, false, true, ctx);
        line.translate(0, h + g);
        if (!successorFits || cr < 0)
            break;
        pos = next;
    }
    p.setFont(startFont);
    p.setPen(startPen);
}

}  // namespace skin
