// Companion files of the demo catalogs: every XML file parses in its declared
// encoding, the card style sheet turns real demo records (with and without
// search marks) into cards, the index and search definitions name the right
// paths, the pictures decode and the start page's hot spots find them.
#include "demo_advertisements.h"
#include "demo_assembly.h"
#include "demo_files.h"
#include "demo_records.h"
#include "demo_topics.h"

#include "catalog/data_mediator.h"
#include "catalog/entities.h"
#include "catalog/formatting.h"
#include "catalog/records.h"
#include "platform/text/cp1251.h"
#include "platform/xml/xml.h"
#include "platform/xml/xslt.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace makecatalog::demo;

namespace {

// Both helpers convert between the UTF-8 text the tests are written in and the code page 1251
// bytes the catalog files and records hold, so every expectation can be stated in UTF-8 and still
// be compared with stored bytes.
std::string cp(const std::string& utf8) { return text::utf8ToCp1251(utf8); }
std::string utf8(const std::string& cp1251) { return text::cp1251ToUtf8(cp1251); }

// Text as the HTML serialiser writes it in element content.
std::string htmlText(const std::string& s) {
    std::string out;
    for (char c : s) {
        // One pass over the characters, so an entity that has already been written is never
        // escaped again; quotes are left alone, so a name like "Ромашка" in quote marks is matched
        // with its quotes intact.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Strips spaces, tabs, CR and LF from both ends; an empty or all-blank string gives an empty
// result instead of a bad substr call.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    // The length runs from the first kept character to the last one, inclusive: for " ab " b is 1
    // and the last is 2, so the length is 2 - 1 + 1 = 2.
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Static locals, so every call for a language returns the same object; the start page test looks
// for the name field of these texts in Welcome.htm.
const CatalogTexts& textsOf(bool english) {
    static const CatalogTexts ru{"Деловая Гродненщина", "Предприятия Гродно", 10, "Гродно и Гродненской области"};
    static const CatalogTexts en{"Business Grodno Region", "Businesses of Grodno", 10, "Grodno and the Grodno region"};
    return english ? en : ru;
}

// The companion files of a small catalog, drawn once per language.
const std::map<std::string, std::string>& filesOf(bool english) {
    // At most two entries, so catalogFiles runs at most once per language per process; the
    // returned reference stays valid because inserting into a std::map never moves existing nodes.
    static std::map<bool, std::map<std::string, std::string>> cache;
    auto it = cache.find(english);
    if (it == cache.end()) {
        // Three sections with counts 12, 1234 and 7; together with 1612 and 57 they feed
        // catalogFiles, and the start page test expects 1612 and "Transport" or its Russian name
        // on the page.
        const std::vector<std::pair<std::string, int>> sections = {
            {english ? "Medicine" : "Медицина", 12}, {english ? "Trade" : "Торговля", 1234}, {english ? "Transport" : "Транспорт", 7}};
        it = cache.emplace(english, catalogFiles(textsOf(english), english, 1612, 57, sections)).first;
    }
    return it->second;
}

// Demo companies of the Grodno tree, shared by both languages.
const Assembled& demoCompanies() {
    // The lambda runs once, on first use: 80 companies from the Grodno tree with a fixed seed, so
    // every run draws the same companies, and without pictures, so a test that needs images adds
    // its own.
    static const Assembled assembled = [] {
        AssemblyOptions o;
        o.tree = &grodnoTopics();
        o.generator.region = 'g';
        o.companies = 80;
        o.seed = 20240502;
        o.pictures = Pictures::None;
        return assemble(o);
    }();
    return assembled;
}

// Returns the first company, in assembled order, that passes the test, and throws when none does,
// so the calling test fails instead of holding a bad reference; a plain function pointer accepts
// only lambdas without captures.
const DemoCompany& companyWhere(bool (*test)(const DemoCompany&)) {
    for (const DemoCompany& c : demoCompanies().companies) {
        if (test(c))
            return c;
    }
    throw std::runtime_error("no demo company fits");
}

// Org.xsl is compiled once per language and cached the same way as filesOf, so every card of a
// language goes through one style sheet object.
const xml::XslStylesheet& styleOf(bool english) {
    static std::map<bool, xml::XslStylesheet> cache;
    auto it = cache.find(english);
    if (it == cache.end())
        it = cache.emplace(english, xml::XslStylesheet::fromBytes(filesOf(english).at("Org.xsl"))).first;
    return it->second;
}

// One search hit as card() applies it: the path is joined to "company/" and, when the value is not
// empty, that text is marked inside the element.
struct Mark {
    std::string path;   // below company
    std::string value;  // UTF-8; empty: only the searchresult mark
};

// The card of a record (code page 1251 bytes) as UTF-8 HTML, marked as the
// viewer marks it.
std::string card(const std::string& record, bool english, const std::vector<Mark>& marks = {}) {
    xml::XmlDocument document;
    catalog::LoadXMLText(catalog::RecordXMLHeader, record, document);
    // Two passes: first every mark, even one without a value, adds its searchresult child; only
    // then are the texts with a value, converted to code page 1251 like the record, wrapped as
    // searchselect. An empty value only flags the element, which the zip case relies on.
    for (const Mark& m : marks)
        catalog::AddChildAtPath(document, "company/" + m.path, "searchresult");
    for (const Mark& m : marks) {
        if (!m.value.empty())
            catalog::MarkTextAtPath(document, "company/" + m.path, cp(m.value), true, "searchselect");
    }
    // The transform yields UTF-16; going through QString turns it into UTF-8, so the tests can
    // search the card with UTF-8 literals.
    const std::u16string html = styleOf(english).transform(document);
    return QString::fromStdU16String(html).toStdString();
}

// companyRecord writes UTF-8; the card expects the record as code page 1251 bytes, so it is
// converted here.
std::string recordOf(const DemoCompany& c, bool english) { return cp(companyRecord(c, english)); }

// --- Well-formed XML in the declared encoding

struct XmlFileCase {
    const char* file;
    const char* root;
    const char* cyrillic;  // text the Russian file must read back; nullptr: none checked
};

TEST(DemoFiles, XmlFilesAreWellFormedInTheirDeclaredEncoding) {
    // Four files, each checked in both languages, with the root element name written with its
    // prefix as the parser reports it.
    const XmlFileCase cases[] = {
        {"Org.xsl", "xsl:stylesheet", "Деятельность"},
        {"Indexes.xml", "Fields", "Алфавит"},
        {"Search.xml", "Search", "Населённый пункт"},
        {"tolvik.xml", "databaseInfo", "Деловая Гродненщина"},
    };
    for (bool english : {false, true}) {
        for (const XmlFileCase& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (english ? " (English)" : " (Russian)"));
            const std::string& bytes = filesOf(english).at(c.file);
            // rfind with position 0 tests for a prefix: the declaration must be the very first
            // bytes, with nothing in front of it.
            ASSERT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\"?>", 0), 0u);
            xml::XmlDocument document;
            // ASSERT_* returns from the whole test, so a malformed file also skips the files and
            // languages that come after it.
            ASSERT_NO_THROW(document = xml::XmlDocument::fromBytes(bytes));
            EXPECT_EQ(document.documentElement().name(), c.root);
            // Read back through the declaration, the text is the one written.
            const std::string all = utf8(document.toBytes());
            // Only the Russian files are searched for their Cyrillic text; the English ones are
            // checked for the declaration, well-formedness and root element only.
            if (!english && c.cyrillic) {
                EXPECT_NE(all.find(c.cyrillic), std::string::npos);
            }
            // Stored as code page 1251 bytes, as declared.
            if (!english && c.cyrillic) {
                EXPECT_NE(bytes.find(cp(c.cyrillic)), std::string::npos);
            }
        }
    }
}

