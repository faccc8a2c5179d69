// A small catalog for the tests of several users on one catalog, as our
// builder makes it (a per-attachment SEARCH_TEMP, the SELECTION_IDS
// generator, a unique key on NOTES.CompanyID) or as older catalogs have it
// (a shared SEARCH_TEMP table, no generator, no key on NOTES).
//
//   topic "Фирмы" with companies 1 .. CompanyCount, record
//   <company><name>Фирма N</name></company>, entry name "Фирма N"
//   keywords: alpha (N even), beta (N a multiple of 3), gamma (N a multiple of 4)
#pragma once

#include "catalog/query_condition.h"
#include "catalog_source.h"

#include <filesystem>
#include <string>
#include <vector>

namespace server_test {

inline constexpr int CompanyCount = 48;

enum class CatalogKind { Ours, Older };
const char* KindName(CatalogKind Kind);

makecatalog::CatalogSource SharedCatalogSource();

// Builds the catalog into Folder (tolvik.gdb and its companion files) and
// returns the database path.
std::string BuildSharedCatalog(const std::filesystem::path& Folder, CatalogKind Kind);

// Turns a catalog of ours into one of the older kind.
void MakeOlder(const std::string& Database);

// The companies having every one of Words as a keyword (sorted).
std::vector<int> CompaniesWith(const std::vector<std::string>& Words);
// ... whose number also contains Digit (the name condition below).
std::vector<int> CompaniesWith(const std::vector<std::string>& Words, char Digit);

// A keyword condition of Words joined by blanks.
catalog::TQueryCondition KeywordCondition(const std::vector<std::string>& Words);
// The record-path condition "name contains Digit".
catalog::TQueryCondition NameCondition(char Digit);

}  // namespace server_test
