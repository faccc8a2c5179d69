/*
 * Keeps ordinary nodes as records in m_nodes, addressed by position, and shows long runs of
 * company entries straight from shared topic rows: entry K is node m_nodes.size() + K and has no
 * record of its own. Each reader checks isEntry first and, for an entry, works from m_entries and
 * the range it falls in (rangeOfEntry). addNode, sortChildren and setEntries first call
 * materializeEntries, which turns every entry into a node with the same number, so the two
 * storages never have to be mixed in one child list. Records made for entries sit in m_keptRecords
 * (dataOf) and the ring m_recentRecords (nodeData), and both are dropped when entries become
 * nodes. Inside a fill bracket no change is announced; the bracket's single model reset covers
 * them all.
 */
#include "catalog/topic_tree_model.h"

#include "catalog/build_structures.h"
#include "catalog/entities.h"
#include "catalog/scramble.h"
#include "platform/text/cp1251.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <limits>

namespace catalog {

// A plain-list entry keeps its row's company and property even when the company is null. A topic
// row with a null company gets -1 for both CompanyID and Property.
TreeDataRec TopicRowRecord(const TTopicRows& Topics, std::size_t Row, bool ListEntry) {
    const TTopicRow& r = Topics.Rows[Row];
    TreeDataRec record;
    const std::string_view stored = Topics.StoredName(Row);
    // Only a leading 0x7F marks a scrambled name.
    record.TopicName = !stored.empty() && stored.front() == '\x7f' ? UnscrambleText(stored) : std::string(stored);
    if (ListEntry) {
        record.TopicID = -1;
        record.L = -2;
        record.R = -1;
        record.CompanyID = r.CompanyID;
        record.Property = r.Property;
        return record;
    }
    record.TopicID = r.TopicID;
    record.L = r.L;
    record.R = r.R;
    record.CompanyID = r.CompanyNull ? -1 : r.CompanyID;
    record.Property = r.CompanyNull ? -1 : r.Property;
    return record;
}

// (*Rows)[K] is the topic row the entry shows; the record is made anew on every call.
TreeDataRec TEntryRows::Record(std::size_t K) const { return TopicRowRecord(*Topics, (*Rows)[K], ListEntries); }

TTopicTreeModel::TTopicTreeModel(QObject* parent) : QAbstractItemModel(parent) { resetStorage(); }

TTopicTreeModel::~TTopicTreeModel() = default;

// The fill depth, the check-box switch and the pictures are left alone, so a clear inside a fill
// keeps the bracket open.
void TTopicTreeModel::resetStorage() {
    // Swapped with empty vectors so that a large tree gives its memory back.
    std::vector<Node>().swap(m_nodes);
    std::vector<Branch>().swap(m_branches);
    m_entries = TEntryRows();
    std::vector<TEntryRange>().swap(m_ranges);
    std::vector<std::uint8_t>().swap(m_entryChecked);
    std::unordered_map<int, TreeDataRec>().swap(m_keptRecords);
    std::vector<TreeDataRec>().swap(m_recentRecords);
    m_nextRecent = 0;
    // Node 0 must exist at all times: RootNode addresses it, and entry numbers count from
    // m_nodes.size().
    m_nodes.emplace_back();  // the root
    m_fullyExpanded = false;
}

// --- Filling -------------------------------------------------------------------

void TTopicTreeModel::beginFill() {
    // Only the outermost bracket starts the reset. With two nested brackets the depth goes 0, 1,
    // 2, and beginResetModel runs once.
    if (m_fillDepth++ == 0)
        beginResetModel();
}

void TTopicTreeModel::endFill() {
    // An endFill without a matching beginFill does nothing at depth 0. Only the outermost one ends
    // the reset.
    if (m_fillDepth == 0 || --m_fillDepth > 0)
        return;
    endResetModel();
    // The delayed expansion is emitted after endResetModel, so the view already has the new rows
    // to expand.
    if (m_expansionRequested) {
        m_expansionRequested = false;
        emit fullExpansionRequested();
    }
}

void TTopicTreeModel::clear() {
    // The open bracket's reset already covers this change.
    if (filling()) {
        resetStorage();
        return;
    }
    beginResetModel();
    resetStorage();
    endResetModel();
}

// The + 1 is for the root.
void TTopicTreeModel::reserve(std::size_t nodes) { m_nodes.reserve(nodes + 1); }

int TTopicTreeModel::addNode(int Parent, TreeDataRec Data, int Picture) {
    // Entries become nodes first, so the new node is numbered after them and their numbers do not
    // shift.
    materializeEntries();
    // Node numbers are stored as int32 in Parent and Children, so growth stops at INT32_MAX.
    if (!validNode(Parent) || m_nodes.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return NoNode;
    const int node = static_cast<int>(m_nodes.size());
    const int row = childCount(Parent);
    if (!filling())
        beginInsertRows(indexOf(Parent), row, row);

    // A parent's first child gives it a branch.
    if (m_nodes[static_cast<std::size_t>(Parent)].Branch < 0) {
        m_nodes[static_cast<std::size_t>(Parent)].Branch = static_cast<std::int32_t>(m_branches.size());
        m_branches.push_back(Branch{Parent, {}});
    }
    m_branches[static_cast<std::size_t>(m_nodes[static_cast<std::size_t>(Parent)].Branch)].Children.push_back(node);
    Node& added = m_nodes.emplace_back();
    added.Data = std::move(Data);
    added.Parent = Parent;
    added.Row = row;
    // The picture number is narrowed to 16 bits.
    added.Picture = static_cast<std::int16_t>(Picture);

    if (!filling())
        endInsertRows();
    return node;
}

void TTopicTreeModel::sortChildren(int Parent, const TNodeLess& Less) {
    materializeEntries();
    // An invalid parent, or one with fewer than two children, has nothing to reorder.
    if (!validNode(Parent) || childCount(Parent) < 2)
        return;
    std::vector<std::int32_t>& children =
        m_branches[static_cast<std::size_t>(m_nodes[static_cast<std::size_t>(Parent)].Branch)].Children;
    const QModelIndex parentIndex = indexOf(Parent);
    if (!filling())
        emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);

    std::stable_sort(children.begin(), children.end(), [&](std::int32_t a, std::int32_t b) {
        return Less(m_nodes[static_cast<std::size_t>(a)].Data, m_nodes[static_cast<std::size_t>(b)].Data);
    });
    // Rows are renumbered after the sort, so nodeRow matches each child's new position.
    for (std::size_t row = 0; row < children.size(); ++row)
        m_nodes[static_cast<std::size_t>(children[row])].Row = static_cast<std::int32_t>(row);

    if (filling())
        return;
    // Node numbers do not move, so every persistent index keeps its node.
    const QModelIndexList persistent = persistentIndexList();
    // Only children of Parent change rows, so only their persistent indexes are moved. The old
    // column is kept.
    for (const QModelIndex& old : persistent)
        if (old.parent() == parentIndex) {
            const int node = nodeOf(old);
            changePersistentIndex(old, createIndex(nodeRow(node), old.column(), static_cast<quintptr>(node)));
        }
    emit layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
}

void TTopicTreeModel::setEntries(TEntryRows Rows, std::vector<TEntryRange> Ranges) {
    // Entries from an earlier call become nodes first, so only the new Rows are held as entries.
    materializeEntries();
    // Without topics or row numbers the call does nothing.
    if (!Rows.Topics || !Rows.Rows)
        return;
    std::vector<int> parents;
    for (const TEntryRange& range : Ranges)
        if (range.Count > 0)
            parents.push_back(range.Parent);
    std::sort(parents.begin(), parents.end());
    // Duplicate parents are found by sorting the parents of the non-empty ranges.
    if (std::adjacent_find(parents.begin(), parents.end()) != parents.end())
        throw std::invalid_argument("two entry ranges for one node");
    std::size_t end = 0;
    // Every check runs before any change, so a throw leaves the model as it was. Example: {Parent
    // 3, First 0, Count 5} then {Parent 7, First 5, Count 2} passes, but a second First of 4
    // overlaps the first range (end 5) and throws.
    for (const TEntryRange& range : Ranges) {
        if (range.Count == 0)
            continue;
        // A parent that already has children is refused. childCount runs only for a parent that
        // passed the bounds test.
        if (static_cast<std::size_t>(range.Parent) >= m_nodes.size() || range.First < end ||
            std::size_t{range.First} + range.Count > Rows.size() || childCount(range.Parent) > 0 ||
            m_nodes.size() + Rows.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::invalid_argument("entry ranges out of order");
        end = std::size_t{range.First} + range.Count;
    }
    if (!filling())
        beginResetModel();
    m_entries = std::move(Rows);
    m_ranges.clear();
    // Empty ranges are not stored, so m_ranges stays ascending without gaps of zero length, which
    // rangeOfEntry's binary search needs.
    for (const TEntryRange& range : Ranges) {
        if (range.Count == 0)
            continue;
        Node& owner = m_nodes[static_cast<std::size_t>(range.Parent)];
        if (owner.Branch < 0) {
            owner.Branch = static_cast<std::int32_t>(m_branches.size());
            m_branches.push_back(Branch{range.Parent, {}});
        }
        // Range marks the branch's children as entries; its Children vector stays empty until
        // materializeEntries.
        m_branches[static_cast<std::size_t>(owner.Branch)].Range = static_cast<std::int32_t>(m_ranges.size());
        m_ranges.push_back(range);
    }
    if (!filling())
        endResetModel();
}

void TTopicTreeModel::materializeEntries() {
    if (m_entries.size() == 0)
        return;
    // Entry k lands at base + k, the number it already had as an entry, so indexes and node
    // numbers held elsewhere stay right.
    const std::size_t base = m_nodes.size();
    const std::size_t count = m_entries.size();
    m_nodes.reserve(base + count);
    for (std::size_t k = 0; k < count; ++k) {
        Node node;
        node.Data = m_entries.Record(k);
        const TEntryRange* range = rangeOfEntry(k);
        // An entry outside every range gets no parent and row 0, so no path from the root reaches
        // it.
        node.Parent = range ? range->Parent : NoNode;
        node.Row = range ? static_cast<std::int32_t>(k - range->First) : 0;
        node.Picture = static_cast<std::int16_t>(NodePicture(node.Data));
        // Marks move from m_entryChecked into the nodes; an empty vector means no entry was
        // checked.
        node.Checked = m_entryChecked.empty() ? 0 : m_entryChecked[k];
        m_nodes.push_back(std::move(node));
    }
    for (Branch& branch : m_branches) {
        if (branch.Range < 0)
            continue;
        const TEntryRange& range = m_ranges[static_cast<std::size_t>(branch.Range)];
        branch.Children.resize(range.Count);
        // The branch's children become consecutive node numbers. Example: base 100, First 5, Count
        // 3 gives 105, 106, 107.
        std::iota(branch.Children.begin(), branch.Children.end(), static_cast<std::int32_t>(base + range.First));
        branch.Range = -1;
    }
    // The entries are dropped only after both loops, which still read them through Record and
    // rangeOfEntry.
    m_entries = TEntryRows();
    m_ranges.clear();
    std::vector<std::uint8_t>().swap(m_entryChecked);
    // The kept records describe entries that are now nodes with records of their own.
    std::unordered_map<int, TreeDataRec>().swap(m_keptRecords);
    std::vector<TreeDataRec>().swap(m_recentRecords);
}

const TEntryRange* TTopicTreeModel::rangeOfEntry(std::size_t k) const {
    // upper_bound finds the first range starting after k, so the one before it is the last range
    // starting at or before k. Example: ranges (First 0, Count 5) and (First 8, Count 2): k = 6
    // falls past the first range's end and gives nullptr; k = 9 gives the second range.
    auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), k,
                                  [](std::size_t value, const TEntryRange& range) { return value < range.First; });
    if (after == m_ranges.begin())
        return nullptr;
    const TEntryRange& range = *(after - 1);
    return k < std::size_t{range.First} + range.Count ? &range : nullptr;
}

