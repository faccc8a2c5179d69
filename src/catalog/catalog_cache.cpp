/*
 * Keeps the catalog's topic rows and the orders derived from them in memory, read over an
 * attachment of the cache's own, so the list and index builders can work without the data module.
 * Topics loads the rows once, from the packed table when precomputed data is enabled and unpacks,
 * else by the Topics0 statement. NameRanks, the path columns, the company lists and the index
 * layouts are built from those rows on first use and then kept. Prefetch starts one thread that
 * computes the name ranks, the topic path index and the ascending company list. The destructor
 * sets m_stopping so that thread ends early, joins it and only then detaches. The locks are
 * m_connectionMutex for the attachment, m_listsMutex for lists and layouts, m_columnsMutex for
 * path columns and m_pathsMutex for the path index; IndexLayout takes them in that
 * list-then-column-then-connection order.
 */
#include "catalog/catalog_cache.h"

#include "catalog/collation.h"
#include "catalog/scramble.h"
#include "platform/fb/fb.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace catalog {
namespace {

// Thrown into a prefetch that the cache's end interrupts.
struct Stopped {};

// Ranks of Count items in the order Less gives; items Equal share a rank.
template <class Less, class Equal>
std::vector<std::uint32_t> ranks(std::size_t count, Less less, Equal equal) {
    // Sorts item indices by Less, then numbers them along that order. Equal must agree with Less
    // (equal exactly when neither is less) for the ranks to be consistent. Example: values b, a, b
    // give order [1, 0, 2] and rank [1, 0, 1].
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    std::sort(order.begin(), order.end(), less);
    std::vector<std::uint32_t> rank(count);
    std::uint32_t current = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The rank steps only when a value changes, so ranks are dense: the largest is the number
        // of distinct values minus one, which the bucket counts below rely on.
        if (i > 0 && !equal(order[i - 1], order[i]))
            ++current;
        rank[order[i]] = current;
    }
    return rank;
}

// Sorts Items stably by Key(item), a number below Buckets: a bucket per key
// in one pass, no comparisons (keys here are small dense ranks).
template <class T, class Key>
void bucketSort(std::vector<T>& items, std::size_t buckets, Key key) {
    // A counting sort. start[k + 1] first counts the keys equal to k; after the prefix sum,
    // start[k] is the first slot of bucket k. Example: keys [2, 0, 2, 1] in 3 buckets count to [0,
    // 1, 1, 2], sum to [0, 1, 2, 4], and fill slots 0, 1, then 2 and 3. Every key must be below
    // Buckets.
    std::vector<std::size_t> start(buckets + 1, 0);
    for (const T& item : items)
        ++start[key(item) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<T> sorted(items.size());
    // Items are placed in their current order and each bucket's slot advances by one, so equal
    // keys keep their order; the per-column passes of IndexLayout depend on this stability.
    for (const T& item : items)
        sorted[start[key(item)]++] = item;
    items.swap(sorted);
}

// Items in the order of Rank[item], ascending or descending; items of one
// rank keep their order either way (a stable sort by rank).
std::vector<std::uint32_t> byRank(std::vector<std::uint32_t> items, const std::vector<std::uint32_t>& rank,
                                  bool descending) {
    if (items.size() < 2)
        return items;
    // top is the largest rank among these items, so buckets 0..top suffice. Descending maps rank r
    // to top - r. Example: ranks [3, 1, 3] descending give keys [0, 2, 0], so both rank-3 items
    // come first, in their old order.
    std::uint32_t top = 0;
    for (std::uint32_t item : items)
        top = std::max(top, rank[item]);
    bucketSort(items, std::size_t{top} + 1,
               [&](std::uint32_t item) -> std::size_t { return descending ? top - rank[item] : rank[item]; });
    return items;
}

// The caption of a stored path value: unscrambled and trimmed, with an empty result shown as
// "---", as the statement-driven walk of FillIndexTree captions its groups.
std::string caption(std::string_view value) {
    std::string key = Trim(UnscrambleText(value));
    return key.empty() ? std::string("---") : key;
}

}  // namespace

