// libFuzzer target of the packs a catalog's precomputed tables hold
// (TOPICSPACK, RECORDFIELDPATHS.CompanyValues, KEYWORDSPACK): any bytes as
// each pack.
// A pack that reads must read the same once written again, and the orders
// the catalog cache works out from it must hold for any values.
#include "catalog/precomputed.h"
#include "catalog/search_match.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool sameRows(const catalog::TTopicRows& a, const catalog::TTopicRows& b) {
    if (a.Rows.size() != b.Rows.size())
        return false;
    for (std::size_t i = 0; i < a.Rows.size(); ++i) {
        const catalog::TTopicRow &x = a.Rows[i], &y = b.Rows[i];
        if (x.TopicID != y.TopicID || x.L != y.L || x.R != y.R || x.CompanyNull != y.CompanyNull ||
            x.CompanyID != y.CompanyID || x.Property != y.Property || a.StoredName(i) != b.StoredName(i))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    catalog::TTopicRows topics;
    if (catalog::UnpackTopics(bytes, topics)) {
        catalog::TTopicRows again;
        check(catalog::UnpackTopics(catalog::PackTopics(topics), again));
        check(sameRows(topics, again));
        for (std::size_t i = 1; i < topics.Rows.size(); ++i)
            check(topics.Rows[i - 1].L <= topics.Rows[i].L);
    }

    catalog::TPathValues values;
    if (catalog::UnpackPathValues(bytes, values)) {
        catalog::TPathValues again;
        check(catalog::UnpackPathValues(catalog::PackPathValues(values), again));
        check(again.Values == values.Values && again.Companies == values.Companies && again.ValueOf == values.ValueOf);
        for (std::size_t i = 0; i < values.Companies.size(); ++i) {
            check(values.Find(values.Companies[i]) == static_cast<std::int64_t>(i));
            check(values.ValueOf[i] >= -1 && values.ValueOf[i] < static_cast<std::int32_t>(values.Values.size()));
        }
        // The database's order of the values is a strict weak order.
        std::vector<std::size_t> order(values.Values.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return catalog::CompareStoredText(values.Values[a], values.Values[b]) < 0;
        });
        for (std::size_t i = 1; i < order.size(); ++i)
            check(catalog::CompareStoredText(values.Values[order[i - 1]], values.Values[order[i]]) <= 0);
    }

    catalog::TKeywordValues keywords;
    if (catalog::UnpackKeywords(bytes, keywords)) {
        catalog::TKeywordValues again;
        check(catalog::UnpackKeywords(catalog::PackKeywords(keywords), again));
        check(again.Values == keywords.Values && again.Begin == keywords.Begin && again.Companies == keywords.Companies);
        check(keywords.Begin.size() == keywords.Values.size() + 1 && keywords.Begin.back() == keywords.Companies.size());
        // Searching any of its keywords, or all at once, stays within the lists.
        std::vector<std::string> patterns;
        for (std::size_t i = 0; i < keywords.Values.size() && i < 4; ++i)
            patterns.push_back(keywords.Values[i]);
        patterns.push_back("%");
        const std::vector<std::int32_t> rows = catalog::KeywordMatches(keywords, patterns);
        check(std::is_sorted(rows.begin(), rows.end()) && rows.size() <= keywords.Companies.size());
    }
    return 0;
}