TEST(DemoFiles, CardStyleSheetTakesNoParameters) {
    for (bool english : {false, true}) {
        // The sheet is parsed as plain XML so its top-level elements can be inspected: card() and
        // TransformToHTML pass only the document, so an xsl:param there would never be set.
        const xml::XmlDocument sheet = xml::XmlDocument::fromBytes(filesOf(english).at("Org.xsl"));
        for (const xml::XmlNode& top : sheet.documentElement().childElements())
            EXPECT_NE(top.name(), "xsl:param");
        // value_or("") turns a missing method attribute into a failed comparison instead of an
        // exception.
        const std::string output = sheet.documentElement().firstChildElement("xsl:output").attribute("method").value_or("");
        EXPECT_EQ(output, "html");
    }
}

// --- The card of real records

TEST(DemoCard, RealRecordsShowNameContactsAndPictures) {
    const Assembled& a = demoCompanies();
    for (bool english : {false, true}) {
        // The first 24 companies in both languages; each is copied, so the images added below do
        // not change the shared assembled set.
        for (std::size_t i = 0; i < 24; ++i) {
            DemoCompany c = a.companies[i];
            // Every third company gets a logo and a photo of both card kinds.
            if (i % 3 == 0) {
                // i % 3 == 0 picks companies 0, 3, …, 21, which is 8 of the 24; the file names
                // include the id, so each company's names differ.
                c.images = {{1, 1, "logo" + std::to_string(c.id) + ".png", 0},
                            {2, 2, "photo" + std::to_string(c.id) + ".jpg", 0},
                            {2, 3, "shop" + std::to_string(c.id) + ".png", 0}};
            }
            SCOPED_TRACE("company " + std::to_string(c.id) + (english ? " (English)" : ""));
            std::string html;
            // A transform error stops the test here, because every expectation below reads the
            // card's HTML.
            ASSERT_NO_THROW(html = card(recordOf(c, english), english));

            const std::string name = english ? c.nameEn : c.nameRu;
            // Names are searched in their escaped form, because the serialiser writes & and < in
            // element content as entities.
            EXPECT_NE(html.find(htmlText(name)), std::string::npos) << name;
            // Sole traders also show their private name in the card's language.
            if (c.soleTrader) {
                EXPECT_NE(html.find(english ? c.privateEn : c.privateRu), std::string::npos);
            }
            for (const std::string& e : c.emails)
                EXPECT_NE(html.find("href=\"mailto:" + e + "\""), std::string::npos) << e;
            if (!c.web.empty()) {
                EXPECT_NE(html.find("href=\"http://" + c.web + "\""), std::string::npos);
            }
            if (!c.activities.empty()) {
                // Only the first activity is checked, as escaped text.
                const std::string main = english ? c.activities.front()->en : c.activities.front()->ru;
                EXPECT_NE(html.find(htmlText(main)), std::string::npos);
            }
            for (const DemoImage& image : c.images)
                EXPECT_NE(html.find("src=\"" + std::to_string(image.cardKind) + image.name + "\""), std::string::npos)
                    << image.name;
            // A card without images draws a monogram in their place.
            if (c.images.empty()) {
                EXPECT_NE(html.find("class=\"monogram\""), std::string::npos);
            }
            // An unmarked card has no found span and no highlighted label, and its header band
            // keeps the plain colour, not the #fff1bf used when the name is marked.
            EXPECT_EQ(html.find("class=\"found\""), std::string::npos);
            EXPECT_EQ(html.find("class=\"label-hit\""), std::string::npos);
            EXPECT_NE(html.find("bgcolor=\"#eef3fa\""), std::string::npos);  // the plain header band
        }
    }
}

