// The two ways of reading a catalog give the same trees, lists, paths, value
// lists and searches: from the catalog cache with the precomputed tables,
// and by the statements over Topics0 and SUPERSELECT that every catalog
// answers. The "fields" fixture tries letter case (Cyrillic included),
// blanks and tabs around values, markup in values, missing values and
// values beyond SUPERSELECT's length.
#include "test_tree_fixture.h"

#include "builder.h"
#include "catalog/background_fill.h"
#include "catalog/build_structures.h"
#include "catalog/catalog_cache.h"
#include "catalog/precomputed.h"
#include "catalog/scramble.h"
#include "catalog/search_sql.h"
#include "platform/fb/fb.h"

#include <QSignalSpy>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace {

using catalog::TreeDataRec;
using catalog::TTopicTreeModel;
using tree_test::cp;

// One row of a flattened tree: the depth (0 for a child of the root), the node's whole record and
// its picture. The defaulted == compares all three, so two dumps differ on any field of
// TreeDataRec, not just on names.
struct Node {
    int depth;
    TreeDataRec data;
    int picture;
    friend bool operator==(const Node&, const Node&) = default;
};

// Found by googletest through the namespace of Node and used to print a Node in failure messages:
// two spaces per level of depth, the name as UTF-8, then TopicID, L, R, CompanyID, Property and
// the picture.
void PrintTo(const Node& n, std::ostream* os) {
    *os << std::string(static_cast<std::size_t>(n.depth) * 2, ' ') << tree_test::utf8(n.data.TopicName) << " {"
        << n.data.TopicID << ", " << n.data.L << ", " << n.data.R << ", " << n.data.CompanyID << ", "
        << n.data.Property << "} " << n.picture << "\n";
}

// Every node of a tree, depth first.
std::vector<Node> dump(const TTopicTreeModel& tree) {
    // Depth first with an explicit stack. Children are pushed from the last row to the first, so
    // popping yields row 0 first and the result is pre-order. Example: the root has A and B, and A
    // has C; the stack is [B, A], A is popped and C pushed ([B, C]), then C and then B come out,
    // giving A, C, B.
    std::vector<Node> nodes;
    std::vector<std::pair<int, int>> stack;  // node, depth
    for (int row = tree.childCount(TTopicTreeModel::RootNode) - 1; row >= 0; --row)
        stack.push_back({tree.childNode(TTopicTreeModel::RootNode, row), 0});
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        // Reads each node through nodeData and nodePicture, so both models under comparison go
        // through the same public calls. A child's depth is its parent's depth plus one.
        nodes.push_back({depth, tree.nodeData(node), tree.nodePicture(node)});
        for (int row = tree.childCount(node) - 1; row >= 0; --row)
            stack.push_back({tree.childNode(node, row), depth + 1});
    }
    return nodes;
}

// A shorter text form of a dump, with only the indented name and CompanyID of each node. It is
// appended to a failure message so that two differing trees can be read side by side.
std::string describe(const std::vector<Node>& nodes) {
    std::string out;
    for (const Node& n : nodes)
        out += std::string(static_cast<std::size_t>(n.depth) * 2, ' ') + tree_test::utf8(n.data.TopicName) + " [" +
               std::to_string(n.data.CompanyID) + "]\n";
    return out;
}

using tree_test::selectionMembers;

// Runs over the fields catalog. The base's data module reads with the precomputed tables, and
// plain reads the same database file with them turned off. Each test therefore compares the two
// readings over identical rows.
class Precomputed : public tree_test::CatalogSuite<tree_test::FieldsCatalogName> {
protected:
    static void SetUpTestSuite() {
        CatalogSuite::SetUpTestSuite();
        // The same copy read as a catalog without the tables.
        plain = std::make_unique<catalog::TDaziData>();
        // Set before Connect. The check that plain->Fields() is empty relies on the connection
        // already leaving the tables out.
        plain->SetUsePrecomputed(false);
        // Connects to the database path of data's cache. The tests write rows through data
        // (selections 7, 99 and others) and expect plain to read them.
        plain->Connect("", data->Cache().DatabasePath());
    }
    static void TearDownTestSuite() {
        // The second connection is released first, while the suite's catalog set up by the base
        // still exists.
        plain.reset();
        CatalogSuite::TearDownTestSuite();
    }

