/*
 * Builds the shared test catalog of CompanyCount companies under one topic, each with a cp1251
 * name and keywords chosen by divisibility, together with a database info file and an XSL
 * stylesheet, and can rework the built database into the older layout. The expected search results
 * are worked out here from the same keywordsOf rule the catalog is built from, so CompaniesWith
 * and the catalog agree. KeywordCondition and NameCondition build the query conditions that match
 * those expectations.
 */
#include "server_fixture.h"

#include "builder.h"
#include "catalog/search_sql.h"
#include "platform/fb/fb.h"
#include "platform/text/cp1251.h"

#include <algorithm>

namespace server_test {
namespace fs = std::filesystem;

namespace {

// Keywords come in the order alpha, beta, gamma. For example, 12 gives all three, 9 gives only
// beta, and 1 gives none.
std::vector<std::string> keywordsOf(int company) {
    std::vector<std::string> words;
    if (company % 2 == 0)
        words.push_back("alpha");
    if (company % 3 == 0)
        words.push_back("beta");
    if (company % 4 == 0)
        words.push_back("gamma");
    return words;
}

// Only the Cyrillic prefix goes through the cp1251 conversion; the decimal number is appended as
// is, e.g. 7 gives the prefix followed by "7".
std::string nameOf(int company) { return text::utf8ToCp1251("Фирма ") + std::to_string(company); }

}  // namespace

const char* KindName(CatalogKind Kind) { return Kind == CatalogKind::Ours ? "Ours" : "Older"; }

makecatalog::CatalogSource SharedCatalogSource() {
    makecatalog::CatalogSource source;
    makecatalog::TopicNode firms;
    firms.name = text::utf8ToCp1251("Фирмы");
    for (int id = 1; id <= CompanyCount; ++id) {
        makecatalog::TopicNode entry;
        entry.name = nameOf(id);
        entry.companyId = id;
        firms.children.push_back(entry);
        makecatalog::CompanySource company;
        company.id = id;
        company.record = "<company><name>" + nameOf(id) + "</name></company>";
        company.keywords = keywordsOf(id);
        source.companies.push_back(company);
    }
    // The catalog has a single top-level topic holding every company entry.
    source.topics = {firms};
    source.files["tolvik.xml"] = "<databaseInfo><name>Shared</name></databaseInfo>";
    // The stylesheet renders company/name as a heading and declares windows-1251 for its output.
    source.files["Org.xsl"] =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
        "<xsl:output method=\"html\" encoding=\"windows-1251\"/>\n"
        "<xsl:template match=\"/\"><html><body><h1><xsl:value-of select=\"company/name\"/></h1></body></html>"
        "</xsl:template>\n</xsl:stylesheet>\n";
    return source;
}

// SEARCH_TEMP has to be dropped before it is recreated as an ordinary table. Notes_Company is
// recreated without UNIQUE, so NOTES may then hold several rows for one CompanyID.
void MakeOlder(const std::string& Database) {
    fb::Connection db;
    db.attach(Database);
    db.execute("DROP SEQUENCE SELECTION_IDS");
    db.execute("DROP TABLE SEARCH_TEMP");
    db.execute("CREATE TABLE SEARCH_TEMP (CompanyID INTEGER NOT NULL)");
    db.execute("CREATE INDEX Search_Temp_Company ON SEARCH_TEMP (CompanyID)");
    db.execute("DROP INDEX Notes_Company");
    db.execute("CREATE INDEX Notes_Company ON NOTES (CompanyID)");
}

// The older kind is made by altering the freshly built database, so both kinds hold the same
// companies and keywords.
std::string BuildSharedCatalog(const fs::path& Folder, CatalogKind Kind) {
    makecatalog::buildCatalog(SharedCatalogSource(), Folder.string());
    const std::string database = (Folder / "tolvik.gdb").string();
    if (Kind == CatalogKind::Older)
        MakeOlder(database);
    return database;
}

// An empty Words matches every company, because all_of over nothing is true. Ids come out
// ascending; for example, {"alpha", "beta"} gives 6, 12, 18 and so on up to 48.
std::vector<int> CompaniesWith(const std::vector<std::string>& Words) {
    std::vector<int> ids;
    for (int id = 1; id <= CompanyCount; ++id) {
        const std::vector<std::string> own = keywordsOf(id);
        if (std::all_of(Words.begin(), Words.end(),
                        [&](const std::string& w) { return std::find(own.begin(), own.end(), w) != own.end(); }))
            ids.push_back(id);
    }
    return ids;
}

// The digit is searched in the decimal form of the id. For example, {"gamma"} with '1' keeps 12
// and 16 out of the multiples of 4.
std::vector<int> CompaniesWith(const std::vector<std::string>& Words, char Digit) {
    std::vector<int> ids;
    for (int id : CompaniesWith(Words))
        if (std::to_string(id).find(Digit) != std::string::npos)
            ids.push_back(id);
    return ids;
}

// For example, {"alpha", "beta"} becomes "alpha beta"; an empty Words gives an empty value.
catalog::TQueryCondition KeywordCondition(const std::vector<std::string>& Words) {
    std::string value;
    for (const std::string& w : Words) {
        if (!value.empty())
            value.push_back(' ');
        value.append(w);
    }
    return {std::string(catalog::KeywordPath), value, false};
}

// The value is the single character Digit matched against "name".
catalog::TQueryCondition NameCondition(char Digit) { return {"name", std::string(1, Digit), false}; }

}  // namespace server_test
