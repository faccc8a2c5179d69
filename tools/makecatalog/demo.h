// Deterministic generators of the shipped demo catalogs and of synthetic
// catalogs for benchmarks.
#pragma once

#include "builder.h"
#include "catalog_source.h"

#include <string>
#include <vector>

namespace makecatalog {

// The catalog folders shipped with the product, the large one first. Logos
// are drawn with QPainter: a QGuiApplication must exist.
std::vector<CatalogFolderSource> makeDemoCatalogs();

// A Russian catalog of the given number of companies, for benchmarks.
CatalogSource makeSyntheticCatalog(int companies, unsigned seed = 1);
// The same catalog written into OutFolder as its companies are made, in
// memory that does not grow with them (makecatalog synthetic).
void buildSyntheticCatalog(int companies, const std::string& outFolder, unsigned seed = 1,
                           BuildOptions build = {});

}  // namespace makecatalog