    static std::vector<int> members(catalog::TDaziData& module, int id) { return selectionMembers(module, id); }

    // One module shared by every test in the suite, created once in SetUpTestSuite.
    static inline std::unique_ptr<catalog::TDaziData> plain;
};

// The five record paths get a column. The db: table paths get none, and neither does a path with a
// quote, because the statement below puts each path literally between single quotes.
TEST_F(Precomputed, TheBuilderCoversTheRecordPathsOfTheDefinitions) {
    const catalog::TFieldTable& fields = data->Fields();
    for (const char* path : {"address/city", "address/region", "address/district", "name", "description"})
        EXPECT_NE(fields.Column(path), nullptr) << path;
    // Table paths, and a path SUPERSELECT's statement could not take.
    EXPECT_EQ(fields.Column("db:keywords/keyword"), nullptr);
    EXPECT_EQ(fields.Column("db:Images/ImageName"), nullptr);
    EXPECT_EQ(fields.Column("it's"), nullptr);
    // Without the tables the module has no field columns at all.
    EXPECT_TRUE(plain->Fields().Empty());
}

TEST_F(Precomputed, RecordFieldsHoldWhatSuperselectGives) {
    // For each covered path, counts companies that have no RECORDFIELDS row or whose column
    // differs from SUPERSELECT. IS DISTINCT FROM counts two NULLs as equal, so a NULL column
    // matching a NULL SUPERSELECT is not counted. Every path must give 0.
    for (const auto& [path, column] : data->Fields().Columns()) {
        // One row per company, equal to SUPERSELECT or NULL where it is NULL.
        fb::ResultSet& rows = data->OpenSQL(
            "SELECT COUNT(*) FROM Companies LEFT JOIN RECORDFIELDS ON RECORDFIELDS.CompanyID = Companies.CompanyID "
            "WHERE RECORDFIELDS.CompanyID IS NULL OR RECORDFIELDS." + column + " IS DISTINCT FROM SUPERSELECT(XML, '" +
            path + "', '" + std::string(catalog::RecordKey) + "')");
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.getInt(0), 0) << path;
        // Each result set is read before CloseDataSet, and every OpenSQL in these tests is closed
        // before the next one opens.
        data->CloseDataSet();
    }
    fb::ResultSet& rows = data->OpenSQL("SELECT COUNT(*) FROM RECORDFIELDS");
    ASSERT_TRUE(rows.next());
    // Together with the per-company check above, a fixed total also catches rows in RECORDFIELDS
    // beyond one per company.
    EXPECT_EQ(rows.getInt(0), 14);
    data->CloseDataSet();
    // The upper-cased table: a row per company, each column as UPPER gives it.
    ASSERT_TRUE(data->Fields().HasUpper());
    // The same LEFT JOIN shape, now from RECORDFIELDS into RECORDFIELDSUPPER. A missing upper row
    // or a column that differs from the engine's UPPER is counted.
    for (const auto& [path, column] : data->Fields().Columns()) {
        fb::ResultSet& differing = data->OpenSQL(
            "SELECT COUNT(*) FROM RECORDFIELDS LEFT JOIN RECORDFIELDSUPPER ON RECORDFIELDSUPPER.CompanyID = "
            "RECORDFIELDS.CompanyID WHERE RECORDFIELDSUPPER.CompanyID IS NULL OR RECORDFIELDSUPPER." + column +
            " IS DISTINCT FROM UPPER(RECORDFIELDS." + column + ")");
        ASSERT_TRUE(differing.next());
        EXPECT_EQ(differing.getInt(0), 0) << path;
        data->CloseDataSet();
    }
    // SUPERSELECT cuts after 4000 bytes, so does the table.
    fb::ResultSet& description = data->OpenSQL("SELECT OCTET_LENGTH(RECORDFIELDS." +
                                               *data->Fields().Column("description") +
                                               ") FROM RECORDFIELDS WHERE CompanyID = 21");
    ASSERT_TRUE(description.next());
    EXPECT_EQ(description.getInt(0), 4000);
    data->CloseDataSet();
}

