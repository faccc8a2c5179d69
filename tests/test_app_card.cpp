// The company card: the card HTML and its marks, the pictures of a card and
// the files it may read, picture clicks and links, the start page, finding
// text, the font size and the notes box. The main window runs on a small
// catalog built by the catalog builder in a temporary folder.
#include "app/catalogue_discovery.h"
#include "app/company_card.h"
#include "app/find_dialog.h"
#include "app/html_viewer.h"
#include "app/main_form.h"
#include "builder.h"
#include "catalog/dazi_data.h"
#include "catalog/data_mediator.h"
#include "catalog/entities.h"
#include "catalog/stream.h"
#include "gallery/full_screen_image.h"
#include "platform/fb/fb.h"
#include "platform/settings/settings.h"
#include "platform/text/cp1251.h"
#include "test_application.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Lets googletest print a QString as quoted text in failure messages. Without it, a failed
// comparison of two QString values shows their raw object bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace fs = std::filesystem;

// Converts a UTF-8 literal to the windows-1251 bytes the catalog stores. Records, names and notes
// go through it, so byte comparisons with stored values match.
std::string cp(const char* utf8) { return text::utf8ToCp1251(utf8); }
// Builds a QString from a UTF-8 literal, for comparing with text read back from widgets.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Encodes a solid picture of the given size and colour as PNG file bytes. Each fixture picture has
// its own size and colour, so a test can tell which source answered a request, either from the
// exact bytes or from the decoded size.
std::string pngBytes(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// --- The fixture catalog ---------------------------------------------------------
//
//   Услуги: Альфа Сервис (17), Бета (18), Гамма (19, a record that is not XML)
//
// Pictures (name, type: thumbnail size / full size):
//   logo.png 1: 6x4 / 60x40     logo.png 2: 7x3 / 70x30
//   photo.png 2: 5x5 / 50x50    plain.png 0: 9x9 / 90x90
// Files of the catalog folder: empty.png 2x2, 5file.png 8x1, 1plain.png 3x1,
// Sub/pic.png 4x1, Partners/partner.png 30x20, inside-link.png -> 5file.png,
// link.png -> ../outside.png; beside the catalog folder outside.png 11x11.

const std::string Logo1Thumb = pngBytes(6, 4, Qt::red);
const std::string Logo2Thumb = pngBytes(7, 3, Qt::blue);
const std::string PhotoThumb = pngBytes(5, 5, Qt::green);
const std::string PlainThumb = pngBytes(9, 9, Qt::yellow);
// These files lie in the catalog folder rather than the database. EmptyPng is the fallback answer
// expected for any source that resolves to nothing.
const std::string EmptyPng = pngBytes(2, 2, Qt::white);
const std::string FilePng = pngBytes(8, 1, Qt::cyan);
const std::string OnePlainPng = pngBytes(3, 1, Qt::darkRed);
const std::string SubPng = pngBytes(4, 1, Qt::darkGreen);
const std::string PartnerPng = pngBytes(30, 20, Qt::magenta);
// Written beside the catalog folder and never inside it. Any request that returns these bytes has
// therefore read outside the folder.
const std::string OutsidePng = pngBytes(11, 11, Qt::black);

const char* const CardStyleSheet = R"(<?xml version="1.0" encoding="windows-1251"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="windows-1251"/>
  <xsl:template match="/"><html><body><xsl:apply-templates select="company"/></body></html></xsl:template>
  <xsl:template match="company">
    <h1><xsl:apply-templates select="name"/></h1>
    <p><xsl:for-each select="image"><img src="{@kind}{.}"/><xsl:text> </xsl:text></xsl:for-each></p>
    <p><a href="http://{web}">site</a> <a href="mailto:{email}">mail</a> <a href="{partner}">partner</a></p>
    <p><xsl:apply-templates select="about"/></p>
  </xsl:template>
  <xsl:template match="searchselect"><u><xsl:apply-templates/></u></xsl:template>
  <xsl:template match="searchresult"/>
</xsl:stylesheet>
)";

// One topic holds three company entries, in the order 17, 18, 19. companyNode depends on that
// order: row 0 is 17, row 1 is 18 and row 2 is 19.
makecatalog::CatalogSource fixtureSource() {
    makecatalog::CatalogSource source;
    makecatalog::TopicNode services;
    services.name = cp("Услуги");
    for (const auto& [id, name] : std::vector<std::pair<int, const char*>>{
             {17, "Альфа Сервис"}, {18, "Бета"}, {19, "Гамма"}}) {
        makecatalog::TopicNode entry;
        entry.name = cp(name);
        entry.companyId = id;
        services.children.push_back(entry);
    }
    source.topics = {services};

    makecatalog::CompanySource alpha;
    alpha.id = 17;
    // The images use kinds 1, 3 and 0. No picture is stored under kind 3, and the tests expect
    // such a source to be looked up as kind 2.
    alpha.record = cp("<company><name>Альфа Сервис</name><image kind=\"1\">logo.png</image>"
                      "<image kind=\"3\">photo.png</image><image kind=\"0\">plain.png</image>"
                      "<web>www.alpha.by</web><email>info@alpha.by</email><partner>partner.png</partner>"
                      "<about>Ремонт обуви и ремонт часов</about></company>");
    // Two entries share the name logo.png, with kinds 1 and 2, so a lookup must match both name
    // and kind. The second entry is stored compressed. Each full-size picture is ten times its
    // thumbnail, which lets tests tell the two apart by size.
    alpha.images = {{"logo.png", 1, makecatalog::StorePlain, Logo1Thumb, pngBytes(60, 40, Qt::red)},
                    {"logo.png", 2, makecatalog::StoreCompressed, Logo2Thumb, pngBytes(70, 30, Qt::blue)},
                    {"photo.png", 2, makecatalog::StorePlain, PhotoThumb, pngBytes(50, 50, Qt::green)},
                    {"plain.png", 0, makecatalog::StorePlain, PlainThumb, pngBytes(90, 90, Qt::yellow)}};
    makecatalog::CompanySource beta;
    beta.id = 18;
    beta.record = cp("<company><name>Бета</name></company>");
    makecatalog::CompanySource gamma;
    gamma.id = 19;
    // The name element is never closed, so this record is not well-formed XML. Showing it is
    // expected to throw xml::XmlError.
    gamma.record = cp("<company><name>Гамма</company>");
    source.companies = {alpha, beta, gamma};

    // Keys are paths relative to the catalog folder. Sub/ and Partners/ become subfolders.
    source.files["Org.xsl"] = CardStyleSheet;
    source.files["Welcome.htm"] = cp("<html><body><p>Страница каталога</p></body></html>");
    source.files["empty.png"] = EmptyPng;
    source.files["5file.png"] = FilePng;
    source.files["1plain.png"] = OnePlainPng;
    source.files["Sub/pic.png"] = SubPng;
    source.files["Partners/partner.png"] = PartnerPng;
    return source;
}