void TTopicTreeModel::takeNodes(TTopicTreeModel& From) {
    if (&From == this)
        return;
    beginResetModel();
    // Storage is swapped, so From receives this model's old nodes, which resetStorage then frees.
    m_nodes.swap(From.m_nodes);
    m_branches.swap(From.m_branches);
    std::swap(m_entries, From.m_entries);
    m_ranges.swap(From.m_ranges);
    // Marks and kept records belong to this model's old numbering, so they are discarded rather
    // than swapped.
    std::vector<std::uint8_t>().swap(m_entryChecked);
    std::unordered_map<int, TreeDataRec>().swap(m_keptRecords);
    std::vector<TreeDataRec>().swap(m_recentRecords);
    // Read before From.resetStorage, which clears it.
    const bool expand = From.m_fullyExpanded;
    From.resetStorage();
    for (Node& node : m_nodes)
        node.Checked = 0;
    endResetModel();
    if (expand) {
        m_fullyExpanded = true;
        emit fullExpansionRequested();
    }
}

void TTopicTreeModel::requestFullExpansion() {
    // Recorded so that takeNodes can pass the request on to the model that takes these nodes.
    m_fullyExpanded = true;
    if (filling())
        m_expansionRequested = true;
    else
        emit fullExpansionRequested();
}

