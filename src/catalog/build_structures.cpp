#include "catalog/build_structures.h"

#include "catalog/catalog_cache.h"
#include "catalog/collation.h"
#include "catalog/precomputed.h"
#include "catalog/dazi_data.h"
#include "catalog/scramble.h"
#include "catalog/topic_tree_model.h"
#include "platform/text/cp1251.h"


#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string_view>

namespace catalog {
namespace {

TTranslateFunction translateFunction = nullptr;

const char* const AllCompanies = "Все компании";

// --- Russian order by sort keys: one conversion per name and a byte
// comparison per step, instead of a full comparison per step.

// The permutation that puts Names in Russian order (stable).
template <class NameOf>
std::vector<std::size_t> russianOrder(std::size_t count, NameOf nameOf, bool descending) {
    std::string pool;
    std::vector<std::size_t> ends(count);
    for (std::size_t i = 0; i < count; ++i) {
        AppendRussianSortKey(nameOf(i), pool);
        ends[i] = pool.size();
    }
    const auto key = [&](std::size_t i) {
        const std::size_t start = i == 0 ? 0 : ends[i - 1];
        return std::string_view(pool.data() + start, ends[i] - start);
    };
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (descending)
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return key(b) < key(a); });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return order;
}

template <class T, class NameOf>
void sortByName(std::vector<T>& list, NameOf nameOf, bool descending) {
    if (list.size() < 2)
        return;
    const std::vector<std::size_t> order =
        russianOrder(list.size(), [&](std::size_t i) -> std::string_view { return nameOf(list[i]); }, descending);
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(list[i]));
    list.swap(sorted);
}

// Names are mostly stored plain (only a leading 0x7F marks a scrambled one),
// so the fetched string is kept rather than copied.
std::string unscrambled(std::string stored) {
    if (!stored.empty() && stored.front() == '\x7f')
        return UnscrambleText(stored);
    return stored;
}

// The companies of one group of an index tree: each company once, by its
// first row in the topic tree, in Russian order (equal names by company and
// row). The statement gives rows of equal values in an order of its own, so
// a company is never left twice in a group by the order of the rows.
void orderGroup(std::vector<TreeDataRec>& list) {
    std::sort(list.begin(), list.end(), [](const TreeDataRec& a, const TreeDataRec& b) {
        return a.CompanyID != b.CompanyID ? a.CompanyID < b.CompanyID : a.L < b.L;
    });
    list.erase(std::unique(list.begin(), list.end(),
                           [](const TreeDataRec& a, const TreeDataRec& b) { return a.CompanyID == b.CompanyID; }),
               list.end());
    std::string pool;
    std::vector<std::size_t> ends(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        AppendRussianSortKey(list[i].TopicName, pool);
        ends[i] = pool.size();
    }
    const auto key = [&](std::size_t i) {
        const std::size_t start = i == 0 ? 0 : ends[i - 1];
        return std::string_view(pool.data() + start, ends[i] - start);
    };
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = key(a).compare(key(b));
        if (c != 0)
            return c < 0;
        return list[a].CompanyID != list[b].CompanyID ? list[a].CompanyID < list[b].CompanyID : list[a].L < list[b].L;
    });
    std::vector<TreeDataRec> sorted;
    sorted.reserve(list.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(list[i]));
    list.swap(sorted);
}

// Adds List under Parent. Returns the number added; Refused is set when the
// tree said no.
int addEntries(TTopicTreeModel& tree, int parent, std::vector<TreeDataRec>& list, bool& refused) {
    int count = 0;
    for (TreeDataRec& entry : list) {
        const int picture = NodePicture(entry);
        if (tree.addNode(parent, std::move(entry), picture) == TTopicTreeModel::NoNode) {
            refused = true;
            break;
        }
        ++count;
    }
    list.clear();
    return count;
}

TreeDataRec topicNode(const TTopicRows& topics, std::size_t row) { return TopicRowRecord(topics, row, false); }

// FillTopicTree's walk over rows in L order, however they are read.
template <class NextRow>
int fillTopicTree(TTopicTreeModel& Tree, NextRow nextRow) {
    TTopicTreeModel::TFill fill(Tree);
    Tree.clear();
    int current = TTopicTreeModel::RootNode;  // its R counts as the largest integer
    int count = 0;
    TreeDataRec node;
    while (nextRow(node)) {
        while (current != TTopicTreeModel::RootNode && Tree.nodeData(current).R < node.R)
            current = Tree.parentNode(current);
        const bool leaf = node.IsCompany();
        const int picture = NodePicture(node);
        const int added = Tree.addNode(current, std::move(node), picture);
        if (added == TTopicTreeModel::NoNode)
            break;
        if (leaf)
            ++count;
        else
            current = added;
    }
    return count;
}