// The catalog is built once per process; every test gets its own copy.
const fs::path& builtCatalogue() {
    // The folder and the built catalog live as function statics. The lambda runs only on the first
    // call, and every later call returns the same path. The QTemporaryDir is destroyed at process
    // exit, which removes the build.
    static QTemporaryDir dir;
    static const fs::path path = [] {
        const fs::path folder = fs::path(dir.path().toStdString()) / "built";
        makecatalog::buildCatalog(fixtureSource(), folder.string());
        return folder;
    }();
    return path;
}

// Each test gets a fresh copy of the built catalog under its own temporary root, plus a main form
// opened on that copy and shown at 1000 x 700.
class CardTest : public ::testing::Test {
protected:
    // The globals are set before the form is made and the catalog opened. Errors are cleared at
    // the end, so each test counts only what its own actions report.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        root = fs::path(m_dir.path().toStdString());
        catalogue = root / "Catalog";
        fs::copy(builtCatalogue(), catalogue, fs::copy_options::recursive);
        writeFile(root / "outside.png", OutsidePng);
        // Link targets are resolved from the link's own folder. inside-link.png therefore reaches
        // Catalog/5file.png, while link.png climbs to root/outside.png.
        fs::create_symlink("5file.png", catalogue / "inside-link.png");
        fs::create_symlink("../outside.png", catalogue / "link.png");
        // Its text differs from the catalog's Welcome.htm, so the start-page test can tell which
        // of the two was shown.
        writeFile(root / "Program" / "Welcome.htm", cp("<html><body><p>Страница программы</p></body></html>"));

        // Both folder values end with a slash; the tests that switch catalogs write Path the same
        // way.
        app::ProgramFolder = QString::fromStdString((root / "Program").string()) + "/";
        app::CurrentDatabase = app::TDatabaseInfo();
        app::CurrentDatabase.Language = "Russian";
        app::CurrentDatabase.Path = QString::fromStdString(catalogue.string()) + "/";
        // A fresh data object is made for each test, before the form is created.
        catalog::DaziData = std::make_unique<catalog::TDaziData>();
        form = std::make_unique<app::TMainForm>();
        // URLs sent to the desktop are collected in opened instead of being launched. Returning
        // true answers as if the desktop accepted them. AShellRefusalIsReportedByTheErrorBox swaps
        // in an opener that answers false.
        catalog::SetDocumentOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        form->OpenCatalogue();
        form->resize(1000, 700);
        form->show();
        application()->errors.clear();
    }

    // The opener is cleared first, because its lambda captures this fixture. The form goes before
    // the data object, and the database info returns to defaults for the next SetUp.
    void TearDown() override {
        catalog::SetDocumentOpener({});
        form.reset();
        catalog::DaziData.reset();
        app::CurrentDatabase = app::TDatabaseInfo();
    }

    // Creates any missing parent folders first. The ASSERT inside this static helper only leaves
    // the helper, not the calling test.
    static void writeFile(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // The bytes the card gets for a picture source; "(none)" for no stream.
    std::string requested(const QString& src) {
        // Calls the form's image request directly, bypassing the viewer. A returned stream must
        // sit at position 0, so a reader starts at its first byte. Its whole content is returned
        // for comparison.
        std::unique_ptr<catalog::TMemoryStream> stream = form->HTMLViewerImageRequest(src);
        if (!stream)
            return "(none)";
        EXPECT_EQ(stream->Position(), 0);
        return stream->Bytes();
    }

    // The row-th entry of the one topic.
    QModelIndex companyNode(int row) {
        // Returns the row-th child of the model's first top-level item, which is the fixture's
        // single topic.
        const QAbstractItemModel* model = form->TopicsTree->model();
        return model->index(row, 0, model->index(0, 0));
    }

    std::string storedNote(int companyId) { return catalog::DaziData->GetNote(companyId); }
    // Counts every row of NOTES, whichever company it belongs to. The result set is closed before
    // returning, so the next query can open one.
    int noteRows() {
        fb::ResultSet& rows = catalog::DaziData->OpenSQL("SELECT COUNT(*) FROM NOTES");
        rows.next();
        const int count = rows.getInt(0);
        catalog::DaziData->CloseDataSet();
        return count;
    }

    // The viewport centre of the n-th picture of the page.
    QPoint pictureCentre(int n) {
        // Each inline picture holds one ObjectReplacementCharacter in the document. The loop stops
        // before the last character, the document's closing paragraph separator. The point is
        // midway between the cursor rectangles on each side of the n-th picture, at that line's
        // vertical centre. This needs a laid-out document and, for real coordinates, an exposed
        // window.
        QTextDocument* doc = form->HTMLViewer->document();
        int seen = 0;
        for (int at = 0; at + 1 < doc->characterCount(); ++at) {
            if (doc->characterAt(at) != QChar::ObjectReplacementCharacter)
                continue;
            if (seen++ != n)
                continue;
            QTextCursor before(doc), after(doc);
            before.setPosition(at);
            after.setPosition(at + 1);
            const QRect left = form->HTMLViewer->cursorRect(before), right = form->HTMLViewer->cursorRect(after);
            return QPoint((left.left() + right.left()) / 2, left.center().y());
        }
        // The test carries on after this failure. The returned point is (0, 0).
        ADD_FAILURE() << "no picture " << n;
        return {};
    }

    // Removed on destruction, together with the catalog copy and every other file the test wrote
    // under root.
    QTemporaryDir m_dir;
    fs::path root, catalogue;
    std::unique_ptr<app::TMainForm> form;
    std::vector<QUrl> opened;  // what went to the desktop
};