// m_topics starts as an empty object that loadTopics fills in place, so the pointer SharedTopics
// hands out is always the same one.
TCatalogCache::TCatalogCache(std::string DatabasePath, bool UsePrecomputed)
    : m_databasePath(std::move(DatabasePath)), m_usePrecomputed(UsePrecomputed),
      m_topics(std::make_shared<TTopicRows>()) {}

// m_stopping is set before the join so that a NameRanks running on the prefetch thread throws
// Stopped at its next check. The join comes before the detach because that thread can be using the
// attachment.
TCatalogCache::~TCatalogCache() {
    m_stopping = true;
    if (m_prefetch.joinable())
        m_prefetch.join();
    if (m_connection) {
        try {
            m_connection->detach();
        } catch (...) {
            // Nothing to report to when a catalog is left.
        }
    }
}

// Attaches on first use, and again whenever the kept connection reports it is no longer attached.
// The new connection replaces the old one only after attach succeeds. Callers hold
// m_connectionMutex.
fb::Connection& TCatalogCache::connection() {
    if (!m_connection || !m_connection->attached()) {
        auto connection = std::make_unique<fb::Connection>();
        connection->attach(m_databasePath);
        m_connection = std::move(connection);
    }
    return *m_connection;
}

// --- Topic rows ----------------------------------------------------------------------

void TCatalogCache::loadTopics() {
    // The lock spans the whole load, packed or by statement, so no other user of the attachment
    // runs in between.
    std::lock_guard<std::mutex> lock(m_connectionMutex);
    fb::Connection& db = connection();
    // If the pack is missing or UnpackTopics fails, the statement below is used, and the reset
    // before it discards whatever a failed unpack left in the rows.
    if (m_usePrecomputed && HasTable(db, TopicsPackTable)) {
        if (UnpackTopics(ReadPack(db, "SELECT Content FROM TOPICSPACK", {}), *m_topics))
            return;
    }
    // The statement of OpenTopics, read as FillTopicTree reads it.
    *m_topics = TTopicRows();
    // Rows in L order: fillTopicTree's walk expects this, and TopicPath's binary search by L
    // relies on it.
    auto rows = db.open("SELECT * FROM Topics0 ORDER BY L;");
    const int id = rows->column("TopicID"), name = rows->column("TopicName"), left = rows->column("L"),
              right = rows->column("R"), company = rows->column("CompanyID"), property = rows->column("Property");
    while (rows->next()) {
        TTopicRow row;
        row.TopicID = rows->getInt(id);
        row.L = rows->getInt(left);
        row.R = rows->getInt(right);
        // A NULL CompanyID is kept as CompanyNull with CompanyID 0, so every user tests
        // CompanyNull before the ID.
        row.CompanyNull = rows->isNull(company);
        row.CompanyID = row.CompanyNull ? 0 : rows->getInt(company);
        row.Property = rows->getInt(property);
        // The name is kept as stored, possibly scrambled; it is unscrambled only where it is
        // compared by Russian key or shown.
        m_topics->Add(row, rows->getText(name));
    }
    rows->close();
}

const TTopicRows& TCatalogCache::Topics() {
    // call_once makes a builder and the prefetch thread share one load. If loadTopics throws, the
    // flag stays unset and the next call loads again.
    std::call_once(m_topicsOnce, [this] {
        loadTopics();
        m_topicsLoaded = true;
    });
    return *m_topics;
}

// Topics is called first so the rows are loaded before the pointer leaves; a model holding the
// pointer keeps the rows alive.
std::shared_ptr<const TTopicRows> TCatalogCache::SharedTopics() {
    Topics();
    return m_topics;
}

