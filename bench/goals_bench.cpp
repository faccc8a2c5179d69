// The figures a user of a large catalog feels, on the synthetic catalogs of
// 100,000 and 1,000,000 companies, each printed next to its goal and the
// figure measured before the catalog cache and the precomputed tables:
//
//   open          Connect (with its pause of 300 ms), the tabs and the topic tree
//   "Название"    the plain list by name, first and shown again
//   indexes       "Алфавит", "Регион", "Адрес", "Индекс", first and again
//   searches      a record field, two record fields joined by OR, two keywords,
//                 a record field within a selection of a tenth of the catalog
//   scans         SUPERSELECT over every record against a bare read of the
//                 record blobs (the function's own cost) and RECORDFIELDS
//   memory        resident memory after open, "Название" and "Регион", in a
//                 process of its own (--memory N)
//
// "First" is the worst case: the topic rows are kept (the catalog is open)
// but nothing else, not even the order of the names that the program works
// out in the background after opening. Times are the median of repetitions,
// wall clock and CPU of the whole process (every thread, the engine's too).
//
// MARVENIC_BENCH_SIZES chooses the catalogs ("100000,1000000" by default);
// the large one is built on first use and kept like the other (bench-data/).
// MARVENIC_BENCH_SLOW=1 also measures the SUPERSELECT statements of the index
// trees at 1,000,000 companies (a minute each).
#include "bench_catalog.h"

#include "catalog/build_structures.h"
#include "catalog/catalog_cache.h"
#include "catalog/dazi_data.h"
#include "catalog/scramble.h"
#include "catalog/search_sql.h"
#include "catalog/topic_tree_model.h"
#include "platform/fb/fb.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int BenchSelections = 2000000000;  // every selection id at or above is the benchmark's
int NextSelection = BenchSelections + 1;

const std::string Med = "\xec\xe5\xe4";                 // мед
const std::string Street = "\xf1\xe0\xe4";              // сад (streets: Садовая ...)
const std::string TwoWords = "\xec\xe5\xe4\xe8\xf6\xe8\xed\xe0 \xe2\xf0\xe0\xf7";  // медицина врач

const std::vector<std::string> Alphabet = {"letter"};
const std::vector<std::string> Region = {"district", "settlement"};
const std::vector<std::string> Address = {"street"};
const std::vector<std::string> PostalCode = {"zip"};

// What the issue measured before, and the goals.
struct Figure {
    std::string label;
    std::string goal;
    std::string before;
};

struct Catalog {
    int companies;
    std::string database;
};

std::string sizeName(int companies) { return companies >= 1000000 ? "1m" : std::to_string(companies / 1000) + "k"; }

class TFakeTabs final : public catalog::ISelectionTabs {
public:
    int TabCount() const override { return count; }
    void RemoveTab(int) override { --count; }
    void AddTab(const std::string&) override { ++count; }
    int count = 1;
};

// Opens the catalog as OpenCatalogue does: connect, tabs, topic tree.
void openCatalog(catalog::TDaziData& data, catalog::TTopicTreeModel& tree, const std::string& database) {
    data.Connect("", database);
    TFakeTabs tabs;
    std::vector<int> ids;
    catalog::FillSelectionTabs(tabs, ids, data);
    catalog::FillTopicTree(tree, data.Cache());
}

// A module connected to the catalog whose cache holds the topic rows only.
void freshCache(catalog::TDaziData& data) {
    data.SetUsePrecomputed(data.UsePrecomputed());  // drops the cache
    data.Cache().Topics();
}

void removeBenchSelections(catalog::TDaziData& data) {
    data.ExecSQL("DELETE FROM Selections WHERE SelectionID >= " + std::to_string(BenchSelections));
}

long residentKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string(field).size());
    return -1;
}

// --memory N: resident memory of a process that opens the catalog, shows
// "Название", then "Регион", as the viewer would (one tree model).
int measureMemory(int companies) {
    const fs::path folder = bench::SyntheticCatalog(companies);
    catalog::TDaziData data;
    catalog::TTopicTreeModel tree;
    const long start = residentKb("VmRSS:");
    openCatalog(data, tree, (folder / "tolvik.gdb").string());
    const long opened = residentKb("VmRSS:");
    catalog::FillCompanyList(tree, data.Cache(), false);
    const long named = residentKb("VmRSS:");
    catalog::FillIndexTree(tree, data.Cache(), Region);
    const long region = residentKb("VmRSS:");
    std::printf("memory %d: start %ld, opened %ld, name %ld, region %ld, peak %ld kB\n", companies, start, opened,
                named, region, residentKb("VmHWM:"));
    data.Disconnect();
    return 0;
}