// --- The card HTML ---------------------------------------------------------------

TEST_F(CardTest, ShowCompanyShowsTheCardWithItsPicturesByNameAndKind) {
    // Wraps the viewer's own handler so each requested source is recorded, then answered exactly
    // as before.
    std::vector<QString> requests;
    const app::THTMLViewer::ImageRequestHandler original = form->HTMLViewer->ImageRequest();
    form->HTMLViewer->SetImageRequestHandler([&](const QString& src) {
        requests.push_back(src);
        return original(src);
    });
    // Another page is made current first, so the check that ShowCompany switches pages means
    // something.
    form->RightPages->setCurrentWidget(form->RightDecorativePanel);
    form->ShowCompany(17);
    QTextDocument* doc = form->HTMLViewer->document();
    // Laying out the page is what makes the viewer request its pictures. Without this call the
    // requests list could still be empty.
    doc->documentLayout()->documentSize();  // lays the page out, which loads its pictures

    EXPECT_EQ(form->RightPages->currentWidget(), form->HtmlDecorativePanel);
    EXPECT_TRUE(form->HTMLViewer->toPlainText().contains(U("Альфа Сервис")));
    EXPECT_TRUE(form->HTMLViewer->toPlainText().contains(U("Ремонт обуви и ремонт часов")));
    // Layout may ask for the same source more than once. Sorting and dropping duplicates compares
    // only which sources were asked for.
    std::sort(requests.begin(), requests.end());
    requests.erase(std::unique(requests.begin(), requests.end()), requests.end());
    EXPECT_EQ(requests, (std::vector<QString>{"0plain.png", "1logo.png", "3photo.png"}));
    // The thumbnails: kind 1 of logo.png, kind 2 for the digit 3, kind 0.
    const std::map<QString, QSize> sizes = {{"1logo.png", {6, 4}}, {"3photo.png", {5, 5}}, {"0plain.png", {9, 9}}};
    // The sizes expected are the thumbnails', not the full pictures'. For example, 1logo.png must
    // be 6 x 4, not 60 x 40.
    for (const auto& [src, size] : sizes)
        EXPECT_EQ(doc->resource(QTextDocument::ImageResource, QUrl(src)).value<QImage>().size(), size) << src.toStdString();
}

