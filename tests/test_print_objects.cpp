// Print objects: the text box rules and its shrink loop, lines and
// rectangles placed to the unit, the opaque text background, and the
// canvas left as it was found.
#include "print/draw_text.h"
#include "print/print_objects.h"
#include "print/print_values.h"

#include "platform/text/cp1251.h"

#include <QGuiApplication>
#include <QImage>
#include <QPicture>

#include <gtest/gtest.h>

using namespace print;

namespace {

// Takes the list by value, converts each value in place from UTF-8 to code page 1251, then moves
// the list into a TPrintText pattern named P. The Cyrillic text handed to Draw in these tests is
// converted the same way.
TPrintPattern pattern(std::vector<std::pair<std::string, std::string>> values) {
    for (auto& [key, value] : values)
        value = text::utf8ToCp1251(value);
    return TPrintPattern("P", "TPrintText", std::move(values));
}

// Most text cases are laid out in this cell: left 1000, top 500, 700 wide, 370 high. Pattern X and
// Y are offsets from its corner, so X=100, Y=50 gives a box at (1100, 550) of 600 by 320.
const QRect Cell(1000, 500, 700, 370);

// A canvas of logical units drawn Scale pixels each, white at first.
struct Canvas {
    static constexpr int Scale = 4;
    QImage image;
    QPainter painter;
    // The image is filled before the painter begins on it. The scale makes one logical unit cover
    // Scale by Scale pixels. The black one-unit pen and white brush are the state the print
    // objects are drawn over.
    Canvas(int widthUnits, int heightUnits) : image(widthUnits * Scale, heightUnits * Scale, QImage::Format_RGB32) {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.scale(Scale, Scale);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
    }
    // The colour in the middle of a unit.
    QColor at(double x, double y) {
        // For example, unit (30, 35) is read at pixel (30 × 4 + 2, 35 × 4 + 2) = (122, 142).
        return image.pixelColor(static_cast<int>(x * Scale + Scale / 2), static_cast<int>(y * Scale + Scale / 2));
    }
    bool inked(double x, double y) { return at(x, y).lightness() < 128; }
    // Dark pixels in a rectangle of units.
    int inkedPixels(const QRect& units) {
        int n = 0;
        // QRect right() and bottom() are inclusive, hence the + 1. QRect(20, 20, 120, 40) covers
        // units 20..139 by 20..59, which is pixels 80..559 by 80..239.
        for (int y = units.top() * Scale; y < (units.bottom() + 1) * Scale; ++y)
            for (int x = units.left() * Scale; x < (units.right() + 1) * Scale; ++x)
                n += QColor(image.pixel(x, y)).lightness() < 128;
        return n;
    }
};

}  // namespace