TEST(DemoCard, PhonesAreWrittenAsTheCompaniesTableWritesThem) {
    const Assembled& a = demoCompanies();
    int checked = 0;
    for (bool english : {false, true}) {
        // The first 40 companies in each language, 80 cards in all.
        for (std::size_t i = 0; i < 40; ++i) {
            const std::string record = recordOf(a.companies[i], english);
            const std::string html = card(record, english);
            xml::XmlDocument document;
            // The record is parsed again, apart from the card, to read each phone and fax
            // element's code attribute and number text.
            catalog::LoadXMLText(catalog::RecordXMLHeader, record, document);
            for (const xml::XmlNode& node : document.documentElement().childElements()) {
                if (node.name() != "phone" && node.name() != "fax")
                    continue;
                const std::string expected =
                    utf8(catalog::FormatPhone(node.attribute("code").value_or(""), trimmed(node.text())));
                EXPECT_NE(html.find(expected), std::string::npos) << expected;
                ++checked;
            }
        }
    }
    // More than 40 phone and fax lines across the 80 cards, so the loop cannot pass just because
    // the companies had no phones.
    EXPECT_GT(checked, 40);
}

// Each case picks a company with fits, takes the text to search for from field, marks path, and
// names the row label that must be highlighted.
struct MarkCase {
    const char* what;
    bool (*fits)(const DemoCompany&);
    std::string (*field)(const DemoCompany&, bool english);  // the text to find; empty: searchresult only
    const char* path;
    const char* labelRu;  // the highlighted row; nullptr: the header band
    const char* labelEn;
};

