// Printing into a PDF file through the built-in printer: positions on the
// sheet to a tenth of a millimetre (pdftotext -bbox for text, pdftoppm for
// lines and rectangles), every shipped template through printproof with
// each company's name inside its cell, and printproof's errors.
#include "test_print_support.h"

#include "demo_print_templates.h"

#include "catalog/dazi_data.h"
#include "catalog/records.h"
#include "platform/fb/fb.h"
#include "platform/printing/system_printer.h"
#include "platform/text/cp1251.h"
#include "print/print_documents.h"
#include "print/print_manager.h"
#include "print/print_template.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace print;
using printtest::PdfPageCount;
using printtest::PdfWords;
using printtest::RunProgram;
using printtest::Word;

namespace {

// The distribution's Data tree and the printproof program, both given by the build through
// MARVENIC_DIST_DIR and MARVENIC_PRINTPROOF.
const QString DistData = QStringLiteral(MARVENIC_DIST_DIR "/Data");
const QString PrintProof = QStringLiteral(MARVENIC_PRINTPROOF);

std::string readFile(const QString& path) {
    // Reads the whole file in binary mode so bytes compare unchanged. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const QString& path, const std::string& bytes) {
    // Binary mode writes \n as it is, so the template bytes reach printproof exactly.
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << bytes;
}

const Word* findWord(const std::vector<Word>& words, const QString& text) {
    // Returns the first word with exactly this text, or null. The pointer points into the vector
    // and is valid only while the vector lives.
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// A region of a PDF page rendered at 508 dpi (two pixels to 0.1 mm), gray.
QImage renderRegion(const QString& pdf, int page, QRect unitsRegion) {
    // Units are 0.1 mm, and 508 dpi is 20 pixels per millimetre, so each unit is two pixels and
    // the crop values are the units doubled. For example, QRect(290, 990, 1020, 20) becomes -x 580
    // -y 1980 -W 2040 -H 40. With -singlefile, pdftoppm writes base.pgm with no page suffix, and
    // it is read before the temporary folder is removed. A failing run yields a null image.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("region"));
    const QStringList args = {QStringLiteral("-r"), QStringLiteral("508"), QStringLiteral("-gray"),
                              QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                              QStringLiteral("-l"), QString::number(page), QStringLiteral("-x"),
                              QString::number(unitsRegion.x() * 2), QStringLiteral("-y"),
                              QString::number(unitsRegion.y() * 2), QStringLiteral("-W"),
                              QString::number(unitsRegion.width() * 2), QStringLiteral("-H"),
                              QString::number(unitsRegion.height() * 2), pdf, base};
    if (RunProgram(QStringLiteral("pdftoppm"), args) != 0)
        return QImage();
    return QImage(base + QStringLiteral(".pgm"));
}

class PrintPdf : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder. The shared system printer is switched to its
    // built-in PDF output, so prints land in files there.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        printing::Printer().SelectBuiltInPdf();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(PrintPdf, PositionsToATenthOfAMillimetre) {
    // Template positions are in 0.1 mm on the sheet, while PdfWords reports millimetres. So X=123
    // should put Precision's left edge at 12.3 mm. The right-aligned box 1000 + 601 ends at 160.1
    // mm, and the centred box 200 + 1000 has its middle at 70.0 mm.
    const TPrintTemplate t = TPrintTemplate::FromBytes(
        "[PageLayout]\nPaperSize=A4\nHCount=1\nVCount=1\n"
        "[Left]\nPrintClassName=TPrintText\nX=123\nY=456\nWidth=800\nHeight=100\nFontSize=50\nText=Precision\n"
        "[Right]\nPrintClassName=TPrintText\nX=1000\nY=1500\nWidth=601\nHeight=60\nFontSize=40\nAlign=Right\n"
        "Text=Flush\n"
        "[Centre]\nPrintClassName=TPrintText\nX=200\nY=1700\nWidth=1000\nHeight=60\nFontSize=40\nAlign=Center\n"
        "Text=Middle\n"
        "[Amp]\nPrintClassName=TPrintText\nX=200\nY=2000\nWidth=900\nHeight=60\nFontSize=-40\nText=Smith & Sons\n"
        "[Rule]\nPrintClassName=TPrintLine\nX1Pos=300\nY1Pos=1000\nX2Pos=1300\nY2Pos=1000\n"
        "[Box]\nPrintClassName=TPrintRectangle\nX1Pos=1500\nY1Pos=800\nX2Pos=1800\nY2Pos=1200\n");
    const QString pdf = path(QStringLiteral("precision.pdf"));
    printing::Printer().SetOutputFileName(pdf);
    TPrintManager manager(t, {});
    // A single null entry as the document list prints the template's own texts, line and rectangle
    // once.
    manager.PrintToPrinter(printing::Printer(), {nullptr}, TNameValueList(), -1, -1);
    ASSERT_EQ(PdfPageCount(pdf), 1);

    const std::vector<Word> words = PdfWords(pdf);
    const Word* left = findWord(words, QStringLiteral("Precision"));
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(left->left, 12.3, 0.05);
    EXPECT_NEAR(left->top, 45.6, 0.1);  // the top of the character cell
    const Word* right = findWord(words, QStringLiteral("Flush"));
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(right->right, 160.1, 0.05);
    const Word* middle = findWord(words, QStringLiteral("Middle"));
    ASSERT_NE(middle, nullptr);
    EXPECT_NEAR(middle->centerX(), 70.0, 0.05);
    ASSERT_NE(findWord(words, QStringLiteral("&")), nullptr);  // no mnemonic prefix
    ASSERT_NE(findWord(words, QStringLiteral("Sons")), nullptr);

    // The rule: units 300..1299 of row 1000, two pixels each.
    const QImage rule = renderRegion(pdf, 1, QRect(290, 990, 1020, 20));
    ASSERT_FALSE(rule.isNull());
    const auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // The region starts 10 units left of and above the line. So unit 300 is pixels 20..21, and
    // unit 1299 is (1299 - 290) × 2 = 2018..2019. Pixel 2020 is unit 1300, the unpainted end
    // point. Rows 19 and 22 lie just outside a one-unit line.
    EXPECT_TRUE(dark(rule, 20, 20) && dark(rule, 21, 21));       // (300, 1000)
    EXPECT_TRUE(dark(rule, 2019, 21));                           // (1299, 1000)
    EXPECT_FALSE(dark(rule, 19, 20));                            // left of the start
    EXPECT_FALSE(dark(rule, 2020, 20));                          // the end point
    EXPECT_FALSE(dark(rule, 1000, 19) || dark(rule, 1000, 22));  // one unit high

    // The box: outline from 1500 to 1800 and 800 to 1200.
    const QImage box = renderRegion(pdf, 1, QRect(1490, 790, 320, 420));
    ASSERT_FALSE(box.isNull());
    // The mapping is the same from (1490, 790): x = 1500 is pixels 20..21, x = 1799 is 618..619
    // and x = 1800 is 620. Likewise y = 1199 is 818..819. Pixel 22 staying light shows the outline
    // is one unit wide and the inside is not filled.
    EXPECT_TRUE(dark(box, 20, 400) && dark(box, 21, 400));     // x = 1500
    EXPECT_TRUE(dark(box, 618, 400) && dark(box, 619, 400));   // x = 1799
    EXPECT_FALSE(dark(box, 19, 400) || dark(box, 620, 400));
    EXPECT_FALSE(dark(box, 22, 400));
    EXPECT_TRUE(dark(box, 300, 20) && dark(box, 300, 819));    // y = 800 and 1199
    EXPECT_FALSE(dark(box, 300, 19) || dark(box, 300, 820));
}

TEST_F(PrintPdf, InvalidColourKeepsThePagesSoFar) {
    // Only the second object has a bad colour. printproof is expected to exit with 1 and the
    // conversion message. It must still leave a PDF whose single page already carries the first
    // object's text.
    const QString ptp = path(QStringLiteral("bad.ptp"));
    writeFile(ptp,
              "[PageLayout]\nPaperSize=A5\nHCount=1\nVCount=1\n"
              "[Name]\nPrintClassName=TPrintText\nTextIdent=/company/fullName0\n"
              "[Rule]\nPrintClassName=TPrintLine\nX2Pos=100\nColor=Navy\n");
    const QString pdf = path(QStringLiteral("bad.pdf"));
    QString errors;
    EXPECT_EQ(RunProgram(PrintProof, {ptp, DistData + "/Grodno/Russian", pdf, "--count", "3"}, nullptr, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("'Navy' is not a valid integer value"))) << errors.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(PdfWords(pdf).empty(), false);
}

TEST_F(PrintPdf, PrintProofErrors) {
    // Usage errors, meaning no arguments or a non-numeric --count, exit with 2. A missing
    // template, or a catalog folder without its database, exits with 1 and names the problem on
    // standard error. In the last case no PDF is written.
    QString errors;
    EXPECT_EQ(RunProgram(PrintProof, {}), 2);
    EXPECT_EQ(RunProgram(PrintProof, {"a.ptp", "b", "c.pdf", "--count", "x"}), 2);
    const QString catalog = DistData + "/Grodno/Russian";
    EXPECT_EQ(RunProgram(PrintProof, {path("missing.ptp"), catalog, path("x.pdf")}, nullptr, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("Файл шаблона не найден"))) << errors.toStdString();
    const QString dl = catalog + "/PrintTemplates/Envelopes/DL.ptp";
    EXPECT_EQ(RunProgram(PrintProof, {dl, path("nowhere"), path("x.pdf")}, nullptr, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("tolvik.gdb"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("x.pdf")));
}

// Every shipped template of both languages: the first companies of the
// catalog, each company's name inside its cell, over two pages.
TEST_F(PrintPdf, ShippedTemplatesPutEachNameInItsCell) {
    // Counts the templates that ran through every check. At least 4 envelopes and 5 labels in each
    // of the two languages give the floor of 18.
    int checked = 0;
    for (const char* language : {"Russian", "English"}) {
        const QString catalog = DistData + "/Grodno/" + language;
        catalog::TDaziData data;
        // The catalog's own database supplies the company IDs and XML that the expected names come
        // from.
        data.Connect(std::string(), (catalog + "/tolvik.gdb").toStdString());
        for (const char* kind : {"Envelopes", "Labels"}) {
            QDir folder(catalog + "/PrintTemplates/" + kind);
            const QStringList files = folder.entryList({QStringLiteral("*.ptp")}, QDir::Files, QDir::Name);
            EXPECT_GE(files.size(), std::string(kind) == "Envelopes" ? 4 : 5);
            for (const QString& file : files) {
                SCOPED_TRACE((catalog + "/" + kind + "/" + file).toStdString());
                const TPrintTemplate t(folder.filePath(file).toStdString());
                EXPECT_FALSE(t.Title.empty());
                printing::SystemPrinter& printer = printing::Printer();
                // Orientation and paper are applied to the shared printer before its metrics are
                // read. That way the cell count and sheet size computed here belong to this
                // template's page.
                printer.SetOrientation(t.Orientation == TPrintOrientation::Landscape ? printing::Orientation::Landscape
                                                                                    : printing::Orientation::Portrait);
                TPrintManager::ApplyPaper(t);
                const printing::DeviceMetrics m = printer.Metrics();
                const int cells = static_cast<int>(CellsPerPage(t, m));
                ASSERT_GT(cells, 0);
                // Sheet size in 0.1 mm is pixels × 254 / dpi, so 4961 pixels at 600 dpi round to
                // 2100.
                const QSize sheet(static_cast<int>(std::lround(m.PhysicalWidth * 254.0 / m.DpiX)),
                                  static_cast<int>(std::lround(m.PhysicalHeight * 254.0 / m.DpiY)));
                const TPrintGrid grid = ComputeGrid(t, TPagePlacement(), sheet);

                const QString pdf = path(QString(language) + "-" + file + ".pdf");
                // One company more than fits on a page, so the last one must open a second page.
                const int count = cells + 1;
                ASSERT_EQ(RunProgram(PrintProof, {folder.filePath(file), catalog, pdf, "--count",
                                                  QString::number(count), "--recipient", "Директору"}),
                          0);
                ASSERT_EQ(PdfPageCount(pdf), 2);
                const std::vector<Word> words = PdfWords(pdf);

                std::vector<int> ids;
                // Reads the first count companies by ascending ID. The n-th of them is expected in
                // the n-th cell.
                fb::ResultSet& rows = data.OpenSQL("SELECT CompanyID FROM Companies ORDER BY CompanyID");
                while (static_cast<int>(ids.size()) < count && rows.next())
                    ids.push_back(rows.getInt(0));
                data.CloseDataSet();
                for (int n = 0; n < count; ++n) {
                    const auto doc = MakePrintDocument(data.GetCompanyXML(ids[static_cast<std::size_t>(n)]),
                                                       std::string(language) == "English");
                    const QString name =
                        text::fromCp1251(catalog::GetValueByPath(*doc, "company/fullName0"));
                    // Cells fill across the columns first. With 24 cells, company 25 (n = 24)
                    // lands on page 2 at index 0. The cell corner is the grid origin plus whole
                    // cell steps with their spacing, divided by 10 to match the millimetres of
                    // PdfWords.
                    const int page = n / cells + 1, index = n % cells;
                    const double left = (grid.Left + (index % grid.Columns) * (grid.CellWidth + t.HSpace)) / 10.0;
                    const double top = (grid.Top + (index / grid.Columns) * (grid.CellHeight + t.VSpace)) / 10.0;
                    const double right = left + grid.CellWidth / 10.0, bottom = top + grid.CellHeight / 10.0;
                    // pdftotext reports single words. So each blank-separated part of the name
                    // must be found on the right page, wholly inside the cell, within 0.05 mm.
                    for (const QString& part : name.split(u' ', Qt::SkipEmptyParts)) {
                        bool found = false;
                        for (const Word& w : words)
                            found = found || (w.page == page && w.text == part && w.left >= left - 0.05 &&
                                              w.right <= right + 0.05 && w.top >= top - 0.05 &&
                                              w.bottom <= bottom + 0.05);
                        EXPECT_TRUE(found) << "company " << n + 1 << ": \"" << part.toStdString() << "\" of "
                                           << name.toStdString() << " not in its cell";
                    }
                }
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 18);
}

TEST(ShippedTemplates, StoredInCodePage1251) {
    // Each template source, run through encodeTemplate with an empty file name, must equal the
    // file stored in the distribution byte for byte.
    for (const char* language : {"Russian", "English"}) {
        for (const char* kind : {"Envelopes", "Labels"}) {
            const QString sources = QStringLiteral(MARVENIC_SOURCE_DIR "/data/print-templates/") + language + "/" + kind;
            const QString stored = DistData + "/Grodno/" + language + "/PrintTemplates/" + kind;
            const QStringList files = QDir(sources).entryList({QStringLiteral("*.ptp")}, QDir::Files);
            EXPECT_FALSE(files.isEmpty());
            for (const QString& file : files)
                EXPECT_EQ(readFile(stored + "/" + file),
                          makecatalog::demo::encodeTemplate("", readFile(sources + "/" + file)))
                    << file.toStdString();
        }
    }
    // A title line that encodeTemplate cannot convert must throw. The message must name the file
    // and line, here x.ptp:2, since the title is on the second line.
    try {
        makecatalog::demo::encodeTemplate("x.ptp", "[PageLayout]\nTitle=Наклейки 70 × 37 мм\n");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("x.ptp:2"), std::string::npos) << e.what();
    }
}

int main(int argc, char** argv) {
    // The offscreen platform is chosen before QApplication exists. The private Firebird root is
    // set before any test opens a catalog database.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
