// Search conditions to SQL: the statement texts and parameters, searches
// against the fixture catalog, and the stored conditions of a selection.
#include "catalog_fixture.h"

#include "catalog/collation.h"
#include "catalog/paths.h"
#include "catalog/scramble.h"
#include "catalog/search_sql.h"
#include "catalog/selection_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace catalog;
using namespace catalog_test;
using namespace catalog_test::names;

namespace {

// Key and Keywords are std::string copies of the fixture's names, so the expected SQL texts below
// can be built with + concatenation.
const std::string Key(RecordKey);
const std::string Keywords(KeywordPath);
// These are single-byte Cyrillic values. The search upper-cases a value before binding it, so Med
// yields a parameter built from MedUpper, and GrodnoUpper must still find lower-case data.
const std::string Med = "\xec\xe5\xe4";            // мед
const std::string MedUpper = "\xcc\xc5\xc4";       // МЕД
const std::string MinskLower = "\xec\xe8\xed\xf1\xea";  // минск
const std::string GrodnoUpper = "\xc3\xd0\xce\xc4\xcd\xce";  // ГРОДНО
// The plain conditions' parameters, cast so that a long value finds nothing.
const std::string PN0 = "CAST(:PN0 AS VARCHAR(32765) CHARACTER SET NONE)";
// PN1 is the second plain condition's parameter. Keyword conditions take no number, so a plain
// condition after a keyword one still gets PN1, not PN2.
const std::string PN1 = "CAST(:PN1 AS VARCHAR(32765) CHARACTER SET NONE)";
// It holds a blank, which is one reason ConditionsToText quotes its entry.
const std::string Romashka = "\xce\xce\xce \xd0\xee\xec\xe0\xf8\xea\xe0";  // ООО Ромашка

// This builds the expected call text for a plain path, with the path and Key quoted as SQL
// literals. For example, superselect("name") gives SUPERSELECT(XML, 'name', '<Key>').
std::string superselect(const std::string& path) {
    return "SUPERSELECT(XML, '" + path + "', '" + Key + "')";
}

// This collects each parameter's bytes for comparison with plain strings. A parameter that is not
// text is reported as a failure but still collected, so the comparison after it still runs.
std::vector<std::string> paramTexts(const fb::Params& params) {
    std::vector<std::string> texts;
    for (const fb::Param& p : params) {
        EXPECT_EQ(p.kind(), fb::Param::Kind::Text);
        texts.push_back(p.bytes());
    }
    return texts;
}

// Selections is read and written through the fixture's direct connection, while SEARCH_TEMP is
// read through the data module, whose attachment owns those scratch rows.
class SearchTest : public CatalogTest {
protected:
    // Members of a selection, sorted, repeats kept.
    std::vector<int> members(int selectionId) {
        // The result is sorted so that comparisons ignore insertion order. Repeats are kept, so a
        // statement that lost its DISTINCT would show up as a duplicate id.
        auto rs = direct().open("SELECT CompanyID FROM Selections WHERE SelectionID = ?",
                                {fb::Param::integer(selectionId)});
        std::vector<int> ids;
        while (rs->next())
            ids.push_back(rs->getInt(0));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The scratch rows of the data module's attachment (they are its own).
    std::vector<int> searchTemp() {
        // ORDER BY 1 makes the list comparable as it stands. Rows repeated by a keyword step stay
        // repeated.
        fb::ResultSet& rs = data.OpenSQL("SELECT CompanyID FROM SEARCH_TEMP ORDER BY 1");
        std::vector<int> ids;
        while (rs.next())
            ids.push_back(rs.getInt(0));
        data.CloseDataSet();
        return ids;
    }
    // Each company gets one row, which builds a source selection for the Within searches.
    void addMembers(int selectionId, const std::vector<int>& companies) {
        for (int company : companies)
            direct().execute("INSERT INTO Selections (SelectionID, CompanyID) VALUES (?, ?)",
                             {fb::Param::integer(selectionId), fb::Param::integer(company)});
    }
    // Every search writes into selection 50 and deletes it afterwards, so one table of cases can
    // reuse the id. SEARCH_TEMP is left as the search left it.
    std::vector<int> search(const TQueryConditions& conditions, bool all) {
        CreateSelection(data, 50, conditions, all);
        std::vector<int> found = members(50);
        direct().execute("DELETE FROM Selections WHERE SelectionID = 50");
        return found;
    }
};

// --- Statement texts and parameters ------------------------------------------

TEST_F(SearchTest, WorkedExampleGivesTheExactStatement) {
    // The keyword condition turns into a join with keywords plus the SEARCH_TEMP filter rather
    // than a parameter, so only the name condition binds :PN0.
    const TQueryConditions conditions = {{"name", Med, false}, {Keywords, PharmacyWord, false}};
    // Building the condition text also fills SEARCH_TEMP with the keyword matches, which is
    // checked at the end.
    const std::string where = BuildConditionText(data, conditions, true);
    // The where text comes in ready-made. The statement adds the tables, DISTINCT and the
    // CompanyID joins, and takes its parameters from the conditions.
    const TSearchStatement s = SelectionStatement(5, conditions, where);
    EXPECT_EQ(s.SQL,
              "INSERT INTO Selections (SelectionID, CompanyID) SELECT DISTINCT 5, Companies.CompanyID "
              "FROM Companies, keywords, SEARCH_TEMP WHERE (UPPER(" + superselect("name") +
              ") LIKE " + PN0 + " AND Companies.CompanyID = SEARCH_TEMP.CompanyID ) "
              "AND Companies.CompanyID = keywords.CompanyID;");
    // Med is upper-cased and wrapped in percent signs for a substring LIKE, matched against UPPER
    // of the extracted value.
    EXPECT_EQ(paramTexts(s.Params), std::vector<std::string>{"%" + MedUpper + "%"});
    EXPECT_EQ(searchTemp(), std::vector<int>{11});  // the companies with АПТЕКА
}

TEST_F(SearchTest, ConditionTextsAndParameters) {
    const std::string name = "UPPER(" + superselect("name") + ")";
    const std::string phone = "UPPER(" + superselect("phone") + ")";
    const std::string filter = "Companies.CompanyID = SEARCH_TEMP.CompanyID";
    struct Case {
        const char* what;
        TQueryConditions conditions;
        bool all;
        std::string where;
        std::vector<std::string> params;
    };
    // Each where text ends in exactly one blank, and the conditions are joined by AND when all is
    // true and by OR otherwise. A keyword condition puts the SEARCH_TEMP filter in its place.
    // Blanks inside a value, as in " 2 ", stay between the percent signs.
    const Case cases[] = {
        {"one condition: one trailing blank, no AND", {{"name", Med, false}}, true,
         name + " LIKE " + PN0 + " ", {"%" + MedUpper + "%"}},
        {"negated: NOT LIKE, the value still between percent signs", {{"name", Med, true}}, true,
         name + " NOT LIKE " + PN0 + " ", {"%" + MedUpper + "%"}},
        {"numbered over plain conditions only",
         {{"name", "a", false}, {Keywords, Doctor, false}, {"phone", "2", false}}, true,
         name + " LIKE " + PN0 + " AND " + filter + " AND " + phone + " LIKE " + PN1 + " ", {"%A%", "%2%"}},
        {"OR", {{"name", "a", false}, {"phone", " 2 ", true}}, false,
         name + " LIKE " + PN0 + " OR " + phone + " NOT LIKE " + PN1 + " ", {"%A%", "% 2 %"}},
        {"only a keyword, Negate ignored", {{Keywords, Doctor, true}}, false, filter + " ", {}},
        {"a table path other than keywords",
         {{"db:Images/ImageName", "png", false}}, true,
         "UPPER(Images.ImageName) LIKE " + PN0 + " ", {"%PNG%"}},
        {"no conditions", {}, true, "", {}},
    };
    // Each case checks the text and the parameters separately, since they come from two different
    // calls.
    for (const Case& c : cases) {
        EXPECT_EQ(BuildConditionText(data, c.conditions, c.all), c.where) << c.what;
        EXPECT_EQ(paramTexts(SearchParams(c.conditions)), c.params) << c.what;
    }
}

// Every table other than SEARCH_TEMP is joined to Companies on CompanyID. The parameters follow
// the order of the plain conditions: %PNG% for Images, then %A% for name.
TEST_F(SearchTest, TablePathsBringTheirTablesAndJoins) {
    const TQueryConditions conditions = {
        {"db:Images/ImageName", "png", false}, {Keywords, Doctor, false}, {"name", "a", false}};
    const TSearchStatement s = SelectionStatement(7, conditions, "W");
    EXPECT_EQ(s.SQL,
              "INSERT INTO Selections (SelectionID, CompanyID) SELECT DISTINCT 7, Companies.CompanyID "
              "FROM Companies, Images, keywords, SEARCH_TEMP WHERE (W) "
              "AND Companies.CompanyID = Images.CompanyID AND Companies.CompanyID = keywords.CompanyID;");
    EXPECT_EQ(paramTexts(s.Params), (std::vector<std::string>{"%PNG%", "%A%"}));

    // A single plain path needs no other table and no join, so there is no DISTINCT and only
    // Companies is listed.
    EXPECT_EQ(SelectionStatement(8, {{"name", "a", false}}, "W").SQL,
              "INSERT INTO Selections (SelectionID, CompanyID) SELECT 8, Companies.CompanyID "
              "FROM Companies WHERE (W);");
}

// Selection 3 is the source and 12 the target. The given where text is put in its own parentheses
// after the source filter. The double blank before AND and the blank before the semicolon are part
// of the exact expected text.
TEST_F(SearchTest, WithinStatementFiltersTheSourceSelection) {
    const TQueryConditions conditions = {{"name", Med, false}, {Keywords, Doctor, false}};
    const TSearchStatement s = SelectionWithinStatement(3, 12, conditions, "W");
    EXPECT_EQ(s.SQL,
              "INSERT INTO Selections (SelectionID, CompanyID) SELECT DISTINCT 12, Companies.CompanyID "
              "FROM Companies, Selections, keywords, SEARCH_TEMP "
              "WHERE (Companies.CompanyID = Selections.CompanyID AND Selections.SelectionID = 3) "
              "AND (W)  AND Companies.CompanyID = keywords.CompanyID;");
    EXPECT_EQ(paramTexts(s.Params), std::vector<std::string>{"%" + MedUpper + "%"});
    EXPECT_EQ(SelectionWithinStatement(3, 12, {{"name", "a", false}}, "W").SQL,
              "INSERT INTO Selections (SelectionID, CompanyID) SELECT 12, Companies.CompanyID "
              "FROM Companies, Selections "
              "WHERE (Companies.CompanyID = Selections.CompanyID AND Selections.SelectionID = 3) "
              "AND (W) ;");
}

// Tab, blank and semicolon split the text, carriage returns and outer blanks are trimmed, and
// empty pieces are dropped. Quotes and commas stay inside a word.
TEST(KeywordWords, SplitAtTabBlankAndSemicolonAndTrim) {
    EXPECT_EQ(KeywordWords("  a\tbb;;c  d\r "), (std::vector<std::string>{"a", "bb", "c", "d"}));
    EXPECT_TRUE(KeywordWords(" \t; ").empty());
    EXPECT_TRUE(KeywordWords("").empty());
    EXPECT_EQ(KeywordWords("x'y,z"), std::vector<std::string>{"x'y,z"});
}

// Neither statement contains a quote character, so a typed word reaches SQL only through :Word.
TEST(KeywordStatements, CarryTheWordAsParametersOnly) {
    for (std::string_view sql : {AddKeywordMatchesStatement, KeepKeywordMatchesStatement}) {
        EXPECT_NE(sql.find("UPPER(Keywords.keyword) LIKE CAST(:Word AS"), std::string_view::npos) << sql;
        EXPECT_EQ(sql.find('\''), std::string_view::npos) << sql;
    }
    // Prefix (up to the first wildcard) and the whole pattern, upper-cased.
    const std::vector<std::string> cases[] = {
        {Doctor, "\xc2\xd0\xc0\xd7", "\xc2\xd0\xc0\xd7"},
        {"kli%n_a", "KLI", "KLI%N_A"},
        {"a_b%", "A", "A_B%"},
        {"%x", "", "%X"},
        {"o'brien", "O'BRIEN", "O'BRIEN"},
    };
    // KeywordParams gives the prefix up to the first % or _ and then the whole pattern, both
    // upper-cased. For example, "kli%n_a" gives KLI and KLI%N_A, and "%x" gives an empty prefix.
    for (const auto& c : cases)
        EXPECT_EQ(paramTexts(KeywordParams(c[0])), (std::vector<std::string>{c[1], c[2]})) << c[0];
}

// --- Searches against the fixture catalog --------------------------------------

TEST_F(SearchTest, SearchesFindTheMatchingCompanies) {
    // 10 Медицинский центр (Минск, phone), 11 Аптека Здоровье (МИНСК),
    // 12 Больница (Брест), 13 Автобаза (гродно), 14 Fourteen ("  брест "),
    // 15 Fifteen (no address, no phone).
    struct Case {
        const char* what;
        TQueryConditions conditions;
        bool all;
        std::vector<int> found;
    };
    // Without a wildcard, a keyword word must equal a whole keyword. A missing field matches
    // neither LIKE nor NOT LIKE, which is why company 15 never appears in the phone or city cases.
    const Case cases[] = {
        {"Cyrillic folded both ways", {{"name", Med, false}}, true, {10}},
        {"upper-case value, lower-case data", {{"address/city", GrodnoUpper, false}}, true, {13}},
        {"AND", {{"address/city", MinskLower, false}, {"name", Med, false}}, true, {10}},
        {"OR", {{"name", Med, false}, {"address/city", BrestLower, false}}, false, {10, 12, 14}},
        {"NOT LIKE skips a missing field", {{"address/city", MinskLower, true}}, true, {12, 13, 14}},
        {"an absent field satisfies neither LIKE", {{"phone", "", false}}, true, {10}},
        {"... nor NOT LIKE", {{"phone", "999", true}}, true, {10}},
        {"keyword: each company once", {{Keywords, Doctor, false}}, true, {10, 12}},
        {"two keywords: both needed", {{Keywords, Clinic + " " + UpperCase1251(Doctor), false}}, true,
         {10}},
        {"two keywords, none has both", {{Keywords, PharmacyWord + ";" + Doctor, false}}, true, {}},
        {"typed wildcards: trailing %", {{Keywords, "\xca\xcb\xc8\xcd%", false}}, true, {10}},
        {"... leading %", {{Keywords, "%\xe0\xf7", false}}, true, {10, 12}},
        {"... inner _", {{Keywords, "\xe2\xf0_\xf7", false}}, true, {10, 12}},
        {"no wildcard: the whole keyword", {{Keywords, "\xe2\xf0\xe0", false}}, true, {}},
        {"keyword among others", {{"name", Med, true}, {Keywords, Doctor, false}}, true, {12}},
        {"blank keyword: nothing, also under OR", {{"name", Med, false}, {Keywords, "  ", false}},
         false, {}},
        {"keyword OR another field",
         {{Keywords, TransportWord, false}, {"address/city", BrestLower, false}}, false, {12, 13}},
        // The further words of a later keyword condition sift the rows of the
        // earlier ones too: (аптека + врач) with клиника.
        {"two keyword conditions", {{Keywords, PharmacyWord, false}, {Keywords, Doctor + " " + Clinic, false}},
         true, {10}},
        {"a later keyword condition of blanks", {{Keywords, Doctor, false}, {Keywords, " ; ", false}}, true,
         {10, 12}},
    };
    // Each case goes through search, so selection 50 is empty before the next case runs.
    for (const Case& c : cases)
        EXPECT_EQ(search(c.conditions, c.all), c.found) << c.what;
}

// The source is 10, 11, 14 and 15. Negating Med drops 10. Only 10 of the doctors is in the source,
// since 12 is not. The OR case picks 14 by city and 15 by name. The source itself stays unchanged.
TEST_F(SearchTest, CreateSelectionWithinKeepsToTheSource) {
    addMembers(1, {10, 11, 14, 15});
    CreateSelectionWithin(data, 1, 2, true, {{"name", Med, true}});
    EXPECT_EQ(members(2), (std::vector<int>{11, 14, 15}));
    CreateSelectionWithin(data, 1, 3, true, {{Keywords, Doctor, false}});
    EXPECT_EQ(members(3), std::vector<int>{10});
    CreateSelectionWithin(data, 1, 4, false, {{"address/city", BrestLower, false}, {"name", "fif", false}});
    EXPECT_EQ(members(4), (std::vector<int>{14, 15}));
    EXPECT_EQ(members(1), (std::vector<int>{10, 11, 14, 15}));
}

// The row for 13 placed in SEARCH_TEMP survives, which shows that with no conditions neither call
// ran a statement, not even the clearing of the scratch table.
TEST_F(SearchTest, NoConditionsRunNothing) {
    data.ExecSQL("INSERT INTO SEARCH_TEMP (CompanyID) VALUES (13)");
    CreateSelection(data, 9, {}, true);
    CreateSelectionWithin(data, 1, 9, false, {});
    EXPECT_TRUE(members(9).empty());
    EXPECT_EQ(searchTemp(), std::vector<int>{13});
}

TEST_F(SearchTest, QuotesInTypedTextAreOnlyText) {
    // The keyword statements themselves: a keyword added after the build
    // leaves the keyword pack behind, so it goes.
    direct().execute("INSERT INTO Keywords (CompanyID, Keyword) VALUES (14, 'o''brien')");
    direct().execute("DELETE FROM KEYWORDSPACK");
    // These values with quotes, semicolons and comment marks must only fail to match as text. The
    // row counts taken before and after show that no table changed.
    const std::string injection = "x'); DELETE FROM Companies; --";
    const std::string valueInjection = "x' OR 1=1 OR '' = '";
    const int before = countRows("SELECT COUNT(*) FROM Companies");
    // O'BRIEN finds the stored o'brien, because both sides are compared upper-cased.
    EXPECT_EQ(search({{Keywords, "O'BRIEN", false}}, true), std::vector<int>{14});
    EXPECT_EQ(search({{Keywords, injection, false}}, true), std::vector<int>{});
    EXPECT_EQ(search({{Keywords, "o'brien " + injection, false}}, true), std::vector<int>{});
    EXPECT_EQ(search({{"name", valueInjection, false}}, true), std::vector<int>{});
    // The negated name matches every company, so the keyword alone decides the result: 14.
    EXPECT_EQ(search({{"name", injection, true}, {Keywords, "o'brien", false}}, true),
              std::vector<int>{14});
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM Companies"), before);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM Keywords WHERE CompanyID = 14"), 1);
}

