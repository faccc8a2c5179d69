// Print template files: the INI rules, the layout keys and their defaults,
// the patterns, the template list, paper sizes and colours.
#include "print/ini_file.h"
#include "print/print_template.h"
#include "print/print_values.h"

#include "platform/printing/paper_sizes.h"
#include "platform/text/cp1251.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace print;

namespace {

// Templates are parsed from single-byte text, so the tests write their Cyrillic in UTF-8 and
// convert it first; a Title read back must be converted the other way before it is compared.
TPrintTemplate fromUtf8(const std::string& utf8) { return TPrintTemplate::FromBytes(text::utf8ToCp1251(utf8)); }

// Binary mode writes the bytes exactly as given, with no line-end translation, so the file holds
// what FromBytes would see.
void writeFile(const QString& path, const std::string& bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << bytes;
}

}  // namespace

TEST(PrintIni, ProfileRules) {
    // Each line tests one rule. A ";" line is a comment, a key before the first section is
    // dropped, and section names and keys are trimmed and matched in any case. Values are trimmed
    // and lose one pair of matching quotes. A line without "=" is skipped, the first of two equal
    // keys wins, a repeated section adds nothing, and lone CR, LF and CRLF all end lines.
    const TIniFile ini = TIniFile::FromBytes(
        "; a comment line = not a key\r\n"
        "orphan=before any section\r\n"
        "[ Layout ]\r\n"
        "  Name =  spaced value  \r\n"
        "Quoted=\" keep inner blanks \"\r\n"
        "Single='x'\r\n"
        "Unbalanced=\"x'\r\n"
        "name=second occurrence\r\n"
        "not a key line\r\n"
        "Empty=\n"
        "[layout]\n"
        "Extra=from a repeated section\n"
        "[\xC4\xE0\xED\xED\xFB\xE5]\r"  // "Данные", CR line ends
        "\xCA\xEB\xFE\xF7=\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5\r");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"LAYOUT", "NAME", "spaced value"},
        {"Layout", "Quoted", " keep inner blanks "},
        {"Layout", "Single", "x"},
        {"Layout", "Unbalanced", "\"x'"},
        {"Layout", "Empty", ""},
        {"Layout", "Extra", "<default>"},
        {"Layout", "orphan", "<default>"},
        {"Layout", "not a key line", "<default>"},
        {"\xE4\xE0\xED\xED\xFB\xE5", "\xEA\xEB\xFE\xF7", "\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5"},  // Cyrillic case folds
    };
    // "<default>" coming back means the key was not found; an empty value that is present
    // ("Empty=") comes back as "".
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected) << c.section << "/" << c.key;
    // Section names keep the spelling of their first occurrence, trimmed, and appear once each
    // although "[layout]" repeats.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Layout", "\xC4\xE0\xED\xED\xFB\xE5"}));
    const auto values = ini.ReadSectionValues("layout");
    ASSERT_EQ(values.size(), 5u);  // Name, Quoted, Single, Unbalanced, Empty: the repeated key once
    // Pairs keep each key as it is written in the file and come in file order.
    EXPECT_EQ(values[0], (std::pair<std::string, std::string>("Name", "spaced value")));
}

