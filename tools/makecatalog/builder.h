// Compiles catalog sources into catalog folders with their database.
#pragma once

#include "catalog_source.h"

#include <string>

namespace makecatalog {

// Writes one language folder: creates OUT/tolvik.gdb (dialect 1, the catalog
// tables, SUPERSELECT declared), fills it from the source and copies the
// companion files. OUT is created; an existing database there is replaced.
void buildCatalog(const CatalogSource& source, const std::string& outFolder);

// Writes dataFolder/folderName/Russian and .../English.
void buildCatalogFolder(const CatalogFolderSource& source, const std::string& dataFolder);

// The source folder format (docs/catalog-format.md). Throws
// std::runtime_error "file:line: reason" for a record that is not
// well-formed XML or whose root is not company, and "file: reason" for a
// picture or thumbnail that does not decode in the format its name says.
// No external entity or DTD of any file is loaded.
CatalogSource readSourceFolder(const std::string& folder);

// makecatalog build: SOURCE is a language source folder, or a folder of such
// sources named Russian and English (then OUT/Russian and OUT/English are
// written). Every source is read and checked before anything is built.
void buildFromSources(const std::string& sourceFolder, const std::string& outFolder);
void writeSourceFolder(const CatalogSource& source, const std::string& folder);

}  // namespace makecatalog