// --- Reading -------------------------------------------------------------------

const TreeDataRec& TTopicTreeModel::nodeData(int Node) const {
    // A negative Node is sent to at(), which throws. Cast to size_t it would otherwise count as an
    // entry.
    if (Node < 0 || !isEntry(Node))
        return m_nodes.at(static_cast<std::size_t>(Node)).Data;
    if (!validNode(Node))
        throw std::out_of_range("no such node");
    // A record that dataOf already keeps is returned rather than made again.
    if (const auto kept = m_keptRecords.find(Node); kept != m_keptRecords.end())
        return kept->second;
    // A reader walking a million entries keeps no million records.
    if (m_recentRecords.size() < RecentRecords)
        return m_recentRecords.emplace_back(m_entries.Record(entryOf(Node)));
    // Once full, the ring overwrites the oldest slot. The 1025th read reuses slot 0, the record
    // the first read returned.
    TreeDataRec& slot = m_recentRecords[m_nextRecent];
    m_nextRecent = (m_nextRecent + 1) % RecentRecords;
    slot = m_entries.Record(entryOf(Node));
    return slot;
}

std::int32_t TTopicTreeModel::nodeCompanyID(int Node) const {
    if (Node < 0 || !isEntry(Node))
        return m_nodes.at(static_cast<std::size_t>(Node)).Data.CompanyID;
    if (!validNode(Node))
        throw std::out_of_range("no such node");
    const TTopicRow& row = entryRow(Node);
    // Same rule as TopicRowRecord: a null company gives -1 only for topic rows, not for plain-list
    // entries.
    return !m_entries.ListEntries && row.CompanyNull ? -1 : row.CompanyID;
}

