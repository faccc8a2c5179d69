// The shipped demo catalogs: every kind of tree and the companies table build
// from them. Read-only: the catalogs in the program folder are not changed.
#include "app/index_definitions.h"
#include "catalog/build_structures.h"
#include "catalog/catalog_cache.h"
#include "catalog/collation.h"
#include "catalog/dazi_data.h"
#include "catalog/precomputed.h"
#include "catalog/search_sql.h"
#include "catalog/topic_tree_model.h"
#include "platform/fb/fb.h"
#include "platform/text/cp1251.h"
#include "search/companies_table_form.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

struct DemoCatalog {
    const char* folder;
    const char* language;
};

class DemoCatalogTest : public ::testing::TestWithParam<DemoCatalog> {
protected:
    void SetUp() override {
        // For the parameter {"Belarus", "Russian"} this resolves to the distribution's
        // Data/Belarus/Russian folder. Existence is asserted before Connect, so a missing catalog
        // fails with its path printed.
        path_ = fs::path(MARVENIC_DIST_DIR) / "Data" / GetParam().folder / GetParam().language;
        ASSERT_TRUE(fs::exists(path_ / "tolvik.gdb")) << path_;
        data_.Connect("", (path_ / "tolvik.gdb").string());
    }
    fs::path path_;
    catalog::TDaziData data_;
};

// Nodes are numbered from 1 to nodeCount(), and each node is either a topic or a company.
// Companies are gathered by distinct CompanyID, because one company may sit under several topics.
TEST_P(DemoCatalogTest, TopicTreeAndPlainListHoldEveryCompany) {
    catalog::TTopicTreeModel topics;
    data_.OpenTopics();
    catalog::FillTopicTree(topics, data_);
    std::set<int> companies;
    int topicNodes = 0;
    for (int node = 1; node <= topics.nodeCount(); ++node) {
        const catalog::TreeDataRec& rec = topics.nodeData(node);
        if (rec.IsCompany())
            companies.insert(rec.CompanyID);
        else
            ++topicNodes;
    }
    EXPECT_GE(topicNodes, 20);
    EXPECT_GE(companies.size(), 150u);

    // Each list model is filled right after OpenCompanyList is called with the same order flag
    // that the fill receives.
    catalog::TTopicTreeModel ascending, descending;
    data_.OpenCompanyList(false);
    catalog::FillCompanyList(ascending, data_, false);
    data_.OpenCompanyList(true);
    catalog::FillCompanyList(descending, data_, true);
    // Both lists hang under a single root row, so the companies are that root's children.
    ASSERT_EQ(ascending.rowCount(), 1);  // the list root
    const QModelIndex root = ascending.index(0, 0);
    const QModelIndex rootDesc = descending.index(0, 0);
    const int rows = ascending.rowCount(root);
    // The list may hold more rows than distinct companies, since one company can be listed under
    // more than one name.
    EXPECT_GE(rows, static_cast<int>(companies.size()));
    ASSERT_EQ(descending.rowCount(rootDesc), rows);
    // The reversed list is checked by its ends: the first ascending row must show the same text as
    // the last descending row.
    EXPECT_EQ(ascending.index(0, 0, root).data(), descending.index(rows - 1, 0, rootDesc).data());
}

TEST_P(DemoCatalogTest, EveryRecordIndexGroupsTheCompanies) {
    // Ids 2 to 5 are record paths; 6 is the keyword index, which yields rows
    // only after a keyword search has filled SEARCH_TEMP.
    for (int id = 2; id <= 5; ++id) {
        // Reads from Indexes.xml the record paths that make up index id. An empty result means the
        // index is missing from the file.
        const std::vector<std::string> paths =
            app::LoadIndexEntities(QString::fromStdString((path_ / "Indexes.xml").string()), id);
        ASSERT_FALSE(paths.empty()) << id;
        catalog::TTopicTreeModel tree;
        catalog::FillIndexTree(tree, data_, paths);
        EXPECT_GE(tree.rowCount(), 3) << "index " << id << " has too few groups";
        // Company nodes are counted, not distinct companies, so a company placed in several groups
        // counts once per group.
        int leaves = 0;
        for (int node = 1; node <= tree.nodeCount(); ++node)
            if (tree.nodeData(node).IsCompany())
                ++leaves;
        EXPECT_GE(leaves, 150) << id;
    }
}