TEST(PrintTemplate, LayoutKeysAndDefaults) {
    // An empty template is all defaults: counts, pattern sizes and paper size read -1, and spaces
    // and margins read 0.
    const TPrintTemplate empty = TPrintTemplate::FromBytes("");
    EXPECT_EQ(empty.Title, "");
    EXPECT_EQ(empty.HCount, -1);
    EXPECT_EQ(empty.VCount, -1);
    EXPECT_EQ(empty.HSpace, 0);
    EXPECT_EQ(empty.PatternWidth, -1);
    EXPECT_EQ(empty.PatternHeight, -1);
    EXPECT_EQ(empty.LeftMargin, 0);
    EXPECT_EQ(empty.PaperWidth, -1);
    EXPECT_EQ(empty.PaperSize, -1);
    EXPECT_EQ(empty.Orientation, TPrintOrientation::Portrait);
    EXPECT_EQ(empty.PatternCount(), 0);

    // Each key takes a different path: a plain number, a value that is not a number, a "$" hex
    // value, a named paper with a trailing blank and a lower-case orientation.
    const TPrintTemplate t = fromUtf8(
        "[pagelayout]\nTitle=Наклейки\nHCount=3\nVCount=abc\nHSpace=25\nVSpace=-4\nPatternWidth=700\n"
        "PatternHeight=$172\nLeftMargin=72\nTopMargin=152\nRightMargin=1\nBottomMargin=2\n"
        "PaperWidth=2100\nPaperHeight=2970\nPaperSize=a4 \nOrientation=landscape\n");
    EXPECT_EQ(text::cp1251ToUtf8(t.Title), "Наклейки");
    EXPECT_EQ(t.HCount, 3);
    EXPECT_EQ(t.VCount, -1);  // not a number: the default
    EXPECT_EQ(t.HSpace, 25);
    EXPECT_EQ(t.VSpace, -4);
    EXPECT_EQ(t.PatternWidth, 700);
    // "$172" is hex: 1*256 + 7*16 + 2 = 370.
    EXPECT_EQ(t.PatternHeight, 370);
    EXPECT_EQ(t.LeftMargin, 72);
    EXPECT_EQ(t.TopMargin, 152);
    EXPECT_EQ(t.RightMargin, 1);
    EXPECT_EQ(t.BottomMargin, 2);
    EXPECT_EQ(t.PaperWidth, 2100);
    EXPECT_EQ(t.PaperHeight, 2970);
    // "a4 " is trimmed and matched by name in any case, giving 9, the code the PaperSizes test
    // lists for A4.
    EXPECT_EQ(t.PaperSize, 9);
    EXPECT_EQ(t.Orientation, TPrintOrientation::Landscape);

    struct Case {
        const char* line;
        int paper;
        TPrintOrientation orientation;
    } cases[] = {
        {"PaperSize=A7\nOrientation=Land", -1, TPrintOrientation::Portrait},
        {"PaperSize=ENV_DL\nOrientation=LANDSCAPE", 27, TPrintOrientation::Landscape},
        {"PaperSize=fanfold_lgl_german", 41, TPrintOrientation::Portrait},
        {"PaperSize=9", -1, TPrintOrientation::Portrait},
        {"PaperSize=DMPAPER_A4", -1, TPrintOrientation::Portrait},
    };
    // Each case is a template of its own. A name missing from the table (A7), a plain number or a
    // prefixed name all leave PaperSize at -1. Orientation takes only the whole word in any case,
    // so "Land" stays Portrait.
    for (const Case& c : cases) {
        const TPrintTemplate u = fromUtf8(std::string("[PageLayout]\n") + c.line + "\n");
        EXPECT_EQ(u.PaperSize, c.paper) << c.line;
        EXPECT_EQ(u.Orientation, c.orientation) << c.line;
    }
}

TEST(PrintTemplate, PatternsInFileOrder) {
    // Patterns come from sections that give a PrintClassName, in file order. Hidden is dropped
    // because of Printable=false, while Printable=no is kept. NoClass has no class, the key itself
    // is matched in any case, and the second "[Frame]" does not replace the first.
    const TPrintTemplate t = fromUtf8(
        "[PageLayout]\nTitle=x\n"
        "[Frame]\nPrintClassName=TPrintRectangle\nX1Pos=1\n"
        "[Hidden]\nPrintClassName=TPrintText\nPrintable=false\n"
        "[Shown]\nPrintClassName=TPrintText\nPrintable=no\nText=Кому\nText=second\n"
        "[NoClass]\nX=1\nY=2\nText=never\n"
        "[Unknown]\nprintclassname=TPrintCircle\n"
        "[Frame]\nPrintClassName=TPrintLine\n");
    ASSERT_EQ(t.PatternCount(), 3);
    EXPECT_EQ(t.Patterns(0).Name, "Frame");
    EXPECT_EQ(t.Patterns(0).GetValue("PrintClassName"), "TPrintRectangle");  // the first section of a name wins
    EXPECT_EQ(t.Patterns(1).Name, "Shown");
    // An unfamiliar class name still makes a pattern.
    EXPECT_EQ(t.Patterns(2).PrintClassName, "TPrintCircle");
    // Only the exact spelling is left out as the layout; another spelling is
    // read as the layout and is also a candidate pattern.
    const TPrintTemplate other = fromUtf8("[pagelayout]\nHCount=2\nPrintClassName=TPrintLine\n");
    EXPECT_EQ(other.HCount, 2);
    ASSERT_EQ(other.PatternCount(), 1);
    EXPECT_EQ(other.Patterns(0).Name, "pagelayout");
    const TPrintPattern& shown = t.Patterns(1);
    // GetValue matches keys in any case, returns "" for a missing key, and of two equal keys gives
    // the first ("Кому", not "second").
    EXPECT_EQ(text::cp1251ToUtf8(shown.GetValue("TEXT")), "Кому");
    EXPECT_EQ(shown.GetValue("printable"), "no");
    EXPECT_EQ(shown.GetValue("Missing"), "");
    // The three pairs are PrintClassName, Printable and Text: the second Text is dropped, and
    // PrintClassName stays among the values.
    ASSERT_EQ(shown.Values.size(), 3u);
    EXPECT_EQ(shown.Values[0].first, "PrintClassName");
}