int TTopicTreeModel::nodePicture(int Node) const {
    if (Node < 0 || !isEntry(Node))
        return m_nodes.at(static_cast<std::size_t>(Node)).Picture;
    if (!validNode(Node))
        throw std::out_of_range("no such node");
    // The picture depends on numbers only: the name is left out.
    const TTopicRow& row = entryRow(Node);
    // The record mirrors what TopicRowRecord would give for L, R, CompanyID and Property.
    TreeDataRec numbers;
    numbers.CompanyID = !m_entries.ListEntries && row.CompanyNull ? -1 : row.CompanyID;
    numbers.Property = row.Property;
    numbers.L = m_entries.ListEntries ? -2 : row.L;
    numbers.R = m_entries.ListEntries ? -1 : row.R;
    return NodePicture(numbers);
}

int TTopicTreeModel::parentNode(int Node) const {
    if (Node < 0 || !isEntry(Node))
        return m_nodes.at(static_cast<std::size_t>(Node)).Parent;
    if (!validNode(Node))
        throw std::out_of_range("no such node");
    // An entry outside every range has no parent.
    const TEntryRange* range = rangeOfEntry(entryOf(Node));
    return range ? range->Parent : NoNode;
}

int TTopicTreeModel::nodeRow(int Node) const {
    if (Node < 0 || !isEntry(Node))
        return m_nodes.at(static_cast<std::size_t>(Node)).Row;
    if (!validNode(Node))
        throw std::out_of_range("no such node");
    const TEntryRange* range = rangeOfEntry(entryOf(Node));
    // An entry's row is its offset in its range. Example: First 5, entry 7 gives row 2.
    return range ? static_cast<int>(entryOf(Node) - range->First) : 0;
}

int TTopicTreeModel::childCount(int Node) const {
    // Entries never have children.
    if (Node >= 0 && isEntry(Node)) {
        if (!validNode(Node))
            throw std::out_of_range("no such node");
        return 0;
    }
    // A negative or unknown node makes at() throw; a node without a branch has no children.
    const std::int32_t branch = m_nodes.at(static_cast<std::size_t>(Node)).Branch;
    if (branch < 0)
        return 0;
    const Branch& b = m_branches[static_cast<std::size_t>(branch)];
    return b.Range < 0 ? static_cast<int>(b.Children.size())
                       : static_cast<int>(m_ranges[static_cast<std::size_t>(b.Range)].Count);
}