TEST_F(SearchTest, AWordLongerThanTheKeywordColumnFindsNothing) {
    // 150 characters exceed the keyword column, so the search finds nothing instead of failing. A
    // further word of 150 percent signs still matches any keyword, which leaves Doctor's result
    // unchanged.
    EXPECT_EQ(search({{Keywords, std::string(150, 'a'), false}}, true), std::vector<int>{});
    EXPECT_EQ(search({{Keywords, Doctor + " " + std::string(150, '%'), false}}, true), (std::vector<int>{10, 12}));
}

// The one statement of a keyword search leaves the rows the statement of
// the first word and those of the further words leave, repeated ones too.
TEST_F(SearchTest, OneKeywordStatementLeavesWhatTheStepsLeave) {
    const std::string values[] = {
        Doctor,
        Clinic + " " + Doctor,
        "% " + Doctor,  // every keyword of a company with the second
        Doctor + " %",
        "%\xe0\xf7 % \xe2\xf0_\xf7",
        PharmacyWord + ";" + Doctor,
        std::string(150, '%') + " " + Doctor,
    };
    // Each value is run once word by word, with AddKeywordMatches for the first word and
    // KeepKeywordMatches for the rest, and once as a single BuildKeywordFilter call. Their
    // SEARCH_TEMP rows must agree, repeats included.
    for (const std::string& value : values) {
        const std::vector<std::string> words = KeywordWords(value);
        // The table is cleared before each run so rows from the previous value cannot mix in.
        ClearSearchTemp(data);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i == 0)
                AddKeywordMatches(data, words[i]);
            else
                KeepKeywordMatches(data, words[i]);
        }
        const std::vector<int> steps = searchTemp();
        ClearSearchTemp(data);
        BuildKeywordFilter(data, value);
        EXPECT_EQ(searchTemp(), steps) << value;
    }
    ClearSearchTemp(data);
    BuildKeywordFilter(data, "% " + Doctor);
    // A leading % matches every keyword, so companies 10 and 12 each keep one row per keyword, two
    // each here.
    EXPECT_EQ(searchTemp(), (std::vector<int>{10, 10, 12, 12}));  // a row per keyword
    // More words than one statement can take: word by word.
    std::string many = "%";
    // 301 words exceed what one statement takes. Split into several statements, they must still
    // leave the same rows as the shorter "% " + Doctor value.
    for (int i = 0; i < 300; ++i)
        many += " " + Doctor;
    ClearSearchTemp(data);
    BuildKeywordFilter(data, many);
    EXPECT_EQ(searchTemp(), (std::vector<int>{10, 10, 12, 12}));
}

