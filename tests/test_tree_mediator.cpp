// The data mediator: Search.xml lookup and fields, the value lists of the
// search dialog, and the desktop open of documents.
#include "test_tree_fixture.h"

#include "catalog/data_mediator.h"

#include <QDesktopServices>
#include <QDir>
#include <QObject>
#include <QUrl>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using tree_test::cp;

namespace {

// Temporary folders holding Search.xml variants.
class SearchDefinition : public ::testing::Test {
protected:
    // Each test starts with an empty catalog folder and an empty fallback folder under a
    // per-process root, after any leftover from an earlier run is removed.
    void SetUp() override {
        root = fs::temp_directory_path() / ("marvenic-search-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "catalog");
        fs::create_directories(root / "fallback");
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes a windows-1251 XML declaration with CRLF, then the body. Binary mode keeps the
    // code-page bytes exactly as given.
    void write(const std::string& folder, const std::string& file, const std::string& body) {
        std::ofstream(root / folder / file, std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n" << body;
    }
    // The subfolder's full path as a QString, the type the mediator's folder properties take.
    QString folder(const std::string& name) const { return QString::fromStdString((root / name).string()); }

    fs::path root;
};

// Which file a loaded definition came from: its root's "from" attribute.
std::string loadedFrom(const xml::XmlDocument& document) {
    // Yields "(empty)" when the root carries no from attribute, which is what the case with no
    // file at all expects after loading.
    return document.documentElement().attribute("from").value_or("(empty)");
}

// The search folder is tried before the fallback, and file names match regardless of letter case.
// An unset search folder goes straight to the fallback. When neither folder has a file, the
// document ends up empty rather than keeping its earlier content.
TEST_F(SearchDefinition, DefinitionComesFromTheFirstFolderThatHasOne) {
    struct Case {
        const char* what;
        const char* inCatalog;   // file name written to the search folder, or null
        const char* inFallback;  // ... to the fallback folder
        bool searchFolderSet;
        std::string expected;
    };
    const Case cases[] = {
        {"search folder", "Search.xml", nullptr, true, "catalog"},
        {"both", "Search.xml", "Search.xml", true, "catalog"},
        {"fallback only", nullptr, "Search.xml", true, "fallback"},
        {"letter case ignored", "SEARCH.xml", nullptr, true, "catalog"},
        {"no search folder", nullptr, "search.XML", false, "fallback"},
        {"neither", nullptr, nullptr, true, "(empty)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are recreated for every case so that no file from the previous case
        // remains.
        fs::remove_all(root / "catalog");
        fs::remove_all(root / "fallback");
        fs::create_directories(root / "catalog");
        fs::create_directories(root / "fallback");
        if (c.inCatalog)
            write("catalog", c.inCatalog, "<Search from=\"catalog\"/>");
        if (c.inFallback)
            write("fallback", c.inFallback, "<Search from=\"fallback\"/>");

        // The module is never connected, so loading the definition has to work from files alone.
        catalog::TDaziData unconnected;
        catalog::TDataMediator mediator(unconnected);
        mediator.SearchFolder = c.searchFolderSet ? folder("catalog") : QString();
        mediator.SearchFallbackFolder = folder("fallback");
        // A document that held an earlier definition.
        xml::XmlDocument document = xml::XmlDocument::fromBytes("<Search from=\"earlier\"/>");
        mediator.LoadSearchDefinition(document);
        EXPECT_EQ(loadedFrom(document), c.expected);
        if (c.expected == "(empty)") {
            EXPECT_TRUE(document.documentNode().children().empty());
        }
    }
}

// The Entity element is left unclosed, so the file is ill-formed, and loading must throw XmlError.
TEST_F(SearchDefinition, BrokenDefinitionIsReported) {
    write("catalog", "Search.xml", "<Search><Entity>phone</Search>");
    catalog::TDaziData unconnected;
    catalog::TDataMediator mediator(unconnected);
    mediator.SearchFolder = folder("catalog");
    xml::XmlDocument document;
    EXPECT_THROW(mediator.LoadSearchDefinition(document), xml::XmlError);
}

// Every Entity element at any depth becomes a field, in document order, while the lowercase entity
// element is not taken. The path text is trimmed, and the index attribute is kept as given.
TEST_F(SearchDefinition, EveryEntityIsAFieldInDocumentOrder) {
    write("catalog", "Search.xml",
          cp("<Search>"
             "<Group Name=\"Адрес\">"
             "<Entity>address/city</Entity>"
             "<Entity Name=\"Улица\">address/street</Entity>"
             "<Entity Name=\"\">address/zip</Entity>"
             "</Group>"
             "<Entity Name=\"Ключевые слова\" index=\"db:keywords/keyword\"> db:keywords/keyword </Entity>"
             "<Fields>"
             "<Entity>phone</Entity>"
             "<entity Name=\"not a field\">fax</entity>"
             "<Block Name=\"Деятельность\"><Inner><Entity index=\"\">activity</Entity></Inner></Block>"
             "</Fields>"
             "</Search>"));
    catalog::TDaziData unconnected;
    catalog::TDataMediator mediator(unconnected);
    mediator.SearchFolder = folder("catalog");
    xml::XmlDocument document;
    mediator.LoadSearchDefinition(document);

    // An entity takes its own Name attribute if it has one, even an empty one. Otherwise it takes
    // the direct parent's Name, so address/city inherits from Group. activity sits in Inner, which
    // has no Name, so Block's Name is not used.
    const std::vector<catalog::TSearchEntity> expected = {
        {cp("Адрес"), "", "address/city"},
        {cp("Улица"), "", "address/street"},
        {"", "", "address/zip"},  // an empty Name of its own still wins
        {cp("Ключевые слова"), "db:keywords/keyword", "db:keywords/keyword"},
        {"", "", "phone"},
        {"", "", "activity"},  // only the parent's Name counts
    };
    EXPECT_EQ(catalog::SearchEntities(document), expected);
    // A document with no content yields no entities.
    EXPECT_TRUE(catalog::SearchEntities(xml::XmlDocument()).empty());
}

// --- Value lists and selections through the interface

using TreeMediator = tree_test::CatalogSuite<tree_test::TreeCatalogName>;

// Each list starts with a stale entry that must be replaced, not appended to. For cities, company
// 12's empty city and company 14's missing city add nothing, leaving three distinct values. The
// db: path goes through ListIndexValues and lists the image names.
TEST_F(TreeMediator, ValueListsReplaceWhatTheListHeld) {
    catalog::TDataMediator mediator(*data);
    // The calls go through the IDataMediator interface, the way the search dialog makes them.
    catalog::IDataMediator& dialogSide = mediator;
    struct Case {
        const char* path;
        bool indexed;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"address/city", false, {cp("Брест"), cp("Гродно"), cp("Минск")}},
        {"address/region", false, {cp("Брестская"), cp("Гродненская"), cp("Минская")}},
        {"db:Images/ImageName", true, {"logo.png", "map.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> strings{"left over"};
        if (c.indexed)
            dialogSide.ListIndexValues(c.path, strings);
        else
            dialogSide.ListDistinctValues(c.path, strings);
        std::sort(strings.begin(), strings.end());  // the database's order is not ours to test
        EXPECT_EQ(strings, c.expected);
    }
}

TEST_F(TreeMediator, SelectionsStartWithTheWholeCatalog) {
    catalog::TDataMediator mediator(*data);
    // The stale entry must be dropped; entry 0 names the whole catalog.
    catalog::TSelectionList list{{9, "left over"}};
    static_cast<catalog::IDataMediator&>(mediator).GetSelections(list);
    EXPECT_EQ(list, (catalog::TSelectionList{{0, cp("Все компании")}}));
}

// --- Desktop open

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // The URLs handed to the recorder, in the order they arrived.
    std::vector<QUrl> urls;
public slots:
    // A slot, so setUrlHandler can invoke it by name.
    void open(const QUrl& url) { urls.push_back(url); }
};

// Installs the recorder as the handler for the https and mailto schemes, so OpenDocument reaches
// it instead of a real program. The handlers are removed before the check so that later tests see
// the defaults.
TEST(OpenDocument, HandsTheAddressToTheDesktop) {
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    catalog::OpenDocument(QStringLiteral("https://marvenic.by/catalog"));
    catalog::OpenDocument(QStringLiteral("mailto:info@marvenic.by"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    EXPECT_EQ(recorder.urls, (std::vector<QUrl>{QUrl(QStringLiteral("https://marvenic.by/catalog")),
                                                QUrl(QStringLiteral("mailto:info@marvenic.by"))}));
}

// DocumentUrl keeps any target with a scheme as written, and scheme and host compare without
// regard to case. Anything else is a file name, and a relative name is resolved against the
// current folder; a leading drive letter does not count as a scheme.
TEST(OpenDocument, AddressesGoAsWrittenFileNamesAsFiles) {
    const QString here = QDir::currentPath();
    const std::pair<QString, QUrl> cases[] = {
        {"https://marvenic.by/catalog", QUrl("https://marvenic.by/catalog")},
        {"HTTP://Marvenic.BY/Page", QUrl("http://marvenic.by/Page")},
        {"mailto:info@marvenic.by", QUrl("mailto:info@marvenic.by")},
        {"ftp://marvenic.by/price.zip", QUrl("ftp://marvenic.by/price.zip")},
        {"tel:+375171234567", QUrl("tel:+375171234567")},
        {"/tmp/report.html", QUrl::fromLocalFile("/tmp/report.html")},
        {"report.html", QUrl::fromLocalFile(here + "/report.html")},
        {"www.marvenic.by", QUrl::fromLocalFile(here + "/www.marvenic.by")},
        {"C:\\report.html", QUrl::fromLocalFile(here + "/C:\\report.html")},  // a drive is no scheme
    };
    std::vector<QUrl> opened;
    // Replaces the desktop call with a recorder. Its return value tells OpenDocument whether the
    // open succeeded.
    catalog::SetDocumentOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    for (const auto& [target, url] : cases) {
        opened.clear();
        EXPECT_EQ(catalog::DocumentUrl(target), url) << target.toStdString();
        catalog::OpenDocument(target);
        EXPECT_EQ(opened, std::vector<QUrl>{url}) << target.toStdString();
    }
    // An opener that refuses makes OpenDocument throw EOpenDocumentError.
    catalog::SetDocumentOpener([](const QUrl&) { return false; });
    EXPECT_THROW(catalog::OpenDocument("https://marvenic.by"), catalog::EOpenDocumentError);
    // An empty opener restores the default for the tests that follow.
    catalog::SetDocumentOpener({});
}

// An empty target throws with this fixed message, and FAIL catches the case where nothing is
// thrown.
TEST(OpenDocument, RefusalRaisesTheBrowserMessage) {
    try {
        catalog::OpenDocument(QString());
        FAIL() << "no error for an empty target";
    } catch (const catalog::EOpenDocumentError& error) {
        EXPECT_STREQ(error.what(), "Could not run Web browser.");
    }
}

}  // namespace

#include "test_tree_mediator.moc"