// Gives each row two ranks of its name: Stored, the order of CompareStoredText on the stored
// bytes, and Russian, the order of the Russian sort keys of the unscrambled name. Rows with equal
// names share ranks. A Stopped thrown part way leaves the once flag unset, so a later caller
// computes them again.
const TNameRanks& TCatalogCache::NameRanks() {
    std::call_once(m_ranksOnce, [this] {
        const TTopicRows& topics = Topics();
        const std::size_t n = topics.Rows.size();
        // Each stored name once: most names repeat (a company under several topics).
        std::unordered_map<std::string_view, std::uint32_t> ids;
        ids.reserve(n);
        std::vector<std::string_view> names;
        std::vector<std::uint32_t> nameOf(n);
        for (std::size_t row = 0; row < n; ++row) {
            // Each distinct stored name gets the next number; the map's keys are views into the
            // topic rows. Example: rows named A, B, A give A = 0, B = 1 and nameOf [0, 1, 0].
            const auto [it, added] = ids.try_emplace(topics.StoredName(row), static_cast<std::uint32_t>(names.size()));
            if (added)
                names.push_back(it->first);
            nameOf[row] = it->second;
        }
        // Swapping with an empty map frees its memory before the larger steps; the views stay
        // valid in names.
        std::unordered_map<std::string_view, std::uint32_t>().swap(ids);
        if (m_stopping)
            throw Stopped();

        // CompareStoredText is a byte comparison once trailing blanks are
        // dropped: they are dropped once here, not at every comparison.
        std::vector<std::string_view> trimmed(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string_view name = names[i];
            while (!name.empty() && name.back() == ' ')
                name.remove_suffix(1);
            trimmed[i] = name;
        }
        // With trailing blanks already dropped, plain string_view comparison gives the order
        // CompareStoredText gives.
        const std::vector<std::uint32_t> stored = ranks(
            names.size(), [&](std::uint32_t a, std::uint32_t b) { return trimmed[a] < trimmed[b]; },
            [&](std::uint32_t a, std::uint32_t b) { return trimmed[a] == trimmed[b]; });
        std::vector<std::string_view>().swap(trimmed);
        if (m_stopping)
            throw Stopped();

        // All sort keys share one string; ends[i] is the end of key i and key i starts at ends[i -
        // 1]. Example: keys of length 3 and 5 give ends [3, 8], so key 1 is pool[3, 8).
        std::string pool;
        std::vector<std::size_t> ends(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            AppendRussianSortKey(UnscrambleText(names[i]), pool);
            ends[i] = pool.size();
            // Checks the stop flag only when the low 16 bits of i are zero, once per 65536 names,
            // keeping the loop cheap.
            if ((i & 0xFFFF) == 0 && m_stopping)
                throw Stopped();
        }
        const auto key = [&](std::uint32_t i) {
            const std::size_t start = i == 0 ? 0 : ends[i - 1];
            return std::string_view(pool.data() + start, ends[i] - start);
        };
        const std::vector<std::uint32_t> russian =
            ranks(names.size(), [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); },
                  [&](std::uint32_t a, std::uint32_t b) { return key(a) == key(b); });

        // The ranks found per distinct name are spread back to every row through nameOf.
        TNameRanks result;
        result.Stored.resize(n);
        result.Russian.resize(n);
        for (std::size_t row = 0; row < n; ++row) {
            result.Stored[row] = stored[nameOf[row]];
            result.Russian[row] = russian[nameOf[row]];
        }
        // m_ranks is written only once everything is done, so a Stopped leaves it untouched.
        m_ranks = std::move(result);
    });
    return m_ranks;
}

// At most one prefetch thread is started: m_prefetch stays joinable until the destructor joins it,
// so later calls return here.
void TCatalogCache::Prefetch() {
    if (m_prefetch.joinable())
        return;
    m_prefetch = std::thread([this] {
        // m_stopping is checked before each stage, so a closing cache skips the stages not yet
        // started.
        try {
            NameRanks();
            {
                // buildPathIndex runs under m_pathsMutex, the lock TopicPath takes, so the two
                // never build the index at once.
                std::lock_guard<std::mutex> lock(m_pathsMutex);
                if (!m_stopping)
                    buildPathIndex();
            }
            // The list by name, the index a user most often takes first.
            if (!m_stopping)
                CompanyList(false);
        } catch (...) {
            // Whoever needs the ranks computes them again and sees the error.
        }
    });
}

// --- Field table and path columns -----------------------------------------------------

const TFieldTable& TCatalogCache::Fields() {
    // Without precomputed data the table stays empty and no attachment is made. The lock is taken
    // inside the once block because LoadFieldTable reads over the attachment.
    std::call_once(m_fieldsOnce, [this] {
        if (!m_usePrecomputed)
            return;
        std::lock_guard<std::mutex> lock(m_connectionMutex);
        m_fields = LoadFieldTable(connection());
    });
    return m_fields;
}