TEST_F(Precomputed, IndexTreesAreTheSameBothWays) {
    // Single paths, two- and three-level combinations, a table path mixed with a record path, and
    // the long description field.
    const std::vector<std::vector<std::string>> indexes = {
        {"address/city"},
        {"address/region", "address/district"},
        {"name"},
        {"address/district", "address/city", "name"},
        {"address/city", "db:Images/ImageName"},  // a table path: the statement, with the table for the city
        {"description"},
    };
    for (const auto& paths : indexes) {
        // Four builds: the cache with the tables (a), statements without them (b, the reference),
        // the plain module's cache (c), and statements on the module that has the tables (d).
        // Every count and dump is compared with b.
        TTopicTreeModel fromCache, fromStatement, fromPlainCache, fromFieldStatement;
        const int a = catalog::FillIndexTree(fromCache, data->Cache(), paths);
        const int b = catalog::FillIndexTree(fromStatement, *plain, paths);
        const int c = catalog::FillIndexTree(fromPlainCache, plain->Cache(), paths);
        const int d = catalog::FillIndexTree(fromFieldStatement, *data, paths);
        const std::string what = paths.front() + (paths.size() > 1 ? " +" : "");
        EXPECT_EQ(a, b) << what;
        EXPECT_EQ(c, b) << what;
        EXPECT_EQ(d, b) << what;
        EXPECT_EQ(dump(fromCache), dump(fromStatement)) << what << "\n"
                                                         << describe(dump(fromCache)) << "---\n"
                                                         << describe(dump(fromStatement));
        EXPECT_EQ(dump(fromPlainCache), dump(fromStatement)) << what;
        EXPECT_EQ(dump(fromFieldStatement), dump(fromStatement)) << what;
    }

    // Groups follow the database's order of the stored values and are
    // compared once trimmed: no value first, "\tБрест" before "Ё" (0xA8)
    // and that before "Брест", "МИНСК" apart from "Минск" and "Минск ".
    TTopicTreeModel city;
    // The expected list begins with "---" for the group without a value. The two "Брест" entries
    // are separate groups whose stored values differ before trimming.
    catalog::FillIndexTree(city, data->Cache(), {"address/city"});
    EXPECT_EQ(tree_test::childNames(city, TTopicTreeModel::RootNode),
              (std::vector<std::string>{"---", "Брест", "Ёлки", "Брест", "Гродно", "МИНСК", "Минск"}));
    // childNamed returns the first group with that name, the one sorted before "Ёлки".
    EXPECT_EQ(tree_test::childNames(city, tree_test::childNamed(city, TTopicTreeModel::RootNode, "Брест")),
              std::vector<std::string>{"Орёл-сервис"});
    // The second "Брест" is reached by position, row 3, because looking it up by name would return
    // the first one.
    EXPECT_EQ(tree_test::childNames(city, city.childNode(TTopicTreeModel::RootNode, 3)),
              std::vector<std::string>{"Автобаза"});
    EXPECT_EQ(tree_test::childNames(city, tree_test::childNamed(city, TTopicTreeModel::RootNode, "Минск")),
              (std::vector<std::string>{"Аптека Здоровье", "Длинное описание", "Медицинский центр", "Медтехника"}));
}

