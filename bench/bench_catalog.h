// The synthetic catalogs the benchmarks run on: 100,000 companies for every
// benchmark, and 1,000,000 for goals_bench. Each is built on first use (the
// large one takes long: it streams its companies through the builder) and
// kept in the build folder's bench-data/; MARVENIC_BENCH_DATA points
// elsewhere. A catalog written by an older generator is built again.
#pragma once

#include "builder.h"
#include "demo.h"
#include "platform/fb/fb.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

inline constexpr int CompanyCount = 100000;
inline constexpr int LargeCompanyCount = 1000000;

// What the kept catalog's marker says; a change of the generator or of the
// catalog format changes it, and the catalog is built again.
inline constexpr const char* CatalogGeneration = "synthetic, definitions, precomputed tables 3, per-user scratch table";

// The catalog sizes the goal benchmarks run at: MARVENIC_BENCH_SIZES (a
// comma-separated list), by default 100,000 and 1,000,000 companies.
inline std::vector<int> CatalogSizes() {
    const QByteArray text = qgetenv("MARVENIC_BENCH_SIZES");
    std::vector<int> result;
    std::stringstream list(text.isEmpty() ? std::string("100000,1000000") : text.toStdString());
    for (std::string item; std::getline(list, item, ',');)
        if (const int n = std::atoi(item.c_str()); n > 0)
            result.push_back(n);
    return result;
}

inline bool complete(const std::filesystem::path& folder) {
    std::ifstream marker(folder / ".complete");
    const std::string text((std::istreambuf_iterator<char>(marker)), std::istreambuf_iterator<char>());
    return text == std::string(CatalogGeneration) + "\n";
}

inline void markComplete(const std::filesystem::path& folder) {
    std::ofstream(folder / ".complete") << CatalogGeneration << "\n";
}

inline std::filesystem::path BenchDataRoot() {
    const QByteArray override = qgetenv("MARVENIC_BENCH_DATA");
    return override.isEmpty() ? std::filesystem::path(MARVENIC_BENCH_DATA)
                              : std::filesystem::path(override.toStdString());
}

// Sets the private Firebird root and returns the catalog folder.
inline std::filesystem::path SyntheticCatalog(int companies = CompanyCount) {
    namespace fs = std::filesystem;
    fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
    const fs::path folder = BenchDataRoot() / ("synthetic" + std::to_string(companies / 1000) + "k");
    if (complete(folder))
        return folder;
    std::fprintf(stderr, "Building the synthetic catalog of %d companies in %s ...\n", companies, folder.c_str());
    fs::remove_all(folder);
    makecatalog::buildSyntheticCatalog(companies, folder.string());
    markComplete(folder);
    return folder;
}

}  // namespace bench
