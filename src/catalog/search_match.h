// Searches on record paths answered in the program from the packed values of
// the field table (precomputed.h) instead of by the engine over every
// company: about 41,000 distinct names cover a million companies, so each
// distinct value is matched once and the companies follow from the packs.
//
// The result must be the engine's, byte for byte: a condition is
// "UPPER(value) LIKE pattern" on WIN1251 text. UPPER is taken from the
// engine itself (its result for every byte, asked once), and LIKE on
// single-byte text compares bytes, "%" and "_" being its only wildcards.
// A NULL value (the path is absent) satisfies neither LIKE nor NOT LIKE.
#pragma once

#include "catalog/precomputed.h"
#include "catalog/query_condition.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fb {
class Connection;
}

namespace catalog {

// The engine's UPPER of each byte of WIN1251 text.
struct TUpperTable {
    std::array<unsigned char, 256> Upper{};
    bool Valid = false;  // false: unknown, the program answers no search

    std::string Apply(std::string_view Text) const;
};

// Asks the engine for UPPER of all 256 bytes in one statement; not Valid
// when it fails or does not give one byte for each.
TUpperTable EngineUpperTable(fb::Connection& Connection);

// Value LIKE Pattern as the engine compares single-byte text: "%" stands
// for any run of bytes (none included), "_" for one byte, every other byte
// for itself; no escape character; trailing blanks count.
bool LikeMatch(std::string_view Value, std::string_view Pattern);

// The LIKE pattern a search condition's Value gives: "%" + its upper case + "%".
std::string SearchPattern(std::string_view Value);

// One covered record path as searches read it: the distinct values of its
// pack upper-cased by the engine's table, and the value of each company.
struct TSearchColumn {
    std::vector<std::string> Upper;
    std::vector<std::int32_t> Companies;  // every company, ascending
    std::vector<std::int32_t> ValueOf;    // index into Upper; -1: NULL
};

TSearchColumn MakeSearchColumn(const TPathValues& Values, const TUpperTable& Table);

// The keyword pack (precomputed.h) with each keyword upper-cased by the
// engine's table, as keyword searches read it.
TKeywordValues UpperKeywords(TKeywordValues Keywords, const TUpperTable& Table);

// What the keyword statements leave in SEARCH_TEMP for the word patterns
// (search_sql.h): a row per Keywords row (of Upper, from UpperKeywords) LIKE
// the first pattern, of each company having for every further pattern a
// keyword LIKE it; ascending. None for no patterns.
std::vector<std::int32_t> KeywordMatches(const TKeywordValues& Upper, const std::vector<std::string>& Patterns);

// The conditions (none of them a table path) evaluated company by company.
// Columns[k] is the column of Conditions[k].Path; all share one list of
// companies (Aligned checks that).
class TConditionMatcher {
public:
    // Each condition's pattern is SearchPattern of its Value.
    TConditionMatcher(std::vector<const TSearchColumn*> Columns, const TQueryConditions& Conditions,
                      bool AllConditions);

    // Whether every column lists the same companies.
    bool Aligned() const;
    const std::vector<std::int32_t>& Companies() const { return m_columns.front()->Companies; }
    // Whether the company at position Index of Companies() satisfies the
    // conditions (AND or OR of each one's truth; NULL counts as false).
    bool Matches(std::size_t Index) const;
    // The same for a company by id; false for one not in Companies().
    bool MatchesCompany(std::int32_t CompanyID) const;
    // The ids of every matching company, ascending.
    std::vector<std::int32_t> MatchingCompanies() const;

private:
    std::vector<const TSearchColumn*> m_columns;
    std::vector<std::vector<char>> m_valueMatches;  // per condition, per value
    std::vector<bool> m_negate;
    bool m_all;
};

}  // namespace catalog
