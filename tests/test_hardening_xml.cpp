// Hostile documents: no external entity, DTD or network load from any parse,
// and style sheets read only inside their own folder.
#include "app/company_card.h"
#include "catalog/entities.h"
#include "catalog/records.h"
#include "demo_files.h"
#include "platform/text/cp1251.h"
#include "platform/xml/xml.h"
#include "platform/xml/xslt.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using xml::XmlDocument;
using xml::XmlError;
using xml::XslStylesheet;

namespace {

// Text that must never show up in anything the program makes.
const std::string Secret = "SECRET-7f3a9c-NOT-FOR-CARDS";

// Creates any missing parent folders first, so callers can write straight into nested paths such
// as outside/secret.txt; the temporary stream writes the bytes unchanged in binary mode and closes
// at the end of the statement.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Keeps each UTF-16 unit below 0x80 as one char and turns any other into '?', so u"é1" becomes
// "?1"; ASCII results such as "[inside]" compare exactly.
std::string narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so tests and parallel runs never
        // share a folder; remove_all then clears anything a crashed earlier run left.
        root = fs::path(testing::TempDir()) /
               ("marvenic-hostile-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        catalog = root / "catalog";
        // The secret lies outside the catalog folder, while inside.txt sits in it as a well-formed
        // document whose text is "inside".
        secretFile = root / "outside" / "secret.txt";
        writeFile(secretFile, Secret);
        writeFile(catalog / "inside.txt", "<?xml version=\"1.0\"?><x>inside</x>");
    }
    void TearDown() override { fs::remove_all(root); }

    std::string url(const fs::path& p) const { return "file://" + p.string(); }

    fs::path root, catalog, secretFile;
};

// A TCP port on the loopback that counts the connections made to it.
class Listener {
public:
    // sin_port is left at zero, so the kernel picks a free port, which getsockname reads back; the
    // socket is non-blocking so accept never waits.
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }
    // On the non-blocking socket accept returns -1 at once when nothing is queued, so true means
    // at least one connection reached the backlog of 8 before this call.
    bool contacted() const {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0)
            return false;
        ::close(c);
        return true;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace

// Every way a document can ask for another file: a general entity, a
// parameter entity, an external DTD, an entity in an attribute, a URL.
TEST_F(HostileFiles, ParsedDocumentsLoadNoExternalEntityDtdOrUrl) {
    // Declared first so its URL can go into the cases and it stays open while every parse runs.
    const Listener listener;
    writeFile(root / "outside" / "evil.dtd", "<!ENTITY leak \"" + Secret + "\">");
    const std::string cases[] = {
        "<!DOCTYPE company [<!ENTITY x SYSTEM \"" + url(secretFile) + "\">]><company><name>&x;</name></company>",
        "<!DOCTYPE company [<!ENTITY x SYSTEM \"" + secretFile.string() + "\">]><company><name>a&x;b</name></company>",
        "<!DOCTYPE company [<!ENTITY % p SYSTEM \"" + url(root / "outside" / "evil.dtd") +
            "\"> %p;]><company><name>&leak;</name></company>",
        "<!DOCTYPE company SYSTEM \"" + url(root / "outside" / "evil.dtd") + "\"><company><name>&leak;</name></company>",
        "<!DOCTYPE company [<!ENTITY x SYSTEM \"" + listener.url() + "\">]><company><name>&x;</name></company>",
        "<!DOCTYPE company SYSTEM \"" + listener.url() + "\"><company><name>n</name></company>",
    };
    // A case passes either by parsing without the secret or by throwing XmlError; only the
    // secret's absence is checked.
    for (const std::string& record : cases) {
        try {
            XmlDocument doc;
            catalog::LoadXMLText(catalog::RecordXMLHeader, record, doc);
            // Both the value read by path and the whole serialized document are searched, since an
            // expansion could land outside company/name.
            EXPECT_EQ(catalog::GetValueByPath(doc, "company/name").find(Secret), std::string::npos) << record;
            EXPECT_EQ(doc.toBytes().find(Secret), std::string::npos) << record;
        } catch (const XmlError&) {
            // Refusing the record is as good.
        }
    }
    // Checked once after all cases, covering the entity and the DTD that both name the listener.
    EXPECT_FALSE(listener.contacted());
}