TEST_F(Precomputed, TopicTreeListsAndPathsAreTheSameBothWays) {
    // Both trees must have 20 nodes. The statement side needs plain->OpenTopics() before
    // FillTopicTree, which then reads that open data set.
    TTopicTreeModel fromCache, fromStatement;
    EXPECT_EQ(catalog::FillTopicTree(fromCache, data->Cache()), 20);
    plain->OpenTopics();
    EXPECT_EQ(catalog::FillTopicTree(fromStatement, *plain), 20);
    EXPECT_EQ(dump(fromCache), dump(fromStatement));

    // Both sort orders. OpenCompanyList(descending) must come before each fill from plain. The
    // non-empty check stops two empty lists from passing as equal.
    for (const bool descending : {false, true}) {
        TTopicTreeModel list, listByStatement;
        const int a = catalog::FillCompanyList(list, data->Cache(), descending);
        plain->OpenCompanyList(descending);
        EXPECT_EQ(a, catalog::FillCompanyList(listByStatement, *plain, descending));
        EXPECT_EQ(dump(list), dump(listByStatement)) << descending;
        EXPECT_FALSE(dump(list).empty());
    }

    // Selection 7 is rebuilt from scratch with a repeated 20 and ids inserted as given. The
    // cache's selection list must match the list the statements give after OpenSelectionList.
    data->ExecSQL("DELETE FROM Selections WHERE SelectionID = 7");
    for (const int company : {13, 20, 20, 12, 19, 23, 99})
        data->ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) VALUES (7, " + std::to_string(company) + ")");
    for (const bool descending : {false, true}) {
        TTopicTreeModel list, listByStatement;
        const int a = catalog::FillSelectionList(list, data->Cache(), 7, descending);
        plain->OpenSelectionList(7);
        EXPECT_EQ(a, catalog::FillCompanyList(listByStatement, *plain, descending));
        EXPECT_EQ(dump(list), dump(listByStatement)) << descending;
    }
    // Removed so that later tests sharing the suite's catalog do not see selection 7.
    data->ExecSQL("DELETE FROM Selections WHERE SelectionID = 7");

    // Asserted first so that the path comparison runs while data has its cache's topics loaded.
    ASSERT_TRUE(data->Cache().TopicsLoaded());
    for (int id = -1; id <= 32; ++id)
        EXPECT_EQ(data->GetTopicPath(id), plain->GetTopicPath(id)) << id;
}