TEST(DemoCard, SearchMarksAreHighlighted) {
    // Name: the first word of the name, or the whole name when it has no space, since substr to
    // npos runs to the end. Activity: the second activity, so the company needs two. Phone: the
    // first three characters of the number, in both languages. Zip: no value, so only the flag is
    // set. E-mail: the part before '@'.
    const MarkCase cases[] = {
        {"name", [](const DemoCompany& c) { return !c.soleTrader; },
         [](const DemoCompany& c, bool en) {
             const std::string& name = en ? c.nameEn : c.nameRu;
             return name.substr(0, name.find(' '));
         }, "name", nullptr,
         nullptr},
        {"activity", [](const DemoCompany& c) { return c.activities.size() > 1; },
         [](const DemoCompany& c, bool en) { return en ? c.activities[1]->en : c.activities[1]->ru; }, "activities",
         "Деятельность", "Activities"},
        {"street", [](const DemoCompany& c) { return !c.address.streetRu.empty(); },
         [](const DemoCompany& c, bool en) { return en ? c.address.streetEn : c.address.streetRu; }, "street",
         "Адрес", "Address"},
        {"phone", [](const DemoCompany& c) { return !c.phones.empty(); },
         [](const DemoCompany& c, bool) { return c.phones.front().numberRu.substr(0, 3); }, "phone", "Телефон",
         "Phone"},
        {"zip, an index without a value", [](const DemoCompany& c) { return !c.address.zip.empty(); },
         [](const DemoCompany&, bool) { return std::string(); }, "zip", "Адрес", "Address"},
        {"e-mail", [](const DemoCompany& c) { return !c.emails.empty(); },
         [](const DemoCompany& c, bool) { return c.emails.front().substr(0, c.emails.front().find('@')); }, "email",
         "E-mail", "E-mail"},
    };
    for (bool english : {false, true}) {
        for (const MarkCase& m : cases) {
            SCOPED_TRACE(std::string(m.what) + (english ? " (English)" : ""));
            // The same company serves both languages, because demoCompanies is shared.
            const DemoCompany& c = companyWhere(m.fits);
            const std::string value = m.field(c, english);
            const std::string html = card(recordOf(c, english), english, {{m.path, value}});
            if (!value.empty()) {
                // The marked text must appear whole inside a single found span, escaped as the
                // serialiser writes it.
                EXPECT_NE(html.find("<span class=\"found\">" + htmlText(value) + "</span>"), std::string::npos)
                    << value;
            } else {
                // A mark without a value flags its row but wraps no text.
                EXPECT_EQ(html.find("class=\"found\""), std::string::npos);
            }
            const char* label = english ? m.labelEn : m.labelRu;
            if (label) {
                // Matches the label-hit class followed, inside the same tag, by the label text
                // right after '>'; the labels contain no regular expression characters, so they
                // are inserted as they are.
                const QRegularExpression row(QStringLiteral("class=\"label-hit\"[^>]*>%1").arg(QString::fromUtf8(label)));
                EXPECT_TRUE(QString::fromStdString(html).contains(row)) << label;
                EXPECT_NE(html.find("class=\"value-hit\""), std::string::npos);
            } else {
                // A hit in the name has no labelled row; the header band turns #fff1bf instead.
                EXPECT_NE(html.find("bgcolor=\"#fff1bf\""), std::string::npos);
                EXPECT_EQ(html.find("class=\"label-hit\""), std::string::npos);
            }
        }
    }
}