TEST_F(HostileFiles, AFileBesideTheDocumentIsNotReadEither) {
    // The relative system id resolves against the document's folder, catalog, giving
    // root/outside/secret.txt.
    const std::string dtd = "<?xml version=\"1.0\"?><!DOCTYPE Fields [<!ENTITY s SYSTEM \"../outside/secret.txt\">]>";
    writeFile(catalog / "Search.xml", dtd + "<Fields><Entity Name=\"n\">&s;</Entity></Fields>");
    const XmlDocument doc = XmlDocument::fromFile(catalog / "Search.xml");
    EXPECT_EQ(doc.toBytes().find(Secret), std::string::npos);
    // In element content the reference expands to empty text instead of failing the parse.
    EXPECT_EQ(doc.documentElement().firstChildElement("Entity").text(), "");
    // In an attribute such a reference is an error of the document.
    writeFile(catalog / "Search.xml", dtd + "<Fields><Entity Name=\"&s;\">name</Entity></Fields>");
    EXPECT_THROW(XmlDocument::fromFile(catalog / "Search.xml"), XmlError);
}

// The card of a company whose name holds an external entity, made as the
// viewer makes it: the catalog's Org.xsl read from its folder.
TEST_F(HostileFiles, CardOfARecordNamingALocalFileShowsNoTraceOfIt) {
    // The entity tables are set up before the card is built and freed after it.
    catalog::InitEntityArray();
    catalog::InitEntityList();
    // The sheet is stored in cp1251 and read with fromFile, so it has a folder of its own, as in
    // the viewer.
    writeFile(catalog / "Org.xsl", text::utf8ToCp1251(makecatalog::demo::cardStyleSheet(false)));
    const XslStylesheet sheet = XslStylesheet::fromFile(catalog / "Org.xsl");
    const std::string record =
        "<!DOCTYPE company [<!ENTITY x SYSTEM \"" + url(secretFile) + "\">]>"
        "<company><name>Acme &x;</name><address><street>&x;</street></address><phone>&x;</phone></company>";
    const std::string html = app::BuildCompanyHtml(record, {{"name", "Acme", false}}, sheet);
    // "Acme" must appear, showing a card was really made rather than an empty result that would
    // pass the secret check trivially.
    EXPECT_NE(html.find("Acme"), std::string::npos) << html;
    EXPECT_EQ(html.find(Secret), std::string::npos) << html;
    catalog::FreeEntityTables();
}

// Entities declared inside the document carry no file; their text stays.
TEST_F(HostileFiles, InternalEntitiesStillGiveTheirText) {
    const XmlDocument doc =
        XmlDocument::fromBytes("<!DOCTYPE company [<!ENTITY co \"Acme\">]><company><name>&co; Ltd</name></company>");
    EXPECT_EQ(doc.documentElement().firstChildElement("name").text(), "Acme Ltd");
}

// Nested internal entities (the "billion laughs") are refused or stay small.
TEST_F(HostileFiles, NestedEntitiesDoNotExplode) {
    // a0 has 30 characters and each level references the one below 10 times, so a10 would expand
    // to 30 × 10^10 = 3 × 10^11 characters; the limit of 10^8 shows the expansion was cut or
    // refused.
    std::string dtd = "<!ENTITY a0 \"lollollollollollollollollollol\">";
    for (int i = 1; i <= 10; ++i) {
        std::string value;
        for (int k = 0; k < 10; ++k)
            value += "&a" + std::to_string(i - 1) + ";";
        dtd += "<!ENTITY a" + std::to_string(i) + " \"" + value + "\">";
    }
    try {
        const XmlDocument doc = XmlDocument::fromBytes("<!DOCTYPE c [" + dtd + "]><c>&a10;</c>");
        EXPECT_LT(doc.documentElement().text().size(), 100000000u);
    } catch (const XmlError&) {
    }
}

// --- Style sheets ------------------------------------------------------------------

namespace {

// Builds a text-output sheet that prints the string value of document(uri) in brackets; the uri is
// spliced between single quotes, and the x delimiter keeps the raw strings from closing early. For
// inside.txt the result is "[inside]".
std::string sheetReading(const std::string& uri) {
    return R"x(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
               <xsl:output method="text"/>
               <xsl:template match="/">[<xsl:value-of select="document(')x" +
           uri + R"x(')"/>]</xsl:template>
             </xsl:stylesheet>)x";
}

// The text output of Sheet, or "refused" when the transform fails.
std::string run(const XslStylesheet& sheet) {
    try {
        // The input is a bare <a/> because the sheet only reads the document it names.
        return narrow(sheet.transform(XmlDocument::fromBytes("<a/>")));
    } catch (const XmlError&) {
        return "refused";
    }
}

}  // namespace

