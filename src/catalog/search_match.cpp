/*
 * Answers search conditions in the program from packed, distinct values instead of asking the
 * engine per company. The engine's UPPER is fetched once as a 256-byte table and used to fold each
 * distinct value. Each value is matched against its LIKE pattern only once. TConditionMatcher's
 * constructor stores one match flag per condition and distinct value, so Matches, MatchesCompany
 * and MatchingCompanies only look up a company's value index. Keyword searches collect the
 * companies of every matching keyword per word pattern and keep those that every further word also
 * matches.
 */
#include "catalog/search_match.h"

#include "catalog/collation.h"
#include "platform/fb/fb.h"

#include <algorithm>

namespace catalog {

// Maps byte by byte, so the result is as long as Text; a table that is not Valid maps every byte
// to zero.
std::string TUpperTable::Apply(std::string_view Text) const {
    std::string out(Text.size(), '\0');
    for (std::size_t i = 0; i < Text.size(); ++i)
        out[i] = static_cast<char>(Upper[static_cast<unsigned char>(Text[i])]);
    return out;
}

TUpperTable EngineUpperTable(fb::Connection& Connection) {
    TUpperTable table;
    // Byte b sits at position b, so position b of the engine's answer is UPPER of byte b.
    std::string bytes(256, '\0');
    for (int b = 0; b < 256; ++b)
        bytes[b] = static_cast<char>(b);
    try {
        auto rows = Connection.open(
            "SELECT UPPER(CAST(? AS VARCHAR(256) CHARACTER SET WIN1251)) FROM RDB$DATABASE",
            {fb::Param::text(bytes)});
        std::string upper;
        const bool got = rows->next();
        if (got && !rows->isNull(0))
            upper = rows->getText(0);
        rows->close();
        // A missing row, a NULL or an answer of another length leaves Valid false, since positions
        // would no longer line up with bytes.
        if (upper.size() != bytes.size())
            return table;
        for (int b = 0; b < 256; ++b)
            table.Upper[b] = static_cast<unsigned char>(upper[b]);
        table.Valid = true;
    } catch (const fb::Error&) {
        // Left unknown: the engine answers every search itself.
    }
    return table;
}

bool LikeMatch(std::string_view Value, std::string_view Pattern) {
    // Greedy with one back-track point: the last "%" met. Each "%" lets the
    // text skip bytes; on a mismatch the text after the last "%" moves on
    // by one, which is enough as "%" matches any run.
    std::size_t v = 0, p = 0;
    // Example: "abc" against "%c": "%" sets starP 0, starV 0; "c" fails on "a" and on "b", each
    // time restarting one byte further; at "c" both advance and the text ends with the pattern
    // used up.
    std::size_t starP = std::string_view::npos, starV = 0;
    while (v < Value.size()) {
        if (p < Pattern.size() && Pattern[p] == '%') {
            starP = p++;
            starV = v;
        } else if (p < Pattern.size() && (Pattern[p] == '_' || Pattern[p] == Value[v])) {
            ++p;
            ++v;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            v = ++starV;
        } else {
            return false;
        }
    }
    // Trailing "%" match the empty rest; any other leftover pattern byte means no match.
    while (p < Pattern.size() && Pattern[p] == '%')
        ++p;
    return p == Pattern.size();
}

std::string SearchPattern(std::string_view Value) {
    // Appended piece by piece (GCC 12 warns falsely on "%" + temporary).
    std::string pattern = "%";
    // An empty Value gives "%%", which every non-NULL value matches.
    pattern.append(UpperCase1251(Value)).append("%");
    return pattern;
}

TSearchColumn MakeSearchColumn(const TPathValues& Values, const TUpperTable& Table) {
    TSearchColumn column;
    column.Upper.reserve(Values.Values.size());
    for (const std::string& value : Values.Values)
        column.Upper.push_back(Table.Apply(value));
    // Upper keeps the order of Values, so the indices in ValueOf still point at the right value.
    column.Companies = Values.Companies;
    column.ValueOf = Values.ValueOf;
    return column;
}

TKeywordValues UpperKeywords(TKeywordValues Keywords, const TUpperTable& Table) {
    for (std::string& value : Keywords.Values)
        value = Table.Apply(value);
    return Keywords;
}

namespace {

// The rows of the keywords LIKE Pattern, ascending, repeats kept.
std::vector<std::int32_t> keywordRows(const TKeywordValues& Upper, const std::string& Pattern) {
    std::vector<std::int32_t> rows;
    std::size_t lists = 0;
    for (std::size_t i = 0; i < Upper.Values.size(); ++i) {
        if (!LikeMatch(Upper.Values[i], Pattern))
            continue;
        // The span Begin[i] to Begin[i + 1] holds this keyword's companies; repeats stay, one per
        // Keywords row.
        rows.insert(rows.end(), Upper.Companies.begin() + Upper.Begin[i], Upper.Companies.begin() + Upper.Begin[i + 1]);
        ++lists;
    }
    if (lists > 1)  // one list is ascending already
        std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

std::vector<std::int32_t> KeywordMatches(const TKeywordValues& Upper, const std::vector<std::string>& Patterns) {
    if (Patterns.empty())
        return {};
    // Only the first pattern's rows, with their repeats, form the result; later patterns just drop
    // companies lacking a match, and the loop stops once nothing is left.
    std::vector<std::int32_t> result = keywordRows(Upper, Patterns.front());
    for (std::size_t w = 1; w < Patterns.size() && !result.empty(); ++w) {
        const std::vector<std::int32_t> further = keywordRows(Upper, Patterns[w]);
        std::erase_if(result, [&](std::int32_t company) {
            return !std::binary_search(further.begin(), further.end(), company);
        });
    }
    return result;
}

TConditionMatcher::TConditionMatcher(std::vector<const TSearchColumn*> Columns, const TQueryConditions& Conditions,
                                     bool AllConditions)
    : m_columns(std::move(Columns)), m_all(AllConditions) {
    // Conditions[k] pairs with m_columns[k], so Columns needs at least one entry per condition.
    for (std::size_t k = 0; k < Conditions.size(); ++k) {
        const std::string pattern = SearchPattern(Conditions[k].Value);
        const std::vector<std::string>& values = m_columns[k]->Upper;
        std::vector<char> matches(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            matches[i] = LikeMatch(values[i], pattern);
        m_valueMatches.push_back(std::move(matches));
        m_negate.push_back(Conditions[k].Negate);
    }
}

bool TConditionMatcher::Aligned() const {
    for (const TSearchColumn* column : m_columns)
        if (column->Companies != m_columns.front()->Companies || column->ValueOf.size() != column->Companies.size())
            return false;
    return !m_columns.empty();
}

bool TConditionMatcher::Matches(std::size_t Index) const {
    for (std::size_t k = 0; k < m_columns.size(); ++k) {
        const std::int32_t value = m_columns[k]->ValueOf[Index];
        // NULL LIKE or NOT LIKE anything is not true.
        const bool truth = value >= 0 && (m_valueMatches[k][value] != 0) != m_negate[k];
        // Under AND the first false decides, under OR the first true; if none decides, m_all is
        // the answer.
        if (truth != m_all)
            return truth;  // false under AND, true under OR
    }
    return m_all;
}

bool TConditionMatcher::MatchesCompany(std::int32_t CompanyID) const {
    const std::vector<std::int32_t>& companies = Companies();
    // The binary search relies on Companies being ascending; an id not listed gives false.
    const auto it = std::lower_bound(companies.begin(), companies.end(), CompanyID);
    return it != companies.end() && *it == CompanyID && Matches(static_cast<std::size_t>(it - companies.begin()));
}

std::vector<std::int32_t> TConditionMatcher::MatchingCompanies() const {
    std::vector<std::int32_t> result;
    const std::vector<std::int32_t>& companies = Companies();
    for (std::size_t i = 0; i < companies.size(); ++i)
        if (Matches(i))
            result.push_back(companies[i]);
    return result;
}

}  // namespace catalog
