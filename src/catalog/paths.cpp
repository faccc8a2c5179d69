/*
 * Turns the field paths of search and index definitions into pieces of SQL: a value expression for
 * one path, and the extra FROM entries and join conditions a set of paths needs. Record paths
 * become a SUPERSELECT over the record, or a column of RECORDFIELDS or RECORDFIELDSUPPER when the
 * field table maps them. Table paths become table.column. Every From and Join builder lists its
 * tables through PathTables, so both list the same tables in the same order. needsFieldsJoin
 * decides, with the same arguments on both sides, whether the field table is added and joined
 * once.
 */
#include "paths.h"

#include "collation.h"
#include "precomputed.h"
#include "scramble.h"

#include <algorithm>
#include <string_view>

namespace catalog {
namespace {

// The part after "db:" (its first three characters, wherever "db:" stood),
// split at the first "/". Without a "/" the whole rest is the table.
void splitTablePath(const std::string& path, std::string& table, std::string& column) {
    // Exactly three characters are dropped, e.g. "db:keywords/keyword" gives rest
    // "keywords/keyword", table "keywords", column "keyword". A path of three characters or fewer
    // gives an empty table and column.
    const std::string rest = path.size() > 3 ? path.substr(3) : std::string();
    const size_t slash = rest.find('/');
    // With no "/" the slash is npos, and substr(0, npos) keeps the whole rest as the table.
    table = rest.substr(0, slash);
    column = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
}

// Whether the statement needs Table (RECORDFIELDS or RECORDFIELDSUPPER)
// joined for the covered paths.
bool needsFieldsJoin(const std::vector<std::string>& paths, const TFieldTable* fields, std::string_view table) {
    if (!fields)
        return false;
    // Only record paths that the field table maps count. A table path never makes the field table
    // needed, even if it names the same column.
    const bool covered = std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
        return !IsTablePath(path) && fields->Column(path);
    });
    if (!covered)
        return false;
    // If a table path already brings in this table (names compared ignoring letter case),
    // PathTables has listed it, and adding it here would name it twice in FROM.
    const std::vector<std::string> tables = PathTables(paths);
    return std::none_of(tables.begin(), tables.end(),
                        [&](const std::string& t) { return SameText1251(t, table); });
}

}  // namespace

// Found anywhere, not only at the start, so "xdb:a/b" is a table path too.
bool IsTablePath(const std::string& path) { return path.find("db:") != std::string::npos; }

std::string PathExpression(const std::string& path) {
    if (IsTablePath(path)) {
        std::string table, column;
        splitTablePath(path, table, column);
        return table + "." + column;
    }
    return "SUPERSELECT(XML, '" + path + "', '" + std::string(RecordKey) + "')";
}

std::string PathExpression(const std::string& path, const TFieldTable* fields) {
    // Only a record path the field table maps reads a precomputed column. Any other path, or a
    // null Fields, falls back to the plain expression.
    if (fields && !IsTablePath(path))
        if (const std::string* column = fields->Column(path))
            return std::string(FieldsTable) + "." + *column;
    return PathExpression(path);
}

std::vector<std::string> PathTables(const std::vector<std::string>& paths) {
    std::vector<std::string> tables;
    for (const std::string& path : paths) {
        if (!IsTablePath(path))
            continue;
        std::string table, column;
        splitTablePath(path, table, column);
        // Duplicates are found ignoring case, and the first spelling wins, e.g. "db:Keywords/k"
        // then "db:KEYWORDS/x" give the one table "Keywords".
        const bool known = std::any_of(tables.begin(), tables.end(), [&](const std::string& t) {
            return SameText1251(t, table);
        });
        if (!known)
            tables.push_back(table);
    }
    // The sort gives a fixed order, so the From and Join strings built from separate PathTables
    // calls match entry for entry.
    std::sort(tables.begin(), tables.end(), [](const std::string& a, const std::string& b) {
        return CompareText1251(a, b) < 0;
    });
    return tables;
}

std::string PathTablesFrom(const std::vector<std::string>& paths) {
    std::string from;
    for (const std::string& table : PathTables(paths)) {
        from += ", " + table;
        // SEARCH_TEMP joins the FROM list only, and PathTablesJoin adds no condition for it.
        if (UpperCase1251(table) == "KEYWORDS")
            from += ", SEARCH_TEMP";
    }
    return from;
}

std::string PathTablesJoin(const std::vector<std::string>& paths) {
    std::string join;
    for (const std::string& table : PathTables(paths))
        join += " AND Companies.CompanyID = " + table + ".CompanyID";
    return join;
}

std::string PathTablesFrom(const std::vector<std::string>& paths, const TFieldTable* fields) {
    std::string from = PathTablesFrom(paths);
    // The same needsFieldsJoin test as in the Join overload below, so RECORDFIELDS is never listed
    // without its join condition, or the other way round.
    if (needsFieldsJoin(paths, fields, FieldsTable))
        from.append(", ").append(FieldsTable);
    return from;
}

std::string PathTablesJoin(const std::vector<std::string>& paths, const TFieldTable* fields) {
    std::string join = PathTablesJoin(paths);
    if (needsFieldsJoin(paths, fields, FieldsTable))
        join.append(" AND Companies.CompanyID = ").append(FieldsTable).append(".CompanyID");
    return join;
}

std::string SearchExpression(const std::string& path, const TFieldTable* fields) {
    // A mapped path reads the already upper-cased column only when the catalog has that table.
    // Otherwise it is upper-cased in the statement.
    if (fields && fields->HasUpper() && !IsTablePath(path))
        if (const std::string* column = fields->Column(path))
            return std::string(UpperFieldsTable) + "." + *column;
    return "UPPER(" + PathExpression(path, fields) + ")";
}

std::string SearchTablesFrom(const std::vector<std::string>& paths, const TFieldTable* fields) {
    // Without the upper table the search pieces are just the path pieces, including any
    // RECORDFIELDS join.
    if (!fields || !fields->HasUpper())
        return PathTablesFrom(paths, fields);
    std::string from = PathTablesFrom(paths);
    if (needsFieldsJoin(paths, fields, UpperFieldsTable))
        from.append(", ").append(UpperFieldsTable);
    return from;
}

std::string SearchTablesJoin(const std::vector<std::string>& paths, const TFieldTable* fields) {
    if (!fields || !fields->HasUpper())
        return PathTablesJoin(paths, fields);
    std::string join = PathTablesJoin(paths);
    if (needsFieldsJoin(paths, fields, UpperFieldsTable))
        join.append(" AND Companies.CompanyID = ").append(UpperFieldsTable).append(".CompanyID");
    return join;
}

}  // namespace catalog