TEST(DemoCard, AlphabetIndexHighlightsTheName) {
    const DemoCompany& c = companyWhere([](const DemoCompany& c) { return !c.soleTrader; });
    std::string record = recordOf(c, false);
    // An AlphabetPath element holding the letter Ж is inserted in front of <name>, built in code
    // page 1251 like the rest of the record.
    record.insert(record.find("<name>"), cp("<") + AlphabetPath + cp(">Ж</") + AlphabetPath + ">\n  ");
    const std::string plain = card(record, false);
    // The letter element alone does not colour the band; marking it with an empty value, that is
    // only the searchresult flag, does.
    EXPECT_EQ(plain.find("bgcolor=\"#fff1bf\""), std::string::npos);
    const std::string marked = card(record, false, {{AlphabetPath, ""}});
    EXPECT_NE(marked.find("bgcolor=\"#fff1bf\""), std::string::npos);
    // The letter element is the monogram's letter, not a line of the card.
    EXPECT_NE(plain.find("class=\"monogram\""), std::string::npos);
    // The letter shows as a cell of its own.
    EXPECT_NE(plain.find(">Ж</td>"), std::string::npos);
}

TEST(DemoCard, LegalFormIsWrittenOutUnderTheName) {
    struct Case {
        bool english;
        const char* record;
        const char* fullName;  // nullptr: no full-name line
    };
    // Russian forms are prefixes and English forms suffixes, and both are written out in full:
    // "Romashka Medical Centre LLC" becomes "Limited liability company Romashka Medical Centre". A
    // name with no known form, or a bare "ООО" with nothing after it, gets no full-name line. A
    // sole trader's line joins the form, the private name and the owner name.
    const Case cases[] = {
        {false, "<company><name>ООО \"Ромашка\"</name></company>",
         "Общество с ограниченной ответственностью \"Ромашка\""},
        {false, "<company><name>СООО \"Белтрансавто\"</name></company>",
         "Совместное общество с ограниченной ответственностью \"Белтрансавто\""},
        {false, "<company><name>ИП</name><privatename>Иванов</privatename><ownername>Иван Петрович</ownername></company>",
         "Индивидуальный предприниматель Иванов Иван Петрович"},
        {false, "<company><name>Гродненская городская поликлиника № 3</name></company>", nullptr},
        {false, "<company><name>ООО</name></company>", nullptr},
        {true, "<company><name>Romashka Medical Centre LLC</name></company>",
         "Limited liability company Romashka Medical Centre"},
        {true, "<company><name>Beltransavto JV LLC</name></company>",
         "Joint venture limited liability company Beltransavto"},
        {true, "<company><name>Santaline FLLC</name></company>", "Foreign limited liability company Santaline"},
        {true, "<company><name>IE</name><privatename>Ivanov</privatename><ownername>Ivan Petrovich</ownername></company>",
         "Individual entrepreneur Ivanov Ivan Petrovich"},
        {true, "<company><name>Grodno City Polyclinic No. 3</name></company>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string html = card(cp(c.record), c.english);
        if (c.fullName)
            EXPECT_NE(html.find(std::string("<p class=\"fullname\">") + htmlText(c.fullName) + "</p>"),
                      std::string::npos);
        else
            EXPECT_EQ(html.find("class=\"fullname\""), std::string::npos);
    }
}

TEST(DemoCard, ProgramTransformEncodesTheCardForTheViewer) {
    catalog::InitEntityArray();
    const DemoCompany& c = companyWhere([](const DemoCompany& c) { return !c.emails.empty(); });
    xml::XmlDocument document;
    // Same marking as card() does, but transformed through catalog::TransformToHTML, the path the
    // viewer takes, instead of the style sheet object directly.
    catalog::LoadXMLText(catalog::RecordXMLHeader, recordOf(c, false), document);
    catalog::AddChildAtPath(document, "company/email", "searchresult");
    catalog::MarkTextAtPath(document, "company/email", cp(c.emails.front()), true, "searchselect");
    const std::string html = catalog::TransformToHTML(document, styleOf(false));
    // The e-mail is ASCII, so it appears unchanged inside the found span.
    EXPECT_NE(html.find("<span class=\"found\">" + c.emails.front() + "</span>"), std::string::npos);
    EXPECT_NE(html.find("&#1040;&#1076;&#1088;&#1077;&#1089;"), std::string::npos);  // "Адрес"
    // Every byte must be below 128: non-ASCII text may appear only as numeric character references
    // like the one above. ASSERT stops at the first byte that is not.
    for (unsigned char ch : html)
        ASSERT_LT(ch, 128u);
}

// --- Index and search definitions

TEST(DemoDefinitions, IndexesNameTheButtonsAndTheirPaths) {
    struct Expected {
        const char* id;
        const char* ru;
        const char* en;
        std::vector<std::string> entities;
    };
    // Five Field elements in this order, ids 2 to 6, each with its caption in both languages and
    // its entity paths; Region has two paths.
    const std::vector<Expected> expected = {
        {"2", "Алфавит", "Alphabet", {AlphabetPath}},
        {"3", "Регион", "Region", {"district", "settlement"}},
        {"4", "Адрес", "Address", {"street"}},
        {"5", "Индекс", "Postal code", {"zip"}},
        {"6", "Слова", "Keywords", {"db:keywords/keyword"}},
    };
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        const xml::XmlDocument document = xml::XmlDocument::fromBytes(filesOf(english).at("Indexes.xml"));
        const xml::XmlNode fields = document.documentElement();
        ASSERT_EQ(fields.name(), "Fields");
        const std::vector<xml::XmlNode> children = fields.childElements();
        ASSERT_EQ(children.size(), expected.size());
        // The reader falls back to the last child when no id matches: it is a Field.
        EXPECT_EQ(fields.lastChild(), children.back());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const xml::XmlNode field = children[i];
            EXPECT_EQ(field.name(), "Field");
            EXPECT_EQ(field.attribute("id").value_or(""), expected[i].id);
            // Name is stored in code page 1251 and converted before it is compared.
            EXPECT_EQ(utf8(field.attribute("Name").value_or("")), english ? expected[i].en : expected[i].ru);
            // Every child node is an Entity element: no blanks, no comments.
            std::vector<std::string> entities;
            // children() includes whitespace and comment nodes, so any indentation between Entity
            // elements fails here.
            for (const xml::XmlNode& child : field.children()) {
                EXPECT_TRUE(child.isElement() && child.name() == "Entity") << child.name();
                entities.push_back(child.text());
            }
            EXPECT_EQ(entities, expected[i].entities);
        }
    }
}

