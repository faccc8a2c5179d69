#include "catalog/search_sql.h"

#include "catalog/catalog_cache.h"
#include "catalog/collation.h"
#include "catalog/dazi_data.h"
#include "catalog/paths.h"
#include "catalog/precomputed.h"
#include "catalog/search_match.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace catalog {
namespace {

constexpr std::string_view KeywordJoin = "Companies.CompanyID = SEARCH_TEMP.CompanyID";

bool isWordSeparator(char c) { return c == '\t' || c == ' ' || c == ';'; }

std::vector<std::string> pathsOf(const TQueryConditions& conditions) {
    std::vector<std::string> paths;
    paths.reserve(conditions.size());
    for (const TQueryCondition& condition : conditions)
        paths.push_back(condition.Path);
    return paths;
}

// Keyword words matched by one statement; more go word by word.
constexpr std::size_t MaxWordsInOneStatement = 100;

// Companies stored per execution of the statement below.
constexpr std::size_t StoreChunk = 256;

// The conditions answered from the packs of the field table: every one a
// record path it covers, in a catalog read with its precomputed tables.
std::optional<TConditionMatcher> packedMatcher(TDaziData& Data, const TQueryConditions& Conditions,
                                               bool AllConditions) {
    if (!Data.UsePrecomputed() || Conditions.empty())
        return std::nullopt;
    std::vector<const TSearchColumn*> columns;
    for (const TQueryCondition& condition : Conditions) {
        if (IsTablePath(condition.Path) || !CoverablePath(condition.Path))
            return std::nullopt;
        const TSearchColumn* column = Data.Cache().SearchColumn(condition.Path);
        if (!column)
            return std::nullopt;
        columns.push_back(column);
    }
    TConditionMatcher matcher(std::move(columns), Conditions, AllConditions);
    if (!matcher.Aligned())
        return std::nullopt;
    return matcher;
}

// The member rows of a selection, in the order read, repeats included.
std::vector<std::int32_t> selectionRows(TDaziData& Data, int SelectionID) {
    std::vector<std::int32_t> companies;
    fb::ResultSet& rows =
        Data.OpenSQL("SELECT CompanyID FROM Selections WHERE SelectionID = " + std::to_string(SelectionID) + ";");
    while (rows.next())
        if (!rows.isNull(0))
            companies.push_back(rows.getInt(0));
    Data.CloseDataSet();
    return companies;
}

// A keyword search as the program answers it from the keyword pack.
struct TKeywordSearch {
    std::vector<std::int32_t> ScratchRows;  // what the statements would leave in SEARCH_TEMP
    std::vector<std::int32_t> Companies;    // what the search stores, ascending, each once
};

// A search for one keyword condition, alone or with conditions on covered
// record paths that must all hold, answered from the keyword pack. Nothing
// when the engine has to answer it. (Under OR the statement's join with
// SEARCH_TEMP gives what no set of the program's would; several keyword
// conditions share one SEARCH_TEMP.)
std::optional<TKeywordSearch> packedKeywordSearch(TDaziData& Data, const TQueryConditions& Conditions,
                                                  bool AllConditions) {
    if (!Data.UsePrecomputed() || Conditions.empty() || (!AllConditions && Conditions.size() > 1))
        return std::nullopt;
    const auto keyword = std::find_if(Conditions.begin(), Conditions.end(),
                                      [](const TQueryCondition& c) { return IsKeywordPath(c.Path); });
    if (keyword == Conditions.end() ||
        std::any_of(keyword + 1, Conditions.end(), [](const TQueryCondition& c) { return IsKeywordPath(c.Path); }))
        return std::nullopt;
    TQueryConditions fieldConditions(Conditions.begin(), keyword);
    fieldConditions.insert(fieldConditions.end(), keyword + 1, Conditions.end());
    std::optional<TConditionMatcher> matcher;
    if (!fieldConditions.empty() && !(matcher = packedMatcher(Data, fieldConditions, true)))
        return std::nullopt;
    const TKeywordValues* keywords = Data.Cache().SearchKeywords();
    if (!keywords)
        return std::nullopt;

    std::vector<std::string> patterns;
    for (const std::string& word : KeywordWords(keyword->Value))
        patterns.push_back(KeywordPattern(word));
    TKeywordSearch search;
    search.ScratchRows = KeywordMatches(*keywords, patterns);
    search.Companies = search.ScratchRows;
    search.Companies.erase(std::unique(search.Companies.begin(), search.Companies.end()), search.Companies.end());
    if (matcher)
        std::erase_if(search.Companies, [&](std::int32_t company) { return !matcher->MatchesCompany(company); });
    return search;
}

// Statements inserting Companies (sorted here) in blocks: Insert followed by
// a company's parameter and ");" inserts one. A block of Count companies
// takes them as parameters and is prepared once for every block of its size.
std::vector<TDaziData::TRepeatedStatement> blockInserts(const std::string& Insert,
                                                         std::vector<std::int32_t> Companies) {
    // In the order of the index on CompanyID, whose pages then fill one after
    // the other: fewer pages to write.
    std::sort(Companies.begin(), Companies.end());
    std::map<std::size_t, TDaziData::TRepeatedStatement> statements;  // by number of companies
    for (std::size_t start = 0; start < Companies.size(); start += StoreChunk) {
        const std::size_t count = std::min(StoreChunk, Companies.size() - start);
        TDaziData::TRepeatedStatement& statement = statements[count];
        if (statement.SQL.empty()) {
            statement.SQL = "EXECUTE BLOCK (";
            for (std::size_t i = 0; i < count; ++i)
                statement.SQL.append(i == 0 ? "" : ", ").append("C").append(std::to_string(i)).append(" INTEGER = ?");
            statement.SQL.append(") AS BEGIN ");
            for (std::size_t i = 0; i < count; ++i)
                statement.SQL.append(Insert).append(":C").append(std::to_string(i)).append("); ");
            statement.SQL.append("END");
        }
        fb::Params params;
        params.reserve(count);
        for (std::size_t i = start; i < start + count; ++i)
            params.push_back(fb::Param::integer(Companies[i]));
        statement.Rows.push_back(std::move(params));
    }
    std::vector<TDaziData::TRepeatedStatement> all;
    for (auto& [count, statement] : statements)
        all.push_back(std::move(statement));
    return all;
}

// Empties SEARCH_TEMP and fills it with the keyword search's rows, as its
// statements would: a keyword index reads them.
void fillScratch(TDaziData& Data, std::vector<std::int32_t> Rows) {
    ClearSearchTemp(Data);
    for (const TDaziData::TRepeatedStatement& statement :
         blockInserts("INSERT INTO SEARCH_TEMP (CompanyID) VALUES (", std::move(Rows)))
        Data.ScratchRepeated(statement);
}

}  // namespace