// Only the read holds the attachment's lock; unpacking runs after it is released.
bool TCatalogCache::readPathValues(const std::string& Path, TPathValues& Values) {
    std::string bytes;
    {
        std::lock_guard<std::mutex> lock(m_connectionMutex);
        bytes = ReadPack(connection(), "SELECT CompanyValues FROM RECORDFIELDPATHS WHERE Path = ?",
                         {fb::Param::text(Path)});
    }
    return UnpackPathValues(bytes, Values);
}

// Null when the field table has no column for Path or its values do not unpack; the builder then
// uses the statement.
std::unique_ptr<TPathColumn> TCatalogCache::loadColumn(const std::string& Path) {
    if (!Fields().Column(Path))
        return nullptr;
    auto column = std::make_unique<TPathColumn>();
    if (!readPathValues(Path, column->Values))
        return nullptr;
    const std::vector<std::string>& values = column->Values.Values;
    // Rank orders each distinct value by CompareStoredText, the database's order for them; Key
    // holds each value's caption.
    column->Rank = ranks(
        values.size(), [&](std::uint32_t a, std::uint32_t b) { return CompareStoredText(values[a], values[b]) < 0; },
        [&](std::uint32_t a, std::uint32_t b) { return CompareStoredText(values[a], values[b]) == 0; });
    column->Key.reserve(values.size());
    for (const std::string& value : values)
        column->Key.push_back(caption(value));
    return column;
}

// The whole load, database read included, runs under m_columnsMutex, so two threads asking for one
// path load it once.
const TPathColumn* TCatalogCache::PathColumn(const std::string& Path) {
    std::lock_guard<std::mutex> lock(m_columnsMutex);
    const auto found = m_columns.find(Path);
    if (found != m_columns.end())
        return found->second.get();
    // A null result is kept too, so a path without a column is not read again.
    return m_columns.emplace(Path, loadColumn(Path)).first->second.get();
}

// --- Plain lists ------------------------------------------------------------------------

// The rows FillCompanyList gets from "GROUP BY TopicName, CompanyID, Property
// ORDER BY TopicName" (DESC when NamesDescending), rows of equal names taken
// by company and property, then merged and sorted as it does.
std::vector<std::uint32_t> TCatalogCache::listOrder(std::vector<std::uint32_t> Rows, bool NamesDescending,
                                                    bool Descending) {
    // Reproduces the statement's rows from topic row numbers instead of running it.
    const TTopicRows& topics = Topics();
    const TNameRanks& names = NameRanks();
    const auto& rows = topics.Rows;
    // Ranks are small dense numbers: rows go into a bucket per rank in one
    // pass, equal ones keeping their order, instead of a comparison sort of
    // a million rows.
    Rows = byRank(std::move(Rows), names.Stored, NamesDescending);
    // Within a name: by company, property and row (the buckets are small).
    for (std::size_t start = 0; start < Rows.size();) {
        // Finds each run of rows with one stored rank and orders it by company, property and L.
        // Example: two rows of one name with companies 9 and 4 become 4, 9.
        std::size_t end = start + 1;
        while (end < Rows.size() && names.Stored[Rows[end]] == names.Stored[Rows[start]])
            ++end;
        if (end - start > 1)
            std::sort(Rows.begin() + static_cast<std::ptrdiff_t>(start), Rows.begin() + static_cast<std::ptrdiff_t>(end),
                      [&](std::uint32_t a, std::uint32_t b) {
                          if (rows[a].CompanyID != rows[b].CompanyID)
                              return rows[a].CompanyID < rows[b].CompanyID;
                          if (rows[a].Property != rows[b].Property)
                              return rows[a].Property < rows[b].Property;
                          return rows[a].L < rows[b].L;
                      });
        start = end;
    }
    // One row per name, company and property (the GROUP BY), then rows that
    // follow each other with the same company make one entry.
    std::vector<std::uint32_t> entries;
    entries.reserve(Rows.size());
    for (std::uint32_t row : Rows)
        if (entries.empty() || rows[entries.back()].CompanyID != rows[row].CompanyID)
            entries.push_back(row);
    std::vector<std::uint32_t>().swap(Rows);
    // Stable by Russian rank, so entries with equal Russian keys keep the stored-name order just
    // made.
    return byRank(std::move(entries), names.Russian, Descending);
}