// A picture is whatever the program's own loader makes of the bytes: an SVG
// (which could name local files) or a picture beyond the size limits shows
// as nothing.
TEST_F(CardTest, CardPicturesGoThroughTheProgramsPictureLoader) {
    // A valid 3 x 2 PNG, served as a.png and also used as the base for the oversized one.
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // An SVG whose image element names a file on the local disk.
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='40' height='40'>"
        "<image width='40' height='40' xlink:href='/etc/hostname'/><rect width='40' height='40' fill='blue'/></svg>";
    // A PNG header claiming 100,000 x 100,000 pixels.
    QByteArray huge = png;
    // In a PNG, the 8-byte signature is followed by the IHDR chunk. Its length sits at bytes 8 to
    // 11, its type at 12 to 15, and its 13 data bytes start with a big-endian width at 16 and
    // height at 20.
    const char side[4] = {0x00, 0x01, char(0x86), char(0xA0)};
    huge.replace(16, 4, QByteArray(side, 4));
    huge.replace(20, 4, QByteArray(side, 4));
    // The chunk CRC covers the 4 type bytes plus the 13 data bytes, 17 bytes from offset 12, and
    // is stored big-endian at 29. Recomputing it keeps the header valid, so the picture is refused
    // for its size and not for a bad checksum.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.constData() + 12), 17);
    const char crcBytes[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    huge.replace(29, 4, QByteArray(crcBytes, 4));
    // at() throws for any other source, so an unexpected request fails the test loudly.
    const std::map<QString, QByteArray> served = {{"a.png", png}, {"b.svg", svg}, {"c.png", huge}};
    form->HTMLViewer->SetImageRequestHandler([&](const QString& src) -> std::optional<QByteArray> {
        return served.at(src);
    });
    form->HTMLViewer->LoadFromString("<p><img src='a.png'><img src='b.svg'><img src='c.png'></p>");
    QTextDocument* doc = form->HTMLViewer->document();
    doc->documentLayout()->documentSize();
    auto picture = [&](const char* src) {
        return doc->resource(QTextDocument::ImageResource, QUrl(src)).value<QImage>();
    };
    // Only the small PNG decodes. The SVG and the oversized PNG leave a null image.
    EXPECT_EQ(picture("a.png").size(), QSize(3, 2));
    EXPECT_TRUE(picture("b.svg").isNull());
    EXPECT_TRUE(picture("c.png").isNull());
}

// The company 18 card is shown first. Then a failing ShowCompany(19) must leave the viewer's text
// exactly as it was.
TEST_F(CardTest, ARecordThatIsNotXmlKeepsThePreviousPage) {
    form->ShowCompany(18);
    const QString shown = form->HTMLViewer->toPlainText();
    EXPECT_TRUE(shown.contains(U("Бета")));
    EXPECT_THROW(form->ShowCompany(19), xml::XmlError);
    EXPECT_EQ(form->HTMLViewer->toPlainText(), shown);
}

// Choosing a row in the tree alone must show the card and load that company's note. The memo's
// "tag" property holds the company id it is bound to.
TEST_F(CardTest, TheTreeShowsTheCardAndTheNoteOfTheChosenCompany) {
    catalog::DaziData->SetNote(17, cp("Позвонить в понедельник"));
    form->TopicsTree->setCurrentIndex(companyNode(0));
    EXPECT_TRUE(form->HTMLViewer->toPlainText().contains(U("Альфа Сервис")));
    EXPECT_EQ(form->NotesMemo->toPlainText(), U("Позвонить в понедельник"));
    EXPECT_EQ(form->NotesMemo->property("tag").toInt(), 17);
}

// The marks, seen through a style sheet that copies the marked document.
TEST(CardMarks, ConditionsMarkTheirPlacesAndValues) {
    // The entity tables are set up before building HTML and freed at the end of this test. The
    // identity style sheet copies the marked record unchanged, so the markers appear in the output
    // as elements.
    catalog::InitEntityArray();
    const xml::XslStylesheet copy = xml::XslStylesheet::fromBytes(R"(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" omit-xml-declaration="yes" encoding="windows-1251"/>
  <xsl:template match="/"><xsl:copy-of select="."/></xsl:template>
</xsl:stylesheet>)");
    const std::string record = "<company><name>Alpha Beta Alpha</name><street>Main</street><phone>12</phone></company>";
    struct Case {
        const char* what;
        catalog::TQueryConditions conditions;
        const char* html;
    };
    // The cases below show the marking rules. A matching place gets one searchresult at its start
    // for each condition on it, and every occurrence of the trimmed value gets a searchselect.
    // Matching is case-sensitive, an empty value marks only the place, and a place the record
    // lacks changes nothing. In the last case phone has two conditions, so it gets two
    // searchresult markers and both "1" and "2" are selected.
    const Case cases[] = {
        {"no conditions", {}, "<company><name>Alpha Beta Alpha</name><street>Main</street><phone>12</phone></company>"},
        {"every occurrence of the value",
         {{"name", "Alpha", false}},
         "<company><name><searchresult/><searchselect>Alpha</searchselect> Beta <searchselect>Alpha</searchselect>"
         "</name><street>Main</street><phone>12</phone></company>"},
        {"the value trimmed", {{"name", "  Beta ", false}},
         "<company><name><searchresult/>Alpha <searchselect>Beta</searchselect> Alpha</name><street>Main</street>"
         "<phone>12</phone></company>"},
        {"letter case counts", {{"name", "alpha", false}},
         "<company><name><searchresult/>Alpha Beta Alpha</name><street>Main</street><phone>12</phone></company>"},
        {"an empty value marks the place only", {{"street", "", false}},
         "<company><name>Alpha Beta Alpha</name><street><searchresult/>Main</street><phone>12</phone></company>"},
        {"a place the record lacks", {{"fax", "12", false}},
         "<company><name>Alpha Beta Alpha</name><street>Main</street><phone>12</phone></company>"},
        {"a table path", {{"db:keywords/keyword", "Main", false}},
         "<company><name>Alpha Beta Alpha</name><street>Main</street><phone>12</phone></company>"},
        {"several conditions in list order",
         {{"phone", "2", true}, {"street", "ai", false}, {"phone", "1", false}},
         "<company><name>Alpha Beta Alpha</name><street><searchresult/>M<searchselect>ai</searchselect>n</street>"
         "<phone><searchresult/><searchresult/><searchselect>1</searchselect><searchselect>2</searchselect></phone>"
         "</company>"},
    };
    // The serialised output ends with a newline, so one is appended to each expected string.
    for (const Case& c : cases)
        EXPECT_EQ(app::BuildCompanyHtml(record, c.conditions, copy), std::string(c.html) + "\n") << c.what;
    catalog::FreeEntityTables();
}

// The about text reads "Ремонт обуви и ремонт часов". With the lowercase condition, only the
// second occurrence is underlined, as the two checks below show.
TEST_F(CardTest, TheCardMarksTheCardConditions) {
    form->CardConditions = {{"about", cp("ремонт"), false}};
    std::string html;
    form->BuildCompanyHtml(catalog::DaziData->GetCompanyXML(17), html);
    // The single-byte HTML: Cyrillic as character references.
    const std::string word = catalog::ConvertWideCharToHTML(u"ремонт");
    EXPECT_NE(html.find("<u>" + word + "</u>"), std::string::npos) << html;
    EXPECT_EQ(html.find("<u>" + catalog::ConvertWideCharToHTML(u"Ремонт") + "</u>"), std::string::npos) << html;
}

// --- Pictures --------------------------------------------------------------------

TEST_F(CardTest, PicturesComeFromTheDatabaseThenTheCatalogFolderThenEmptyPng) {
    // Each source is paired with the exact bytes expected back. The checks run the lookup order
    // case by case.
    const std::vector<std::pair<QString, std::string>> cases = {
        {"1logo.png", Logo1Thumb},          // name and kind in the database
        {"2logo.png", Logo2Thumb},          // the same name, another kind (stored compressed)
        {"3photo.png", PhotoThumb},         // kind 3 is looked up as 2
        {"2photo.png", PhotoThumb},
        {"plain.png", PlainThumb},          // no digit: kind 0
        {"1plain.png", OnePlainPng},        // not in the database: the file named by the whole source
        {"5file.png", FilePng},
        {"sub/PIC.png", SubPng},            // letter case ignored in the catalog folder
        {"inside-link.png", FilePng},       // a link that stays inside the folder
        {"1photo.png", EmptyPng},           // neither
        {"missing.png", EmptyPng},
        {"file:///tmp/x.png", "(none)"},    // the viewer's own
        {"1logo.png?file:", "(none)"},
    };
    // EXPECT_TRUE with the source as its message keeps a failure report to the source, not to
    // whole PNG byte strings.
    for (const auto& [src, bytes] : cases)
        EXPECT_TRUE(requested(src) == bytes) << src.toStdString();
}

// Every source here would reach outside.png if followed literally. Each must be answered with the
// fallback EmptyPng.
TEST_F(CardTest, ASourceOutsideTheCatalogFolderReadsNothingThere) {
    const QString outside = QString::fromStdString((root / "outside.png").string());
    const QString cases[] = {"../outside.png", "Sub/../../outside.png", "..\\outside.png", outside,
                             "link.png", "/" + outside, "\\\\outside.png"};
    for (const QString& src : cases)
        EXPECT_TRUE(requested(src) == EmptyPng) << src.toStdString();
    // The guard on its own: a real file inside, nothing outside.
    const QString folder = QString::fromStdString(catalogue.string());
    // Compared against fs::canonical, because the guard returns the resolved path of a file inside
    // the folder.
    EXPECT_EQ(app::CatalogFilePath(folder, "5file.png"), QString::fromStdString(fs::canonical(catalogue / "5file.png").string()));
    EXPECT_EQ(app::CatalogFilePath(folder, "../outside.png"), QString());
    EXPECT_EQ(app::CatalogFilePath(folder, "link.png"), QString());
    EXPECT_EQ(app::CatalogFilePath(folder, "Sub"), QString());  // a folder is no file
}

// With the fallback file gone, a direct request throws runtime_error. The viewer's handler instead
// returns empty bytes and reports the error later, once events are processed, exactly once.
TEST_F(CardTest, AMissingEmptyPngIsReportedByTheErrorBox) {
    fs::remove(catalogue / "empty.png");
    EXPECT_THROW(form->HTMLViewerImageRequest("missing.png"), std::runtime_error);
    // Through the viewer: no picture now, the error once the event loop runs.
    const std::optional<QByteArray> bytes = form->HTMLViewer->ImageRequest()("missing.png");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(application()->errors.size(), 1u);
    EXPECT_NE(application()->errors[0].find("empty.png"), std::string::npos) << application()->errors[0];
}

// SplitImageSource takes at most one leading digit as the kind and maps 3 to 2. Tracing "12.png":
// 1 becomes the kind and "2.png" the name. With no digit, or an empty source, the kind is 0 and
// the whole text is the name.
TEST(CardImageSource, TheLeadingDigitIsTheKind) {
    const std::vector<std::tuple<QString, QString, int>> cases = {
        {"1logo.png", "logo.png", 1}, {"3photo.png", "photo.png", 2}, {"2a.png", "a.png", 2},
        {"logo.png", "logo.png", 0},  {"0x.png", "x.png", 0},         {"12.png", "2.png", 1},
        {"", "", 0},
    };
    for (const auto& [src, name, kind] : cases) {
        const app::TCardImageSource source = app::SplitImageSource(src);
        EXPECT_EQ(source.Name, name) << src.toStdString();
        EXPECT_EQ(source.Kind, kind) << src.toStdString();
    }
}

// The window is hidden before each click, so its visibility reflects only that click. The sizes
// expected are the full pictures' sizes.
TEST_F(CardTest, APictureClickShowsTheFullPictureOfItsKind) {
    struct Case {
        QString src;
        bool shown;
        QSize size;
    };
    const Case cases[] = {
        {"1logo.png", true, {60, 40}},
        {"3photo.png", true, {50, 50}},  // kind 2
        {"2logo.png", true, {70, 30}},
        {"plain.png", false, {}},        // kind 0: nothing
        {"file:1logo.png", false, {}},
    };
    for (const Case& c : cases) {
        form->FullScreenImageForm->ShowFullScreen(false);
        form->HTMLViewerImageClick(c.src);
        EXPECT_EQ(form->FullScreenImageForm->isVisible(), c.shown) << c.src.toStdString();
        if (c.shown) {
            EXPECT_EQ(form->FullScreenImageForm->Picture().size(), c.size) << c.src.toStdString();
        }
    }
}

// The window must be exposed for cursorRect to give real viewport coordinates. The pictures appear
// in card order: 0 is logo kind 1, 1 is photo kind 3 (looked up as 2, 50 x 50), and 2 is plain
// kind 0. The point near the top-right corner is expected to hold no picture. A picture click must
// send nothing to the desktop.
TEST_F(CardTest, ClickingAPictureInTheViewerOpensTheFullScreenWindow) {
    form->ShowCompany(17);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->HTMLViewer->document()->documentLayout()->documentSize();
    EXPECT_EQ(form->HTMLViewer->ImageSourceAt(pictureCentre(0)), "1logo.png");
    EXPECT_EQ(form->HTMLViewer->ImageSourceAt(QPoint(form->HTMLViewer->viewport()->width() - 2, 2)), QString());
    // Kind 0 does nothing.
    QTest::mouseClick(form->HTMLViewer->viewport(), Qt::LeftButton, {}, pictureCentre(2));
    EXPECT_FALSE(form->FullScreenImageForm->isVisible());
    QTest::mouseClick(form->HTMLViewer->viewport(), Qt::LeftButton, {}, pictureCentre(1));
    ASSERT_TRUE(form->FullScreenImageForm->isVisible());
    EXPECT_EQ(form->FullScreenImageForm->Picture().size(), QSize(50, 50));
    EXPECT_TRUE(opened.empty());
}

// Centring traced: for a 600 x 300 window, x = (600 - 30) / 2 = 285 and y = (300 - 20) / 2 = 140.
// At 24 x 60 the scale is 24 / 30 = 0.8, giving 24 x 16, and y = (60 - 16) / 2 = 22.
TEST_F(CardTest, TheFullScreenWindowPlacesThePictureAndLeavesOnAClickOrACharacter) {
    gallery::TFullScreenImageForm& window = *form->FullScreenImageForm;
    window.LoadPictureFile(QString::fromStdString((catalogue / "Partners" / "partner.png").string()));
    window.resize(600, 300);
    // 30 x 20 on a larger screen keeps its size, centred (no blurred enlargement).
    EXPECT_EQ(window.PictureRect(), QRect(285, 140, 30, 20));
    // On a smaller one it is shrunk to fit, proportions kept: 24 x 16, centred.
    window.resize(24, 60);
    EXPECT_EQ(window.PictureRect(), QRect(0, 22, 24, 16));
    struct Case {
        const char* what;
        std::function<void()> act;
        bool hidden;
    };
    const Case cases[] = {
        {"arrow", [&] { QTest::keyClick(&window, Qt::Key_Left); }, false},
        {"shift", [&] { QTest::keyClick(&window, Qt::Key_Shift); }, false},
        {"escape", [&] { QTest::keyClick(&window, Qt::Key_Escape); }, true},
        {"enter", [&] { QTest::keyClick(&window, Qt::Key_Return); }, true},
        {"space", [&] { QTest::keyClick(&window, Qt::Key_Space); }, true},
        {"letter", [&] { QTest::keyClick(&window, Qt::Key_Q); }, true},
        {"click", [&] { QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5)); }, true},
    };
    // The window is shown again before each action. An arrow or Shift keeps it open; Escape,
    // Enter, space, a letter or a click hides it.
    for (const Case& c : cases) {
        window.ShowFullScreen(true);
        c.act();
        EXPECT_EQ(window.isHidden(), c.hidden) << c.what;
    }
}

