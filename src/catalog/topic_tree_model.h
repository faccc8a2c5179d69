// The item model behind the main window's tree view.
//
// A catalog tree has a node per topic and per company entry, some 10^5 rows,
// so nodes are plain records in one vector, addressed by their position:
// the model index carries the node number as its internal id. Only branches
// own a child list. Display text is converted from code page 1251 when the
// view asks for it, never stored twice.
//
// Long runs of company entries (the plain list by name, the groups of an
// index tree: up to a million rows) get no node record at all: the model
// shows topic rows of the catalog cache through a shared list of row
// numbers (TEntryRows), and makes an entry's record or text only when
// asked for it.
//
// Builders fill the model inside a fill bracket (TFill, or beginFill and
// endFill): one model reset, so the view repaints once. Outside a bracket
// every change is announced on its own, as a view expects.
#pragma once

#include "catalog/precomputed.h"
#include "catalog/tree_data.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace catalog {

// Company entries shown from topic rows kept elsewhere, in the order shown.
struct TEntryRows {
    std::shared_ptr<const TTopicRows> Topics;
    std::shared_ptr<const std::vector<std::uint32_t>> Rows;
    // Entries of the plain list (TopicID -1, L -2, R -1, the row's company
    // and property) rather than the topic rows themselves.
    bool ListEntries = false;

    std::size_t size() const { return Rows ? Rows->size() : 0; }
    // The record of entry K, name unscrambled.
    TreeDataRec Record(std::size_t K) const;
};

// Entries First .. First + Count - 1 of a TEntryRows are the children of Parent.
struct TEntryRange {
    int Parent = 0;
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

// The record a topic row gives: the row itself, or a plain-list entry.
TreeDataRec TopicRowRecord(const TTopicRows& Topics, std::size_t Row, bool ListEntry);

class TTopicTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // The invisible root: the parent of top-level nodes, never shown.
    static constexpr int RootNode = 0;
    static constexpr int NoNode = -1;

    enum Role {
        TreeDataRole = Qt::UserRole + 1,  // the node's TreeDataRec
        PictureRole,                      // the picture number the builder set
        NodeRole,                         // the node number
    };

    using TNodeLess = std::function<bool(const TreeDataRec&, const TreeDataRec&)>;

    explicit TTopicTreeModel(QObject* parent = nullptr);
    ~TTopicTreeModel() override;

    // --- Filling

    // One model reset around a whole fill; brackets may nest.
    void beginFill();
    void endFill();
    bool filling() const { return m_fillDepth > 0; }

    class TFill {
    public:
        explicit TFill(TTopicTreeModel& model) : m_model(model) { m_model.beginFill(); }
        ~TFill() { m_model.endFill(); }
        TFill(const TFill&) = delete;
        TFill& operator=(const TFill&) = delete;

    private:
        TTopicTreeModel& m_model;
    };

    // Removes every node but the root and frees their storage.
    void clear();
    // Room for this many nodes, so that a large fill does not reallocate.
    void reserve(std::size_t nodes);
    // Appends a child to Parent's children and returns the new node, or
    // NoNode when the model refuses it (no such parent, or no room left).
    int addNode(int Parent, TreeDataRec Data, int Picture);
    // Gives each Parent of Ranges (a node without children, ranges in
    // ascending order without overlap) its entries of Rows. Entry K becomes
    // node nodeCount() + 1 + K, counted before the call; at most one call per
    // fill, after every other node. Adding or sorting afterwards first turns
    // the entries into ordinary nodes, same numbers.
    void setEntries(TEntryRows Rows, std::vector<TEntryRange> Ranges);
    // Orders Parent's children by Less; equal ones keep their order.
    void sortChildren(int Parent, const TNodeLess& Less);
    // Asks the views to expand every node (the plain list shows its root
    // open). Inside a bracket the request waits for its end.
    void requestFullExpansion();
    // Takes every node of From (a tree filled elsewhere, say on another
    // thread) in one model reset, From left empty; asks for full expansion
    // when From's fill did. Check boxes and pictures stay this model's.
    void takeNodes(TTopicTreeModel& From);

    // --- Reading

