// The catalog queries of the data module against the fixture catalog.
#include "catalog_fixture.h"

#include "catalog/scramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace catalog;
using namespace catalog_test;
using namespace catalog_test::names;

namespace {

// Copied into a std::string so it can be concatenated into the SUPERSELECT queries below as their
// third argument.
const std::string Key(RecordKey);

// Drains the result set from wherever it stands, one integer per row from the named column. The
// set is left exhausted, so a caller that has already stepped over rows gets only the rest, as the
// OpenCompanyList(true) check does.
std::vector<int> companyColumn(fb::ResultSet& ds, const char* column = "CompanyID") {
    std::vector<int> ids;
    while (ds.next())
        ids.push_back(ds.getInt(column));
    return ids;
}

}  // namespace

// Rows must come in ascending L, which is pre-order for these nested L/R numbers: a topic's
// descendants are exactly the rows whose L and R lie inside its own. For example, topic 2 (2, 7)
// holds 3 (3, 4) and 4 (5, 6). Company entries are leaves with R = L + 1 and a CompanyID. Topic 9
// (17, 18) is a leaf without one.
TEST_F(CatalogTest, OpenTopicsListsTheTreeInPreOrderWithStoredNames) {
    data.OpenTopics();
    fb::ResultSet& ds = data.DataSet();
    struct Row {
        int id, l, r;
        std::string name;
        bool company;
    };
    const std::vector<Row> expected = {
        {1, 1, 10, Medicine, false}, {2, 2, 7, Clinics, false}, {3, 3, 4, MedCentre, true},
        {4, 5, 6, Pharmacy, true},   {5, 8, 9, Hospital, true}, {6, 11, 16, Transport, false},
        {7, 12, 13, Depot, true},    {8, 14, 15, MedCentre, true}, {9, 17, 18, EmptyTopic, false},
    };
    for (const Row& row : expected) {
        ASSERT_TRUE(ds.next()) << row.id;
        EXPECT_EQ(ds.getInt("TopicID"), row.id);
        EXPECT_EQ(ds.getInt("L"), row.l);
        EXPECT_EQ(ds.getInt("R"), row.r);
        // Every name goes through UnscrambleText, so plain and scrambled stored names compare
        // alike with the fixture names.
        EXPECT_EQ(UnscrambleText(ds.getText("TopicName")), row.name);
        EXPECT_EQ(!ds.isNull("CompanyID"), row.company) << row.id;
    }
    // Exactly the nine rows above, no more.
    EXPECT_FALSE(ds.next());

    // Scrambled names come as stored; unscrambling is the reader's business.
    data.OpenTopics();
    // Stepping twice lands on topic 2, one of the two names stored scrambled. Its raw first byte
    // proves OpenTopics hands the text over unchanged.
    data.DataSet().next();
    data.DataSet().next();
    EXPECT_EQ(data.DataSet().getText("TopicName")[0], '\x7f');
}

// Ids -1 and 999 match no topic and give an empty path. A top-level topic gives just its own name.
// Deeper topics are joined root first with " > ". Topics 3 and 8 share a name but differ in path.
TEST_F(CatalogTest, GetTopicPathJoinsTheUnscrambledAncestors) {
    const std::pair<int, std::string> cases[] = {
        {-1, ""},
        {1, Medicine},
        {9, EmptyTopic},
        {3, Medicine + " > " + Clinics + " > " + MedCentre},
        {4, Medicine + " > " + Clinics + " > " + Pharmacy},
        {8, Transport + " > " + MedCentre},
        {999, ""},
    };
    for (const auto& [id, path] : cases)
        EXPECT_EQ(data.GetTopicPath(id), path) << id;
}

TEST_F(CatalogTest, OpenCompanyListGroupsCompaniesAndOrdersByStoredName) {
    // The scrambled name (0x7F...) sorts first; company 10 is listed under two
    // topics with the same name and Property and comes once.
    data.OpenCompanyList(false);
    // Four companies come from more topic entries, because company 10 is merged into one row.
    EXPECT_EQ(companyColumn(data.DataSet()), (std::vector<int>{11, 13, 12, 10}));
    // With the flag set the order becomes 10, 12, 13, 11, and the rows also carry TopicName and
    // Property. The first row is checked by hand and companyColumn collects the three after it.
    data.OpenCompanyList(true);
    fb::ResultSet& ds = data.DataSet();
    ASSERT_TRUE(ds.next());
    EXPECT_EQ(ds.getText("TopicName"), MedCentre);
    EXPECT_EQ(ds.getInt("Property"), 2);
    EXPECT_EQ(ds.getInt("CompanyID"), 10);
    EXPECT_EQ(companyColumn(ds), (std::vector<int>{12, 13, 11}));
}