// A valid 8 x 1 picture is loaded first. A file that is not a picture, a PNG under an unknown
// extension and a missing file must each throw, and the picture already loaded must stay.
TEST_F(CardTest, AnUnreadablePictureFileIsReportedAndKeepsThePicture) {
    gallery::TFullScreenImageForm& window = *form->FullScreenImageForm;
    window.LoadPictureFile(QString::fromStdString((catalogue / "5file.png").string()));
    writeFile(root / "broken.png", "not a picture");
    writeFile(root / "picture.xyz", FilePng);
    for (const char* name : {"broken.png", "picture.xyz", "missing.png"})
        EXPECT_THROW(window.LoadPictureFile(QString::fromStdString((root / name).string())), gallery::EPictureLoadError)
            << name;
    EXPECT_EQ(window.Picture().size(), QSize(8, 1));
}

// --- Links -----------------------------------------------------------------------

TEST_F(CardTest, WebAndMailLinksGoToTheShellRelativeNamesArePartnerPictures) {
    // Shell links must reach the opener exactly once, as their trimmed text. Relative names must
    // open Partners/partner.png full screen, at 30 x 20 and regardless of letter case. Anything
    // else does neither.
    enum Kind { Shell, Partner, Nothing };
    struct Case {
        QString src;
        Kind kind;
    };
    const Case cases[] = {
        {"http://www.alpha.by", Shell},
        {"HTTP://WWW.Alpha.BY/Page", Shell},  // letter case of the scheme does not matter
        {"https://www.alpha.by/price.html", Shell},
        {"HTTPS://Alpha.by", Shell},
        {"mailto:info@alpha.by", Shell},
        {"MailTo:Info@Alpha.by", Shell},
        {"ftp://ftp.alpha.by/price.zip", Shell},
        {"tel:+375171234567", Shell},
        {" https://alpha.by ", Shell},
        {"partner.png", Partner},
        {"PARTNER.png", Partner},
        {"file:///etc/passwd", Nothing},  // other schemes are not followed
        {"javascript:alert(1)", Nothing},
        {"data:image/png;base64,AAAA", Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src.toStdString());
        opened.clear();
        form->FullScreenImageForm->ShowFullScreen(false);
        form->HTMLViewerHotSpotClick(c.src);
        if (c.kind == Shell)
            EXPECT_EQ(opened, std::vector<QUrl>{QUrl(c.src.trimmed())});
        else
            EXPECT_TRUE(opened.empty());
        EXPECT_EQ(form->FullScreenImageForm->isVisible(), c.kind == Partner);
        if (c.kind == Partner) {
            EXPECT_EQ(form->FullScreenImageForm->Picture().size(), QSize(30, 20));
        }
    }
}

