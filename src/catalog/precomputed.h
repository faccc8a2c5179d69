// What a catalog builder may precompute for large catalogs, in tables the
// program only reads (docs/catalog-format.md, "Precomputed tables"):
//
//   RECORDFIELDS      one row per company: CompanyID and one WIN1251 column
//                     per record path that Indexes.xml or Search.xml names,
//                     holding what SUPERSELECT gives for that path
//   RECORDFIELDPATHS  Path -> ColumnName of RECORDFIELDS, and the path's
//                     values packed per company (CompanyValues)
//   TOPICSPACK        every Topics0 row in L order, packed in one blob
//   RECORDFIELDSUPPER the columns of RECORDFIELDS as the engine's UPPER
//                     gives them, for searches (optional)
//   KEYWORDSPACK      every distinct keyword of Keywords with the companies
//                     that have it, packed in one blob (optional)
//
// Reading a row through the client library costs about a microsecond, so
// what is read for every company (the topic rows, the value of a path) is
// packed; searches run in the engine over RECORDFIELDS. A catalog without
// these tables, or whose packs do not read, is served by the statements
// over Topics0 and SUPERSELECT, with the same results.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fb {
class Connection;
class Param;
}

namespace catalog {

inline constexpr std::string_view FieldsTable = "RECORDFIELDS";
inline constexpr std::string_view FieldPathsTable = "RECORDFIELDPATHS";
inline constexpr std::string_view TopicsPackTable = "TOPICSPACK";
inline constexpr std::string_view UpperFieldsTable = "RECORDFIELDSUPPER";
inline constexpr std::string_view KeywordsPackTable = "KEYWORDSPACK";

// SUPERSELECT's result is VARCHAR(4000); a longer value is cut there.
inline constexpr std::size_t MaxFieldValue = 4000;

// A record path the field table can stand in for: not a table path, not
// empty, and written into SUPERSELECT's statement without failing (no quote,
// at most 255 bytes, SUPERSELECT's PATH parameter). Other paths keep their
// SUPERSELECT statements, errors included.
bool CoverablePath(std::string_view Path);

// The order of the database for text values (WIN1251, SUPERSELECT's
// results and RECORDFIELDS alike): bytes compared without sign once the
// trailing blanks are dropped, a value before every longer one it starts.
// NULL comes before every text. Negative, zero or positive.
int CompareStoredText(std::string_view A, std::string_view B);

// --- Packed Topics0

struct TTopicRow {
    std::int32_t TopicID = 0;
    std::int32_t L = 0;
    std::int32_t R = 0;
    std::int32_t CompanyID = 0;  // meaningless when CompanyNull
    std::int32_t Property = 0;
    bool CompanyNull = true;
    std::uint32_t NameBegin = 0;  // the stored TopicName in TTopicRows::Names
    std::uint32_t NameLength = 0;
};

// Topics0 as stored, in L order (the order of "ORDER BY L").
struct TTopicRows {
    std::vector<TTopicRow> Rows;
    std::string Names;

    std::string_view StoredName(std::size_t Row) const {
        const TTopicRow& r = Rows[Row];
        return std::string_view(Names).substr(r.NameBegin, r.NameLength);
    }
    void Add(TTopicRow Row, std::string_view StoredName);
};

std::string PackTopics(const TTopicRows& Topics);
// False for anything that is not a whole, well-formed pack.
bool UnpackTopics(std::string_view Bytes, TTopicRows& Topics);

// --- Packed values of one record path

struct TPathValues {
    // Distinct values in the order the companies first have them (the order
    // of the companies in the catalog), byte for byte as SUPERSELECT gives them.
    std::vector<std::string> Values;
    // Every company of Companies, ascending, and the index of its value in
    // Values (-1: NULL, the path is absent).
    std::vector<std::int32_t> Companies;
    std::vector<std::int32_t> ValueOf;

    // The position of CompanyID in Companies, or -1.
    std::int64_t Find(std::int32_t CompanyID) const;
};

std::string PackPathValues(const TPathValues& Values);
bool UnpackPathValues(std::string_view Bytes, TPathValues& Values);

// --- Packed keywords

// The Keywords table turned round: each distinct keyword, byte for byte as
// stored, and the companies having it, ascending, a company once per row
// (the keyword search's scratch rows count rows). NULL keywords are left
// out; no search can match them.
struct TKeywordValues {
    std::vector<std::string> Values;
    // The companies of Values[i] are Companies[Begin[i]] .. Companies[Begin[i + 1] - 1].
    std::vector<std::uint32_t> Begin{0};
    std::vector<std::int32_t> Companies;

    void Add(std::string Value, const std::vector<std::int32_t>& CompaniesOfValue);
};

std::string PackKeywords(const TKeywordValues& Keywords);
// False for anything that is not a whole, well-formed pack (a descending
// list included).
bool UnpackKeywords(std::string_view Bytes, TKeywordValues& Keywords);

// --- The field table as the program sees it

class TFieldTable {
public:
    // The RECORDFIELDS column of Path, or nullptr when the table does not
    // cover it (table paths never are).
    const std::string* Column(const std::string& Path) const;
    bool Empty() const { return m_columns.empty(); }
    void Add(std::string Path, std::string Column) { m_columns[std::move(Path)] = std::move(Column); }
    const std::map<std::string, std::string>& Columns() const { return m_columns; }
    // Whether RECORDFIELDSUPPER holds the columns upper-cased: searches
    // then compare those instead of folding every value as they go.
    bool HasUpper() const { return m_upper; }
    void SetUpper(bool Upper) { m_upper = Upper; }

private:
    std::map<std::string, std::string> m_columns;
    bool m_upper = false;
};

// A column name as the builder writes it (F1, F2, ...); nothing else is put
// into statement text.
bool ValidFieldColumn(std::string_view Column);

// Whether the database has the table (RDB$RELATIONS).
bool HasTable(fb::Connection& Connection, std::string_view Table);
// The blob in the first column of the first row Sql gives: a pack's bytes,
// empty when there is no row or the blob is NULL.
std::string ReadPack(fb::Connection& Connection, const std::string& Sql, const std::vector<fb::Param>& Params);
// The paths RECORDFIELDS covers; empty for a catalog without the tables.
// Rows with a column name the builder would not write are left out.
TFieldTable LoadFieldTable(fb::Connection& Connection);

}  // namespace catalog