// The reference stays valid while the cache lives: a built list is never replaced.
const std::vector<std::uint32_t>& TCatalogCache::CompanyList(bool Descending) { return *SharedCompanyList(Descending); }

// Built once per direction under m_listsMutex (slot 1 for Descending); later calls share the same
// vector.
std::shared_ptr<const std::vector<std::uint32_t>> TCatalogCache::SharedCompanyList(bool Descending) {
    std::lock_guard<std::mutex> lock(m_listsMutex);
    std::shared_ptr<const std::vector<std::uint32_t>>& list = m_lists[Descending ? 1 : 0];
    if (!list) {
        const TTopicRows& topics = Topics();
        // WHERE CompanyID >= 0 AND L = (R - 1)
        std::vector<std::uint32_t> rows;
        for (std::size_t row = 0; row < topics.Rows.size(); ++row) {
            const TTopicRow& r = topics.Rows[row];
            // Company leaves only: CompanyID present and not negative, and no children (R = L +
            // 1).
            if (!r.CompanyNull && r.CompanyID >= 0 && r.L == r.R - 1)
                rows.push_back(static_cast<std::uint32_t>(row));
        }
        // The same direction is passed for both, so the statement's name order and the shown order
        // agree.
        list = std::make_shared<const std::vector<std::uint32_t>>(listOrder(std::move(rows), Descending, Descending));
    }
    return list;
}

// Not cached: the selection's members are read from the database on each call.
std::vector<std::uint32_t> TCatalogCache::SelectionList(int SelectionID, bool Descending) {
    std::vector<std::int32_t> members;
    {
        std::lock_guard<std::mutex> lock(m_connectionMutex);
        auto rows = connection().open("SELECT CompanyID FROM Selections WHERE SelectionID = ?",
                                      {fb::Param::integer(SelectionID)});
        // NULL members are skipped; the IDs are then sorted and made unique so the row scan can
        // binary search them.
        while (rows->next())
            if (!rows->isNull(0))
                members.push_back(rows->getInt(0));
        rows->close();
    }
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    // Topics0.CompanyID = Selections.CompanyID: every row of those companies.
    const TTopicRows& topics = Topics();
    std::vector<std::uint32_t> rows;
    for (std::size_t row = 0; row < topics.Rows.size(); ++row) {
        const TTopicRow& r = topics.Rows[row];
        // Every row of a member company counts, leaf or not, as the join gives it.
        if (!r.CompanyNull && std::binary_search(members.begin(), members.end(), r.CompanyID))
            rows.push_back(static_cast<std::uint32_t>(row));
    }
    // OpenSelectionList orders by name ascending whatever the direction shown.
    return listOrder(std::move(rows), false, Descending);
}

// --- Index trees --------------------------------------------------------------------------