TEST(CardLink, OnlyTheDesktopsSchemesGoToTheShellAndOnlyRelativeNamesArePictures) {
    const std::pair<QString, app::TCardLink> cases[] = {
        {"http://x.by", app::TCardLink::Shell},     {"Https://x.by", app::TCardLink::Shell},
        {"mailto:a@x.by", app::TCardLink::Shell},   {"FTP://x.by", app::TCardLink::Shell},
        {"tel:123", app::TCardLink::Shell},         {"partner.png", app::TCardLink::PartnerPicture},
        {"Sub/p.png", app::TCardLink::PartnerPicture}, {"see http://x.by", app::TCardLink::PartnerPicture},
        {"C:\\p.png", app::TCardLink::PartnerPicture}, {"file:p.png", app::TCardLink::Ignored},
        {"smb://host/share", app::TCardLink::Ignored},   {"httpx://x.by", app::TCardLink::Ignored},
    };
    for (const auto& [target, kind] : cases)
        EXPECT_EQ(app::ClassifyCardLink(target), kind) << target.toStdString();
}

// With the opener answering false, both a card link and the web command throw EOpenDocumentError.
TEST_F(CardTest, AShellRefusalIsReportedByTheErrorBox) {
    catalog::SetDocumentOpener([](const QUrl&) { return false; });
    EXPECT_THROW(form->HTMLViewerHotSpotClick("https://alpha.by"), catalog::EOpenDocumentError);
    EXPECT_THROW(form->CompanyOnTheWebActionExecute(), catalog::EOpenDocumentError);
}

// Triggering the command sends exactly one https URL to the opener.
TEST_F(CardTest, ThePublishersSiteGoesToTheShell) {
    form->CompanyOnTheWebAction->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].scheme(), "https");
}

// Sources that name no file inside the Partners folder must throw. No picture was loaded since
// SetUp, so the window must stay hidden and empty.
TEST_F(CardTest, APartnerPictureOutsideThePartnersFolderIsNotRead) {
    for (const QString& src : {QString("missing.png"), QString("../../outside.png"), QString("see http://x.by"),
                               QString::fromStdString((root / "outside.png").string())}) {
        EXPECT_THROW(form->HTMLViewerHotSpotClick(src), gallery::EPictureLoadError) << src.toStdString();
        EXPECT_FALSE(form->FullScreenImageForm->isVisible());
        EXPECT_TRUE(form->FullScreenImageForm->Picture().isNull());
    }
}