TEST(PrintTemplate, MissingAndUnreadableFiles) {
    try {
        // The constructor reads a path; a file that does not exist throws runtime_error carrying
        // TemplateNotFoundMessage.
        TPrintTemplate t("/nonexistent/folder/x.ptp");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), TemplateNotFoundMessage);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where a file is expected cannot be read.
    EXPECT_THROW(TPrintTemplate(dir.path().toStdString()), std::runtime_error);
    const QString empty = dir.filePath("empty.ptp");
    writeFile(empty, "");
    // An empty file is no error: it gives the same defaults as FromBytes("").
    const TPrintTemplate t(empty.toStdString());
    EXPECT_EQ(t.HCount, -1);
    EXPECT_EQ(t.PatternCount(), 0);
}

TEST(PrintTemplate, ListTemplates) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TNameValueList list;
    // The list is filled from a PrintTemplates folder under the given path; with no such folder it
    // stays empty.
    ListTemplates(dir.path(), true, list);
    EXPECT_TRUE(list.Empty());  // no PrintTemplates folder

    // As the later checks show, true lists the LABELS folder and false the envelopes folder. Only
    // files ending in .ptp, in any case, count, so d.txt and the folder named folder.ptp are left
    // out.
    QDir(dir.path()).mkpath("printtemplates/LABELS");
    QDir(dir.path()).mkpath("printtemplates/envelopes");
    const QString labels = dir.filePath("printtemplates/LABELS");
    writeFile(labels + "/a.ptp", text::utf8ToCp1251("[PageLayout]\nTitle=Наклейки 3 x 8\n"));
    writeFile(labels + "/b.PTP", "[PageLayout]\nHCount=2\n");
    writeFile(labels + "/c.ptp", text::utf8ToCp1251("[pagelayout]\ntitle=наклейки 3 X 8\n"));
    writeFile(labels + "/d.txt", "[PageLayout]\nTitle=not a template\n");
    QDir(labels).mkpath("folder.ptp");
    writeFile(dir.filePath("printtemplates/envelopes/DL.ptp"), "[PageLayout]\nTitle=DL\n");

    // The same list object is reused; the third call's count of one shows that each call replaces
    // what the list held.
    ListTemplates(dir.path(), true, list);
    ASSERT_EQ(list.Count(), 2u);
    // The same title twice: one line, at the first file's place, pointing to the later file.
    EXPECT_EQ(text::cp1251ToUtf8(list.Entries()[0].first), "Наклейки 3 x 8");
    EXPECT_EQ(list.Entries()[0].second, (labels + "/c.ptp").toStdString());
    // A template without a Title is listed under its file name, and Value finds names in any case.
    EXPECT_EQ(list.Entries()[1].first, "b.PTP");
    EXPECT_EQ(list.Value("B.ptp"), (labels + "/b.PTP").toStdString());

    // A trailing slash on the folder is accepted.
    ListTemplates(dir.path() + "/", false, list);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Entries()[0].first, "DL");
}

TEST(PrintValues, IntegersAndBooleans) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42}, {"-42", -42}, {"+7", 7}, {"  12", 12}, {"$FF", 255}, {"0x10", 16}, {"$FFFFFFFF", -1},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483648", 99}, {"12 ", 99}, {"1.5", 99},
        {"", 99}, {"abc", 99}, {"$", 99}, {"-", 99}, {"$1FFFFFFFF", 99},
    };
    // Text must be a whole 32-bit number, with an optional sign and leading blanks, and "$" or
    // "0x" starts hex. Hex that fills 32 bits wraps, so $FFFFFFFF gives -1. $1FFFFFFFF needs 33
    // bits and, like decimal 2147483648, falls back to 99. Trailing blanks and fractions also give
    // the default.
    for (const Case& c : cases)
        EXPECT_EQ(StrToIntDef(c.text, 99), c.expected) << c.text;
    // IsTrue accepts "true" in any case and nothing else, not even with a leading blank.
    EXPECT_TRUE(IsTrue("TRUE"));
    EXPECT_TRUE(IsTrue("true"));
    EXPECT_FALSE(IsTrue("yes"));
    EXPECT_FALSE(IsTrue(" True"));
}