// Each case lays the text out in a box of the given width and 300 high. The result is either an
// exact expected height or, for Fits cases, the first height that fits when counting down from the
// start in steps of 2.
TEST(PrintText, ShrinksInStepsOfTwo) {
    const QString text = QStringLiteral("Тридцать знаков в узком поле!!");
    ASSERT_EQ(text.size(), 30);
    const QString word = QStringLiteral("Тридцатизнаковоесловоузкомполе");
    constexpr int Fits = 0;  // the first height, counting down in steps of 2, that fits
    struct Case {
        QString text;
        int fontSize, width;
        bool wrap;
        int expected;
    } cases[] = {
        {text, 40, 20, false, 4},    // never fits: down to below 5, an even start ends at 4
        {text, 41, 20, false, 3},    // an odd start ends at 3
        {text, -40, 20, false, -40},  // an em height: below 5 already, no shrinking
        {text, 40, 400, false, Fits},
        {text, 40, 150, true, Fits},  // wrapped onto lines
        {word, 40, 300, true, Fits},  // a word wider than the box shrinks the font too
        {text, 8, 700, false, 8},
    };
    for (const Case& c : cases) {
        TCanvasFont font;
        font.Height = c.fontSize;
        const TTextLayout layout = LayoutPrintText(
            pattern({{"Width", std::to_string(c.width)}, {"Height", "300"}, {"WordWrap", c.wrap ? "True" : ""}}),
            Cell, c.text, font);
        // In the exact cases a start that never fits ends on the first step below 5, so 40 ends at
        // 4 and 41 at 3. The em height -40 is already below 5 and stays.
        if (c.expected != Fits) {
            EXPECT_EQ(layout.FontHeight, c.expected) << c.fontSize << " in " << c.width;
            continue;
        }
        // Fits cases are proved by measuring with the layout's own format. The result is an even
        // number of steps below the start and fits within the width and 300 units. The height 2
        // larger overflows one of them, so no larger step would have fitted.
        EXPECT_EQ((c.fontSize - layout.FontHeight) % 2, 0);
        EXPECT_LT(layout.FontHeight, c.fontSize);
        TCanvasFont at = font;
        at.Height = layout.FontHeight;
        const QSize fits = MeasureText(at, c.text, c.width, layout.Format);
        EXPECT_LE(fits.width(), c.width);
        EXPECT_LE(fits.height(), 300);
        at.Height = layout.FontHeight + 2;
        const QSize larger = MeasureText(at, c.text, c.width, layout.Format);
        EXPECT_TRUE(larger.width() > c.width || larger.height() > 300) << c.fontSize << " in " << c.width;
    }
    // A huge height is stepped down without hanging.
    TCanvasFont huge;
    // Stepping down from two billion must still finish. The test only asks for an even height no
    // taller than the 300-unit box.
    huge.Height = 2000000000;
    const TTextLayout layout = LayoutPrintText(pattern({{"Height", "300"}}), Cell, text, huge);
    EXPECT_LE(layout.FontHeight, 300);
    EXPECT_EQ(layout.FontHeight % 2, 0);
}

// X and Y offset the box from the cell corner. Width and Height default to the rest of the cell
// and are cut at its edges. Align and the flags match in any letter case, and an unknown Align
// falls back to DT_LEFT. Traced: X=600 with Width=200 reaches 1800 and is cut to the cell's right
// edge 1700, leaving 100. X=-50 with Width=100 is cut at 1000, leaving 50. A start beyond the cell
// gives an empty box at that point.
TEST(PrintText, BoxRules) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> keys;
        QRect box;
        unsigned format;
    } cases[] = {
        {{}, Cell, DT_LEFT},
        {{{"X", "100"}, {"Y", "50"}}, QRect(1100, 550, 600, 320), DT_LEFT},
        {{{"X", "10"}, {"Y", "20"}, {"Width", "200"}, {"Height", "30"}, {"Align", "center"}},
         QRect(1010, 520, 200, 30), DT_CENTER},
        {{{"X", "600"}, {"Width", "200"}, {"Align", "RIGHT"}, {"WordWrap", "true"}, {"NoClip", "True"}},
         QRect(1600, 500, 100, 370), DT_RIGHT | DT_WORDBREAK | DT_NOCLIP},
        {{{"X", "-50"}, {"Width", "100"}, {"Align", "Middle"}}, QRect(1000, 500, 50, 370), DT_LEFT},
        {{{"X", "800"}, {"Y", "40"}}, QRect(1800, 540, 0, 0), DT_LEFT},  // beyond the cell: empty
    };
    for (const Case& c : cases) {
        TCanvasFont font;
        const TTextLayout layout = LayoutPrintText(pattern(c.keys), Cell, QStringLiteral("x"), font);
        EXPECT_EQ(layout.Box, c.box) << c.keys.size();
        EXPECT_EQ(layout.Format, c.format) << c.keys.size();
    }
}