TEST_F(CatalogTest, OpenSelectionListGivesEachMemberOnce) {
    // Written directly, past the data module. The pair (5, 10) is inserted twice on purpose.
    for (auto [sel, company] : {std::pair{5, 10}, {5, 12}, {5, 10}, {6, 13}})
        direct().execute("INSERT INTO Selections (SelectionID, CompanyID) VALUES (?, ?)",
                         {fb::Param::integer(sel), fb::Param::integer(company)});
    // Selection 5 holds company 10 twice and 12 once, yet gives two rows, 12 before 10. Selection
    // 6's company 13 does not appear.
    data.OpenSelectionList(5);
    fb::ResultSet& ds = data.DataSet();
    ASSERT_TRUE(ds.next());
    EXPECT_EQ(ds.getText("TopicName"), Hospital);
    EXPECT_EQ(ds.getInt("CompanyID"), 12);
    ASSERT_TRUE(ds.next());
    EXPECT_EQ(ds.getText("TopicName"), MedCentre);
    EXPECT_EQ(ds.getInt("CompanyID"), 10);
    EXPECT_FALSE(ds.next());

    // An id with no rows gives an empty set, not an error.
    data.OpenSelectionList(77);
    EXPECT_FALSE(data.DataSet().next());
}

TEST_F(CatalogTest, OpenIndexedTopicsByRecordPathOrdersByTheValue) {
    // For one path the call returns 7, the same as the column count. Columns 0 to 4 are read by
    // position below, and the path's value sits at IndexedTopicsFirstValue.
    EXPECT_EQ(data.OpenIndexedTopics({"address/city"}), 7);
    fb::ResultSet& ds = data.DataSet();
    EXPECT_EQ(ds.columnCount(), 7);
    const int value = TDaziData::IndexedTopicsFirstValue;
    ASSERT_TRUE(ds.next());
    EXPECT_EQ(ds.getInt(0), 5);  // TopicID
    EXPECT_EQ(ds.getText(1), Hospital);
    EXPECT_EQ(ds.getInt(2), 8);  // L
    EXPECT_EQ(ds.getInt(3), 9);  // R
    EXPECT_EQ(ds.getInt(4), 12);  // CompanyID
    // The first row is company 12 under topic 5, with Brest as its city.
    EXPECT_EQ(ds.getText(value), Brest);
    // Stored byte order: "МИНСК" < "Минск" < "гродно"; topic rows and
    // companies without topic rows take no part.
    std::vector<std::pair<int, std::string>> rest;
    // Company 10 is entered under topics 3 and 8, so its value appears once per topic row.
    std::set<int> topicsOf10;
    while (ds.next()) {
        rest.emplace_back(ds.getInt(4), ds.getText(value));
        if (ds.getInt(4) == 10)
            topicsOf10.insert(ds.getInt(0));
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {11, MinskUpper}, {10, Minsk}, {10, Minsk}, {13, Grodno}};
    // The order follows stored bytes, not a language collation. That is why the upper-case
    // MinskUpper precedes Minsk.
    EXPECT_EQ(rest, expected);
    EXPECT_EQ(topicsOf10, (std::set<int>{3, 8}));
}

TEST_F(CatalogTest, OpenIndexedTopicsWithKeywordsNeedsSearchTempRows) {
    const std::vector<std::string> paths = {"name", "db:keywords/keyword"};
    // Before SEARCH_TEMP has any row, a keyword path yields no rows at all.
    data.OpenIndexedTopics(paths);
    EXPECT_FALSE(data.DataSet().next());

    // The expected rows below include companies 10, 11 and 13, not just 12. So the SEARCH_TEMP row
    // here enables the keyword rows rather than restricting them to company 12.
    data.ExecSQL("INSERT INTO SEARCH_TEMP (CompanyID) VALUES (12)");
    EXPECT_EQ(data.OpenIndexedTopics(paths), 7);
    fb::ResultSet& ds = data.DataSet();
    // The second path adds one column: eight in all, with the keyword at index 7, while the return
    // value stays 7.
    EXPECT_EQ(ds.columnCount(), 8);
    std::vector<std::pair<int, std::string>> rows;
    while (ds.next())
        rows.emplace_back(ds.getInt(4), ds.getText(7));
    // Ordered by name, then keyword; company 10 once per topic row and keyword.
    const std::vector<std::pair<int, std::string>> expected = {
        {13, TransportWord}, {11, PharmacyWord}, {12, HospitalWord}, {12, Doctor},
        {10, Doctor},        {10, Doctor},       {10, Clinic},       {10, Clinic}};
    EXPECT_EQ(rows, expected);
}

