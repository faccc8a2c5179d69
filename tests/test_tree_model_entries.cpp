// Entries of the tree model: long runs of companies shown from kept topic
// rows without a node each. They must read exactly as the same companies
// added as nodes, and turn into nodes when the structure changes.
#include "catalog/build_structures.h"
#include "catalog/scramble.h"
#include "catalog/topic_tree_model.h"
#include "model_tester_log.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using catalog::TEntryRange;
using catalog::TEntryRows;
using catalog::TopicRowRecord;
using catalog::TreeDataRec;
using catalog::TTopicRows;
using catalog::TTopicTreeModel;

namespace {

constexpr int Root = TTopicTreeModel::RootNode;

// Topic rows as the cache keeps them: plain, scrambled and entity names,
// flag bits that choose pictures, a company row under a topic row.
std::shared_ptr<const TTopicRows> sampleRows() {
    auto rows = std::make_shared<TTopicRows>();
    const auto add = [&](int topic, int l, int r, int company, int property, const std::string& name) {
        catalog::TTopicRow row;
        row.TopicID = topic;
        row.L = l;
        row.R = r;
        row.CompanyNull = company < 0;
        row.CompanyID = company < 0 ? 0 : company;
        row.Property = property;
        rows->Add(row, name);
    };
    add(1, 1, 12, -1, 0, "Topic");
    add(2, 2, 3, 40, 4, "\xc0\xef\xf2\xe5\xea\xe0");  // Аптека
    add(3, 4, 5, 41, 0, catalog::ScrambleText("Scrambled"));
    add(4, 6, 7, 42, 1, "Caf&eacute; &quot;Q&quot;");
    add(5, 8, 9, 43, 8, "Bank");
    add(6, 10, 11, 44, 2, "Zoo");
    return rows;
}

struct Shape {
    bool listEntries;
    std::vector<std::uint32_t> order;  // topic rows in the order shown
    std::vector<std::uint32_t> split;  // entries per group (one group per item)
};

// The same tree twice: groups as nodes, then the companies as entries in
// one model and as nodes in the other.
struct TwoModels {
    TTopicTreeModel entries, nodes;
    std::vector<int> groups;

    explicit TwoModels(const Shape& shape) {
        const auto rows = sampleRows();
        for (TTopicTreeModel* model : {&entries, &nodes}) {
            TTopicTreeModel::TFill fill(*model);
            groups.clear();
            for (std::size_t g = 0; g < shape.split.size(); ++g) {
                TreeDataRec group;
                group.TopicName = "Group " + std::to_string(g);
                groups.push_back(model->addNode(Root, group, catalog::BranchPicture));
            }
        }
        std::vector<TEntryRange> ranges;
        std::uint32_t first = 0;
        for (std::size_t g = 0; g < shape.split.size(); ++g) {
            ranges.push_back({groups[g], first, shape.split[g]});
            for (std::uint32_t k = first; k < first + shape.split[g]; ++k) {
                const TreeDataRec record = TopicRowRecord(*rows, shape.order[k], shape.listEntries);
                nodes.addNode(groups[g], record, catalog::NodePicture(record));
            }
            first += shape.split[g];
        }
        TTopicTreeModel::TFill fill(entries);
        entries.setEntries({rows, std::make_shared<const std::vector<std::uint32_t>>(shape.order), shape.listEntries},
                           ranges);
    }
};

void expectSameNodes(const TTopicTreeModel& a, const TTopicTreeModel& b) {
    ASSERT_EQ(a.nodeCount(), b.nodeCount());
    for (int node = 1; node <= a.nodeCount(); ++node) {
        SCOPED_TRACE(node);
        EXPECT_EQ(a.parentNode(node), b.parentNode(node));
        EXPECT_EQ(a.nodeRow(node), b.nodeRow(node));
        EXPECT_EQ(a.childCount(node), b.childCount(node));
        EXPECT_EQ(a.nodePicture(node), b.nodePicture(node));
        EXPECT_EQ(a.nodeCompanyID(node), b.nodeData(node).CompanyID);
        EXPECT_EQ(a.nodeText(node), b.nodeText(node));
        const QModelIndex ia = a.indexOf(node), ib = b.indexOf(node);
        EXPECT_EQ(ia.row(), ib.row());
        // Entries never have children: they say so whatever they are.
        EXPECT_EQ(a.flags(ia) & ~Qt::ItemNeverHasChildren, b.flags(ib) & ~Qt::ItemNeverHasChildren);
        if (a.isEntry(node))
            EXPECT_TRUE(a.flags(ia) & Qt::ItemNeverHasChildren);
        else
            EXPECT_EQ(a.flags(ia), b.flags(ib));
        EXPECT_EQ(a.nodeOf(a.parent(ia)), b.nodeOf(b.parent(ib)));
        EXPECT_EQ(ia.data(TTopicTreeModel::TreeDataRole).value<TreeDataRec>(),
                  ib.data(TTopicTreeModel::TreeDataRole).value<TreeDataRec>());
        EXPECT_EQ(ia.data(TTopicTreeModel::PictureRole), ib.data(TTopicTreeModel::PictureRole));
        EXPECT_EQ(a.nodeData(node), b.nodeData(node));
    }
}

const Shape Shapes[] = {
    {true, {4, 1, 3, 2, 5}, {5}},         // the plain list: one run under one node
    {false, {1, 2, 5, 3, 4}, {2, 0, 3}},  // an index tree: a run per group, one group empty
    {false, {0, 1, 2}, {3}},              // a topic row among them: a branch picture, no leaf flag
};

TEST(TopicTreeModelEntries, ReadExactlyAsTheSameCompaniesAddedAsNodes) {
    for (const Shape& shape : Shapes) {
        TwoModels t(shape);
        expectSameNodes(t.entries, t.nodes);
        ModelTesterLog log;
        QAbstractItemModelTester tester(&t.entries, QAbstractItemModelTester::FailureReportingMode::Warning);
        EXPECT_TRUE(ModelTesterLog::messages().empty());
    }
}

TEST(TopicTreeModelEntries, AChangeOfStructureTurnsThemIntoNodesWithTheirNumbersAndMarks) {
    TwoModels t(Shapes[1]);
    TTopicTreeModel& m = t.entries;
    m.setCheckBoxes(true);
    const int marked = m.childNode(t.groups[2], 1);
    m.setChecked(marked, true);
    const TreeDataRec* kept = m.dataOf(m.indexOf(marked));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept, m.dataOf(m.indexOf(marked)));  // made once, then kept
    EXPECT_EQ(*kept, m.nodeData(marked));