// The cursor is placed two characters into "there", so the click lands inside the link text. The
// target must reach the opener as written, and the viewer must not navigate away from the page.
TEST_F(CardTest, ALinkClickInTheViewerReportsTheTargetAsWritten) {
    form->HTMLViewer->LoadFromString("<p>go <a href=\"HTTP://Example.COM/Path\">there</a> now</p>");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTextCursor link = form->HTMLViewer->document()->find("there");
    link.setPosition(link.selectionStart() + 2);
    const QPoint at = form->HTMLViewer->cursorRect(link).center();
    QTest::mouseClick(form->HTMLViewer->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl("HTTP://Example.COM/Path")});
    EXPECT_TRUE(form->HTMLViewer->toPlainText().contains("there"));  // not followed
}

// --- Start page, find, font size -------------------------------------------------

TEST_F(CardTest, TheStartPageIsTheCataloguesElseTheProgramsWelcomePage) {
    // The catalog's own welcome page gets two pictures. One exists only in the database, the other
    // only as a folder file.
    writeFile(catalogue / "Welcome.htm",
              cp("<html><body><p>Страница каталога</p><img src=\"1logo.png\"><img src=\"5file.png\"></body></html>"));
    // The label is set first, so the check that the start page clears it means something.
    form->SelectedCompanyNameLabel->setText("x");
    form->ShowCompany(17);
    form->ShowStartPage();
    EXPECT_EQ(form->RightPages->currentWidget(), form->HtmlDecorativePanel);
    // Each picture leaves an object replacement character in the plain text, so these are removed
    // before comparing.
    EXPECT_EQ(form->HTMLViewer->toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed(),
              U("Страница каталога"));
    EXPECT_EQ(form->SelectedCompanyNameLabel->text(), QString());
    // Its pictures are requested as the card's are: the database first.
    QTextDocument* doc = form->HTMLViewer->document();
    doc->documentLayout()->documentSize();
    EXPECT_EQ(doc->resource(QTextDocument::ImageResource, QUrl("1logo.png")).value<QImage>().size(), QSize(6, 4));
    EXPECT_EQ(doc->resource(QTextDocument::ImageResource, QUrl("5file.png")).value<QImage>().size(), QSize(8, 1));
    // Without the catalog's page, the program folder's Welcome.htm is shown instead.
    fs::remove(catalogue / "Welcome.htm");
    form->ShowStartPage();
    EXPECT_EQ(form->HTMLViewer->toPlainText().trimmed(), U("Страница программы"));
}

// Company 18 is selected first, because the find commands need one. answer queues a click that
// runs inside the dialog's own event loop once trigger opens it. In "Alpha beta alpha gamma ALPHA"
// the words start at 0, 11 and 23. Ignoring case, the finds go 0, 11, 23. Matching case, only 11
// is found, and a further Find Next keeps it.
TEST_F(CardTest, FindStartsAtTheTopAndFindNextGoesOn) {
    form->TopicsTree->setCurrentIndex(companyNode(1));  // the commands need a company
    ASSERT_TRUE(form->FindInDocAction->isEnabled());
    form->HTMLViewer->LoadFromString("<p>Alpha beta alpha gamma ALPHA</p>");
    app::TFindDialogForm& dialog = *form->FindDialogForm;
    auto answer = [&](QPushButton* button) { QTimer::singleShot(0, button, &QPushButton::click); };
    auto selection = [&] { return form->HTMLViewer->textCursor().selectionStart(); };

    EXPECT_FALSE(dialog.FindButton->isEnabled());
    dialog.TextToFindEdit->setText("alpha");
    EXPECT_TRUE(dialog.FindButton->isEnabled());
    dialog.MatchCaseCheckBox->setChecked(false);
    answer(dialog.FindButton);
    form->FindInDocAction->trigger();
    EXPECT_EQ(selection(), 0);
    EXPECT_EQ(form->HTMLViewer->textCursor().selectedText(), "Alpha");
    form->FindNextInDocAction->trigger();
    EXPECT_EQ(selection(), 11);
    form->FindNextInDocAction->trigger();
    EXPECT_EQ(selection(), 23);

    // Case-sensitive, from the top again; the edit kept its text.
    dialog.MatchCaseCheckBox->setChecked(true);
    answer(dialog.FindButton);
    form->FindInDocAction->trigger();
    EXPECT_EQ(dialog.TextToFindEdit->text(), "alpha");
    EXPECT_EQ(selection(), 11);
    form->FindNextInDocAction->trigger();  // no more: the mark stays
    EXPECT_EQ(selection(), 11);

    // Cancelled: the search position stays.
    dialog.MatchCaseCheckBox->setChecked(false);
    answer(dialog.CancelButton);
    form->FindInDocAction->trigger();
    EXPECT_EQ(selection(), 11);
}

// The actions are taken out of size order, so every step changes the setting. Each must store its
// word, set the viewer's default size, check only itself among the four, and reshow the company 18
// card after the viewer is cleared.
TEST_F(CardTest, AFontSizeCommandStoresTheSettingAndReshowsTheCard) {
    form->TopicsTree->setCurrentIndex(companyNode(1));
    struct Case {
        QAction* action;
        int points;
        const char* word;
    };
    const Case cases[] = {{form->FontHugeAction, 16, "huge"},
                          {form->FontNormalAction, 12, "normal"},
                          {form->FontLargeAction, 14, "large"},
                          {form->FontSmallAction, 10, "small"}};
    for (const Case& c : cases) {
        form->HTMLViewer->clear();
        c.action->trigger();
        EXPECT_EQ(settings::ReadFontSizeSetting(), c.word);
        EXPECT_EQ(form->HTMLViewer->DefaultFontSize(), c.points);
        EXPECT_EQ(form->HTMLViewer->document()->defaultFont().pointSize(), c.points);
        for (QAction* action : {form->FontHugeAction, form->FontLargeAction, form->FontNormalAction,
                                form->FontSmallAction})
            EXPECT_EQ(action->isChecked(), action == c.action) << c.word;
        EXPECT_TRUE(form->HTMLViewer->toPlainText().contains(U("Бета"))) << c.word;
    }
}

// --- Notes -----------------------------------------------------------------------

