// The markup renderer: tags, entities, placement, wrapping and the ellipsis,
// drawn on images and checked by their pixels and measures.
#include "skin/markup_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

using namespace skin;

namespace {

// A fixed pixel size keeps glyph measures independent of the device's resolution, so QFontMetrics
// built for the image agree with what the painter draws there.
QFont testFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    return font;
}

// A white 400 × 200 image with a painter already begun on it, using the test font and a black pen,
// so ink is any non-white pixel.
struct Canvas {
    QImage image{400, 200, QImage::Format_ARGB32};
    // The painter is declared after the image, so it is destroyed first and ends painting while
    // the image still exists.
    QPainter painter;
    Canvas() {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setFont(testFont());
        painter.setPen(Qt::black);
    }
};

// Any channel under 200 counts, so antialiased grey edges and coloured text register as ink while
// the white background does not.
bool isInk(QRgb p) { return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200; }

// The bounding box of everything not white.
QRect ink(const QImage& image, const QRect& within = QRect(0, 0, 100000, 100000)) {
    // The box starts null, and uniting it with a 1 × 1 box gives that box. An image with no ink
    // therefore returns an empty rectangle.
    QRect box;
    // The default limit is larger than any test image, so clipping it to the image rectangle means
    // the whole image.
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(SkinMarkup, Entities) {
    struct Case {
        const char16_t* text;
        const char16_t* decoded;
    };
    // Decimal references and known names that end in a semicolon are replaced. Everything else is
    // left as written: the hexadecimal form, digits followed by a letter, an empty name or number,
    // a missing semicolon, and a number too large to be a code point. &#128512; lies above U+FFFF
    // and comes back as a surrogate pair.
    const Case cases[] = {
        {u"a &amp; b", u"a & b"},
        {u"&quot;&lt;&gt;", u"\"<>"},
        {u"&#8364; &#65;", u"\u20AC A"},
        {u"&nbsp;&eacute;&yuml;", u"\u00A0\u00E9\u00FF"},
        {u"&bogus; &Eacute", u"&bogus; &Eacute"},  // unknown name; no semicolon
        {u"AT&T rocks", u"AT&T rocks"},
        {u"&; &#; &#x41; &#12a;", u"&; &#; &#x41; &#12a;"},
        {u"&#128512;", u"\U0001F600"},
        {u"&#99999999999;", u"&#99999999999;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeEntities(QString::fromUtf16(c.text)), QString::fromUtf16(c.decoded));
    // EntityCode maps a bare name to its code point and gives 0 for anything unknown. Names are
    // case-sensitive, so Amp is not amp.
    EXPECT_EQ(EntityCode(u"nbsp"), 160);
    EXPECT_EQ(EntityCode(u"yuml"), 255);
    EXPECT_EQ(EntityCode(u"amp"), 38);
    EXPECT_EQ(EntityCode(u"Amp"), 0);
}

TEST(SkinMarkup, BoldEntityAndColourInOneLine) {
    Canvas c;
    const QString text = QStringLiteral("plain <b>bold</b> &amp; <color#FF0000>red</color> back");
    const QRect line(10, 10, 380, 30);
    // The returned width is the sum of the runs' advances. The tags themselves take no width, and
    // &amp; counts as the single character &.
    const int width = DrawMarkupLine(c.painter, line, 0, text, false, true);
    QFont bold = testFont();
    bold.setBold(true);
    const QFontMetrics fm(testFont(), &c.image), fb(bold, &c.image);
    const int plain = fm.horizontalAdvance("plain ");
    const int boldWidth = fb.horizontalAdvance("bold");
    const int amp = fm.horizontalAdvance(" & ");
    const int red = fm.horizontalAdvance("red");
    // This guard makes sure bold is really wider, so the sum below would fail if the bold run were
    // measured in the regular font.
    EXPECT_GT(boldWidth, fm.horizontalAdvance("bold"));
    EXPECT_EQ(width, plain + boldWidth + amp + red + fm.horizontalAdvance(" back"));
    // Pure red only where "red" is, and the colour returns afterwards.
    const int redLeft = 10 + plain + boldWidth + amp;
    // Columns from redLeft − 1 to redLeft + red + 1 count as the red run, allowing a pixel of
    // antialiasing on each side. Any pure red outside that band would mean the colour began early
    // or leaked into the text after it.
    int redPixels = 0, redElsewhere = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 10 + width; ++x) {
            const QRgb p = c.image.pixel(x, y);
            const bool pureRed = qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
            (x >= redLeft - 1 && x <= redLeft + red + 1 ? redPixels : redElsewhere) += pureRed;
        }
    EXPECT_GT(redPixels, 10);
    EXPECT_EQ(redElsewhere, 0);
    // After the line, the painter's pen and font are back to what the caller set, black and not
    // bold, even though the line switched both.
    EXPECT_EQ(c.painter.pen().color(), QColor(Qt::black));
    EXPECT_FALSE(c.painter.font().bold());
}

TEST(SkinMarkup, IgnoredColourTagsAndOddTags) {
    Canvas c;
    // With the extra trailing true the colour tag has no effect: no pixel in the first 100 columns
    // is strongly green with little red.
    DrawMarkupLine(c.painter, QRect(0, 0, 400, 30), 0, QStringLiteral("<color#00FF00>green</color>"), true, true,
                   true);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_FALSE(qGreen(c.image.pixel(x, y)) > 200 && qRed(c.image.pixel(x, y)) < 60);
    const QFontMetrics fm(testFont(), &c.image);
    // A tag we do not know is text; a colour that is not six hex digits changes nothing.
    EXPECT_EQ(DrawMarkupLine(c.painter, QRect(0, 0, 400, 30), 0, "<x>y", true, false),
              fm.horizontalAdvance("<x>") + fm.horizontalAdvance("y"));
    // A malformed colour tag is still removed as a tag, so the width is that of y alone.
    EXPECT_EQ(DrawMarkupLine(c.painter, QRect(0, 0, 400, 30), 0, "<color#GG0000>y", true, false),
              fm.horizontalAdvance("y"));
    // A lone < with no closing > is ordinary text, so a<b measures as a followed by <b.
    EXPECT_EQ(DrawMarkupLine(c.painter, QRect(0, 0, 400, 30), 0, "a<b", true, false),
              fm.horizontalAdvance("a") + fm.horizontalAdvance("<b"));
}

TEST(SkinMarkup, SingleLinePlacement) {
    Canvas c;
    QRect rect(20, 20, 300, 100);
    // The text is single-line, vertically centred and right-aligned in a 300 × 100 box at (20,
    // 20). Its line top should be at 20 + 50 − height / 2, and its ink should end at the box's
    // last column, 20 + 300 − 1 = 319.
    DrawMarkupText(c.painter, QStringLiteral("Mid"), rect, false, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    const QRect box = ink(c.image);
    const QFontMetrics fm(testFont(), &c.image);
    const int lineTop = 20 + 50 - fm.height() / 2;
    EXPECT_GE(box.top(), lineTop);
    EXPECT_LE(box.bottom(), lineTop + fm.height());
    // The ink's vertical middle may stray from 70 by a third of the line height, because glyph ink
    // does not span the line's full ascent and descent.
    EXPECT_LE(std::abs((box.top() + box.bottom()) / 2 - 70), fm.height() / 3);  // near the middle
    EXPECT_LE(box.right(), 319);
    // Three pixels of slack cover the right side bearing of the final glyph.
    EXPECT_GE(box.right(), 319 - 3);  // ends at the right edge

    QRect calc(5, 6, 1000, 1000);
    // DT_CALCRECT rewrites the rectangle. The top-left (5, 6) stays, the width becomes the
    // measured markup width with x in bold, and the height becomes one line.
    DrawMarkupText(c.painter, QStringLiteral("Mid <b>x</b>"), calc, false, DT_SINGLELINE | DT_CALCRECT);
    QFont bold = testFont();
    bold.setBold(true);
    EXPECT_EQ(calc, QRect(5, 6, fm.horizontalAdvance("Mid ") + QFontMetrics(bold, &c.image).horizontalAdvance("x"),
                          fm.height()));
    QRect leading(5, 6, 1000, 1000);
    // DT_EXTERNALLEADING adds the font's leading to the measured line height.
    DrawMarkupText(c.painter, QStringLiteral("Mid"), leading, false, DT_SINGLELINE | DT_CALCRECT | DT_EXTERNALLEADING);
    EXPECT_EQ(leading.height(), fm.height() + fm.leading());
}

TEST(SkinMarkup, EllipsisOnTheLastLineThatFits) {
    Canvas c;
    const QFontMetrics fm(testFont(), &c.image);
    const int h = fm.height();
    // The box holds exactly two lines, so of the three lines only two are drawn and the second
    // must end in an ellipsis.
    QRect rect(10, 10, 300, 2 * h);
    DrawMarkupText(c.painter, QStringLiteral("one\r\ntwo\r\nthree"), rect, false, 0);
    const QRect second = ink(c.image, QRect(0, 10 + h, 400, h));
    // The second line's ink must reach beyond two by more than half an ellipsis width, showing the
    // ellipsis was drawn after it.
    EXPECT_GT(second.right(), 10 + fm.horizontalAdvance("two") + fm.horizontalAdvance(QChar(0x2026)) / 2);
    EXPECT_TRUE(ink(c.image, QRect(0, 10 + 2 * h, 400, 200)).isEmpty());  // the third line is not drawn

    // When the ellipsis does not fit, the character before it goes.
    Canvas narrow;
    // The box is exactly as wide as ab and one line high, so ab needs an ellipsis that does not
    // fit. Dropping b leaves a plus the ellipsis.
    QRect tight(0, 0, fm.horizontalAdvance("ab"), h);
    DrawMarkupText(narrow.painter, QStringLiteral("ab\r\ncd"), tight, false, 0);
    Canvas reference;
    DrawMarkupLine(reference.painter, QRect(0, 0, 400, h), 0, QString("a") + QChar(0x2026), true, true);
    // Only pixels inside the tight width are compared with a plain drawing of a followed by an
    // ellipsis, so any other truncation shows up as a difference.
    EXPECT_EQ(narrow.image.copy(0, 0, tight.width(), h), reference.image.copy(0, 0, tight.width(), h));
}

TEST(SkinMarkup, CalcRectOfSeveralLines) {
    Canvas c;
    const QFontMetrics fm(testFont(), &c.image);
    QRect rect(3, 4, 1000, 1000);
    DrawMarkupText(c.painter, QStringLiteral("short\r\nrather longer"), rect, false, DT_CALCRECT);
    // The measured width is that of the longest line, and two lines give a height of twice the
    // line height plus one.
    EXPECT_EQ(rect, QRect(3, 4, fm.horizontalAdvance("rather longer"), 2 * fm.height() + 1));
}

TEST(SkinMarkup, WordWrapping) {
    Canvas c;
    const QFontMetrics fm(testFont(), &c.image);
    const QRect rect(0, 0, fm.horizontalAdvance("alpha beta") + 2, 100);
    // A line break is inserted at the last space that still fits. The box is two pixels wider than
    // alpha beta, so gamma moves to the next line.
    EXPECT_EQ(WrapMarkupText(c.painter, "alpha beta gamma", rect), "alpha beta\r\ngamma");
    // A word longer than the width stays whole on a line of its own. The box height of 9, less
    // than one line, does not limit wrapping.
    EXPECT_EQ(WrapMarkupText(c.painter, "a extraordinarilylongword b", QRect(0, 0, fm.horizontalAdvance("a b"), 9)),
              "a\r\nextraordinarilylongword\r\nb");
    const QRect twoWords(0, 0, fm.horizontalAdvance("two three") + 2, 100);
    // An existing line break is kept and each line wraps on its own.
    EXPECT_EQ(WrapMarkupText(c.painter, "one\r\ntwo three four", twoWords), "one\r\ntwo three\r\nfour");
    // Tags take no room: a bold word measures in bold.
    QFont bold = testFont();
    bold.setBold(true);
    const QRect boldFits(0, 0, QFontMetrics(bold, &c.image).horizontalAdvance("alpha beta"), 100);
    // The box fits alpha beta only in bold, so the words are measured in the font their tags set,
    // and the tags are kept in the output unchanged.
    EXPECT_EQ(WrapMarkupText(c.painter, "<b>alpha beta</b> gamma", boldFits), "<b>alpha beta</b>\r\ngamma");

    QRect calc(0, 0, rect.width(), 100);
    DrawMarkupText(c.painter, "alpha beta gamma", calc, false, DT_WORDBREAK | DT_CALCRECT);
    // With DT_WORDBREAK the height counts the wrapped lines, two here. The width stays the given
    // width instead of shrinking to the longest line as it does without wrapping.
    EXPECT_EQ(calc.height(), 2 * fm.height() + 1);
    EXPECT_EQ(calc.width(), rect.width());
}

TEST(SkinMarkup, SuperscriptIsSmallerAndRaised) {
    Canvas c;
    const QFontMetrics fm(testFont(), &c.image);
    const int normal = DrawMarkupLine(c.painter, QRect(0, 0, 400, 40), 0, "m", true, false);
    const int sup = DrawMarkupLine(c.painter, QRect(0, 0, 400, 40), 0, "<sup>m</sup>", true, false);
    // The superscript run is drawn smaller, so an m inside it advances less than a normal m.
    EXPECT_LT(sup, normal);
    DrawMarkupLine(c.painter, QRect(0, 0, 400, 40), 0, "x<sup>2</sup>", true, true);
    // Ink left of the advance of x is the base glyph and ink right of it is the superscript 2,
    // whose top must be higher.
    const QRect base = ink(c.image, QRect(0, 0, fm.horizontalAdvance("x"), 40));
    const QRect raised = ink(c.image, QRect(fm.horizontalAdvance("x"), 0, 40, 40));
    EXPECT_LT(raised.top(), base.top());
    // The smaller superscript font is not left on the painter: it is back at 16 pixels.
    EXPECT_EQ(c.painter.font().pixelSize(), 16);
}