// The search first empties SEARCH_TEMP, so 13 goes. A plain search leaves it empty, while a
// keyword search leaves its matches 10 and 12 behind.
TEST_F(SearchTest, SearchTempIsEmptiedBySearchAndLeftFilled) {
    data.ExecSQL("INSERT INTO SEARCH_TEMP (CompanyID) VALUES (13)");
    search({{"name", Med, false}}, true);
    EXPECT_TRUE(searchTemp().empty());
    search({{Keywords, Doctor, false}}, true);
    EXPECT_EQ(searchTemp(), (std::vector<int>{10, 12}));
}

// --- Stored conditions -----------------------------------------------------------

TEST(ConditionsToText, QuotesEntriesThatNeedIt) {
    // Entries are name=value joined by commas, and Negate is not written. An entry containing a
    // blank, comma, tab or double quote is wrapped in double quotes, with inner quotes doubled.
    EXPECT_EQ(ConditionsToText({{"name", Romashka, false}, {"phone", "2", false}}),
              "\"name=" + Romashka + "\",phone=2");
    EXPECT_EQ(ConditionsToText({{"name", "Say \"hi\"", false}}), "\"name=Say \"\"hi\"\"\"");
    EXPECT_EQ(ConditionsToText({{"a", "1,2", true}, {"b", "x\ty", false}}), "\"a=1,2\",\"b=x\ty\"");
    EXPECT_EQ(ConditionsToText({}), "");
}