// Each case holds conditions, the all flag and the expected members. An empty expected list only
// requires both modules to agree.
TEST_F(Precomputed, SearchesFindTheSameCompaniesBothWays) {
    using catalog::TQueryConditions;
    const std::string keyword(catalog::KeywordPath);
    struct Case {
        TQueryConditions conditions;
        bool all;
        std::vector<int> expected;  // empty: only the same both ways
    };
    const std::vector<Case> cases = {
        // Letter case folds for Cyrillic, ё included; values keep their blanks.
        {{{"address/city", cp("минск"), false}}, true, {10, 11, 17, 18, 21, 23}},
        {{{"address/city", cp("МИНСК"), false}}, true, {10, 11, 17, 18, 21, 23}},
        {{{"address/city", cp("минск"), true}}, true, {12, 13, 15, 16, 20, 22}},
        {{{"name", cp("ЁЖ"), false}}, true, {22}},
        {{{"address/city", cp("ёлки"), false}}, true, {22}},
        // Markup and references inside a value: its text, decoded.
        {{{"name", cp("медтехника & ко"), false}}, true, {18}},
        {{{"address/city", cp("\tбрест"), false}}, true, {20}},
        // Beyond 4000 bytes SUPERSELECT sees nothing; neither does the table.
        {{{"description", cp("хвост"), false}}, true, {}},
        {{{"description", "aaaa", false}}, true, {21}},
        // "%" and "_" typed are wildcards in both.
        {{{"name", "%", false}}, true, {}},
        {{{"address/region", cp("мин_кая"), false}}, true, {}},
        {{{"address/city", cp("Минск"), false}, {"name", cp("завод"), false}}, true, {17}},
        {{{"address/city", cp("брест"), false}, {"address/region", cp("гродн"), false}}, false, {}},
        {{{"address/city", cp("минск"), false}, {keyword, cp("медтехника"), false}}, true, {18}},
        {{{keyword, cp("металл"), false}, {"address/district", cp("ленин"), false}}, false, {}},
        // Keywords: each word needs a matching keyword, letter case folded.
        {{{keyword, cp("металл"), false}}, true, {17, 20, 21, 23}},
        {{{keyword, cp("Ёж"), false}}, false, {22, 23}},
        {{{keyword, cp("мет_лл завод"), false}}, true, {17}},
        {{{keyword, cp("металл%"), false}}, true, {17, 20, 21, 23}},
        {{{keyword, cp("%л завод"), false}}, true, {17}},
        {{{keyword, cp(" завод;;медтехника "), false}}, true, {}},
        {{{keyword, cp("сервис"), false}}, true, {}},  // the stored blank counts
        {{{keyword, cp("сервис%"), false}}, true, {20}},
        {{{keyword, cp(" ;\t"), false}}, true, {}},
        {{{keyword, cp("металл"), false}, {"address/city", cp("минск"), true}}, true, {20}},
        {{{"address/city", cp("минск"), false}, {keyword, cp("металл"), false}}, true, {17, 21, 23}},
        {{{keyword, cp("металл"), false}, {"address", cp("x"), true}}, true, {}},
        {{{keyword, cp("металл"), false}, {keyword, cp("ёж"), false}}, true, {}},
        // A path the table does not cover and one it does, in one statement.
        {{{"address", cp("x"), true}, {"address/city", cp("гродно"), false}}, true, {15, 16}},
    };
    // The keyword searches above are the program's, not the engine's again.
    ASSERT_NE(data->Cache().SearchKeywords(), nullptr);
    // Without the tables there is no keyword pack, so plain's keyword searches go through the
    // statements.
    ASSERT_EQ(plain->Cache().SearchKeywords(), nullptr);
    // What the keyword indexes read afterwards, a row per matching keyword row.
    const auto scratch = [](catalog::TDaziData& module) {
        std::vector<int> rows;
        // Ordered by CompanyID, so the comparison does not depend on the order in which each
        // module filled SEARCH_TEMP.
        fb::ResultSet& read = module.OpenSQL("SELECT CompanyID FROM SEARCH_TEMP ORDER BY 1");
        while (read.next())
            rows.push_back(read.getInt(0));
        module.CloseDataSet();
        return rows;
    };
    // The module with the tables writes selections 101, 102, … and plain writes 1101, 1102, …, so
    // the two sets never collide in the one shared database.
    int id = 100;
    for (const Case& c : cases) {
        catalog::CreateSelection(*data, ++id, c.conditions, c.all);
        catalog::CreateSelection(*plain, id + 1000, c.conditions, c.all);
        const std::vector<int> found = members(*data, id);
        // On failure, the first condition's value is printed as UTF-8 to name the case.
        EXPECT_EQ(found, members(*plain, id + 1000)) << tree_test::utf8(c.conditions.front().Value);
        EXPECT_EQ(scratch(*data), scratch(*plain)) << tree_test::utf8(c.conditions.front().Value);
        if (!c.expected.empty()) {
            EXPECT_EQ(found, c.expected) << tree_test::utf8(c.conditions.front().Value);
        }
    }
    catalog::CreateSelection(*data, ++id, {{keyword, cp("металл"), false}}, true);
    EXPECT_EQ(scratch(*data), (std::vector<int>{17, 17, 20, 21, 23}));  // 17 has the keyword twice

    // Within a selection.
    data->ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) SELECT 99, CompanyID FROM Companies "
                  "WHERE MOD(CompanyID, 2) = 1");
    const TQueryConditions conditions = {{"address/city", cp("минск"), false}};
    // The arguments are the source selection 99, the target selection (98 here, 97 for plain) and
    // the all flag. Each module writes its own target.
    catalog::CreateSelectionWithin(*data, 99, 98, true, conditions);
    catalog::CreateSelectionWithin(*plain, 99, 97, true, conditions);
    EXPECT_EQ(members(*data, 98), (std::vector<int>{11, 17, 21, 23}));
    EXPECT_EQ(members(*plain, 97), members(*data, 98));
    // A keyword search keeps each member once, even one that comes twice.
    data->ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) VALUES (99, 17)");
    const TQueryConditions keywords = {{keyword, cp("металл"), false}};
    catalog::CreateSelectionWithin(*data, 99, 96, true, keywords);
    catalog::CreateSelectionWithin(*plain, 99, 95, true, keywords);
    // The odd members of the keyword result {17, 20, 21, 23} are {17, 21, 23}. 17, inserted into
    // 99 a second time, still appears once.
    EXPECT_EQ(members(*data, 96), (std::vector<int>{17, 21, 23}));
    EXPECT_EQ(members(*plain, 95), members(*data, 96));
    // Clears 95 to 99 and also every selection the search cases created from 101 up, including
    // plain's 1101 and above.
    data->ExecSQL("DELETE FROM Selections WHERE SelectionID >= 95");
}