void StoreSelectionRows(TDaziData& Data, int NewID, std::vector<std::int32_t> Companies) {
    const std::vector<TDaziData::TRepeatedStatement> statements = blockInserts(
        "INSERT INTO Selections (SelectionID, CompanyID) VALUES (" + std::to_string(NewID) + ", ", std::move(Companies));
    if (!statements.empty())
        Data.ExecRepeated(statements);
}

bool IsKeywordPath(std::string_view Path) { return Path == KeywordPath; }

std::string CastSearchParameter(std::string_view Name) {
    std::string cast = "CAST(:";
    cast.append(Name).append(" AS VARCHAR(32765) CHARACTER SET NONE)");
    return cast;
}

const char* ConditionOperator(bool Negate) { return Negate ? "NOT LIKE" : "LIKE"; }

void ClearSearchTemp(TDaziData& Data) { Data.ClearScratch(); }

std::string KeywordPattern(std::string_view Word) { return UpperCase1251(Word); }

fb::Params KeywordParams(const std::string& Word) {
    std::string pattern = KeywordPattern(Word);
    std::string prefix = pattern.substr(0, pattern.find_first_of("%_"));
    return {fb::Param::text(std::move(prefix)), fb::Param::text(std::move(pattern))};
}

// The word goes as a parameter, never into the text: a quote in it would end
// the literal and let the rest of the typed text run as SQL.
void AddKeywordMatches(TDaziData& Data, const std::string& Word) {
    Data.ScratchSQL(std::string(AddKeywordMatchesStatement), KeywordParams(Word));
}

