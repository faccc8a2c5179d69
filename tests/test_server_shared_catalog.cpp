// Several users on one catalog, each with a data module of his own (two
// attachments of the embedded engine here; the server tests run the same in
// two processes over TCP): keyword searches that keep to their own scratch
// rows, selections under ids of their own, notes written whole. Every case
// runs on a catalog of ours and on one of the older kind.
#include "server_fixture.h"

#include "catalog/dazi_data.h"
#include "catalog/search_sql.h"
#include "catalog/selection_conditions.h"
#include "catalog/selection_ids.h"
#include "platform/fb/fb.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using namespace server_test;

namespace {

class SharedCatalogTest : public ::testing::TestWithParam<CatalogKind> {
protected:
    void SetUp() override {
        fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = fs::temp_directory_path() / ("shared-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(folder);
        database = BuildSharedCatalog(folder / "catalog", GetParam());
        first.Connect("fbclient.dll", database);
        second.Connect("fbclient.dll", database);
        ASSERT_TRUE(first.Connected());
        ASSERT_TRUE(second.Connected());
    }
    void TearDown() override {
        first.Disconnect();
        second.Disconnect();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static std::vector<int> ids(catalog::TDaziData& data, const std::string& sql) {
        fb::ResultSet& rows = data.OpenSQL(sql);
        std::vector<int> found;
        while (rows.next())
            found.push_back(rows.getInt(0));
        data.CloseDataSet();
        std::sort(found.begin(), found.end());
        return found;
    }
    // Each company once: a keyword search stores a company once per keyword
    // row of the joined table.
    static std::vector<int> members(catalog::TDaziData& data, int selection) {
        return ids(data, "SELECT DISTINCT CompanyID FROM Selections WHERE SelectionID = " + std::to_string(selection));
    }
    static std::vector<int> scratch(catalog::TDaziData& data) {
        return ids(data, "SELECT CompanyID FROM SEARCH_TEMP");
    }
    // What a third attachment, outside both modules, sees.
    std::vector<int> seenByOthers(const std::string& sql) {
        fb::Connection other;
        other.attach(database);
        auto rows = other.open(sql);
        std::vector<int> found;
        while (rows->next())
            found.push_back(rows->getInt(0));
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder;
    std::string database;
    catalog::TDaziData first, second;
};

// The first user's keyword matches are in the scratch table when the second
// user's search empties and fills it, and the first one's INSERT follows.
TEST_P(SharedCatalogTest, InterleavedKeywordSearchesKeepToTheirOwnRows) {
    const catalog::TQueryConditions alpha = {KeywordCondition({"alpha"})};
    const catalog::TQueryConditions beta = {KeywordCondition({"beta"})};
    const std::string where = catalog::BuildConditionText(first, alpha, true);
    catalog::CreateSelection(second, 2, beta, true);
    const catalog::TSearchStatement insert = catalog::SelectionStatement(1, alpha, where);
    first.ExecSQL(insert.SQL, insert.Params);

    EXPECT_EQ(members(first, 1), CompaniesWith({"alpha"}));
    EXPECT_EQ(members(first, 2), CompaniesWith({"beta"}));
    // Each user's scratch rows are his last search's, for his index trees.
    EXPECT_EQ(scratch(first), CompaniesWith({"alpha"}));
    EXPECT_EQ(scratch(second), CompaniesWith({"beta"}));
    EXPECT_TRUE(seenByOthers("SELECT CompanyID FROM SEARCH_TEMP").empty());
}

// A keyword index yields rows only while the scratch table holds some: each
// user's index follows his own last search.
TEST_P(SharedCatalogTest, AKeywordIndexFollowsTheUsersOwnLastSearch) {
    auto indexedRows = [](catalog::TDaziData& data) {
        data.OpenIndexedTopics({"name", "db:keywords/keyword"});
        int rows = 0;
        while (data.DataSet().next())
            ++rows;
        data.CloseDataSet();
        return rows;
    };
    catalog::CreateSelection(first, 1, {KeywordCondition({"alpha", "gamma"})}, true);
    catalog::CreateSelection(second, 2, {KeywordCondition({"beta"})}, true);
    EXPECT_GT(indexedRows(first), 0);
    EXPECT_GT(indexedRows(second), 0);
    EXPECT_EQ(scratch(first), CompaniesWith({"gamma"}));
    // A search without keywords empties the first user's scratch rows only.
    catalog::CreateSelection(first, 3, {NameCondition('7')}, true);
    EXPECT_EQ(indexedRows(first), 0);
    EXPECT_GT(indexedRows(second), 0);
    EXPECT_EQ(scratch(second), CompaniesWith({"beta"}));
}

// The second user takes the same id while the first one's selection is
// still being stored: one of them gets another id, and each selection holds
// exactly its own search's companies.
TEST_P(SharedCatalogTest, TwoUsersStoringSelectionsAtOnceGetIdsOfTheirOwn) {
    const catalog::TQueryConditions alpha = {KeywordCondition({"alpha"}), NameCondition('1')};
    const catalog::TQueryConditions beta = {KeywordCondition({"beta"}), NameCondition('1')};
    int secondId = -1;
    std::atomic<bool> secondDone{false};
    std::thread secondUser;
    int fills = 0;
    const int firstId = catalog::StoreNewSelection(
        first, {"alpha", catalog::ConditionsToText(alpha)}, [&](int id) {
            catalog::CreateSelection(first, id, alpha, true);
            if (fills++ == 0) {
                secondUser = std::thread([&] {
                    secondId = catalog::StoreNewSelection(second, {"beta", catalog::ConditionsToText(beta)}, [&](int id2) {
                        catalog::CreateSelection(second, id2, beta, true);
                    });
                    secondDone = true;
                });
                // Long enough for the second user to reach his claim.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            }
        });
    secondUser.join();
    ASSERT_TRUE(secondDone);
    EXPECT_NE(firstId, secondId);
    EXPECT_GT(firstId, 0);
    EXPECT_GT(secondId, 0);
    EXPECT_EQ(members(first, firstId), CompaniesWith({"alpha"}, '1'));
    EXPECT_EQ(members(first, secondId), CompaniesWith({"beta"}, '1'));
    EXPECT_EQ(seenByOthers("SELECT SelectionID FROM SelectionNames"),
              (std::vector<int>{std::min(firstId, secondId), std::max(firstId, secondId)}));
}

TEST_P(SharedCatalogTest, ASearchThatFindsNothingStoresNothingAndKeepsTheReplacedSelection) {
    const int kept = catalog::StoreNewSelection(first, {"kept", "x"}, [&](int id) {
        catalog::CreateSelection(first, id, {KeywordCondition({"gamma"})}, true);
    });
    ASSERT_GT(kept, 0);
    catalog::TNewSelection replacing{"none", "y", kept, true};
    EXPECT_EQ(catalog::StoreNewSelection(first, replacing, [&](int id) {
                  catalog::CreateSelection(first, id, {KeywordCondition({"nothing"})}, true);
              }),
              0);
    EXPECT_EQ(seenByOthers("SELECT SelectionID FROM SelectionNames"), std::vector<int>{kept});
    EXPECT_EQ(members(first, kept), CompaniesWith({"gamma"}));
    EXPECT_TRUE(seenByOthers("SELECT COUNT(*) FROM Selections WHERE SelectionID <> " + std::to_string(kept)) ==
                std::vector<int>{0});
}

TEST_P(SharedCatalogTest, ANewSelectionTakesThePlaceOfItsTargetWithTheTargetsCompaniesAdded) {
    const int target = catalog::StoreNewSelection(first, {"target", "x"}, [&](int id) {
        catalog::CreateSelection(first, id, {KeywordCondition({"gamma"})}, true);
    });
    const int added = catalog::StoreNewSelection(second, {"target", "y", target, true}, [&](int id) {
        catalog::CreateSelection(second, id, {KeywordCondition({"beta"})}, true);
    });
    EXPECT_GT(added, target);
    EXPECT_EQ(seenByOthers("SELECT SelectionID FROM SelectionNames"), std::vector<int>{added});
    std::set<int> both;
    for (int id : CompaniesWith({"gamma"}))
        both.insert(id);
    for (int id : CompaniesWith({"beta"}))
        both.insert(id);
    const std::vector<int> expected(both.begin(), both.end());
    EXPECT_EQ(members(first, added), expected);
}

// Ids stored without the generator (an older program, a carried-over
// selection) are never given out again.
TEST_P(SharedCatalogTest, NewIdsLieAboveEveryIdInUse) {
    fb::Connection other;
    other.attach(database);
    other.execute("INSERT INTO SelectionNames (SelectionID, SelectionName) VALUES (40, 'old')");
    other.execute("INSERT INTO Selections (SelectionID, CompanyID) VALUES (57, 1)");  // members without a name
    EXPECT_EQ(catalog::HasSelectionIDGenerator(first), GetParam() == CatalogKind::Ours);
    const int a = catalog::NewSelectionID(first);
    const int b = catalog::NewSelectionID(second);
    EXPECT_GT(a, 57);
    EXPECT_GT(b, 57);
    if (GetParam() == CatalogKind::Ours) {
        EXPECT_NE(a, b);  // without the generator the claim decides (above)
    }
}

// Two users type into the same company's note at the same moment, emptying
// it now and then (which deletes the row): there is never more than one row,
// and it holds one user's whole text.
TEST_P(SharedCatalogTest, NotesWrittenAtOnceByTwoUsersStayOneWholeNote) {
    constexpr int Writes = 60;
    const std::string padding(70000, 'x');  // several blob segments
    auto textOf = [&](char user, int i) {
        std::string text(1, user);
        text.append(std::to_string(i)).append(padding).push_back(user);
        return text;
    };
    std::atomic<int> ready{0};
    auto writer = [&](catalog::TDaziData& data, char user) {
        ++ready;
        while (ready < 2)
            std::this_thread::yield();
        for (int i = 0; i < Writes; ++i)
            data.SetNote(7, i % 3 == 2 && i + 1 < Writes ? std::string() : textOf(user, i));
    };
    std::thread a([&] { writer(first, 'a'); });
    std::thread b([&] { writer(second, 'b'); });
    a.join();
    b.join();
    EXPECT_EQ(seenByOthers("SELECT COUNT(*) FROM NOTES WHERE CompanyID = 7"), std::vector<int>{1});
    const std::string note = first.GetNote(7);
    EXPECT_TRUE(note == textOf('a', Writes - 1) || note == textOf('b', Writes - 1)) << note.substr(0, 10);
    EXPECT_EQ(second.GetNote(7), note);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SharedCatalogTest, ::testing::Values(CatalogKind::Ours, CatalogKind::Older),
                         [](const ::testing::TestParamInfo<CatalogKind>& info) { return KindName(info.param); });

}  // namespace