// The top node of a plain list.
TreeDataRec allCompaniesNode() {
    TreeDataRec top;
    top.TopicID = -1;
    top.TopicName = TranslateText(AllCompanies);
    top.L = -2;
    top.R = -2;
    top.CompanyID = -1;
    return top;
}

// The list under "Все компании": Entries are already in the order shown.
template <class NextEntry>
int fillCompanyList(TTopicTreeModel& Tree, std::size_t Count, NextEntry nextEntry) {
    TTopicTreeModel::TFill fill(Tree);
    Tree.clear();
    Tree.reserve(Count + 1);
    const int root = Tree.addNode(TTopicTreeModel::RootNode, allCompaniesNode(), BranchPicture);
    if (root == TTopicTreeModel::NoNode)
        return 0;
    int count = 0;
    TreeDataRec entry;
    while (nextEntry(entry)) {
        const int picture = NodePicture(entry);
        if (Tree.addNode(root, std::move(entry), picture) == TTopicTreeModel::NoNode)
            break;
        ++count;
    }
    Tree.requestFullExpansion();
    return count;
}

// The same list from topic rows in the order shown: entries of the model,
// no node each (a million of them are shown at once).
int fillFromOrder(TTopicTreeModel& Tree, std::shared_ptr<const TTopicRows> topics,
                  std::shared_ptr<const std::vector<std::uint32_t>> order) {
    TTopicTreeModel::TFill fill(Tree);
    Tree.clear();
    const int root = Tree.addNode(TTopicTreeModel::RootNode, allCompaniesNode(), BranchPicture);
    if (root == TTopicTreeModel::NoNode)
        return 0;
    const auto count = static_cast<std::uint32_t>(order->size());
    Tree.setEntries({std::move(topics), std::move(order), true}, {{root, 0, count}});
    Tree.requestFullExpansion();
    return static_cast<int>(count);
}

}  // namespace

// --- Pictures and texts ----------------------------------------------------------

int NodePicture(const TreeDataRec& Node) {
    if (Node.CompanyID == -1 || !Node.IsCompany())
        return BranchPicture;
    if (Node.Property & 4)
        return 106;
    if (Node.Property & 2)
        return 105;
    if (Node.Property & 1)
        return 104;
    if (Node.Property & 8)
        return 107;
    return CompanyPicture;
}

void SetTranslateFunction(TTranslateFunction Function) { translateFunction = Function; }

std::string TranslateText(const char* Text) {
    if (!translateFunction)
        return text::utf8ToCp1251(Text);
    return text::toCp1251(translateFunction(QString::fromUtf8(Text)));
}

QString CaptionText(const std::string& Caption) { return text::fromCp1251(Caption); }

// --- Builders ------------------------------------------------------------------------

int FillTopicTree(TTopicTreeModel& Tree, TDaziData& Data) {
    fb::ResultSet& rows = Data.DataSet();
    const int topicId = rows.column("TopicID"), topicName = rows.column("TopicName"), left = rows.column("L"),
              right = rows.column("R"), companyId = rows.column("CompanyID"), property = rows.column("Property");
    const int count = fillTopicTree(Tree, [&](TreeDataRec& node) {
        if (!rows.next())
            return false;
        node.TopicID = rows.getInt(topicId);
        node.TopicName = unscrambled(rows.getText(topicName));
        node.L = rows.getInt(left);
        node.R = rows.getInt(right);
        if (rows.isNull(companyId)) {
            node.CompanyID = -1;
            node.Property = -1;
        } else {
            node.CompanyID = rows.getInt(companyId);
            node.Property = rows.getInt(property);
        }
        return true;
    });
    Data.CloseDataSet();
    return count;
}

int FillTopicTree(TTopicTreeModel& Tree, TCatalogCache& Cache) {
    const TTopicRows& topics = Cache.Topics();
    std::size_t next = 0;
    const int count = fillTopicTree(Tree, [&](TreeDataRec& node) {
        if (next == topics.Rows.size())
            return false;
        node = topicNode(topics, next++);
        return true;
    });
    // The lists by name and the index trees need the names in order; that
    // is worked out meanwhile.
    Cache.Prefetch();
    return count;
}

