// What the trees of the open catalog are made from, read once and kept for
// as long as the catalog is open: its data never changes meanwhile, except
// selections, notes and the search scratch table, which are read each time.
//
// The topic rows come from TOPICSPACK when the catalog has it, else from
// Topics0; the values of a record path from its pack in RECORDFIELDPATHS,
// the keywords from KEYWORDSPACK (precomputed.h). The cache has an attachment of its own, so its work can
// run on a thread other than the interface's while the data module serves
// that one. Every member may be called from any thread; what one thread
// starts loading, another waits for. Results are never changed once made.
#pragma once

#include "catalog/precomputed.h"
#include "catalog/search_match.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fb {
class Connection;
}

namespace catalog {

// The names of the topic rows in the two orders the lists use.
struct TNameRanks {
    // Per row: the stored TopicName in the database's order (CompareStoredText);
    // names the database holds equal share a rank.
    std::vector<std::uint32_t> Stored;
    // Per row: the unscrambled name in CompareRussian order; equal names
    // share a rank.
    std::vector<std::uint32_t> Russian;
};

// One covered record path: its packed values, their database order and
// the caption of the group of each.
struct TPathColumn {
    TPathValues Values;
    std::vector<std::uint32_t> Rank;  // per value, in the database's order
    std::vector<std::string> Key;     // per value: unscrambled, trimmed, "---" when empty
};

// A grouped index tree, depth first: group nodes and company rows.
struct TIndexLayout {
    struct Item {
        std::int32_t Row;      // topic row of a company node; -1 for a group
        std::int32_t Depth;    // level of a group (0 = top); -1 for a company
        std::uint32_t Key;     // caption of a group, in Keys
    };
    std::vector<Item> Items;
    std::vector<std::string> Keys;
    int Companies = 0;
};

class TCatalogCache {
public:
    // UsePrecomputed false reads as for a catalog without the precomputed
    // tables (tests and benchmarks compare the two ways).
    TCatalogCache(std::string DatabasePath, bool UsePrecomputed);
    ~TCatalogCache();
    TCatalogCache(const TCatalogCache&) = delete;
    TCatalogCache& operator=(const TCatalogCache&) = delete;

    const std::string& DatabasePath() const { return m_databasePath; }

    // Every Topics0 row in L order.
    const TTopicRows& Topics();
    // The same rows, for whoever keeps them beyond the cache's life (a
    // tree model showing them).
    std::shared_ptr<const TTopicRows> SharedTopics();
    bool TopicsLoaded() const { return m_topicsLoaded.load(); }
    const TNameRanks& NameRanks();

    // The record paths RECORDFIELDS covers (empty without the tables).
    const TFieldTable& Fields();
    // The values of a covered path; nullptr when it is not covered or its
    // pack does not read.
    const TPathColumn* PathColumn(const std::string& Path);

    // The topic rows of the plain list by name, in the order shown
    // (FillCompanyList), made once per direction.
    const std::vector<std::uint32_t>& CompanyList(bool Descending);
    std::shared_ptr<const std::vector<std::uint32_t>> SharedCompanyList(bool Descending);
    // The same for the companies of a saved selection (not kept).
    std::vector<std::uint32_t> SelectionList(int SelectionID, bool Descending);
    // The grouped tree of the paths, made once; nullptr when a path has no
    // column (the tree is then made by a statement).
    std::shared_ptr<const TIndexLayout> IndexLayout(const std::vector<std::string>& Paths);

    // "Topic > Subtopic > Company" as GetTopicPath gives it, from the kept
    // rows; false when those cannot answer exactly as the statement would
    // (an unknown or repeated TopicID, an empty interval).
    bool TopicPath(std::int32_t TopicID, std::string& Path);

    // --- Searches (search_match.h)
    // The engine's UPPER of every WIN1251 byte, asked once.
    const TUpperTable& UpperTable();
    // A covered path's values as searches read them, made once; nullptr when
    // the path is not covered, its pack does not read or the engine's UPPER
    // is not known.
    const TSearchColumn* SearchColumn(const std::string& Path);
    // The keyword pack upper-cased (UpperKeywords), made once; nullptr when
    // the catalog has no KEYWORDSPACK, it does not read or the engine's UPPER
    // is not known.
    const TKeywordValues* SearchKeywords();

    // Runs F(fb::Connection&) on the cache's own attachment, one at a time.
    template <class F>
    decltype(auto) WithConnection(F&& f) {
        std::lock_guard<std::mutex> lock(m_connectionMutex);
        return f(connection());
    }

    // Computes the name ranks, what topic paths look up and the ascending
    // list by name on a thread of its own, so that the first list by name or
    // index need not wait for them. The destructor stops it.
    void Prefetch();

private:
    fb::Connection& connection();
    void loadTopics();
    // The packed values of Path's RECORDFIELDPATHS row; false when there is
    // none or it does not unpack.
    bool readPathValues(const std::string& Path, TPathValues& Values);
    std::unique_ptr<TPathColumn> loadColumn(const std::string& Path);
    void buildPathIndex();  // under m_pathsMutex
    std::vector<std::uint32_t> listOrder(std::vector<std::uint32_t> Rows, bool NamesDescending, bool Descending);

    std::string m_databasePath;
    bool m_usePrecomputed;

    std::mutex m_connectionMutex;
    std::unique_ptr<fb::Connection> m_connection;

    std::once_flag m_topicsOnce, m_ranksOnce, m_fieldsOnce;
    std::atomic<bool> m_topicsLoaded{false};
    std::shared_ptr<TTopicRows> m_topics;
    TNameRanks m_ranks;
    TFieldTable m_fields;

    std::mutex m_columnsMutex;
    std::map<std::string, std::unique_ptr<TPathColumn>> m_columns;

    std::once_flag m_upperOnce;
    TUpperTable m_upper;
    std::mutex m_searchMutex;
    std::map<std::string, std::unique_ptr<TSearchColumn>> m_searchColumns;
    std::once_flag m_keywordsOnce;
    std::unique_ptr<const TKeywordValues> m_keywords;

    std::mutex m_listsMutex;
    std::shared_ptr<const std::vector<std::uint32_t>> m_lists[2];
    std::map<std::vector<std::string>, std::shared_ptr<const TIndexLayout>> m_layouts;

    std::mutex m_pathsMutex;
    std::vector<std::uint32_t> m_innerRows;              // rows with R - L > 1, for topic paths
    std::vector<std::pair<std::int32_t, std::uint32_t>> m_topicIds;  // (TopicID, row), sorted
    bool m_pathIndex = false;

    std::atomic<bool> m_stopping{false};
    std::thread m_prefetch;
};

}  // namespace catalog