int TTopicTreeModel::childNode(int Node, int Row) const {
    // childCount validates Node, and throws for an invalid one, before m_nodes is indexed below.
    if (Row < 0 || Row >= childCount(Node))
        return NoNode;
    const Branch& b = m_branches[static_cast<std::size_t>(m_nodes[static_cast<std::size_t>(Node)].Branch)];
    if (b.Range >= 0)
        return static_cast<int>(m_nodes.size() + m_ranges[static_cast<std::size_t>(b.Range)].First) + Row;
    return b.Children[static_cast<std::size_t>(Row)];
}

QString TTopicTreeModel::nodeText(int Node) const {
    std::string unscrambled;
    std::string_view name;
    if (Node >= 0 && isEntry(Node) && validNode(Node)) {
        // Straight from the kept bytes: no record for a row the view paints.
        name = m_entries.Topics->StoredName((*m_entries.Rows)[entryOf(Node)]);
        if (!name.empty() && name.front() == '\x7f') {
            unscrambled = UnscrambleText(name);
            // unscrambled outlives the view name points into.
            name = unscrambled;
        }
    } else {
        name = nodeData(Node).TopicName;
    }
    // Only names containing '&' take the slower entity path.
    if (name.find('&') == std::string_view::npos)
        return text::fromCp1251(name);
    InitEntityList();  // idempotent; the card view may not have run yet
    return CharTextToQString(ConvertHTMLToChar(name));
}

bool TTopicTreeModel::isChecked(int Node) const {
    if (Node < 0 || !isEntry(Node))
        return m_nodes.at(static_cast<std::size_t>(Node)).Checked != 0;
    if (!validNode(Node))
        throw std::out_of_range("no such node");
    // An empty mark vector means no entry is checked.
    return !m_entryChecked.empty() && m_entryChecked[entryOf(Node)] != 0;
}

int TTopicTreeModel::nodeOf(const QModelIndex& index) const {
    if (!index.isValid())
        return RootNode;
    Q_ASSERT(index.model() == this);
    // The internal id is the node number that index and indexOf put into createIndex.
    return static_cast<int>(index.internalId());
}

QModelIndex TTopicTreeModel::indexOf(int Node) const {
    // The root and unknown numbers map to the invalid index, so a top-level node's parent() is
    // invalid.
    if (Node <= RootNode || !validNode(Node))
        return {};
    return createIndex(nodeRow(Node), 0, static_cast<quintptr>(Node));
}

const TreeDataRec* TTopicTreeModel::dataOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const int node = nodeOf(index);
    if (node <= RootNode || !isEntry(node))
        return &nodeData(node);
    if (!validNode(node))
        return nullptr;
    // Entry records are kept in an unordered_map, whose elements keep their address as it grows,
    // so the pointer returned stays usable.
    auto kept = m_keptRecords.find(node);
    if (kept == m_keptRecords.end())
        kept = m_keptRecords.emplace(node, m_entries.Record(entryOf(node))).first;
    return &kept->second;
}

// --- Check boxes and pictures ----------------------------------------------------

void TTopicTreeModel::announceAllRows(const QList<int>& roles) {
    if (filling())
        return;
    // One dataChanged per child list covers rows 0 to children - 1. The root's branch gets the
    // invalid parent index.
    for (const Branch& branch : m_branches)
        if (const int children = childCount(branch.Owner); children > 0) {
            const QModelIndex parentIndex = indexOf(branch.Owner);
            emit dataChanged(index(0, 0, parentIndex), index(children - 1, 0, parentIndex), roles);
        }
}

void TTopicTreeModel::setCheckBoxes(bool On) {
    // Setting the same state again announces nothing. The marks themselves are not touched.
    if (m_checkBoxes == On)
        return;
    m_checkBoxes = On;
    announceAllRows({Qt::CheckStateRole});
}

void TTopicTreeModel::setChecked(int Node, bool Checked) {
    if (Node <= RootNode || !validNode(Node))
        return;
    if (isEntry(Node)) {
        // Entry marks are allocated on the first call that touches an entry, one byte per entry.
        if (m_entryChecked.empty())
            m_entryChecked.assign(m_entries.size(), 0);
        m_entryChecked[entryOf(Node)] = Checked ? 1 : 0;
    } else {
        m_nodes[static_cast<std::size_t>(Node)].Checked = Checked ? 1 : 0;
    }
    if (!filling()) {
        const QModelIndex changed = indexOf(Node);
        emit dataChanged(changed, changed, {Qt::CheckStateRole});
    }
}