int FillCompanyList(TTopicTreeModel& Tree, TDaziData& Data, bool Descending) {
    struct Row {
        std::string Name;  // as stored
        std::int32_t CompanyID;
        std::int32_t Property;
    };
    std::vector<Row> fetched;
    {
        fb::ResultSet& rows = Data.DataSet();
        const int topicName = rows.column("TopicName"), companyId = rows.column("CompanyID"),
                  property = rows.column("Property");
        while (rows.next())
            fetched.push_back({rows.getText(topicName), rows.getInt(companyId), rows.getInt(property)});
        Data.CloseDataSet();
    }
    // Rows of names the database holds equal come in an order of its own;
    // taken by company and property, neighbours merge the same way each time.
    for (std::size_t start = 0; start < fetched.size();) {
        std::size_t end = start + 1;
        while (end < fetched.size() && CompareStoredText(fetched[start].Name, fetched[end].Name) == 0)
            ++end;
        std::stable_sort(fetched.begin() + static_cast<std::ptrdiff_t>(start),
                         fetched.begin() + static_cast<std::ptrdiff_t>(end), [](const Row& a, const Row& b) {
                             return a.CompanyID != b.CompanyID ? a.CompanyID < b.CompanyID : a.Property < b.Property;
                         });
        start = end;
    }
    std::vector<TreeDataRec> entries;
    std::int32_t previous = -1;
    for (Row& row : fetched) {
        if (row.CompanyID == previous)
            continue;
        previous = row.CompanyID;
        TreeDataRec& entry = entries.emplace_back();
        entry.TopicID = -1;
        entry.TopicName = unscrambled(std::move(row.Name));
        entry.L = -2;
        entry.R = -1;
        entry.CompanyID = row.CompanyID;
        entry.Property = row.Property;
    }
    std::vector<Row>().swap(fetched);

    SortRussian(entries, Descending);
    std::size_t next = 0;
    return fillCompanyList(Tree, entries.size(), [&](TreeDataRec& entry) {
        if (next == entries.size())
            return false;
        entry = std::move(entries[next++]);
        return true;
    });
}

int FillCompanyList(TTopicTreeModel& Tree, TCatalogCache& Cache, bool Descending) {
    return fillFromOrder(Tree, Cache.SharedTopics(), Cache.SharedCompanyList(Descending));
}

int FillSelectionList(TTopicTreeModel& Tree, TCatalogCache& Cache, int SelectionID, bool Descending) {
    return fillFromOrder(Tree, Cache.SharedTopics(),
                         std::make_shared<const std::vector<std::uint32_t>>(Cache.SelectionList(SelectionID, Descending)));
}

namespace {

// FillIndexTree's walk over the rows of OpenIndexedTopics (First: the
// position, from 0, of the first value column).
int fillIndexTree(TTopicTreeModel& Tree, fb::ResultSet& rows, int first, std::size_t n) {
    TTopicTreeModel::TFill fill(Tree);
    Tree.clear();
    // No value matches the start keys, so the first row opens every level.
    std::vector<std::string> keys(n, "XXXXXXXXXXXXX");
    std::vector<std::string> values(n);
    int depth = -1;
    int current = TTopicTreeModel::RootNode;
    std::vector<TreeDataRec> pending;  // the companies of the current group
    int count = 0;
    bool refused = false;

    const auto flush = [&] {
        if (pending.empty())
            return;
        orderGroup(pending);
        count += addEntries(Tree, current, pending, refused);
    };

    while (!refused && rows.next()) {
        for (std::size_t i = 0; i < n; ++i) {
            values[i] = Trim(unscrambled(rows.getText(first + static_cast<int>(i))));
            if (values[i].empty())
                values[i] = "---";
        }
        // Close the levels whose key changed, innermost first.
        while (depth >= 0 && !std::equal(keys.begin(), keys.begin() + depth + 1, values.begin())) {
            flush();
            current = Tree.parentNode(current);
            --depth;
        }
        for (std::size_t i = static_cast<std::size_t>(depth + 1); i < n && !refused; ++i) {
            keys[i] = values[i];
            TreeDataRec group;
            group.TopicID = -1;
            group.TopicName = keys[i];
            group.L = -1;
            group.R = -1;
            group.CompanyID = -1;
            const int added = Tree.addNode(current, std::move(group), BranchPicture);
            if (added == TTopicTreeModel::NoNode)
                refused = true;
            else
                current = added;
        }
        if (refused)
            break;
        depth = static_cast<int>(n) - 1;

        TreeDataRec& entry = pending.emplace_back();
        entry.TopicID = rows.getInt(0);
        entry.TopicName = unscrambled(rows.getText(1));
        entry.L = rows.getInt(2);
        entry.R = rows.getInt(3);
        entry.CompanyID = rows.isNull(4) ? -1 : rows.getInt(4);
        entry.Property = rows.getInt(5);
    }
    if (!refused)
        flush();
    return count;
}

}  // namespace

