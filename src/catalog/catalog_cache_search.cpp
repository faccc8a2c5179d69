// The catalog cache's part for searches: the engine's upper case and the
// upper-cased values of the covered record paths and of the keywords.
#include "catalog/catalog_cache.h"

#include "platform/fb/fb.h"

namespace catalog {

// When UsePrecomputed is false the table is left as default-constructed, so callers must check
// Valid before using it. Otherwise the engine is asked once, under the connection lock, because
// the attachment serves one caller at a time.
const TUpperTable& TCatalogCache::UpperTable() {
    std::call_once(m_upperOnce, [this] {
        if (!m_usePrecomputed)
            return;
        std::lock_guard<std::mutex> lock(m_connectionMutex);
        m_upper = EngineUpperTable(connection());
    });
    return m_upper;
}

const TSearchColumn* TCatalogCache::SearchColumn(const std::string& Path) {
    // These checks run before m_searchMutex is taken, so an uncovered path or an unknown UPPER
    // never touches the map.
    if (!Fields().Column(Path) || !UpperTable().Valid)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_searchMutex);
    const auto found = m_searchColumns.find(Path);
    if (found != m_searchColumns.end())
        return found->second.get();
    // A path whose pack does not read still gets an entry, holding nullptr, so it is read only
    // once. The whole build runs under m_searchMutex, so a caller asking for any other path waits
    // until it is done.
    std::unique_ptr<TSearchColumn> column;
    TPathValues values;
    if (readPathValues(Path, values))
        column = std::make_unique<TSearchColumn>(MakeSearchColumn(values, m_upper));
    return m_searchColumns.emplace(Path, std::move(column)).first->second.get();
}

const TKeywordValues* TCatalogCache::SearchKeywords() {
    std::call_once(m_keywordsOnce, [this] {
        if (!m_usePrecomputed || !UpperTable().Valid)
            return;
        std::string bytes;
        {
            std::lock_guard<std::mutex> lock(m_connectionMutex);
            if (!HasTable(connection(), KeywordsPackTable))
                return;
            bytes = ReadPack(connection(), "SELECT Content FROM KEYWORDSPACK", {});
        }
        TKeywordValues keywords;
        // On a failed unpack m_keywords stays null, and since call_once has finished, it is never
        // tried again.
        if (UnpackKeywords(bytes, keywords))
            m_keywords = std::make_unique<const TKeywordValues>(UpperKeywords(std::move(keywords), m_upper));
    });
    return m_keywords.get();
}

}  // namespace catalog
