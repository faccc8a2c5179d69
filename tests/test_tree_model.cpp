// The item model of the main tree without a database: structure, roles,
// check boxes, and the signals a view relies on.
#include "catalog/topic_tree_model.h"
#include "model_tester_log.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QSignalSpy>

#include <string>
#include <vector>

using catalog::TreeDataRec;
using catalog::TTopicTreeModel;

namespace {

constexpr int Root = TTopicTreeModel::RootNode;

// Builds a record. The -1 defaults mean no topic, no bounds and no company, and property defaults
// to 0.
TreeDataRec rec(std::string name, int topicId = -1, int l = -1, int r = -1, int company = -1, int property = 0) {
    TreeDataRec d;
    d.TopicID = topicId;
    d.TopicName = std::move(name);
    d.L = l;
    d.R = r;
    d.CompanyID = company;
    d.Property = property;
    return d;
}

// Topics with companies, two levels deep:
//   Медицина { Клиники { Аптека "Здоровье", Медцентр }, Больница }, Транспорт
struct SampleTree {
    TTopicTreeModel model;
    // The node handles returned by addNode, which the tests use as lookup keys.
    int medicine, clinics, pharmacy, centre, hospital, transport;

    // Fills inside a TFill scope, so the model is reset once at the end instead of reporting each
    // insertion. The last addNode argument is the node's picture number.
    SampleTree() {
        TTopicTreeModel::TFill fill(model);
        // This name is raw single-byte code-page bytes, unlike the others. The roles test checks
        // its display text against a Unicode literal.
        medicine = model.addNode(Root, rec("\xcc\xe5\xe4\xe8\xf6\xe8\xed\xe0", 1, 1, 10), 13);
        clinics = model.addNode(medicine, rec("Clinics", 2, 2, 7), 13);
        // The stored name contains XML entity references. The display role shows them resolved,
        // while the record role keeps them as stored.
        pharmacy = model.addNode(clinics, rec("Pharmacy &quot;Health&quot;", 3, 3, 4, 11, 1), 104);
        centre = model.addNode(clinics, rec("Centre", 4, 5, 6, 10, 2), 105);
        hospital = model.addNode(medicine, rec("Hospital", 5, 8, 9, 12, 0), 14);
        transport = model.addNode(Root, rec("Transport", 6, 11, 12), 13);
    }
};

// The root node maps to an invalid index. A row beyond the children, or any column other than 0,
// gives an invalid index, and an out-of-range child row gives NoNode.
TEST(TopicTreeModel, StructureMatchesTheNodesAdded) {
    SampleTree t;
    const TTopicTreeModel& m = t.model;
    EXPECT_EQ(m.nodeCount(), 6);
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.columnCount(), 1);

    const QModelIndex clinics = m.index(0, 0, m.index(0, 0));
    EXPECT_EQ(m.nodeOf(clinics), t.clinics);
    EXPECT_EQ(m.rowCount(clinics), 2);
    EXPECT_EQ(m.nodeOf(m.index(1, 0, clinics)), t.centre);
    EXPECT_EQ(m.parent(m.index(1, 0, clinics)), clinics);
    EXPECT_EQ(m.parent(m.indexOf(t.medicine)), QModelIndex());
    EXPECT_EQ(m.indexOf(t.hospital).row(), 1);
    EXPECT_EQ(m.indexOf(Root), QModelIndex());
    EXPECT_EQ(m.parentNode(t.transport), Root);
    EXPECT_FALSE(m.index(2, 0).isValid());
    EXPECT_FALSE(m.index(0, 1).isValid());
    EXPECT_EQ(m.childNode(t.clinics, 2), TTopicTreeModel::NoNode);
    EXPECT_EQ(m.dataOf(QModelIndex()), nullptr);
    EXPECT_EQ(m.dataOf(m.indexOf(t.centre))->CompanyID, 10);
}

// A parent that does not exist, NoNode included, makes addNode return NoNode and add nothing.
TEST(TopicTreeModel, RefusesNodesUnderUnknownParents) {
    TTopicTreeModel m;
    EXPECT_EQ(m.addNode(5, rec("orphan"), 13), TTopicTreeModel::NoNode);
    EXPECT_EQ(m.addNode(TTopicTreeModel::NoNode, rec("orphan"), 13), TTopicTreeModel::NoNode);
    EXPECT_EQ(m.nodeCount(), 0);
}