TEST_P(DemoCatalogTest, CompaniesTableShowsTheWholeList) {
    catalog::TTopicTreeModel list;
    data_.OpenCompanyList(false);
    catalog::FillCompanyList(list, data_, false);
    // Every company is in the table, at most once per name it is listed under.
    std::set<std::pair<int, std::string>> listed;
    std::set<int> companies;
    for (int node = 1; node <= list.nodeCount(); ++node)
        if (const catalog::TreeDataRec& rec = list.nodeData(node); rec.IsCompany()) {
            // A (company, name) pair is the most a company can add to the table. The distinct
            // companies are the least, so RowCount must lie between the sizes of the two sets.
            listed.insert({rec.CompanyID, rec.TopicName});
            companies.insert(rec.CompanyID);
        }
    search::TCompaniesTableForm table;
    table.SetLanguage(GetParam().language);
    // The table fetches each company's XML through this connection. The lambda captures the
    // fixture, which outlives the table.
    table.SetRecordReader([this](int id) { return data_.GetCompanyXML(id); });
    table.FillFromTree(list, list.index(0, 0));
    EXPECT_GE(table.RowCount(), static_cast<int>(companies.size()));
    EXPECT_LE(table.RowCount(), static_cast<int>(listed.size()));
    const std::string page = table.PrintHTML();
    // Rows of the printed page alternate styles, so at least one row carries the odd class.
    EXPECT_NE(page.find("class=\"odd\""), std::string::npos);

    // The addresses in the catalog's language: the country as it writes it.
    const bool english = std::string(GetParam().language) == "English";
    // Addresses are held in cp1251, so the Russian country name is converted before the suffix
    // comparison.
    const std::string belarus = text::utf8ToCp1251("Беларусь");
    int russianForm = 0, englishForm = 0;
    for (int row = 0; row < table.RowCount(); ++row) {
        const std::string& address = table.Model().Row(row).Cells[search::TCompaniesTableModel::AddressColumn];
        ASSERT_FALSE(address.empty()) << "row " << row << " was printed";
        russianForm += address.ends_with(belarus);
        englishForm += address.ends_with("Belarus");
    }
    if (english) {
        EXPECT_EQ(englishForm, table.RowCount());
        EXPECT_EQ(russianForm, 0);
    } else {
        // Only more than half is required of Russian catalogs. With integer division, 200 rows
        // need at least 101 Russian endings.
        EXPECT_GT(russianForm, table.RowCount() / 2);
        EXPECT_EQ(englishForm, 0);
    }
}

// Every node of a tree, depth first, as text: depth, the six fields, picture.
std::vector<std::string> dump(const catalog::TTopicTreeModel& tree) {
    // Walks the tree depth first with an explicit stack instead of recursion. The children are
    // pushed last to first, so the first child is popped first and the lines come out in the order
    // a recursive pre-order walk would give.
    std::vector<std::string> lines;
    std::vector<std::pair<int, int>> stack;
    for (int row = tree.childCount(0) - 1; row >= 0; --row)
        stack.push_back({tree.childNode(0, row), 0});
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        const catalog::TreeDataRec& d = tree.nodeData(node);
        // The line holds depth, name, TopicID, L, R, CompanyID, Property and picture. Comparing
        // two dumps therefore checks nesting and numbering as well as the names.
        lines.push_back(std::to_string(depth) + " " + text::cp1251ToUtf8(d.TopicName) + " " +
                        std::to_string(d.TopicID) + " " + std::to_string(d.L) + " " + std::to_string(d.R) + " " +
                        std::to_string(d.CompanyID) + " " + std::to_string(d.Property) + " " +
                        std::to_string(tree.nodePicture(node)));
        for (int row = tree.childCount(node) - 1; row >= 0; --row)
            stack.push_back({tree.childNode(node, row), depth + 1});
    }
    return lines;
}

std::vector<int> members(catalog::TDaziData& data, int id) {
    std::vector<int> companies;
    // ORDER BY 1 returns the company ids sorted, so two selections built by different routes
    // compare equal as vectors.
    fb::ResultSet& rows =
        data.OpenSQL("SELECT CompanyID FROM Selections WHERE SelectionID = " + std::to_string(id) + " ORDER BY 1");
    while (rows.next())
        companies.push_back(rows.getInt(0));
    data.CloseDataSet();
    return companies;
}