void TTopicTreeModel::setAllChecks(bool Checked) {
    // Node 0, the root, is skipped.
    for (std::size_t node = 1; node < m_nodes.size(); ++node)
        m_nodes[node].Checked = Checked ? 1 : 0;
    if (Checked)
        m_entryChecked.assign(m_entries.size(), 1);
    else
        std::vector<std::uint8_t>().swap(m_entryChecked);
    announceAllRows({Qt::CheckStateRole});
}

void TTopicTreeModel::setPictures(QHash<int, QIcon> Pictures) {
    // data() looks up the icon by each node's picture number.
    m_pictures = std::move(Pictures);
    announceAllRows({Qt::DecorationRole});
}

std::size_t TTopicTreeModel::memoryUsage() const {
    // An estimate from capacities; the shared topic rows themselves are not counted.
    std::size_t bytes = m_nodes.capacity() * sizeof(Node) + m_branches.capacity() * sizeof(Branch);
    for (const Branch& branch : m_branches)
        bytes += branch.Children.capacity() * sizeof(std::int32_t);
    // Names longer than the string's own buffer live on the heap.
    const std::size_t inPlace = std::string().capacity();
    for (const Node& node : m_nodes)
        if (node.Data.TopicName.capacity() > inPlace)
            bytes += node.Data.TopicName.capacity() + 1;
    // Entries: the row numbers they share (the rows are the cache's), their
    // marks and the records made so far.
    if (m_entries.Rows)
        bytes += m_entries.Rows->capacity() * sizeof(std::uint32_t);
    bytes += m_ranges.capacity() * sizeof(TEntryRange) + m_entryChecked.capacity();
    for (const auto& [node, record] : m_keptRecords)
        bytes += sizeof(record) + 2 * sizeof(void*) +
                 (record.TopicName.capacity() > inPlace ? record.TopicName.capacity() + 1 : 0);
    for (const TreeDataRec& record : m_recentRecords)
        bytes += sizeof(record) + (record.TopicName.capacity() > inPlace ? record.TopicName.capacity() + 1 : 0);
    return bytes;
}

// --- QAbstractItemModel ------------------------------------------------------------

QModelIndex TTopicTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // The model has one column; only column 0 has children.
    if (column != 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const int child = childNode(nodeOf(parent), row);
    if (child == NoNode)
        return {};
    return createIndex(row, 0, static_cast<quintptr>(child));
}

QModelIndex TTopicTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    // A top-level node's parent is RootNode, which indexOf turns into the invalid index.
    return indexOf(parentNode(nodeOf(child)));
}

int TTopicTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return childCount(nodeOf(parent));
}

int TTopicTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool TTopicTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TTopicTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return nodeText(node);
    case Qt::DecorationRole: {
        // A picture number without an icon in m_pictures shows no icon.
        const auto icon = m_pictures.constFind(nodePicture(node));
        return icon == m_pictures.constEnd() ? QVariant() : QVariant(*icon);
    }
    case Qt::CheckStateRole:
        // With check boxes hidden no check state is given, so the view draws no box.
        if (!m_checkBoxes)
            return {};
        return isChecked(node) ? Qt::Checked : Qt::Unchecked;
    case TreeDataRole:
        // An entry's record by value, not kept: a reader may walk them all.
        return QVariant::fromValue(isEntry(node) ? m_entries.Record(entryOf(node)) : nodeData(node));
    case PictureRole:
        return nodePicture(node);
    case NodeRole:
        return node;
    default:
        return {};
    }
}

bool TTopicTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !m_checkBoxes)
        return false;
    // Any value other than Qt::Checked, PartiallyChecked included, unchecks the node.
    setChecked(nodeOf(index), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TTopicTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A company entry never gets children, nor does an entry (a change of
    // the structure makes nodes of them first). Saying so spares the view a
    // persistent index per row when it lays out or expands a long list; an
    // entry says it without a look at its row.
    const int node = nodeOf(index);
    if (isEntry(node)) {
        result |= Qt::ItemNeverHasChildren;
    } else if (childCount(node) == 0) {
        // A childless node with CompanyID -1 is left expandable; only a company record for which
        // IsCompany holds is marked as never having children.
        const TreeDataRec& data = nodeData(node);
        if (data.CompanyID != -1 && data.IsCompany())
            result |= Qt::ItemNeverHasChildren;
    }
    if (m_checkBoxes)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QHash<int, QByteArray> TTopicTreeModel::roleNames() const {
    // The custom roles are added to the base names.
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(TreeDataRole, "treeData");
    names.insert(PictureRole, "picture");
    names.insert(NodeRole, "node");
    return names;
}

}  // namespace catalog