std::shared_ptr<const TIndexLayout> TCatalogCache::IndexLayout(const std::vector<std::string>& Paths) {
    if (Paths.empty())
        return nullptr;
    // m_listsMutex is held through the whole build, so one path list is built once; layouts are
    // kept by the paths in their given order.
    std::lock_guard<std::mutex> lock(m_listsMutex);
    const auto found = m_layouts.find(Paths);
    if (found != m_layouts.end())
        return found->second;

    std::vector<const TPathColumn*> columns;
    for (const std::string& path : Paths) {
        // One path without a column makes the whole layout null, and nothing is kept for it.
        const TPathColumn* column = PathColumn(path);
        if (!column)
            return nullptr;
        columns.push_back(column);
    }
    const TTopicRows& topics = Topics();
    const TNameRanks& names = NameRanks();
    const auto& rows = topics.Rows;
    const std::size_t n = Paths.size();

    // The rows of companies that Companies has (the statement's join), with
    // the value of each path: -1 for NULL.
    struct Entry {
        std::uint32_t Row;
        std::uint32_t First;  // into values
    };
    // Each entry's n path values lie in values from First on. Example with n = 2: values[First]
    // and values[First + 1].
    std::vector<Entry> entries;
    std::vector<std::int32_t> values;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].CompanyNull)
            continue;
        const std::size_t first = values.size();
        bool joined = true;
        for (const TPathColumn* column : columns) {
            // A company missing from any path's values drops its row, as an inner join would; the
            // values already pushed are removed below.
            const std::int64_t at = column->Values.Find(rows[row].CompanyID);
            if (at < 0) {
                joined = false;
                break;
            }
            values.push_back(column->Values.ValueOf[static_cast<std::size_t>(at)]);
        }
        if (!joined) {
            values.resize(first);
            continue;
        }
        entries.push_back({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(first)});
    }
    // ORDER BY the value columns: NULL first, then the database's order.
    const auto rankOf = [&](const Entry& e, std::size_t i) -> std::int64_t {
        const std::int32_t value = values[e.First + i];
        if (value < 0)
            return -1;
        return static_cast<std::int64_t>(columns[i]->Rank[static_cast<std::size_t>(value)]);
    };
    // A stable pass per column, the last first (NULL is bucket 0).
    for (std::size_t i = n; i-- > 0;) {
        const std::vector<std::uint32_t>& rank = columns[i]->Rank;
        // The largest rank plus 2 buckets: bucket 0 for NULL (rank -1) and every rank shifted up
        // by one. An empty Rank leaves only NULL.
        const std::size_t buckets = rank.empty() ? 1 : std::size_t{*std::max_element(rank.begin(), rank.end())} + 2;
        bucketSort(entries, buckets, [&](const Entry& e) { return static_cast<std::size_t>(rankOf(e, i) + 1); });
    }

    auto layout = std::make_shared<TIndexLayout>();
    // Each distinct caption gets one index into layout->Keys, so group items store a number.
    std::map<std::string, std::uint32_t> keyIds;
    const auto keyId = [&](const std::string& key) {
        const auto [it, added] = keyIds.try_emplace(key, static_cast<std::uint32_t>(layout->Keys.size()));
        if (added)
            layout->Keys.push_back(key);
        return it->second;
    };
    // A NULL value gets the same caption as an empty one.
    static const std::string NoValue = "---";
    const auto keyOf = [&](const Entry& e, std::size_t i) -> const std::string& {
        const std::int32_t value = values[e.First + i];
        return value < 0 ? NoValue : columns[i]->Key[static_cast<std::size_t>(value)];
    };

    // The walk of FillIndexTree: a group per change of a caption, the rows
    // of a group as flushGroup leaves them.
    std::vector<const std::string*> open(n, nullptr);
    int depth = -1;
    std::vector<std::uint32_t> pending;
    // As orderGroup does: the first sort and unique keep each company's row of smallest L, then
    // the rows are ordered by Russian rank, company and L.
    const auto flush = [&] {
        if (pending.empty())
            return;
        // Each company once, by its first row in the topic tree.
        std::sort(pending.begin(), pending.end(), [&](std::uint32_t a, std::uint32_t b) {
            return rows[a].CompanyID != rows[b].CompanyID ? rows[a].CompanyID < rows[b].CompanyID : rows[a].L < rows[b].L;
        });
        pending.erase(std::unique(pending.begin(), pending.end(),
                                  [&](std::uint32_t a, std::uint32_t b) { return rows[a].CompanyID == rows[b].CompanyID; }),
                      pending.end());
        std::sort(pending.begin(), pending.end(), [&](std::uint32_t a, std::uint32_t b) {
            if (names.Russian[a] != names.Russian[b])
                return names.Russian[a] < names.Russian[b];
            if (rows[a].CompanyID != rows[b].CompanyID)
                return rows[a].CompanyID < rows[b].CompanyID;
            return rows[a].L < rows[b].L;
        });
        for (std::uint32_t row : pending)
            layout->Items.push_back({static_cast<std::int32_t>(row), -1, 0});
        layout->Companies += static_cast<int>(pending.size());
        pending.clear();
    };
    for (const Entry& e : entries) {
        const auto same = [&] {
            for (int i = 0; i <= depth; ++i)
                if (*open[static_cast<std::size_t>(i)] != keyOf(e, static_cast<std::size_t>(i)))
                    return false;
            return true;
        };
        // Closes levels innermost first until every open caption matches. Example with n = 2: open
        // (A, x), entry (A, y) closes level 1 only and then opens y. Only the first flush finds
        // rows.
        while (depth >= 0 && !same()) {
            flush();
            --depth;
        }
        for (std::size_t i = static_cast<std::size_t>(depth + 1); i < n; ++i) {
            open[i] = &keyOf(e, i);
            layout->Items.push_back({-1, static_cast<std::int32_t>(i), keyId(*open[i])});
        }
        depth = static_cast<int>(n) - 1;
        pending.push_back(e.Row);
    }
    // The last group is flushed before the layout is kept.
    flush();
    m_layouts.emplace(Paths, layout);
    return layout;
}

