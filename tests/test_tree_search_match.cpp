// Searches answered in the program from the packs of the field table store
// what the engine's statement stores: the engine's UPPER, its LIKE on
// WIN1251 text, NULL values, AND and OR, NOT LIKE, searches within a
// selection whose members come more than once, and results of every size.
#include "test_tree_fixture.h"

#include "catalog/catalog_cache.h"
#include "catalog/precomputed.h"
#include "catalog/search_match.h"
#include "catalog/search_sql.h"
#include "platform/fb/fb.h"

#include <algorithm>
#include <random>

namespace {

using tree_test::cp;
using tree_test::selectionMembers;

class SearchMatch : public tree_test::CatalogSuite<tree_test::FieldsCatalogName> {
protected:
    // The engine's own answer to Value LIKE Pattern, both as a search
    // compares them (a WIN1251 value, a pattern without character set).
    static bool engineLike(const std::string& value, const std::string& pattern) {
        return data->Cache().WithConnection([&](fb::Connection& connection) {
            auto rows = connection.open(
                "SELECT COUNT(*) FROM RDB$DATABASE WHERE CAST(? AS VARCHAR(100) CHARACTER SET WIN1251) "
                "LIKE CAST(? AS VARCHAR(32765) CHARACTER SET NONE)",
                {fb::Param::text(value), fb::Param::text(pattern)});
            const bool match = rows->next() && rows->getInt(0) == 1;
            rows->close();
            return match;
        });
    }
};

TEST_F(SearchMatch, TheUpperCaseIsTheEnginesForEveryByte) {
    const catalog::TUpperTable& table = data->Cache().UpperTable();
    ASSERT_TRUE(table.Valid);
    data->Cache().WithConnection([&](fb::Connection& connection) {
        for (int b = 1; b < 256; ++b) {
            auto rows = connection.open("SELECT UPPER(CAST(? AS VARCHAR(1) CHARACTER SET WIN1251)) FROM RDB$DATABASE",
                                        {fb::Param::text(std::string(1, static_cast<char>(b)))});
            ASSERT_TRUE(rows->next());
            EXPECT_EQ(rows->getText(0), std::string(1, static_cast<char>(table.Upper[b]))) << b;
            rows->close();
        }
    });
    EXPECT_EQ(table.Apply(cp("ёжик Минск ў і abc")), cp("ЁЖИК МИНСК Ў І ABC"));
}

TEST_F(SearchMatch, LikeIsTheEngines) {
    struct Case {
        const char* value;
        const char* pattern;
    };
    const Case cases[] = {
        {"", "%"},        {"", "%%"},         {"", "_"},          {"", ""},         {"a", ""},
        {"abc", "%b%"},   {"abc", "%B%"},     {"abc", "a_c"},     {"abc", "a_"},    {"abc", "%c"},
        {"abc ", "%c"},   {"abc", "%c "},     {"abc", "abc%"},    {"aXbXc", "%X%c"}, {"ab", "%a%b%c%"},
        {"aab", "%ab"},   {"ababc", "%abc"},  {"a%b", "a%b"},     {"a_b", "a\\_b"}, {"mississippi", "%iss%ppi"},
        {"\xcc\xc5\xc4", "%\xcc\xc5\xc4%"},   {"\xec\xe5\xe4", "%\xcc\xc5\xc4%"},  {"x\xa8y", "x_y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalog::LikeMatch(c.value, c.pattern), engineLike(c.value, c.pattern))
            << c.value << " LIKE " << c.pattern;

    // Random texts over few characters, so that matches are frequent.
    const std::string alphabet = "ab \xe0\xc0%_";
    std::mt19937 random(15);
    const auto text = [&](std::size_t longest) {
        std::string s(random() % (longest + 1), ' ');
        for (char& ch : s)
            ch = alphabet[random() % alphabet.size()];
        return s;
    };
    int matches = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string value = text(7);
        const std::string pattern = text(5);
        const bool engine = engineLike(value, pattern);
        matches += engine;
        EXPECT_EQ(catalog::LikeMatch(value, pattern), engine) << "'" << value << "' LIKE '" << pattern << "'";
    }
    EXPECT_GT(matches, 20);
}

TEST_F(SearchMatch, SearchesStoreWhatTheStatementStores) {
    // The same copy, searched by the engine over the field table: its packs
    // do not read there.
    catalog::TDaziData engine;
    engine.Connect("", tree_test::catalogCopy(tree_test::FieldsCatalogName));
    engine.ExecSQL("UPDATE RECORDFIELDPATHS SET CompanyValues = NULL");
    ASSERT_FALSE(engine.Fields().Empty());
    ASSERT_NE(data->Cache().SearchColumn("address/city"), nullptr);
    ASSERT_EQ(engine.Cache().SearchColumn("address/city"), nullptr);

    using catalog::TQueryConditions;
    const std::vector<std::pair<TQueryConditions, bool>> cases = {
        {{{"address/city", cp("мин"), false}}, true},
        {{{"address/city", cp("мин"), true}}, true},  // companies without an address: neither
        {{{"address/city", cp("мин"), true}, {"name", cp("завод"), false}}, false},
        {{{"address/city", cp("мин"), true}, {"name", cp("а"), true}}, true},
        {{{"address/city", cp("минск "), false}}, true},  // a trailing blank counts
        {{{"address/city", cp("м_нск"), false}, {"address/district", "", false}}, false},
        {{{"name", cp("ёж"), false}, {"name", cp("ЁЖИК"), false}}, true},
        {{{"address/district", "", true}}, true},
    };
    int id = 300;
    for (const auto& [conditions, all] : cases) {
        ++id;
        catalog::CreateSelection(*data, id, conditions, all);
        catalog::CreateSelection(engine, id, conditions, all);
        EXPECT_EQ(selectionMembers(*data, id), selectionMembers(engine, id))
            << tree_test::utf8(conditions.front().Value);
        // Within a selection whose members come twice, or once, or not at all.
        const std::string source = std::to_string(id + 1000);
        for (catalog::TDaziData* module : {data.get(), &engine}) {
            module->ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) SELECT " + source +
                            ", CompanyID FROM Companies WHERE MOD(CompanyID, 3) > 0");
            module->ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) SELECT " + source +
                            ", CompanyID FROM Companies WHERE MOD(CompanyID, 3) = 1");
            module->ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) VALUES (" + source + ", 99999)");
            catalog::CreateSelectionWithin(*module, id + 1000, id + 2000, all, conditions);
        }
        EXPECT_EQ(selectionMembers(*data, id + 2000), selectionMembers(engine, id + 2000))
            << tree_test::utf8(conditions.front().Value);
    }
    EXPECT_EQ(selectionMembers(*data, 301), (std::vector<int>{10, 11, 17, 18, 21, 23}));
}

TEST_F(SearchMatch, StoredRowsOfEverySizeComeWholeOrNotAtAll) {
    std::vector<std::int32_t> companies;
    for (const std::size_t count : {0u, 1u, 255u, 256u, 257u, 700u}) {
        companies.clear();
        for (std::size_t i = 0; i < count; ++i)
            companies.push_back(static_cast<std::int32_t>(10 + i % 14));  // companies 10 to 23, many times
        const int id = 400 + static_cast<int>(count);
        catalog::StoreSelectionRows(*data, id, companies);
        std::vector<int> expected(companies.begin(), companies.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selectionMembers(*data, id), expected) << count;
    }
    // Inside work that is rolled back nothing stays.
    data->BeginWork();
    catalog::StoreSelectionRows(*data, 500, std::vector<std::int32_t>(300, 12));
    EXPECT_EQ(selectionMembers(*data, 500).size(), 300u);
    data->RollbackWork();
    EXPECT_TRUE(selectionMembers(*data, 500).empty());
}

}  // namespace