TEST_F(Precomputed, ValueListsAreTheSameBothWays) {
    for (const char* path : {"address/city", "address/region", "address/district", "name", "description"}) {
        std::vector<std::string> fromPack, fromStatement;
        // For each path, the values read from the pack must equal the statement's list, in the
        // same order.
        data->FillDistinctValues(path, fromPack);
        plain->FillDistinctValues(path, fromStatement);
        EXPECT_EQ(fromPack, fromStatement) << path;
    }
    std::vector<std::string> cities;
    data->FillDistinctValues("address/city", cities);
    // Values differing in letter case once, in the form met first.
    EXPECT_EQ(std::count(cities.begin(), cities.end(), cp("Минск")), 1);
    EXPECT_EQ(std::count(cities.begin(), cities.end(), cp("МИНСК")), 0);
}

// What the engine's ORDER BY gives is what the cache's order assumes.
TEST_F(Precomputed, StoredTextOrderIsTheEngines) {
    // A WIN1251 column holding trailing blanks, tabs, control bytes, an empty value and high
    // bytes. The engine's order of these values is the one CompareStoredText must agree with.
    data->ExecSQL("CREATE TABLE ORDER_TEST (ID INTEGER, V VARCHAR(20) CHARACTER SET WIN1251)");
    const std::vector<std::string> values = {"a",   "a ",     "a\t",   "a\tb",   "ab",   "A",    "\xe0", "\xc0",
                                             "\xb8", "\xa8",   "",      " ",      "\x01", "z",    "\xff", "a\x01",
                                             " a",  "a  ",    "\x7f!", "\xe0\xe0", "\xc0 ", "\t"};
    for (std::size_t i = 0; i < values.size(); ++i)
        data->ExecSQL("INSERT INTO ORDER_TEST (ID, V) VALUES (?, ?)",
                      {fb::Param::integer(static_cast<int>(i)), fb::Param::text(values[i])});
    for (const char* order : {"", " DESC"}) {
        // order is "" or " DESC", and *order is non-zero only for the descending pass.
        fb::ResultSet& rows = data->OpenSQL(std::string("SELECT V FROM ORDER_TEST ORDER BY V") + order);
        std::vector<std::string> got;
        while (rows.next())
            got.push_back(rows.getText(0));
        data->CloseDataSet();
        ASSERT_EQ(got.size(), values.size());
        // Only neighbouring pairs are checked, and a comparison of 0 is accepted in both
        // directions.
        for (std::size_t i = 1; i < got.size(); ++i) {
            const int c = catalog::CompareStoredText(got[i - 1], got[i]);
            if (*order)
                EXPECT_GE(c, 0) << i;
            else
                EXPECT_LE(c, 0) << i;
        }
    }
    // Dropped so the suite's shared catalog keeps its original tables.
    data->ExecSQL("DROP TABLE ORDER_TEST");
}