// --- Topic paths ---------------------------------------------------------------------------

void TCatalogCache::buildPathIndex() {
    // Built once: m_topicIds holds (TopicID, row) pairs sorted for lookup, m_innerRows the rows
    // with children, the candidates for ancestors. Callers hold m_pathsMutex.
    if (m_pathIndex)
        return;
    const auto& rows = Topics().Rows;
    m_topicIds.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        m_topicIds.emplace_back(rows[row].TopicID, static_cast<std::uint32_t>(row));
        // The difference is taken in 64 bits, so extreme L and R cannot overflow.
        if (static_cast<std::int64_t>(rows[row].R) - rows[row].L > 1)
            m_innerRows.push_back(static_cast<std::uint32_t>(row));
    }
    std::sort(m_topicIds.begin(), m_topicIds.end());
    m_pathIndex = true;
}

// True with Path the names of the rows whose interval holds the topic, outermost first and joined
// by " > ", or empty when no row has the ID. False when the result would depend on an order the
// cache cannot reproduce: a repeated ID, an empty interval or rows of equal height.
bool TCatalogCache::TopicPath(std::int32_t TopicID, std::string& Path) {
    const TTopicRows& topics = Topics();
    const auto& rows = topics.Rows;
    std::lock_guard<std::mutex> lock(m_pathsMutex);
    buildPathIndex();
    // Only the TopicID is compared, so the range covers every row with that ID.
    const auto range = std::equal_range(m_topicIds.begin(), m_topicIds.end(), std::make_pair(TopicID, std::uint32_t{0}),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
    Path.clear();
    if (range.first == range.second)
        return true;  // no row: the statement gives nothing
    if (range.second - range.first > 1)
        return false;
    const TTopicRow& node = rows[range.first->second];
    if (node.R <= node.L)
        return false;
    // The rows whose interval holds the node's: topics, and rows of the same interval.
    std::vector<std::uint32_t> found;
    // Row a's interval holds the node's. Example: node L 4, R 9 is held by a row with L 1, R 20
    // and by itself.
    const auto holds = [&](const TTopicRow& a) {
        return a.L <= node.L && node.L <= a.R && a.L <= node.R && node.R <= a.R;
    };
    for (std::uint32_t row : m_innerRows)
        if (holds(rows[row]))
            found.push_back(row);
    // Rows with the node's L are found by binary search over the L order; leaf rows holding the
    // node are added here because m_innerRows lacks them.
    const auto sameL = std::equal_range(rows.begin(), rows.end(), node,
                                        [](const TTopicRow& a, const TTopicRow& b) { return a.L < b.L; });
    for (auto it = sameL.first; it != sameL.second; ++it)
        if (static_cast<std::int64_t>(it->R) - it->L == 1 && holds(*it))
            found.push_back(static_cast<std::uint32_t>(it - rows.begin()));
    const auto height = [&](std::uint32_t row) { return static_cast<std::int64_t>(rows[row].R) - rows[row].L; };
    // Taller intervals enclose shorter ones, so descending height puts the outermost first.
    // Example: heights 19 and 5 give the outer topic, then the inner.
    std::sort(found.begin(), found.end(), [&](std::uint32_t a, std::uint32_t b) { return height(a) > height(b); });
    // Rows of equal height come in the engine's order: leave those to it.
    for (std::size_t i = 1; i < found.size(); ++i)
        if (height(found[i - 1]) == height(found[i]))
            return false;
    for (std::uint32_t row : found)
        Path.append(UnscrambleText(topics.StoredName(row))).append(" > ");
    // Drops the " > " after the last name, three characters.
    if (!Path.empty())
        Path.resize(Path.size() - 3);
    return true;
}

}  // namespace catalog