TEST(PrintText, FontHeights) {
    TCanvasFont font;
    font.Height = 35;
    EXPECT_DOUBLE_EQ(FontCellHeight(font), 35.0);  // the character cell
    // A negative Height is the em size, and the cell adds ascent and descent on top of it, so -35
    // gives a cell of about 39.1.
    font.Height = -35;
    // Liberation Sans, like Arial: ascent + descent = 2288 / 2048 em.
    EXPECT_NEAR(FontCellHeight(font), 35.0 * 2288 / 2048, 0.05);
    font.Name = QStringLiteral("Arial");
    EXPECT_EQ(ResolveFontFamily(font.Name), QStringLiteral("Liberation Sans"));
    // Two lines, wrapped at the blank; a trailing line break adds none.
    font.Height = 40;
    EXPECT_EQ(MeasureText(font, QStringLiteral("Первая строка\r\n"), 2000, DT_LEFT).height(), 40);
    // Both \r\n and a bare \n break a line, so three lines of 40 give 120.
    EXPECT_EQ(MeasureText(font, QStringLiteral("a\r\nb\nc"), 2000, DT_LEFT).height(), 120);
    const QSize wide = MeasureText(font, QStringLiteral("Первая Вторая"), 2000, DT_WORDBREAK);
    // One unit narrower than the single-line width, the two words no longer fit together.
    // DT_WORDBREAK then breaks at the blank and the height doubles to 80.
    const QSize narrow = MeasureText(font, QStringLiteral("Первая Вторая"), wide.width() - 1, DT_WORDBREAK);
    EXPECT_EQ(wide.height(), 40);
    EXPECT_EQ(narrow.height(), 80);
    // "&" is an ordinary character.
    EXPECT_GT(MeasureText(font, QStringLiteral("A&B"), 2000, DT_LEFT).width(),
              MeasureText(font, QStringLiteral("AB"), 2000, DT_LEFT).width());
}

// A box starting at X=800 lies beyond the 700-wide cell and is empty. With NoClip False nothing is
// recorded. With NoClip True the text is still drawn, seen as a picture with a non-empty bounding
// rectangle.
TEST(PrintText, DrawsNothingForAnEmptyBoxUnlessUnclipped) {
    TPrintText object;
    for (const bool noClip : {false, true}) {
        QPicture picture;
        QPainter painter(&picture);
        object.Draw(painter, pattern({{"X", "800"}, {"NoClip", noClip ? "True" : "False"}}), Cell, "x");
        painter.end();
        EXPECT_EQ(picture.size() > 0 && !picture.boundingRect().isEmpty(), noClip) << noClip;
    }
}

// Pattern coordinates are offsets from the cell corner. The line runs from (10+20, 5+30) = (30,
// 35) to (130, 35). The rectangle's corners become (220, 70) and (120, 130), given in swapped
// order.
TEST(PrintObjects, LineAndRectangleToTheUnit) {
    Canvas c(300, 200);
    TPrintLine line;
    line.Draw(c.painter, TPrintPattern("L", "TPrintLine", {{"X1Pos", "10"}, {"Y1Pos", "5"}, {"X2Pos", "110"}, {"Y2Pos", "5"}}),
              QRect(20, 30, 10, 10), "");
    TPrintRectangle rect;
    rect.Draw(c.painter,
              TPrintPattern("R", "TPrintRectangle",
                            {{"X1Pos", "100"}, {"Y1Pos", "40"}, {"X2Pos", "0"}, {"Y2Pos", "100"}, {"Color", "clRed"}}),
              QRect(120, 30, 10, 10), "");
    c.painter.end();
    // The line: units 30..129 of row 35; its end point is not painted.
    EXPECT_TRUE(c.inked(30, 35));
    EXPECT_TRUE(c.inked(129, 35));
    // Unit 130 is the end point and stays white. Rows 34 and 36 also stay white, so the line is
    // one unit thick.
    EXPECT_FALSE(c.inked(130, 35));
    EXPECT_FALSE(c.inked(29, 35));
    EXPECT_FALSE(c.inked(80, 34));
    EXPECT_FALSE(c.inked(80, 36));
    // The rectangle (corners swapped): outline from 120 to 220 and 70 to 130, inside empty.
    const QColor red(Qt::red);
    EXPECT_EQ(c.at(120, 100), red);
    EXPECT_EQ(c.at(219, 100), red);
    EXPECT_EQ(c.at(170, 70), red);
    EXPECT_EQ(c.at(170, 129), red);
    EXPECT_EQ(c.at(119, 100), QColor(Qt::white));
    EXPECT_EQ(c.at(220, 100), QColor(Qt::white));
    EXPECT_EQ(c.at(170, 130), QColor(Qt::white));
    // Unit 121 lies just inside the left edge. The outline is one unit wide, and without FillColor
    // the inside stays unpainted.
    EXPECT_EQ(c.at(121, 100), QColor(Qt::white));
}