TEST_F(CatalogTest, GetCompanyXMLUnscramblesTheRecord) {
    // GetCompanyXML gives the record unscrambled, equal to the fixture's recordOf. An unknown id
    // gives an empty string.
    EXPECT_EQ(data.GetCompanyXML(10), recordOf(10));
    EXPECT_EQ(data.GetCompanyXML(15), recordOf(15));
    EXPECT_EQ(data.GetCompanyXML(999), "");
}

TEST_F(CatalogTest, SuperselectFoldsCyrillicUnderUpper) {
    // SUPERSELECT pulls the 'name' element out of the record XML with the key. UPPER must fold its
    // Cyrillic bytes for the upper-case pattern to match company 10.
    const std::string byName = "SELECT CompanyID FROM Companies WHERE UPPER(SUPERSELECT(XML, 'name', '" +
                               Key + "')) LIKE '%\xcc\xc5\xc4%' ORDER BY CompanyID";  // %МЕД%
    EXPECT_EQ(companyColumn(data.OpenSQL(byName)), std::vector<int>{10});
    const std::string unfolded = "SELECT CompanyID FROM Companies WHERE SUPERSELECT(XML, 'name', '" +
                                 Key + "') LIKE '%\xcc\xc5\xc4%'";
    // Without UPPER nothing matches, so the stored name differs in case from the pattern, and the
    // first match comes from the folding alone.
    EXPECT_TRUE(companyColumn(data.OpenSQL(unfolded)).empty());
}

TEST_F(CatalogTest, FillDistinctValuesOfARecordPathIgnoresCaseDuplicates) {
    // The list is appended to, not replaced, so "kept" stays in front.
    std::vector<std::string> values = {"kept"};
    data.FillDistinctValues("address/city", values);
    // "МИНСК" after "Минск" and the trimmed "брест" after "Брест" are dropped;
    // a record without the element gives nothing; Russian order.
    EXPECT_EQ(values, (std::vector<std::string>{"kept", Brest, Grodno, Minsk}));
}

TEST_F(CatalogTest, FillDistinctValuesOfATablePathUnscramblesInDatabaseOrder) {
    std::vector<std::string> values;
    // The "db:Table/Column" form reads a table column. Nine topics give eight values, because
    // MedCentre appears for both topics 3 and 8.
    data.FillDistinctValues("db:Topics0/TopicName", values);
    ASSERT_EQ(values.size(), 8u);
    // The two scrambled names sort first by their stored bytes.
    EXPECT_EQ((std::set<std::string>{values[0], values[1]}), (std::set<std::string>{Clinics, Pharmacy}));
    // After the two scrambled names, the rest follow in the database's order of the stored text.
    EXPECT_EQ(std::vector<std::string>(values.begin() + 2, values.end()),
              (std::vector<std::string>{Depot, Hospital, Medicine, MedCentre, EmptyTopic, Transport}));
}

TEST_F(CatalogTest, FillDistinctValuesOfKeywordsNeedsSearchTempRows) {
    std::vector<std::string> values;
    // As with OpenIndexedTopics, keyword values need SEARCH_TEMP rows, so the first call adds
    // nothing.
    data.FillDistinctValues("db:keywords/keyword", values);
    EXPECT_TRUE(values.empty());
    data.ExecSQL("INSERT INTO SEARCH_TEMP (CompanyID) VALUES (1)");
    data.FillDistinctValues("db:keywords/keyword", values);
    EXPECT_EQ(values, (std::vector<std::string>{PharmacyWord, HospitalWord, Doctor, Clinic, TransportWord}));
}

// Unlike FillDistinctValues, duplicates stay: 1 kept entry plus 6 words, with Doctor twice,
// against the 5 distinct words above.
TEST_F(CatalogTest, FillIndexValuesKeepsDuplicatesAndStoredText) {
    data.ExecSQL("INSERT INTO SEARCH_TEMP (CompanyID) VALUES (1)");
    std::vector<std::string> values = {"kept"};
    data.FillIndexValues("db:keywords/keyword", values);
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values[0], "kept");
    std::vector<std::string> words(values.begin() + 1, values.end());
    // The order of the index values is not checked, so the words are sorted before comparing.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{PharmacyWord, HospitalWord, Doctor, Doctor, Clinic,
                                               TransportWord}));

    std::vector<std::string> names;
    // Nine names for nine topics, the duplicate MedCentre included. The two scrambled names stay
    // as stored, with a leading 0x7F byte.
    data.FillIndexValues("db:Topics0/TopicName", names);
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n[0] == '\x7f'; }),
              2);
}