TEST(DemoDefinitions, SearchFieldsAreReadByTheDataMediator) {
    // The order is checked too, because vectors compare element by element; the settlement row is
    // fourth.
    const std::vector<std::string> paths = {"name",     "activities", "db:keywords/keyword", "settlement", "district",
                                            "street",   "zip",        "phone",               "email",      "web"};
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        const xml::XmlDocument document = xml::XmlDocument::fromBytes(filesOf(english).at("Search.xml"));
        const std::vector<catalog::TSearchEntity> fields = catalog::SearchEntities(document);
        std::vector<std::string> got;
        std::set<std::string> captions;
        for (const catalog::TSearchEntity& f : fields) {
            got.push_back(f.Path);
            EXPECT_FALSE(f.Name.empty()) << f.Path;
            captions.insert(f.Name);
            // Suggestions of an index come from a table column.
            if (!f.Index.empty()) {
                // An index, when set, must be a "db:" path, so its suggestions come from a table
                // column.
                EXPECT_EQ(f.Index.rfind("db:", 0), 0u) << f.Index;
            }
        }
        EXPECT_EQ(got, paths);
        // As many distinct captions as rows, so no two rows share a caption.
        EXPECT_EQ(captions.size(), fields.size());  // every row tells itself apart
        if (english)
            EXPECT_EQ(fields[3].Name, "Town or village");
        else
            EXPECT_EQ(utf8(fields[3].Name), "Населённый пункт");
    }
}