// The silver rectangle fills the whole canvas first, and the text with its opaque background is
// drawn over it. The test expects white behind the first line (rows 20..59) and the third line
// (rows 100..139). It expects silver to the right of the first line and across the empty second
// line (rows 60..99), with no ink there.
TEST(PrintObjects, FilledRectangleShowsBetweenTextLinesOnly) {
    Canvas c(400, 200);
    TPrintRectangle rect;
    rect.Draw(c.painter,
              TPrintPattern("R", "TPrintRectangle",
                            {{"X1Pos", "0"}, {"Y1Pos", "0"}, {"X2Pos", "400"}, {"Y2Pos", "200"}, {"FillColor", "clSilver"}}),
              QRect(0, 0, 400, 200), "");
    TPrintText text;
    text.Draw(c.painter, pattern({{"X", "20"}, {"Y", "20"}, {"FontSize", "40"}}), QRect(0, 0, 400, 200),
              text::utf8ToCp1251("ШШШШ\r\n\r\nШШШШ"));
    c.painter.end();
    const QColor silver(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(c.at(300, 40), silver);              // right of the first line
    EXPECT_EQ(c.at(40, 80), silver);               // the empty second line
    EXPECT_EQ(c.at(22, 21), QColor(Qt::white));    // behind the first line, above its glyphs
    EXPECT_GT(c.inkedPixels(QRect(20, 20, 120, 40)), 100);  // the glyphs themselves
    EXPECT_EQ(c.inkedPixels(QRect(20, 60, 120, 40)), 0);
    EXPECT_EQ(c.at(22, 101), QColor(Qt::white));   // behind the third line
}

// Each draw starts from the same unusual pen, font and brush, set anew every round so one case
// cannot leak into the next. After Draw, all three must be back as they were. This includes the
// two cases whose colour strings are invalid and end in EConvertError.
TEST(PrintObjects, CanvasIsRestored) {
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPen pen(QColor(1, 2, 3), 7, Qt::DashLine);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(13);
    const QBrush brush(QColor(4, 5, 6), Qt::Dense3Pattern);
    TPrintText text;
    TPrintLine line;
    TPrintRectangle rect;
    const std::vector<std::pair<TPrintObjectBase*, TPrintPattern>> draws = {
        {&text, pattern({{"FontName", "Courier New"}, {"FontSize", "30"}, {"FontColor", "clRed"}, {"FontBold", "True"}})},
        {&line, TPrintPattern("L", "TPrintLine", {{"X2Pos", "50"}, {"Color", "clBlue"}})},
        {&rect, TPrintPattern("R", "TPrintRectangle", {{"X2Pos", "50"}, {"Y2Pos", "50"}, {"FillColor", "clLime"}})},
        {&line, TPrintPattern("L", "TPrintLine", {{"X2Pos", "50"}, {"Color", "not a colour"}})},
        {&text, pattern({{"FontColor", "bad"}})},
    };
    for (const auto& [object, p] : draws) {
        painter.setPen(pen);
        painter.setFont(font);
        painter.setBrush(brush);
        try {
            object->Draw(painter, p, QRect(0, 0, 100, 100), "text");
        } catch (const EConvertError&) {
        }
        EXPECT_EQ(painter.pen(), pen) << p.Name;
        EXPECT_EQ(painter.font(), font) << p.Name;
        EXPECT_EQ(painter.brush(), brush) << p.Name;
    }
}

int main(int argc, char** argv) {
    // The offscreen platform is selected before QGuiApplication is constructed, so fonts and
    // painting work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