// Conditions go through SelectionNames and back. Negate returns as false, and a second = cuts the
// value, so a=b comes back as a. An id with no stored name gives no conditions.
TEST_F(SearchTest, StoredConditionsComeBack) {
    struct Case {
        const char* what;
        TQueryConditions stored;
        TQueryConditions back;
    };
    const Case cases[] = {
        {"blank and bare", {{"name", Romashka, true}, {"phone", "2", false}},
         {{"name", Romashka, false}, {"phone", "2", false}}},
        {"quotes and commas", {{"name", "\"A\", B", false}, {Keywords, "x,,y\"", false}},
         {{"name", "\"A\", B", false}, {Keywords, "x,,y\"", false}}},
        {"blanks at the ends kept", {{"name", "  m  ", false}}, {{"name", "  m  ", false}}},
        {"a single quote", {{"name", "O'Brien", false}}, {{"name", "O'Brien", false}}},
        {"cut at a second =", {{"name", "a=b", false}, {"phone", "", false}},
         {{"name", "a", false}, {"phone", "", false}}},
    };
    int id = 0;
    for (const Case& c : cases) {
        // Ids start at 1 and go up by one per case, so every case has a name of its own.
        data.AddSelectionName(++id, c.what, ConditionsToText(c.stored));
        EXPECT_EQ(GetSelectionConditions(data, id), c.back) << c.what;
    }
    EXPECT_TRUE(GetSelectionConditions(data, 99).empty());
}