TEST(DemoDefinitions, RecordPathsNameElementsOfTheDemoRecords) {
    std::set<std::string> elements;
    // Collects the names of the top-level elements found in any of the 80 Russian demo records.
    for (const DemoCompany& c : demoCompanies().companies) {
        xml::XmlDocument document;
        catalog::LoadXMLText(catalog::RecordXMLHeader, recordOf(c, false), document);
        for (const xml::XmlNode& node : document.documentElement().childElements())
            elements.insert(node.name());
    }
    std::vector<std::string> paths;
    // Paths come from both definitions: the search rows of Search.xml and the Entity texts of
    // Indexes.xml.
    for (const catalog::TSearchEntity& f :
         catalog::SearchEntities(xml::XmlDocument::fromBytes(filesOf(false).at("Search.xml"))))
        paths.push_back(f.Path);
    const xml::XmlDocument indexes = xml::XmlDocument::fromBytes(filesOf(false).at("Indexes.xml"));
    for (const xml::XmlNode& field : indexes.documentElement().childElements()) {
        for (const xml::XmlNode& entity : field.childElements())
            paths.push_back(entity.text());
    }
    for (const std::string& path : paths) {
        // Table paths live in the database.
        if (path.rfind("db:", 0) == 0)
            continue;
        // Each other path must be the name of an element that at least one demo record has, for
        // example "street".
        EXPECT_TRUE(elements.count(path)) << path;
    }
}

TEST(DemoDefinitions, TablePrintStyleStylesTheClassesOfThePrintedTable) {
    const std::string& css = filesOf(false).at("TablePrintStyle.css");
    // The style sheet is the same bytes in both languages.
    EXPECT_EQ(css, filesOf(true).at("TablePrintStyle.css"));
    for (const char* selector : {"td.odd {", "td.even {", "td[nowrap] {", "th, tr.header td, td.header {"})
        EXPECT_NE(css.find(selector), std::string::npos) << selector;
    EXPECT_NE(css.find("white-space: nowrap"), std::string::npos);
}

// --- Pictures and the start page

TEST(DemoPictures, EveryPictureDecodesAtItsSize) {
    struct Size {
        const char* prefix;
        int width, height;
    };
    // Names are matched by prefix, so "Partners/banner" covers the banner of every partner.
    const Size sizes[] = {
        {"empty.png", 96, 64}, {"button.png", 280, 40}, {"button_hot.png", 280, 40},
        {"Partners/banner", 288, 72}, {"Partners/poster", 640, 400},
    };
    for (bool english : {false, true}) {
        int pictures = 0;
        // Only .png entries are decoded and counted.
        for (const auto& [name, bytes] : filesOf(english)) {
            if (!name.ends_with(".png"))
                continue;
            SCOPED_TRACE(name);
            ++pictures;
            QImage image;
            // The "PNG" format forces PNG decoding instead of guessing the format from the data.
            ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                                           "PNG"));
            bool known = false;
            for (const Size& s : sizes) {
                if (name.rfind(s.prefix, 0) == 0) {
                    known = true;
                    EXPECT_EQ(image.width(), s.width);
                    EXPECT_EQ(image.height(), s.height);
                }
            }
            // A PNG that matches no prefix fails, so a new picture needs its size added here.
            EXPECT_TRUE(known);
        }
        // Three fixed pictures plus a banner and a poster per partner: with 4 partners, 3 + 2 × 4
        // = 11.
        EXPECT_EQ(pictures, 3 + 2 * static_cast<int>(partners(english).size()));
        EXPECT_NE(filesOf(english).at("button.png"), filesOf(english).at("button_hot.png"));
    }
    // The buttons carry the catalog's name: the languages differ.
    EXPECT_NE(filesOf(false).at("button.png"), filesOf(true).at("button.png"));
}