TEST_F(CatalogTest, SelectionNamesAddListAndMaxId) {
    // An empty SelectionNames table gives 0.
    EXPECT_EQ(data.GetMaxSelectionID(), 0);
    const std::string conditions(5000, 'c');  // a blob, past any VARCHAR size
    const std::string name = "\xd0\xe5\xe7\xf3\xeb\xfc\xf2\xe0\xf2\xfb";  // Результаты
    // Ids are added out of order, 3 before 1. The maximum is 3 and OpenSelectionNames lists them
    // by ascending id.
    data.AddSelectionName(3, name, conditions);
    data.AddSelectionName(1, "First", "");
    EXPECT_EQ(data.GetMaxSelectionID(), 3);

    data.OpenSelectionNames();
    fb::ResultSet& ds = data.DataSet();
    ASSERT_TRUE(ds.next());
    EXPECT_EQ(ds.getInt("SelectionID"), 1);
    EXPECT_EQ(ds.getText("SelectionName"), "First");
    ASSERT_TRUE(ds.next());
    EXPECT_EQ(ds.getInt("SelectionID"), 3);
    EXPECT_EQ(ds.getText("SelectionName"), name);
    EXPECT_EQ(ds.getText("SelectionConditions"), conditions);
    EXPECT_FALSE(ds.next());
}

TEST_F(CatalogTest, SelectionCountDeleteAndCopy) {
    data.AddSelectionName(5, "Five", "");
    data.AddSelectionName(6, "Six", "");
    for (auto [sel, company] : {std::pair{5, 10}, {5, 12}, {5, 10}, {6, 13}})
        direct().execute("INSERT INTO Selections (SelectionID, CompanyID) VALUES (?, ?)",
                         {fb::Param::integer(sel), fb::Param::integer(company)});

    // Rows are counted, not distinct companies: 10, 12 and 10 again give 3.
    EXPECT_EQ(data.GetSelectionCount(5), 3);  // no uniqueness assumed
    EXPECT_EQ(data.GetSelectionCount(42), 0);

    // The copy repeats every row, duplicates included, and leaves the source selection in place.
    data.CopySelection(5, 7);
    EXPECT_EQ(data.GetSelectionCount(7), 3);
    EXPECT_EQ(data.GetSelectionCount(5), 3);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM Selections WHERE SelectionID = 7 AND CompanyID = 10"), 2);

    data.DeleteSelection(42);  // nothing to delete, no error
    // Deleting removes the selection's member rows and its SelectionNames row. Selections 6 and 7
    // are untouched.
    data.DeleteSelection(5);
    EXPECT_EQ(data.GetSelectionCount(5), 0);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM SelectionNames WHERE SelectionID = 5"), 0);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM SelectionNames WHERE SelectionID = 6"), 1);
    EXPECT_EQ(data.GetSelectionCount(6), 1);
    EXPECT_EQ(data.GetSelectionCount(7), 3);
}

TEST_F(CatalogTest, NotesInsertReplaceAndDelete) {
    const std::string notesOf10 = "SELECT COUNT(*) FROM NOTES WHERE CompanyID = 10";
    EXPECT_EQ(data.GetNote(10), "");
    // With no note stored, empty text writes no row.
    data.SetNote(10, "");  // no note, no text: nothing is written
    EXPECT_EQ(countRows(notesOf10), 0);

    data.SetNote(11, "other");
    const std::string first = "\xc7\xe2\xee\xed\xe8\xf2\xfc \xe2 \xef\xff\xf2\xed\xe8\xf6\xf3";
    // Company 11's note is written first, so the later replace and delete must touch only company
    // 10.
    data.SetNote(10, first);
    EXPECT_EQ(countRows(notesOf10), 1);
    EXPECT_EQ(data.GetNote(10), first);

    const std::string longer(40000, 'n');  // well past one blob segment
    // Replacing keeps a single row for the company, even for text spanning several blob segments.
    data.SetNote(10, longer);
    EXPECT_EQ(countRows(notesOf10), 1);
    EXPECT_EQ(data.GetNote(10), longer);

    // Empty text deletes the stored note, and GetNote then gives an empty string again.
    data.SetNote(10, "");
    EXPECT_EQ(countRows(notesOf10), 0);
    EXPECT_EQ(data.GetNote(10), "");
    EXPECT_EQ(data.GetNote(11), "other");
}