int FillIndexTree(TTopicTreeModel& Tree, TDaziData& Data, const std::vector<std::string>& Paths) {
    const int first = Data.OpenIndexedTopics(Paths) - 1;  // SQL positions count from 1
    const int count = fillIndexTree(Tree, Data.DataSet(), first, Paths.size());
    Data.CloseDataSet();
    return count;
}

int FillIndexTree(TTopicTreeModel& Tree, TCatalogCache& Cache, const std::vector<std::string>& Paths) {
    if (Paths.empty())
        throw std::invalid_argument("OpenIndexedTopics needs at least one path");
    const std::shared_ptr<const TIndexLayout> layout = Cache.IndexLayout(Paths);
    if (!layout) {
        // A path without a column of its own: the statement, on the cache's attachment.
        const TFieldTable* fields = &Cache.Fields();  // not inside: it may need the attachment
        return Cache.WithConnection([&](fb::Connection& db) {
            auto rows = db.open(IndexedTopicsStatement(Paths, fields));
            const int count = fillIndexTree(Tree, *rows, TDaziData::IndexedTopicsFirstValue, Paths.size());
            rows->close();
            return count;
        });
    }
    TTopicTreeModel::TFill fill(Tree);
    Tree.clear();
    // Group nodes are nodes; the companies of each last-level group are one
    // range of entries (a million of them need no node each).
    auto rows = std::make_shared<std::vector<std::uint32_t>>();
    rows->reserve(static_cast<std::size_t>(layout->Companies));
    std::vector<TEntryRange> ranges;
    std::vector<int> levels;  // the group node open at each depth
    for (const TIndexLayout::Item& item : layout->Items) {
        if (item.Row < 0) {
            levels.resize(static_cast<std::size_t>(item.Depth));
            const int parent = levels.empty() ? TTopicTreeModel::RootNode : levels.back();
            if (!ranges.empty() && ranges.back().Parent == parent)
                throw std::logic_error("an index group with companies and groups");
            TreeDataRec group;
            group.TopicID = -1;
            group.TopicName = layout->Keys[item.Key];
            group.L = -1;
            group.R = -1;
            group.CompanyID = -1;
            const int added = Tree.addNode(parent, std::move(group), BranchPicture);
            if (added == TTopicTreeModel::NoNode)
                break;
            levels.push_back(added);
            continue;
        }
        if (levels.empty())
            throw std::logic_error("an index company outside every group");
        if (ranges.empty() || ranges.back().Parent != levels.back()) {
            if (Tree.childCount(levels.back()) > 0)
                throw std::logic_error("an index group with companies and groups");
            ranges.push_back({levels.back(), static_cast<std::uint32_t>(rows->size()), 0});
        }
        rows->push_back(static_cast<std::uint32_t>(item.Row));
        ++ranges.back().Count;
    }
    const int count = static_cast<int>(rows->size());
    Tree.setEntries({Cache.SharedTopics(), std::move(rows), false}, std::move(ranges));
    return count;
}

// --- Saved selections ------------------------------------------------------------------

void GetSelections(TDaziData& Data, TSelectionList& List) {
    List.clear();
    List.push_back({0, TranslateText(AllCompanies)});
    Data.OpenSelectionNames();
    fb::ResultSet& rows = Data.DataSet();
    const int id = rows.column("SelectionID"), name = rows.column("SelectionName");
    while (rows.next())
        List.push_back({rows.getInt(id), rows.getText(name)});
    Data.CloseDataSet();
}

void FillSelectionTabs(ISelectionTabs& Tabs, std::vector<int>& IDs, TDaziData& Data) {
    IDs.assign(1, -1);
    for (int tab = Tabs.TabCount() - 1; tab >= 1; --tab)
        Tabs.RemoveTab(tab);
    Data.OpenSelectionNames();
    fb::ResultSet& rows = Data.DataSet();
    const int id = rows.column("SelectionID"), name = rows.column("SelectionName");
    while (rows.next()) {
        Tabs.AddTab(rows.getText(name));
        IDs.push_back(rows.getInt(id));
    }
    Data.CloseDataSet();
}

// --- Russian order ------------------------------------------------------------------------

void SortRussian(std::vector<std::string>& List) {
    sortByName(List, [](const std::string& name) -> std::string_view { return name; }, false);
}

void SortRussian(std::vector<TreeDataRec>& List, bool Descending) {
    sortByName(List, [](const TreeDataRec& node) -> std::string_view { return node.TopicName; }, Descending);
}

}  // namespace catalog