    ModelTesterLog log;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    const int added = m.addNode(t.groups[1], TopicRowRecord(*sampleRows(), 4, false), catalog::CompanyPicture);
    t.nodes.addNode(t.groups[1], TopicRowRecord(*sampleRows(), 4, false), catalog::CompanyPicture);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(added, m.nodeCount());
    EXPECT_TRUE(m.isChecked(marked));
    EXPECT_EQ(m.checkBoxes(), true);
    for (int node = 1; node <= m.nodeCount(); ++node)
        EXPECT_EQ(m.isChecked(node), node == marked) << node;
    t.nodes.setCheckBoxes(true);
    t.nodes.setChecked(marked, true);
    expectSameNodes(m, t.nodes);
    EXPECT_TRUE(ModelTesterLog::messages().empty());
}

TEST(TopicTreeModelEntries, MarksOfAllEntriesAndTakingThemToAnotherModel) {
    TwoModels t(Shapes[0]);
    TTopicTreeModel& m = t.entries;
    m.setCheckBoxes(true);
    QSignalSpy changes(&m, &QAbstractItemModel::dataChanged);
    m.setAllChecks(true);
    ASSERT_EQ(changes.count(), 2);  // the group under the root, the run of entries under the group
    EXPECT_EQ(changes[1][1].value<QModelIndex>().row(), 4);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(m.index(row, 0, m.indexOf(t.groups[0])).data(Qt::CheckStateRole), Qt::Checked);
    m.setAllChecks(false);
    EXPECT_FALSE(m.isChecked(m.childNode(t.groups[0], 3)));

    TTopicTreeModel shown;
    shown.takeNodes(m);
    EXPECT_EQ(m.nodeCount(), 0);
    expectSameNodes(shown, t.nodes);
    EXPECT_THROW(shown.nodeData(shown.nodeCount() + 1), std::out_of_range);
}

TEST(TopicTreeModelEntries, ReadingEveryEntryKeepsNoRecordOfEach) {
    const auto rows = sampleRows();
    constexpr std::uint32_t Count = 20000;
    std::vector<std::uint32_t> order(Count);
    for (std::uint32_t k = 0; k < Count; ++k)
        order[k] = 1 + k % 5;
    TTopicTreeModel m;
    const int top = m.addNode(Root, TreeDataRec(), catalog::BranchPicture);
    m.setEntries({rows, std::make_shared<const std::vector<std::uint32_t>>(order), true}, {{top, 0, Count}});
    const std::size_t before = m.memoryUsage();
    std::size_t companies = 0;
    for (int row = 0; row < m.childCount(top); ++row) {
        const TreeDataRec& record = m.nodeData(m.childNode(top, row));
        EXPECT_EQ(record, TopicRowRecord(*rows, order[static_cast<std::size_t>(row)], true));
        companies += record.CompanyID >= 0;
    }
    EXPECT_EQ(companies, Count);
    EXPECT_LT(m.memoryUsage() - before, (TTopicTreeModel::RecentRecords + 1) * (sizeof(TreeDataRec) + 32));
}

TEST(TopicTreeModelEntries, RangesMustFollowEachOtherUnderChildlessNodes) {
    const auto rows = std::make_shared<const std::vector<std::uint32_t>>(std::vector<std::uint32_t>{1, 2, 3, 4});
    const TEntryRows entries{sampleRows(), rows, true};
    const std::vector<std::vector<TEntryRange>> wrong = {
        {{2, 0, 3}, {4, 2, 2}},  // overlapping
        {{4, 2, 2}, {2, 0, 2}},  // out of order
        {{2, 0, 2}, {2, 2, 2}},  // one node twice
        {{2, 3, 2}},             // past the end
        {{1, 0, 2}},             // a node with children
        {{9, 0, 2}},             // no such node
    };
    for (const auto& ranges : wrong) {
        TTopicTreeModel m;
        const int a = m.addNode(Root, TreeDataRec(), catalog::BranchPicture);
        m.addNode(Root, TreeDataRec(), catalog::BranchPicture);
        m.addNode(m.addNode(a, TreeDataRec(), catalog::BranchPicture), TreeDataRec(), 0);
        EXPECT_THROW(m.setEntries(entries, ranges), std::invalid_argument);
        EXPECT_EQ(m.nodeCount(), 4);  // unchanged
    }
}

}  // namespace