TEST(TopicTreeModel, RolesGiveTextPictureAndRecord) {
    SampleTree t;
    TTopicTreeModel& m = t.model;
    struct Case {
        int node;
        QString text;
    };
    for (const Case& c : {Case{t.medicine, QStringLiteral("Медицина")},
                          Case{t.pharmacy, QStringLiteral("Pharmacy \"Health\"")}}) {
        EXPECT_EQ(m.data(m.indexOf(c.node), Qt::DisplayRole).toString(), c.text);
    }
    // The record keeps the name as stored.
    const QModelIndex pharmacy = m.indexOf(t.pharmacy);
    const auto stored = m.data(pharmacy, TTopicTreeModel::TreeDataRole).value<TreeDataRec>();
    EXPECT_EQ(stored, rec("Pharmacy &quot;Health&quot;", 3, 3, 4, 11, 1));
    EXPECT_EQ(m.data(pharmacy, TTopicTreeModel::PictureRole).toInt(), 104);
    EXPECT_EQ(m.data(pharmacy, TTopicTreeModel::NodeRole).toInt(), t.pharmacy);

    // There is no icon until pictures are set. setPictures maps picture numbers to icons and emits
    // dataChanged so views redraw. The centre node's picture 105 is not in the map, so it still
    // gets no icon.
    EXPECT_FALSE(m.data(pharmacy, Qt::DecorationRole).isValid());
    QPixmap red(8, 8);
    red.fill(Qt::red);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    m.setPictures({{104, QIcon(red)}});
    EXPECT_GT(changed.count(), 0);
    EXPECT_FALSE(m.data(pharmacy, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(m.data(m.indexOf(t.centre), Qt::DecorationRole).isValid());
}

// With check boxes off, the check role is empty, items are not checkable, and setting a check
// fails.
TEST(TopicTreeModel, CheckBoxesAppearOnlyWhenSwitchedOn) {
    SampleTree t;
    TTopicTreeModel& m = t.model;
    const QModelIndex centre = m.indexOf(t.centre);
    EXPECT_FALSE(m.data(centre, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(m.flags(centre) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.setData(centre, Qt::Checked, Qt::CheckStateRole));

    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    m.setCheckBoxes(true);
    EXPECT_EQ(changed.count(), 3);  // one per child list: root, Медицина, Клиники
    EXPECT_TRUE(m.flags(centre) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(m.data(centre, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m.setData(centre, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.isChecked(t.centre));
    EXPECT_FALSE(m.isChecked(t.pharmacy));

    // setAllChecks marks every node, topics included.
    m.setAllChecks(true);
    for (int node : {t.medicine, t.clinics, t.pharmacy, t.centre, t.hospital, t.transport})
        EXPECT_EQ(m.data(m.indexOf(node), Qt::CheckStateRole).toInt(), Qt::Checked);
    // Hiding the boxes hides the check role but keeps the marks.
    m.setCheckBoxes(false);
    EXPECT_FALSE(m.data(centre, Qt::CheckStateRole).isValid());
    m.setCheckBoxes(true);
    EXPECT_TRUE(m.isChecked(t.hospital));  // marks survive hiding the boxes
}

// Nested TFill scopes: only the end of the outermost one resets the model, once, with no row
// insertions. requestFullExpansion called inside the fill is held until the fill ends.
TEST(TopicTreeModel, AFillIsOneResetAndExpansionWaitsForItsEnd) {
    TTopicTreeModel m;
    QSignalSpy aboutToReset(&m, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy expand(&m, &TTopicTreeModel::fullExpansionRequested);
    {
        TTopicTreeModel::TFill fill(m);
        m.clear();
        const int top = m.addNode(Root, rec("all"), 13);
        {
            TTopicTreeModel::TFill nested(m);
            for (int i = 0; i < 100; ++i)
                m.addNode(top, rec("company " + std::to_string(i), -1, -2, -1, i), 14);
        }
        m.requestFullExpansion();
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(expand.count(), 0);
    }
    EXPECT_EQ(aboutToReset.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(expand.count(), 1);
    EXPECT_EQ(m.rowCount(m.index(0, 0)), 100);
}

// Outside a fill, every change emits fine-grained signals. The tester reports inconsistencies as
// warnings, ModelTesterLog collects them, and none are expected.
TEST(TopicTreeModel, ChangesOutsideAFillPassTheModelTester) {
    ModelTesterLog log;
    SampleTree t;
    TTopicTreeModel& m = t.model;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);

    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    // Transport had no children, so the first node added under it takes row 0.
    const int garage = m.addNode(t.transport, rec("Garage", 7, 12, 13, 20, 4), 106);
    m.addNode(t.transport, rec("Bus depot", 8, 14, 15, 21, 0), 14);
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(m.indexOf(garage).row(), 0);

    m.setCheckBoxes(true);
    m.setChecked(t.centre, true);
    m.setAllChecks(false);

    // Sorting moves rows, and the persistent index must follow Garage from row 0 to row 1.
    const QPersistentModelIndex persistent(m.indexOf(garage));
    m.sortChildren(t.transport, [](const TreeDataRec& a, const TreeDataRec& b) { return a.TopicName < b.TopicName; });
    EXPECT_EQ(m.nodeData(m.childNode(t.transport, 0)).TopicName, "Bus depot");
    EXPECT_EQ(persistent.row(), 1);
    EXPECT_EQ(m.nodeOf(persistent), garage);

    // clear drops every node and invalidates persistent indices.
    m.clear();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(persistent.isValid());
    {
        TTopicTreeModel::TFill fill(m);
        const int top = m.addNode(Root, rec("Топ"), 13);
        // Each pass adds a group under top and a leaf under that group: 1 + 5 × 2 = 11 nodes.
        for (int i = 0; i < 5; ++i)
            m.addNode(m.addNode(top, rec("group"), 13), rec("leaf", -1, 1, 2, i), 14);
    }
    EXPECT_EQ(m.nodeCount(), 11);
    EXPECT_EQ(log.messages(), std::vector<std::string>{});
}

// One top node plus 999 children makes 1000 nodes with 40-byte names. Each must cost at least a
// record plus 40 bytes, and clear returns usage to the empty figure.
TEST(TopicTreeModel, MemoryUsageCountsNodesAndLongNames) {
    TTopicTreeModel m;
    const std::size_t empty = m.memoryUsage();
    {
        TTopicTreeModel::TFill fill(m);
        m.reserve(1000);
        const int top = m.addNode(Root, rec("top"), 13);
        for (int i = 0; i < 999; ++i)
            m.addNode(top, rec(std::string(40, 'x')), 14);
    }
    const std::size_t perNode = (m.memoryUsage() - empty) / 1000;
    EXPECT_GE(perNode, sizeof(TreeDataRec) + 40);
    m.clear();
    EXPECT_EQ(m.memoryUsage(), empty);
}

}  // namespace