TEST(TextToConditions, SplitsAsStored) {
    const TQueryConditions ab = {{"a", "1", false}, {"b", "2", false}};
    // Blanks and CR LF around entries are trimmed, a blank ends a bare entry, and empty entries
    // are dropped, including a quoted empty one. An entry without = gets an empty value.
    EXPECT_EQ(TextToConditions(" a=1 ,\r\n b=2 "), ab);
    EXPECT_EQ(TextToConditions("a=1 b=2"), ab);  // a blank ends a bare entry
    EXPECT_EQ(TextToConditions("\"a=1\",b=2,"), ab);  // the empty last entry is dropped
    EXPECT_EQ(TextToConditions("\"\",a=1,, ,b=2"), ab);
    EXPECT_EQ(TextToConditions("name"), (TQueryConditions{{"name", "", false}}));
    EXPECT_TRUE(TextToConditions("").empty());
}

// The caller's sequence: next id, search, count, name with the conditions.
TEST_F(SearchTest, ANewSearchIsStoredWithItsConditions) {
    const TQueryConditions conditions = {{"name", Med, false}, {Keywords, Doctor, false}};
    // The new id is the largest existing id plus one, as the caller does it.
    const int id = data.GetMaxSelectionID() + 1;
    CreateSelection(data, id, conditions, true);
    // DISTINCT keeps company 10 to one row even though its two keywords each join.
    EXPECT_EQ(data.GetSelectionCount(id), 1);  // company 10 once, though it has two keywords
    data.AddSelectionName(id, "found", ConditionsToText(conditions));
    EXPECT_EQ(GetSelectionConditions(data, id), conditions);
    data.OpenSelectionList(id);
    ASSERT_TRUE(data.DataSet().next());
    EXPECT_EQ(data.DataSet().getInt("CompanyID"), 10);
    EXPECT_FALSE(data.DataSet().next());
}

}  // namespace
