// Field paths of search and index definitions turned into SQL pieces.
//
// A record path ("phone", "address/street") is evaluated in the database by
// SUPERSELECT over the scrambled record; a table path ("db:keywords/keyword")
// names a column of a table joined to Companies by CompanyID.
#pragma once

#include <string>
#include <vector>

namespace catalog {

class TFieldTable;

// A path is a table path when it contains "db:" anywhere.
bool IsTablePath(const std::string& path);

// table.column for a table path, else SUPERSELECT(XML, 'path', 'RecordKey').
// Neither the path nor the key has its quotes doubled.
std::string PathExpression(const std::string& path);

// With a field table (precomputed.h): a record path it covers reads
// RECORDFIELDS.column instead, joined by the two functions below; every
// other path is as above. Fields may be null.
std::string PathExpression(const std::string& path, const TFieldTable* fields);

// Table names of the table paths (from the fourth character up to the first
// "/"), ascending with letter case ignored, each once in the form met first.
std::vector<std::string> PathTables(const std::vector<std::string>& paths);

// ", name" for each table (", SEARCH_TEMP" after KEYWORDS); empty without tables.
std::string PathTablesFrom(const std::vector<std::string>& paths);

// " AND Companies.CompanyID = name.CompanyID" for each table.
std::string PathTablesJoin(const std::vector<std::string>& paths);

// The same, with ", RECORDFIELDS" and its join after the tables when Fields
// covers one of the paths (once, and not when a table path names it).
std::string PathTablesFrom(const std::vector<std::string>& paths, const TFieldTable* fields);
std::string PathTablesJoin(const std::vector<std::string>& paths, const TFieldTable* fields);

// What a search compares with its upper-cased pattern: RECORDFIELDSUPPER.column
// for a covered path when the catalog has that table, else
// UPPER(PathExpression(path, fields)). The same values either way.
std::string SearchExpression(const std::string& path, const TFieldTable* fields);
// The tables and joins of search statements: as PathTablesFrom/Join, with
// RECORDFIELDSUPPER in place of RECORDFIELDS when the catalog has it.
std::string SearchTablesFrom(const std::vector<std::string>& paths, const TFieldTable* fields);
std::string SearchTablesJoin(const std::vector<std::string>& paths, const TFieldTable* fields);

}  // namespace catalog