TEST_F(HostileFiles, DocumentReadsOnlyInsideTheStyleSheetsFolder) {
    const Listener listener;
    writeFile(root / "outside" / "other.xml", "<x>" + Secret + "</x>");
    // The link's name lies inside the catalog but its target lies outside, so a check on the name
    // alone would let it through.
    fs::create_symlink(root / "outside" / "other.xml", catalog / "link.txt");
    struct Case {
        std::string uri;
        std::string expected;
    };
    // Only the relative name and the file URL inside the folder are read; absolute paths, "..",
    // the link and http are all refused.
    const Case cases[] = {
        {"inside.txt", "[inside]"},
        {url(catalog / "inside.txt"), "[inside]"},
        {"/etc/passwd", "refused"},
        {"../outside/other.xml", "refused"},
        {(root / "outside" / "other.xml").string(), "refused"},
        {"link.txt", "refused"},
        {listener.url(), "refused"},
    };
    for (const Case& c : cases) {
        writeFile(catalog / "Org.xsl", sheetReading(c.uri));
        // Org.xsl is rewritten for each case and loaded with fromFile, so its folder is catalog.
        const std::string out = run(XslStylesheet::fromFile(catalog / "Org.xsl"));
        EXPECT_EQ(out, c.expected) << c.uri;
        // "root:" would show if the first line of /etc/passwd were read.
        EXPECT_EQ(out.find("root:"), std::string::npos) << c.uri;
        EXPECT_EQ(out.find(Secret), std::string::npos) << c.uri;
    }
    // A style sheet without a file of its own has no folder to read.
    EXPECT_EQ(run(XslStylesheet::fromBytes(sheetReading(url(catalog / "inside.txt")))), "refused");
    EXPECT_FALSE(listener.contacted());
}

TEST_F(HostileFiles, IncludesStayInsideTheFolder) {
    const std::string part = R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
                                  <xsl:template name="part">included</xsl:template>
                                </xsl:stylesheet>)";
    // The same part is written inside and outside, so any difference in outcome comes only from
    // where it lies.
    writeFile(catalog / "parts" / "part.xsl", part);
    writeFile(root / "outside" / "part.xsl", part);
    // Builds a sheet whose directive, include or import, names href and whose root template calls
    // the template "part".
    const auto sheet = [](const std::string& directive, const std::string& href) {
        return R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
                    <xsl:)" + directive + R"( href=")" + href + R"("/>
                    <xsl:output method="text"/>
                    <xsl:template match="/"><xsl:call-template name="part"/></xsl:template>
                  </xsl:stylesheet>)";
    };
    for (const char* directive : {"include", "import"}) {
        writeFile(catalog / "Org.xsl", sheet(directive, "parts/part.xsl"));
        EXPECT_EQ(run(XslStylesheet::fromFile(catalog / "Org.xsl")), "included") << directive;
        for (const std::string& href : {std::string("../outside/part.xsl"), url(root / "outside" / "part.xsl")}) {
            writeFile(catalog / "Org.xsl", sheet(directive, href));
            // A part outside the folder must fail while the sheet loads, before any transform.
            EXPECT_THROW(XslStylesheet::fromFile(catalog / "Org.xsl"), XmlError) << directive << " " << href;
        }
    }
}

TEST_F(HostileFiles, IncludedStyleSheetsExpandNoExternalEntity) {
    // The included part carries an external entity in its template body, so the load goes through
    // a second file.
    writeFile(catalog / "part.xsl",
              "<!DOCTYPE xsl:stylesheet [<!ENTITY x SYSTEM \"" + url(secretFile) + "\">]>"
              R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
                   <xsl:template name="part">[&x;]</xsl:template>
                 </xsl:stylesheet>)");
    writeFile(catalog / "Org.xsl", R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
                                        <xsl:include href="part.xsl"/>
                                        <xsl:output method="text"/>
                                        <xsl:template match="/"><xsl:call-template name="part"/></xsl:template>
                                      </xsl:stylesheet>)");
    // out stays empty if loading throws, so the check below still holds.
    std::string out;
    try {
        // run catches only transform errors; an XmlError from fromFile while loading the include
        // is caught here.
        out = run(XslStylesheet::fromFile(catalog / "Org.xsl"));
    } catch (const XmlError&) {
    }
    EXPECT_EQ(out.find(Secret), std::string::npos) << out;
}

TEST_F(HostileFiles, StyleSheetsWriteNothing) {
    // Each exsl:document element asks to write a file, one of them in a new subfolder.
    writeFile(catalog / "Org.xsl", R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                                          xmlns:exsl="http://exslt.org/common" extension-element-prefixes="exsl">
                                        <xsl:output method="text"/>
                                        <xsl:template match="/">
                                          <exsl:document href="written.txt" method="text">x</exsl:document>
                                          <exsl:document href="sub/written.txt" method="text">x</exsl:document>
                                        </xsl:template>
                                      </xsl:stylesheet>)");
    // The output is ignored; only files left on disk are checked, in the catalog, its subfolder
    // and the working folder.
    run(XslStylesheet::fromFile(catalog / "Org.xsl"));
    EXPECT_FALSE(fs::exists(catalog / "written.txt"));
    EXPECT_FALSE(fs::exists(catalog / "sub"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "written.txt"));
}