TEST(PrintValues, Colours) {
    struct Case {
        const char* text;
        QColor expected;
    } cases[] = {
        {"clNavy", QColor(0, 0, 0x80)},  {"CLRED", QColor(0xFF, 0, 0)},      {"clMoneyGreen", QColor(0xC0, 0xDC, 0xC0)},
        {"$0000FF", QColor(0xFF, 0, 0)}, {"$FF8000", QColor(0, 0x80, 0xFF)}, {"255", QColor(0xFF, 0, 0)},
        {"clMedGray", QColor(0xA0, 0xA0, 0xA4)},
    };
    // Named colours are "cl" names in any case. Numbers are read low byte red, then green, then
    // blue, so $FF8000 gives red 0x00, green 0x80, blue 0xFF, and decimal 255 is pure red.
    for (const Case& c : cases)
        EXPECT_EQ(ParseColor(c.text), c.expected) << c.text;
    // System colours come from the application palette, by name or by a number with the top bit
    // set; $8000000F gives the same colour as clBtnFace.
    EXPECT_EQ(ParseColor("clBtnFace"), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ParseColor("$8000000F"), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ParseColor("clWindowText"), QGuiApplication::palette().color(QPalette::Text));
    // A name without the "cl" prefix is tried as a number and fails with EConvertError.
    try {
        ParseColor("Navy");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'Navy' is not a valid integer value");
    }
}

TEST(PaperSizes, NamesAndSheets) {
    // Each code from 1 to PaperSizeCount has a name that maps back to the same code and a valid
    // page size; 0 and 42 have none.
    for (int code = 1; code <= printing::PaperSizeCount; ++code) {
        ASSERT_NE(printing::PaperSizeName(code), nullptr);
        EXPECT_EQ(printing::PaperSizeCode(printing::PaperSizeName(code)), code);
        EXPECT_TRUE(printing::PaperPageSize(code).isValid()) << code;
    }
    EXPECT_EQ(printing::PaperSizeName(0), nullptr);
    EXPECT_EQ(printing::PaperSizeName(42), nullptr);
    EXPECT_FALSE(printing::PaperPageSize(42).isValid());
    struct Case {
        const char* name;
        int code;
        double width, height;  // mm
    } cases[] = {
        {"LETTER", 1, 215.9, 279.4}, {"LEGAL", 5, 215.9, 355.6}, {"EXECUTIVE", 7, 184.15, 266.7},
        {"A3", 8, 297, 420},         {"A4", 9, 210, 297},         {"A5", 11, 148, 210},
        {"B5", 13, 182, 257},        {"ENV_10", 20, 104.775, 241.3}, {"ENV_DL", 27, 110, 220},
        {"ENV_C5", 28, 162, 229},    {"ENV_C3", 29, 324, 458},    {"ENV_C4", 30, 229, 324},
        {"ENV_C6", 31, 114, 162},    {"ENV_C65", 32, 114, 229},   {"ENV_B6", 35, 125, 176},
        {"ENV_ITALY", 36, 110, 230}, {"FANFOLD_US", 39, 279.4, 377.825},
    };
    // Sizes are compared within half a millimetre, because inch sheets do not give round
    // millimetres: LETTER, 8.5 by 11 in, is 215.9 by 279.4 mm.
    for (const Case& c : cases) {
        EXPECT_EQ(printing::PaperSizeCode(c.name), c.code) << c.name;
        const QSizeF size = printing::PaperPageSize(c.code).size(QPageSize::Millimeter);
        EXPECT_NEAR(size.width(), c.width, 0.5) << c.name;
        EXPECT_NEAR(size.height(), c.height, 0.5) << c.name;
    }
    // Custom: the device mode's width, then its length.
    const QSizeF custom = printing::CustomPaperSize(1100, 2200).size(QPageSize::Millimeter);
    // The arguments are in tenths of a millimetre: 1100 by 2200 gives 110 by 220 mm.
    EXPECT_DOUBLE_EQ(custom.width(), 110.0);
    EXPECT_DOUBLE_EQ(custom.height(), 220.0);
}

int main(int argc, char** argv) {
    // The offscreen platform lets the tests run without a display. It must be set before
    // QGuiApplication exists, and the application must exist for the palette colours above.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