TEST(PrecomputedFallback, DamagedPacksAreReadFromTheTables) {
    catalog::TDaziData damaged, plain;
    damaged.Connect("", tree_test::catalogCopy(tree_test::FieldsCatalogName));
    // Three packs are spoiled: the topic pack's content, the city's company values and the keyword
    // pack. Each must fall back to reading the tables with the same result.
    damaged.ExecSQL("UPDATE TOPICSPACK SET Content = 'not a pack'");
    damaged.ExecSQL("UPDATE RECORDFIELDPATHS SET CompanyValues = NULL WHERE Path = 'address/city'");
    damaged.ExecSQL("UPDATE KEYWORDSPACK SET Content = 'MVKW'");
    plain.SetUsePrecomputed(false);
    // Connects after the damage, to the damaged module's own database path, with the tables turned
    // off, to serve as the reference.
    plain.Connect("", damaged.Cache().DatabasePath());

    TTopicTreeModel a, b;
    catalog::FillTopicTree(a, damaged.Cache());
    plain.OpenTopics();
    catalog::FillTopicTree(b, plain);
    EXPECT_EQ(dump(a), dump(b));
    catalog::FillIndexTree(a, damaged.Cache(), {"address/city"});
    catalog::FillIndexTree(b, plain, {"address/city"});
    EXPECT_EQ(dump(a), dump(b));
    // Only the city loses its column in the cache. "name" keeps its pack.
    EXPECT_EQ(damaged.Cache().PathColumn("address/city"), nullptr);
    EXPECT_NE(damaged.Cache().PathColumn("name"), nullptr);
    EXPECT_EQ(damaged.Cache().SearchKeywords(), nullptr);
    catalog::CreateSelection(damaged, 300, {{std::string(catalog::KeywordPath), cp("металл"), false}}, true);
    // The same members as the keyword search with a working pack, {17, 20, 21, 23}.
    EXPECT_EQ(selectionMembers(damaged, 300), (std::vector<int>{17, 20, 21, 23}));
}

TEST(PrecomputedFallback, WithoutTheUpperCasedTableSearchesFoldTheFieldTable) {
    catalog::TDaziData folding, upper;
    folding.Connect("", tree_test::catalogCopy(tree_test::FieldsCatalogName));
    // With RECORDFIELDSUPPER gone, searches have to apply case folding to RECORDFIELDS itself.
    folding.ExecSQL("DROP TABLE RECORDFIELDSUPPER");  // before the tables are looked up
    upper.Connect("", tree_test::catalogCopy(tree_test::FieldsCatalogName));
    // The engine searches both: packs that do not read leave it the work.
    for (catalog::TDaziData* module : {&folding, &upper})
        module->ExecSQL("UPDATE RECORDFIELDPATHS SET CompanyValues = NULL");
    // The field table is still found. Only the upper-cased one is missing.
    EXPECT_FALSE(folding.Fields().Empty());
    EXPECT_FALSE(folding.Fields().HasUpper());
    EXPECT_TRUE(upper.Fields().HasUpper());
    const catalog::TQueryConditions conditions[] = {
        {{"address/city", cp("минск"), false}},
        {{"name", cp("ЁЖ"), false}},
        {{"address/city", cp("брест"), false}, {"name", cp("завод"), true}},
    };
    // Ids 201 to 203. Each module gets the same id, and each search must find someone in upper and
    // the same members in folding.
    int id = 200;
    for (const catalog::TQueryConditions& c : conditions) {
        catalog::CreateSelection(folding, ++id, c, true);
        catalog::CreateSelection(upper, id, c, true);
        EXPECT_FALSE(selectionMembers(upper, id).empty()) << tree_test::utf8(c.front().Value);
        EXPECT_EQ(selectionMembers(folding, id), selectionMembers(upper, id)) << tree_test::utf8(c.front().Value);
    }
}