// The catalog cache with the precomputed tables, and the statements over
// Topics0 and SUPERSELECT that a catalog without them is read by, make the
// same trees, lists and value lists and find the same companies.
TEST_P(DemoCatalogTest, PrecomputedTablesGiveWhatTheStatementsGive) {
    // The temporary directory and the copy inside it are removed when the test ends. The shipped
    // catalog is only read.
    QTemporaryDir dir;  // searches write selections: a copy
    const fs::path copy = fs::path(dir.path().toStdString()) / "tolvik.gdb";
    fs::copy_file(path_ / "tolvik.gdb", copy);
    fb::Connection::setForcedWrites(copy.string(), false);  // a scratch copy: no waiting for the disk
    catalog::TDaziData fast, plain;
    fast.Connect("", copy.string());
    // The flag is set before Connect, so plain is built without the precomputed tables and reads
    // everything through statements.
    plain.SetUsePrecomputed(false);
    plain.Connect("", copy.string());
    // If fast had no fields, the field loop further down would compare nothing and pass.
    ASSERT_FALSE(fast.Fields().Empty());

    catalog::TTopicTreeModel a, b;
    // The fast tree is built from the cache, and the plain tree from the data set opened just
    // before. The models a and b are refilled and reused throughout.
    catalog::FillTopicTree(a, fast.Cache());
    plain.OpenTopics();
    catalog::FillTopicTree(b, plain);
    EXPECT_EQ(dump(a), dump(b));
    for (const bool descending : {false, true}) {
        catalog::FillCompanyList(a, fast.Cache(), descending);
        plain.OpenCompanyList(descending);
        catalog::FillCompanyList(b, plain, descending);
        EXPECT_EQ(dump(a), dump(b)) << descending;
    }
    for (int id = 2; id <= 5; ++id) {
        const std::vector<std::string> paths =
            app::LoadIndexEntities(QString::fromStdString((path_ / "Indexes.xml").string()), id);
        for (const std::string& path : paths)
            EXPECT_NE(fast.Fields().Column(path), nullptr) << path;
        catalog::FillIndexTree(a, fast.Cache(), paths);
        catalog::FillIndexTree(b, plain, paths);
        EXPECT_EQ(dump(a), dump(b)) << "index " << id;
    }
    // Topic paths are compared for ids 1 to 40.
    for (int id = 1; id <= 40; ++id)
        EXPECT_EQ(fast.GetTopicPath(id), plain.GetTopicPath(id)) << id;

    // Each record field of the search: its value list, and parts of values
    // in lower and upper case, contained and not.
    int selection = 1000;
    // Fast selections take ids from 1001 upward, and plain ones the same id plus 100000. Both
    // write to the same copy, so their selections never collide.
    for (const auto& [path, column] : fast.Fields().Columns()) {
        std::vector<std::string> values, valuesByStatement;
        fast.FillDistinctValues(path, values);
        plain.FillDistinctValues(path, valuesByStatement);
        EXPECT_EQ(values, valuesByStatement) << path;
        if (values.empty())
            continue;
        for (const std::string& value : {values.front(), values.back()}) {
            // Takes the middle third of the value, at least 3 bytes. A 12-byte value gives
            // substr(4, 4), and a 5-byte value gives substr(1, 3); substr clamps the length at the
            // end of the string.
            const std::string part = value.substr(value.size() / 3, std::max<std::size_t>(3, value.size() / 3));
            // Lowered through a Unicode round trip. The lower-case part is searched as contained,
            // and the upper-case part negated.
            const std::string lower = text::toCp1251(text::fromCp1251(part).toLower());
            for (const catalog::TQueryCondition& condition :
                 {catalog::TQueryCondition{path, lower, false},
                  catalog::TQueryCondition{path, catalog::UpperCase1251(part), true}}) {
                catalog::CreateSelection(fast, ++selection, {condition}, true);
                catalog::CreateSelection(plain, selection + 100000, {condition}, true);
                const std::vector<int> found = members(fast, selection);
                EXPECT_EQ(found, members(plain, selection + 100000)) << path << " " << text::cp1251ToUtf8(part);
                // The part comes from an existing value, so a contained search must find a
                // company. A negated search may find none.
                if (!condition.Negate) {
                    EXPECT_FALSE(found.empty()) << path << " " << text::cp1251ToUtf8(part);
                }
            }
        }
    }

    // Keywords: single words in lower case, a prefix, and two words at once.
    ASSERT_NE(fast.Cache().SearchKeywords(), nullptr);
    std::vector<std::string> keywords;
    fb::ResultSet& rows = plain.OpenSQL("SELECT DISTINCT Keyword FROM Keywords WHERE Keyword IS NOT NULL");
    while (rows.next())
        keywords.push_back(rows.getText(0));
    plain.CloseDataSet();
    ASSERT_GT(keywords.size(), 2u);
    // The first keyword in lower case, a three-letter prefix of the middle one with %, two words
    // joined by a space and two joined by a semicolon.
    const std::string first = text::toCp1251(text::fromCp1251(keywords.front()).toLower());
    const std::string middle = keywords[keywords.size() / 2];
    const std::string last = keywords.back();
    for (const std::string& value : {first, middle.substr(0, 3) + "%", first + " " + middle, middle + ";" + last}) {
        const catalog::TQueryConditions conditions = {{std::string(catalog::KeywordPath), value, false}};
        catalog::CreateSelection(fast, ++selection, conditions, true);
        catalog::CreateSelection(plain, selection + 100000, conditions, true);
        EXPECT_EQ(members(fast, selection), members(plain, selection + 100000)) << text::cp1251ToUtf8(value);
        // Only the single lower-case keyword has to match something. The other forms only have to
        // agree between the two connections.
        if (value == first) {
            EXPECT_FALSE(members(fast, selection).empty());
        }
    }
}

// Two regions in two languages each give four parameter sets. The name generator labels them like
// BelarusRussian.
INSTANTIATE_TEST_SUITE_P(Shipped, DemoCatalogTest,
                         ::testing::Values(DemoCatalog{"Belarus", "Russian"}, DemoCatalog{"Belarus", "English"},
                                           DemoCatalog{"Grodno", "Russian"}, DemoCatalog{"Grodno", "English"}),
                         [](const auto& info) {
                             return std::string(info.param.folder) + info.param.language;
                         });

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the QApplication and the table form run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The private Firebird root is set before any test connects to a catalog.
    fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