    // Nodes without the root.
    int nodeCount() const { return static_cast<int>(m_nodes.size() + m_entries.size()) - 1; }
    // An entry's record is made when asked for: the one nodeData gives
    // stays valid for the next RecentRecords - 1 reads of entries (a reader
    // of a million of them keeps no million records), the one dataOf gives
    // until the next fill. A node's stays valid until nodes are added.
    static constexpr std::size_t RecentRecords = 1024;
    const TreeDataRec& nodeData(int Node) const;
    // Without making the record.
    std::int32_t nodeCompanyID(int Node) const;
    // Whether a valid Node is an entry (setEntries) rather than a node of its own.
    bool isEntry(int Node) const { return static_cast<std::size_t>(Node) >= m_nodes.size(); }
    int nodePicture(int Node) const;
    // RootNode for top-level nodes, NoNode for the root.
    int parentNode(int Node) const;
    int nodeRow(int Node) const;
    int childCount(int Node) const;
    // NoNode when Row is out of range.
    int childNode(int Node, int Row) const;
    // The text the view shows: TopicName decoded, references resolved.
    QString nodeText(int Node) const;

    // RootNode for the invalid index.
    int nodeOf(const QModelIndex& index) const;
    // The invalid index for the root.
    QModelIndex indexOf(int Node) const;
    // Null for the invalid index ("no node data").
    const TreeDataRec* dataOf(const QModelIndex& index) const;

    // --- Check boxes (selective printing)

    // Shows or hides a check box on every node; the marks are kept.
    void setCheckBoxes(bool On);
    bool checkBoxes() const { return m_checkBoxes; }
    bool isChecked(int Node) const;
    void setChecked(int Node, bool Checked);
    void setAllChecks(bool Checked);

    // --- Pictures: the icon for each picture number (the window's image list)

    void setPictures(QHash<int, QIcon> Pictures);

    // Bytes held by the node storage, names included; for benchmarks.
    std::size_t memoryUsage() const;

    // --- QAbstractItemModel

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // Emitted after a fill that asked for it (requestFullExpansion).
    void fullExpansionRequested();

private:
    struct Node {
        TreeDataRec Data;
        std::int32_t Parent = NoNode;
        std::int32_t Row = 0;
        std::int32_t Branch = -1;  // into m_branches; -1 while childless
        std::int16_t Picture = 0;
        std::uint8_t Checked = 0;
    };
    struct Branch {
        std::int32_t Owner;
        std::vector<std::int32_t> Children;
        std::int32_t Range = -1;  // into m_ranges when the children are entries
    };

    bool validNode(int Node) const {
        return Node >= 0 && static_cast<std::size_t>(Node) < m_nodes.size() + m_entries.size();
    }
    std::size_t entryOf(int Node) const { return static_cast<std::size_t>(Node) - m_nodes.size(); }
    const TTopicRow& entryRow(int Node) const { return m_entries.Topics->Rows[(*m_entries.Rows)[entryOf(Node)]]; }
    // The range entry K belongs to; nullptr for an entry of none.
    const TEntryRange* rangeOfEntry(std::size_t K) const;
    // Every entry an ordinary node (before a change of the structure).
    void materializeEntries();
    void resetStorage();
    // dataChanged for every row, one signal per child list.
    void announceAllRows(const QList<int>& roles);

    std::vector<Node> m_nodes;
    std::vector<Branch> m_branches;
    TEntryRows m_entries;
    std::vector<TEntryRange> m_ranges;
    std::vector<std::uint8_t> m_entryChecked;  // empty while no entry is checked
    mutable std::unordered_map<int, TreeDataRec> m_keptRecords;  // dataOf's
    mutable std::vector<TreeDataRec> m_recentRecords;            // nodeData's, reused in turn
    mutable std::size_t m_nextRecent = 0;
    QHash<int, QIcon> m_pictures;
    int m_fillDepth = 0;
    bool m_expansionRequested = false;
    bool m_fullyExpanded = false;  // the last fill asked for full expansion
    bool m_checkBoxes = false;
};

}  // namespace catalog

Q_DECLARE_METATYPE(catalog::TreeDataRec)