// Runs this program with --memory N and returns its report line.
std::string memoryReport(const char* self, int companies) {
    const std::string command = std::string(self) + " --memory " + std::to_string(companies) + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// The console report, keeping the median wall and CPU time of each run.
class GoalsReporter : public benchmark::ConsoleReporter {
public:
    GoalsReporter() : ConsoleReporter(OO_Tabular) {}  // no colour codes in logs
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A benchmark of one repetition has no aggregates: its run is the figure.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single)
                times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Times {
        double real, cpu;  // milliseconds
    };
    std::map<std::string, Times> times;
};

// Text padded with blanks to Width characters (UTF-8), for the table.
std::string padded(const std::string& text, std::size_t width, bool right = false) {
    std::size_t characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    const std::string blanks(width > characters ? width - characters : 0, ' ');
    return right ? blanks + text : text + blanks;
}

std::string ms(double value) {
    char text[32];
    if (value >= 1000)
        std::snprintf(text, sizeof text, "%.2f s", value / 1000);
    else
        std::snprintf(text, sizeof text, "%.0f ms", value);
    return text;
}

struct Registered {
    std::string name;
    Figure figure;
    int companies;
};
std::vector<Registered> registered;

void add(const Catalog& c, const std::string& name, Figure figure, int repetitions,
         std::function<void(benchmark::State&)> body) {
    const std::string full = sizeName(c.companies) + "/" + name;
    benchmark::RegisterBenchmark(full.c_str(), [body](benchmark::State& s) { body(s); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
    registered.push_back({full, std::move(figure), c.companies});
}

std::map<int, std::unique_ptr<catalog::TDaziData>> modules;

catalog::TDaziData& module(const Catalog& c) {
    std::unique_ptr<catalog::TDaziData>& data = modules[c.companies];
    if (!data) {
        data = std::make_unique<catalog::TDaziData>();
        data->Connect("", c.database);
    }
    return *data;
}

void registerCatalog(const Catalog& c) {
    const bool large = c.companies >= 1000000;
    const int reps = large ? 3 : 5;
    const auto goal = [&](const char* at100k, const char* at1m) { return std::string(large ? at1m : at100k); };
    const auto before = [&](const char* at100k, const char* at1m) { return std::string(large ? at1m : at100k); };

    add(c, "open", {"open: connect, tabs, topic tree", goal("-", "< 2 s"), before("-", "3.6 s")}, reps,
        [c](benchmark::State& s) {
            for (auto _ : s) {
                auto data = std::make_unique<catalog::TDaziData>();
                catalog::TTopicTreeModel tree;
                openCatalog(*data, tree, c.database);
                s.PauseTiming();
                data.reset();
                s.ResumeTiming();
            }
        });
    add(c, "topic_tree", {"topic tree (FillTopicTree, rows kept)", "-", before("185 ms", "-")}, reps,
        [c](benchmark::State& s) {
            catalog::TDaziData& data = module(c);
            freshCache(data);
            catalog::TTopicTreeModel tree;
            for (auto _ : s)
                catalog::FillTopicTree(tree, data.Cache());
        });

    const auto list = [&](const std::string& name, Figure figure, bool again, bool descending) {
        add(c, name, std::move(figure), reps, [c, again, descending](benchmark::State& s) {
            catalog::TDaziData& data = module(c);
            catalog::TTopicTreeModel tree;
            for (auto _ : s) {
                s.PauseTiming();
                if (!again)
                    freshCache(data);
                else
                    catalog::FillCompanyList(tree, data.Cache(), descending);
                s.ResumeTiming();
                catalog::FillCompanyList(tree, data.Cache(), descending);
            }
        });
    };
    list("name_first", {"\"Название\" first", goal("< 0.3 s", "< 2 s"), before("0.7 s", "6.2 s")}, false, false);
    list("name_again", {"\"Название\" again", goal("< 50 ms", "-"), "-"}, true, false);
    list("name_za_first", {"\"Название\" Z-A first", goal("< 0.3 s", "< 2 s"), "-"}, false, true);

    const auto index = [&](const std::string& name, const std::vector<std::string>& paths, Figure figure, int mode) {
        // mode 0: first, nothing but the topic rows kept; 1: first, names
        // ordered (the background work after opening is done); 2: again.
        add(c, name, std::move(figure), reps, [c, paths, mode](benchmark::State& s) {
            catalog::TDaziData& data = module(c);
            catalog::TTopicTreeModel tree;
            for (auto _ : s) {
                s.PauseTiming();
                if (mode < 2)
                    freshCache(data);
                if (mode == 1)
                    data.Cache().NameRanks();
                if (mode == 2)
                    catalog::FillIndexTree(tree, data.Cache(), paths);
                s.ResumeTiming();
                catalog::FillIndexTree(tree, data.Cache(), paths);
            }
        });
    };
    index("region_first", Region, {"\"Регион\" first", goal("< 0.5 s", "< 2 s"), before("3.2 s", "66 s")}, 0);
    index("region_names_ready", Region, {"\"Регион\" first, names ordered", goal("< 0.5 s", "< 2 s"), "-"}, 1);
    index("region_again", Region, {"\"Регион\" again", "-", "-"}, 2);
    index("alphabet_first", Alphabet, {"\"Алфавит\" first", goal("< 0.3 s", "< 2 s"), before("0.7 s", "-")}, 0);
    index("alphabet_again", Alphabet, {"\"Алфавит\" again", goal("< 50 ms", "-"), "-"}, 2);
    index("address_first", Address, {"\"Адрес\" first", goal("-", "< 2 s"), "-"}, 0);
    index("postal_first", PostalCode, {"\"Индекс\" first", goal("-", "< 2 s"), "-"}, 0);
    if (!large || qEnvironmentVariableIntValue("MARVENIC_BENCH_SLOW") != 0)
        add(c, "region_superselect", {"\"Регион\" by SUPERSELECT (no tables)", "-", before("3.2 s", "66 s")}, 1,
            [c](benchmark::State& s) {
                catalog::TDaziData& data = module(c);
                catalog::TTopicTreeModel tree;
                for (auto _ : s) {
                    s.PauseTiming();
                    data.SetUsePrecomputed(false);
                    data.Cache().Topics();
                    data.Cache().NameRanks();
                    s.ResumeTiming();
                    catalog::FillIndexTree(tree, data.Cache(), Region);
                    s.PauseTiming();
                    data.SetUsePrecomputed(true);
                    s.ResumeTiming();
                }
            });

    // first: nothing kept but the topic rows, so the search reads its packs.
    const auto search = [&](const std::string& name, catalog::TQueryConditions conditions, bool all, bool within,
                            bool precomputed, Figure figure, bool first = false) {
        add(c, name, std::move(figure), reps, [c, conditions, all, within, precomputed, first](benchmark::State& s) {
            catalog::TDaziData& data = module(c);
            data.SetUsePrecomputed(precomputed);
            for (auto _ : s) {
                if (first) {
                    s.PauseTiming();
                    freshCache(data);
                    s.ResumeTiming();
                }
                const int id = NextSelection++;
                if (within)
                    catalog::CreateSelectionWithin(data, BenchSelections, id, all, conditions);
                else
                    catalog::CreateSelection(data, id, conditions, all);
                s.PauseTiming();
                s.counters["rows"] = data.GetSelectionCount(id);
                s.ResumeTiming();
            }
            data.SetUsePrecomputed(true);
        });
    };
    // "before": the engine over RECORDFIELDSUPPER and, at 1,000,000, a
    // catalog whose SEARCH_TEMP all users share.
    search("search_name", {{"name", Med, false}}, true, false, true,
           {"search: name contains \"мед\"", goal("< 0.2 s", "< 1 s"), before("0.53 s", "1.07 s")});
    search("search_name_first", {{"name", Med, false}}, true, false, true,
           {"search: name, first (packs read)", goal("< 0.2 s", "< 1 s"), "-"}, true);
    search("search_name_or_street", {{"name", Med, false}, {"street", Street, false}}, false, false, true,
           {"search: name or street", goal("< 0.2 s", "< 1 s"), before("-", "1.64 s")});
    search("search_keywords", {{std::string(catalog::KeywordPath), TwoWords, false}}, true, false, true,
           {"search: two keywords", goal("-", "< 1 s"), before("175 ms", "2.90 s")});
    search("search_keywords_first", {{std::string(catalog::KeywordPath), TwoWords, false}}, true, false, true,
           {"search: two keywords, first (pack read)", goal("-", "< 1 s"), "-"}, true);
    // The keyword search as the engine answers it without the keyword pack:
    // SEARCH_TEMP emptied and filled, then the rows stored (each company once).
    add(c, "search_keywords_fill", {"  by the engine: SEARCH_TEMP filled", "-", "-"}, reps, [c](benchmark::State& s) {
        catalog::TDaziData& data = module(c);
        for (auto _ : s) {
            catalog::ClearSearchTemp(data);
            catalog::BuildKeywordFilter(data, TwoWords);
        }
    });
    add(c, "search_keywords_store", {"  by the engine: rows stored", "-", "-"}, reps, [c](benchmark::State& s) {
        catalog::TDaziData& data = module(c);
        const catalog::TQueryConditions conditions = {{std::string(catalog::KeywordPath), TwoWords, false}};
        for (auto _ : s) {
            s.PauseTiming();
            catalog::ClearSearchTemp(data);
            const std::string where = catalog::BuildKeywordFilter(data, TwoWords);
            const catalog::TSearchStatement statement = catalog::SelectionStatement(NextSelection++, conditions, where);
            s.ResumeTiming();
            data.ExecSQL(statement.SQL, statement.Params);
        }
    });
    search("search_within", {{"name", Med, false}}, true, true, true,
           {"search: name within a tenth", goal("-", "< 1 s"), before("-", "672 ms")});
    search("search_name_superselect", {{"name", Med, false}}, true, false, false,
           {"search: name by SUPERSELECT (no tables)", "-", before("0.53 s", "-")});

    const auto scan = [&](const std::string& name, const std::string& sql, Figure figure) {
        add(c, name, std::move(figure), reps, [c, sql](benchmark::State& s) {
            catalog::TDaziData& data = module(c);
            for (auto _ : s) {
                fb::ResultSet& rows = data.OpenSQL(sql);
                benchmark::DoNotOptimize(rows.next() ? rows.getInt(0) : 0);
                data.CloseDataSet();
            }
        });
    };
    const std::string upperMed = "\xcc\xc5\xc4";
    scan("scan_superselect",
         "SELECT COUNT(*) FROM Companies WHERE UPPER(SUPERSELECT(XML, 'name', '" + std::string(catalog::RecordKey) +
             "')) LIKE '%" + upperMed + "%'",
         {"scan: SUPERSELECT of every record", "-", before("0.52 s", "-")});
    scan("scan_blobs", "SELECT COUNT(*) FROM Companies WHERE OCTET_LENGTH(XML) > 0",
         {"scan: bare read of every record blob", "-", before("0.17 s", "-")});
    if (const std::string* column = module(c).Fields().Column("name"))
        scan("scan_fields", "SELECT COUNT(*) FROM RECORDFIELDS WHERE UPPER(" + *column + ") LIKE '%" + upperMed + "%'",
             {"scan: the name column of RECORDFIELDS", "-", "-"});
}

void printTable(const GoalsReporter& reporter, const std::vector<Catalog>& catalogs, const char* self) {
    for (const Catalog& c : catalogs) {
        std::printf("\nGoals at %d companies (median; wall / CPU of the process)\n", c.companies);
        std::printf("%s %s %s %s %s\n", padded("", 44).c_str(), padded("wall", 9, true).c_str(),
                    padded("CPU", 9, true).c_str(), padded("goal", 9, true).c_str(), padded("before", 9, true).c_str());
        for (const Registered& r : registered) {
            if (r.companies != c.companies)
                continue;
            const auto found = reporter.times.find(r.name);
            if (found == reporter.times.end())
                continue;
            std::printf("%s %s %s %s %s\n", padded(r.figure.label, 44).c_str(),
                        padded(ms(found->second.real), 9, true).c_str(), padded(ms(found->second.cpu), 9, true).c_str(),
                        padded(r.figure.goal, 9, true).c_str(), padded(r.figure.before, 9, true).c_str());
        }
        const auto superselect = reporter.times.find(sizeName(c.companies) + "/scan_superselect");
        const auto blobs = reporter.times.find(sizeName(c.companies) + "/scan_blobs");
        if (superselect != reporter.times.end() && blobs != reporter.times.end() && blobs->second.real > 0)
            std::printf("SUPERSELECT scan / bare blob scan: %.2f wall, %.2f CPU (before: 0.52 s / 0.17 s = 3.1)\n",
                        superselect->second.real / blobs->second.real, superselect->second.cpu / blobs->second.cpu);
        std::printf("%s", memoryReport(self, c.companies).c_str());
        std::printf("memory goal at 1,000,000: under 600 MB resident (before: 216 MB opened, 419 MB with "
                    "\"Название\")\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the generator draws the companies' pictures
    if (argc == 3 && std::string(argv[1]) == "--memory")
        return measureMemory(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);

    std::vector<Catalog> catalogs;
    for (int companies : bench::CatalogSizes())
        catalogs.push_back({companies, (bench::SyntheticCatalog(companies) / "tolvik.gdb").string()});
    for (const Catalog& c : catalogs) {
        catalog::TDaziData& data = module(c);
        removeBenchSelections(data);
        // Every tenth company, spread over the whole catalog.
        data.ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) SELECT " + std::to_string(BenchSelections) +
                     ", CompanyID FROM Companies WHERE MOD(CompanyID, 10) = 3");
        registerCatalog(c);
    }

    GoalsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter, catalogs, argv[0]);

    for (const Catalog& c : catalogs) {
        catalog::TDaziData& data = module(c);
        removeBenchSelections(data);
        catalog::ClearSearchTemp(data);
        data.Disconnect();
    }
    benchmark::Shutdown();
    return 0;
}