TEST(DemoPictures, AdvertisementsAreJpegPairsOfTheGallerysSizes) {
    // At least five adverts, with unique .jpg names, each a small 240×160 and a large 800×560
    // JPEG.
    const std::vector<Advertisement> adverts = drawAdvertisements();
    ASSERT_GE(adverts.size(), 5u);
    std::set<std::string> names;
    for (const Advertisement& advert : adverts) {
        SCOPED_TRACE(advert.name);
        EXPECT_TRUE(advert.name.ends_with(".jpg"));  // the gallery lists "*.jpg"
        EXPECT_TRUE(names.insert(advert.name).second);
        // Pairs of a pointer to the bytes and the expected size are iterated as an initializer
        // list, so neither image's bytes are copied.
        for (const auto& [bytes, size] : {std::pair{&advert.small, QSize(240, 160)}, std::pair{&advert.large, QSize(800, 560)}}) {
            // A failed decode gives a null image, whose size does not match either expected size.
            const QImage picture = QImage::fromData(QByteArray::fromStdString(*bytes), "JPEG");
            EXPECT_EQ(picture.size(), size);
        }
    }
}

TEST(DemoPictures, LobbyButtonCornersTakeTheLobbyColour) {
    QImage button;
    const std::string& bytes = filesOf(false).at("button.png");
    ASSERT_TRUE(button.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())));
    EXPECT_FALSE(button.hasAlphaChannel());
    // Points 279 and 39 are the last pixels of the 280×40 button; with no alpha channel the
    // corners must be opaque and painted in the lobby colour, while the centre (140, 20) must not
    // be.
    for (const QPoint corner : {QPoint(0, 0), QPoint(279, 0), QPoint(0, 39), QPoint(279, 39)})
        EXPECT_EQ(button.pixelColor(corner), QColor(0xEF, 0x9A, 0x48)) << corner.x() << "," << corner.y();
    EXPECT_NE(button.pixelColor(140, 20), QColor(0xEF, 0x9A, 0x48));
}

TEST(DemoPictures, StartPageHotSpotsAndImagesAreFilesOfTheCatalog) {
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        const auto& files = filesOf(english);
        // The page is decoded from code page 1251 before the searches, so the Cyrillic checks and
        // the captured targets are read as text.
        const QString page = text::fromCp1251(files.at("Welcome.htm"));
        EXPECT_TRUE(page.contains(QStringLiteral("charset=windows-1251")));
        EXPECT_TRUE(page.contains(QString::fromStdString(textsOf(english).name)));
        // 1612 is written with a thousands separator: a comma in English and a no-break space in
        // Russian.
        EXPECT_TRUE(page.contains(english ? QStringLiteral("1,612") : QStringLiteral("1\u00A0612")));
        EXPECT_TRUE(page.contains(english ? QStringLiteral("Transport") : QStringLiteral("Транспорт")));

        // A hot spot opens Partners/ + href; an image source is a file of the catalog folder.
        int links = 0, images = 0;
        // Each link target must exist as a file under Partners/.
        QRegularExpressionMatchIterator href = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).globalMatch(page);
        while (href.hasNext()) {
            const std::string target = href.next().captured(1).toStdString();
            EXPECT_TRUE(files.count("Partners/" + target)) << target;
            ++links;
        }
        QRegularExpressionMatchIterator src = QRegularExpression(QStringLiteral("src=\"([^\"]+)\"")).globalMatch(page);
        while (src.hasNext()) {
            const std::string source = src.next().captured(1).toStdString();
            EXPECT_TRUE(files.count(source)) << source;
            // A leading digit would be taken for a picture kind of the database.
            EXPECT_FALSE(source[0] >= '0' && source[0] <= '9') << source;
            ++images;
        }
        // One link and one image per partner.
        EXPECT_EQ(links, static_cast<int>(partners(english).size()));
        EXPECT_EQ(images, links);

        // Catalogs without the partners' pictures get a page without them.
        const std::string plain = welcomePage(textsOf(english), english, 3, 2, {{"A", 3}});
        EXPECT_EQ(plain.find("href="), std::string::npos);
        EXPECT_EQ(plain.find("src="), std::string::npos);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Test discovery runs the binary at build time, where no display may exist.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // One application object lives for all tests; it takes argc by reference and removes the Qt
    // options it recognises before Google Test parses the remaining arguments.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