TEST(PrecomputedFallback, ACatalogBuiltWithoutTheTablesReadsTheSame) {
    catalog::TDaziData old, current;
    // A catalog built without the tables, compared with one built with them. Index trees and the
    // company list must dump equal.
    old.Connect("", tree_test::catalogCopy(tree_test::FieldsPlainCatalogName));
    current.Connect("", tree_test::catalogCopy(tree_test::FieldsCatalogName));
    EXPECT_TRUE(old.Fields().Empty());
    for (const std::vector<std::string>& paths :
         {std::vector<std::string>{"address/city"}, std::vector<std::string>{"address/region", "address/district"}}) {
        TTopicTreeModel a, b;
        catalog::FillIndexTree(a, old.Cache(), paths);
        catalog::FillIndexTree(b, current.Cache(), paths);
        EXPECT_EQ(dump(a), dump(b));
    }
    TTopicTreeModel a, b;
    catalog::FillCompanyList(a, old.Cache(), false);
    catalog::FillCompanyList(b, current.Cache(), false);
    EXPECT_EQ(dump(a), dump(b));

    // Searches: the statements in the old catalog, the packs in the new one.
    ASSERT_EQ(old.Cache().SearchColumn("address/city"), nullptr);
    ASSERT_NE(current.Cache().SearchColumn("address/city"), nullptr);
    const std::pair<catalog::TQueryConditions, bool> searches[] = {
        {{{"address/city", cp("минск"), false}}, true},
        {{{"address/city", cp("минск"), true}, {"name", cp("ёж"), false}}, false},
        {{{"name", cp("завод"), true}, {"address/region", cp("гродн"), false}}, true},
        {{{std::string(catalog::KeywordPath), cp("металл"), false}, {"name", cp("ёж"), true}}, true},
    };
    ASSERT_EQ(old.Cache().SearchKeywords(), nullptr);
    int id = 600;
    // Ids from 601 up, used in both modules. A non-empty result in the new catalog keeps an
    // empty-equals-empty case from passing.
    for (const auto& [conditions, all] : searches) {
        catalog::CreateSelection(old, ++id, conditions, all);
        catalog::CreateSelection(current, id, conditions, all);
        EXPECT_FALSE(selectionMembers(current, id).empty()) << id;
        EXPECT_EQ(selectionMembers(old, id), selectionMembers(current, id)) << id;
    }
}

// The filler gets its own tree, and target receives it in one modelReset. The expansion request
// made inside the filler reaches target once.
TEST(BackgroundFill, TheTreeComesWholeAndAFailureLeavesItAsItWas) {
    TTopicTreeModel target;
    QSignalSpy resets(&target, &QAbstractItemModel::modelReset);
    QSignalSpy expand(&target, &TTopicTreeModel::fullExpansionRequested);
    // Runs the filler, returns its count, and applies its tree to target only when it returns
    // normally.
    const int count = catalog::FillInBackground(target, [](TTopicTreeModel& tree) {
        TTopicTreeModel::TFill fill(tree);
        TreeDataRec top;
        top.TopicName = "top";
        const int node = tree.addNode(TTopicTreeModel::RootNode, top, 13);
        TreeDataRec leaf;
        leaf.TopicName = "leaf";
        tree.addNode(node, leaf, 14);
        tree.requestFullExpansion();
        return 2;
    });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(target.nodeCount(), 2);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(expand.count(), 1);

    // The filler's exception reaches the caller, and target keeps the two nodes of the earlier
    // fill.
    EXPECT_THROW(catalog::FillInBackground(target,
                                           [](TTopicTreeModel&) -> int { throw std::runtime_error("no rows"); }),
                 std::runtime_error);
    EXPECT_EQ(target.nodeCount(), 2);
}

}  // namespace