void KeepKeywordMatches(TDaziData& Data, const std::string& Word) {
    Data.ScratchSQL(std::string(KeepKeywordMatchesStatement), KeywordParams(Word));
}

std::string KeywordMatchesStatement(std::size_t Words) {
    std::string sql(AddKeywordMatchesStatement);
    sql.pop_back();  // the ";"
    for (std::size_t k = 1; k < Words; ++k)
        sql.append(" AND EXISTS (SELECT * FROM Keywords K WHERE K.CompanyID = Keywords.CompanyID "
                   "AND UPPER(K.keyword) STARTING WITH CAST(:Prefix AS VARCHAR(32765) CHARACTER SET NONE) "
                   "AND UPPER(K.keyword) LIKE CAST(:Word AS VARCHAR(32765) CHARACTER SET NONE))");
    sql.append(";");
    return sql;
}

std::vector<std::string> KeywordWords(std::string_view Value) {
    std::vector<std::string> words;
    std::size_t p = 0;
    while (p < Value.size()) {
        while (p < Value.size() && isWordSeparator(Value[p]))
            ++p;
        const std::size_t start = p;
        while (p < Value.size() && !isWordSeparator(Value[p]))
            ++p;
        if (p > start)
            words.push_back(Trim(Value.substr(start, p - start)));
    }
    return words;
}

std::string BuildKeywordFilter(TDaziData& Data, const std::string& Value, bool ScratchEmpty) {
    const std::vector<std::string> words = KeywordWords(Value);
    if (words.empty())
        return std::string(KeywordJoin);
    // Word by word after an earlier condition's rows, and beyond the 255
    // tables the engine takes into one statement.
    if (words.size() > MaxWordsInOneStatement || !ScratchEmpty) {
        AddKeywordMatches(Data, words.front());
        for (std::size_t i = 1; i < words.size(); ++i)
            KeepKeywordMatches(Data, words[i]);
    } else {
        fb::Params params;
        for (const std::string& word : words)
            for (fb::Param& param : KeywordParams(word))
                params.push_back(std::move(param));
        Data.ScratchSQL(KeywordMatchesStatement(words.size()), params);
    }
    return std::string(KeywordJoin);
}

std::string BuildConditionText(TDaziData& Data, const TQueryConditions& Conditions,
                               bool AllConditions) {
    ClearSearchTemp(Data);
    const TFieldTable& fields = Data.Fields();
    const std::string logic = AllConditions ? "AND" : "OR";
    std::string text;
    int k = 0;
    bool scratchEmpty = true;
    for (const TQueryCondition& condition : Conditions) {
        if (IsKeywordPath(condition.Path)) {
            text.append(BuildKeywordFilter(Data, condition.Value, scratchEmpty)).append(" ").append(logic).append(" ");
            scratchEmpty = false;
        } else {
            text.append(SearchExpression(condition.Path, &fields)).append(" ")
                .append(ConditionOperator(condition.Negate)).append(" ")
                .append(CastSearchParameter("PN" + std::to_string(k++))).append(" ").append(logic).append(" ");
        }
    }
    // The last logic word and the blank after it go; the blank before it stays.
    text.resize(text.size() >= logic.size() + 1 ? text.size() - logic.size() - 1 : 0);
    return text;
}

fb::Params SearchParams(const TQueryConditions& Conditions) {
    fb::Params params;
    for (const TQueryCondition& condition : Conditions) {
        if (IsKeywordPath(condition.Path))
            continue;
        params.push_back(fb::Param::text(SearchPattern(condition.Value)));
    }
    return params;
}

namespace {

// A table path joins a row per table row of each company (a row per keyword,
// per picture): the selection then keeps each company once.
std::string selectCompanies(const std::vector<std::string>& Paths) {
    return PathTables(Paths).empty() ? "SELECT " : "SELECT DISTINCT ";
}

}  // namespace