TEST_F(CardTest, NotesAreSavedAtEveryKeystrokeAndDeletedWhenEmptied) {
    // LoadNote fills the memo without writing anything. Each keystroke then stores the whole note
    // for the bound company. Return is stored as CR LF and shown back as a plain line break.
    // Emptying the memo removes that company's row.
    catalog::DaziData->SetNote(17, cp("Старая"));
    form->LoadNote(17);
    EXPECT_EQ(form->NotesMemo->toPlainText(), U("Старая"));
    EXPECT_EQ(storedNote(17), cp("Старая"));

    form->LoadNote(18);  // filling the box stores nothing
    EXPECT_EQ(form->NotesMemo->toPlainText(), QString());
    EXPECT_EQ(noteRows(), 1);
    form->NotesMemo->setFocus();
    QTest::keyClick(form->NotesMemo, Qt::Key_A);
    EXPECT_EQ(storedNote(18), "a");
    QTest::keyClick(form->NotesMemo, Qt::Key_B);
    EXPECT_EQ(storedNote(18), "ab");
    QTest::keyClick(form->NotesMemo, Qt::Key_Return);
    QTest::keyClick(form->NotesMemo, Qt::Key_C);
    EXPECT_EQ(storedNote(18), "ab\r\nc");  // line breaks as the catalog keeps them
    EXPECT_EQ(storedNote(17), cp("Старая"));

    form->LoadNote(18);
    EXPECT_EQ(form->NotesMemo->toPlainText(), "ab\nc");
    form->NotesMemo->selectAll();
    QTest::keyClick(form->NotesMemo, Qt::Key_Delete);
    EXPECT_EQ(storedNote(18), "");
    EXPECT_EQ(noteRows(), 1);  // only company 17's
}

// The note of one company, read through a connection of its own.
std::string noteIn(const fs::path& catalogFolder, int companyId) {
    // A separate connection to the given catalog's database reads what is really stored there,
    // independently of the global data object.
    catalog::TDaziData data;
    data.Connect("", (catalogFolder / "tolvik.gdb").string());
    return data.GetNote(companyId);
}

// Each case starts from the working catalog with company 17's note shown and the memo bound. It
// then acts through the event loop, so the error box catches any throw and counts it. Afterwards
// the memo must be empty and disabled, and a keystroke must change neither the good catalog's note
// nor the broken one's.
TEST_F(CardTest, TheNotesBoxNeverKeepsTheNoteOfACompanyNoLongerShown) {
    // A second catalog whose style sheet is broken: switching to it fails
    // after it is connected.
    const fs::path broken = root / "Broken";
    // The broken copy gets a truncated Org.xsl, so switching to it fails after the database is
    // already connected.
    fs::copy(builtCatalogue(), broken, fs::copy_options::recursive);
    writeFile(broken / "Org.xsl", "<xsl:stylesheet");
    struct Case {
        const char* what;
        std::function<void()> act;
        std::size_t errors;
    };
    const Case cases[] = {
        {"a record that is not XML", [&] { form->TopicsTree->setCurrentIndex(companyNode(2)); }, 1},
        {"the start page", [&] { form->ShowStartPage(); }, 0},
        // Its table lists Гамма, whose record cannot be read.
        {"a topic", [&] { form->TopicsTree->setCurrentIndex(companyNode(0).parent()); }, 1},
        {"a catalog switch that fails",
         [&] {
             app::CurrentDatabase.Path = QString::fromStdString(broken.string()) + "/";
             form->OpenSelectedCatalogue();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::CurrentDatabase.Path = QString::fromStdString(catalogue.string()) + "/";
        form->OpenCatalogue();
        catalog::DaziData->SetNote(17, cp("Старая"));
        form->NotesButton->trigger();  // the notes panel shown
        form->TopicsTree->setCurrentIndex(companyNode(0));
        ASSERT_EQ(form->NotesMemo->property("tag").toInt(), 17);
        ASSERT_TRUE(form->NotesMemo->isEnabled());
        application()->errors.clear();

        // Through the event loop, where the error box catches what fails.
        QTimer::singleShot(0, form.get(), c.act);
        QCoreApplication::processEvents();
        form->grab();  // what is shown now is painted
        QCoreApplication::processEvents();
        EXPECT_EQ(application()->errors.size(), c.errors) << ::testing::PrintToString(application()->errors);

        EXPECT_EQ(form->NotesMemo->toPlainText(), QString());
        EXPECT_FALSE(form->NotesMemo->isEnabled());
        form->NotesMemo->setFocus();
        QTest::keyClick(form->NotesMemo, Qt::Key_X);
        EXPECT_EQ(noteIn(catalogue, 17), cp("Старая"));
        EXPECT_EQ(noteIn(broken, 17), "");
        // Toggles the notes panel off again, so the next case's trigger shows it.
        form->NotesButton->trigger();
    }

    // Shown again: bound again.
    app::CurrentDatabase.Path = QString::fromStdString(catalogue.string()) + "/";
    // After the failures, choosing a company in the working catalog must bind the memo again, to
    // company 18.
    form->OpenCatalogue();
    form->TopicsTree->setCurrentIndex(companyNode(1));
    EXPECT_TRUE(form->NotesMemo->isEnabled());
    EXPECT_EQ(form->NotesMemo->property("tag").toInt(), 18);
}

// The button toggles both the panel's visibility and its own caption.
TEST_F(CardTest, TheNotesButtonShowsAndHidesTheNotes) {
    EXPECT_FALSE(form->NotesSizePanel->isVisible());
    form->NotesButton->trigger();
    EXPECT_TRUE(form->NotesSizePanel->isVisible());
    EXPECT_EQ(form->NotesButton->text(), U("Скрыть заметки"));
    form->NotesButton->trigger();
    EXPECT_FALSE(form->NotesSizePanel->isVisible());
    EXPECT_EQ(form->NotesButton->text(), U("Показать заметки"));
}

}  // namespace

// A display platform is set only when none was given, so an explicit choice wins. The temporary
// config folder lives for the whole run because it belongs to main's scope.
int main(int argc, char** argv) {
    // Listing the tests runs this without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The stored setting goes to a folder of the test's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
    // The application object exists before any test runs. Tests reach it through application(),
    // whose errors list collects what the error box reports.
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