TSearchStatement SelectionStatement(int NewID, const TQueryConditions& Conditions,
                                    const std::string& Where, const TFieldTable* Fields) {
    const std::vector<std::string> paths = pathsOf(Conditions);
    return {"INSERT INTO Selections (SelectionID, CompanyID) " + selectCompanies(paths) + std::to_string(NewID) +
                ", Companies.CompanyID " + "FROM Companies" + SearchTablesFrom(paths, Fields) + " " +
                "WHERE (" + Where + ")" + SearchTablesJoin(paths, Fields) + ";",
            SearchParams(Conditions)};
}

TSearchStatement SelectionWithinStatement(int SourceID, int NewID,
                                          const TQueryConditions& Conditions,
                                          const std::string& Where, const TFieldTable* Fields) {
    const std::vector<std::string> paths = pathsOf(Conditions);
    return {"INSERT INTO Selections (SelectionID, CompanyID) " + selectCompanies(paths) + std::to_string(NewID) +
                ", Companies.CompanyID " + "FROM Companies, Selections" + SearchTablesFrom(paths, Fields) +
                " " + "WHERE (Companies.CompanyID = Selections.CompanyID AND Selections.SelectionID = " +
                std::to_string(SourceID) + ") AND (" + Where + ") " + SearchTablesJoin(paths, Fields) + ";",
            SearchParams(Conditions)};
}

void CreateSelection(TDaziData& Data, int NewID, const TQueryConditions& Conditions,
                     bool AllConditions) {
    if (Conditions.empty())
        return;
    if (const std::optional<TConditionMatcher> matcher = packedMatcher(Data, Conditions, AllConditions)) {
        ClearSearchTemp(Data);
        StoreSelectionRows(Data, NewID, matcher->MatchingCompanies());
        return;
    }
    if (std::optional<TKeywordSearch> search = packedKeywordSearch(Data, Conditions, AllConditions)) {
        fillScratch(Data, std::move(search->ScratchRows));
        StoreSelectionRows(Data, NewID, std::move(search->Companies));
        return;
    }
    const std::string where = BuildConditionText(Data, Conditions, AllConditions);
    const TSearchStatement statement = SelectionStatement(NewID, Conditions, where, &Data.Fields());
    Data.ExecSQL(statement.SQL, statement.Params);
}

void CreateSelectionWithin(TDaziData& Data, int SourceID, int NewID, bool AllConditions,
                           const TQueryConditions& Conditions) {
    if (Conditions.empty())
        return;
    if (const std::optional<TConditionMatcher> matcher = packedMatcher(Data, Conditions, AllConditions)) {
        ClearSearchTemp(Data);
        // One row per member row of the source, as the join gives them.
        std::vector<std::int32_t> found = selectionRows(Data, SourceID);
        std::erase_if(found, [&](std::int32_t company) { return !matcher->MatchesCompany(company); });
        StoreSelectionRows(Data, NewID, std::move(found));
        return;
    }
    if (std::optional<TKeywordSearch> search = packedKeywordSearch(Data, Conditions, AllConditions)) {
        fillScratch(Data, std::move(search->ScratchRows));
        // The keyword join keeps each member once.
        std::vector<std::int32_t> members = selectionRows(Data, SourceID);
        std::sort(members.begin(), members.end());
        std::vector<std::int32_t> found;
        std::set_intersection(members.begin(), members.end(), search->Companies.begin(), search->Companies.end(),
                              std::back_inserter(found));
        found.erase(std::unique(found.begin(), found.end()), found.end());
        StoreSelectionRows(Data, NewID, std::move(found));
        return;
    }
    const std::string where = BuildConditionText(Data, Conditions, AllConditions);
    const TSearchStatement statement =
        SelectionWithinStatement(SourceID, NewID, Conditions, where, &Data.Fields());
    Data.ExecSQL(statement.SQL, statement.Params);
}

}  // namespace catalog
