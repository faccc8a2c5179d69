// The synthetic catalog of 100,000 companies on a Firebird server against
// the same catalog opened by the embedded engine, in the same run: opening
// it (attach and read the topic tree, as the program does first) and the
// three searches of search_bench (a record-path search over the whole
// catalog, a keyword search of two words, a record-path search within a
// selection of 10,000 companies). The argument "server" is 0 for embedded,
// 1 for the server; the goal is within 2x of embedded. The work of the
// server runs in another process, so the times compared are real times.
//
// The server is the private one of the tests (tools/fbserver), on the
// loopback address; it gets a copy of the catalog database. The selections
// written in the embedded catalog use identifiers far above any real one
// and are removed again at the start and at the end.
#include "bench_catalog.h"
#include "private_server.h"

#include "catalog/dazi_data.h"
#include "catalog/search_sql.h"
#include "platform/fb/fb.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int BenchSelections = 2000000000;  // every id at or above is the benchmark's
constexpr int SourceID = BenchSelections;
int NewID = BenchSelections;

const std::string Med = "\xec\xe5\xe4";  // мед, in about 2.7 % of the names
// медицина врач: about 2,000 companies have both keywords
const std::string TwoWords = "\xec\xe5\xe4\xe8\xf6\xe8\xed\xe0 \xe2\xf0\xe0\xf7";

std::string databases[2];          // embedded file, server connection string
catalog::TDaziData* modules[2] = {};

catalog::TDaziData& data(const benchmark::State& s) { return *modules[s.range(0)]; }

int nextID() { return ++NewID; }

void countRows(benchmark::State& s) {
    s.PauseTiming();
    s.counters["rows"] = data(s).GetSelectionCount(NewID);
    s.ResumeTiming();
}

void prepare(catalog::TDaziData& module) {
    module.ExecSQL("DELETE FROM Selections WHERE SelectionID >= " + std::to_string(BenchSelections));
    // Every tenth company, spread over the whole catalog.
    module.ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) SELECT " + std::to_string(SourceID) +
                   ", CompanyID FROM Companies WHERE MOD(CompanyID, 10) = 3");
}

void BM_OpenCatalog(benchmark::State& s) {
    int64_t rows = 0;
    for (auto _ : s) {
        catalog::TDaziData module;
        module.Connect("", databases[s.range(0)]);
        module.OpenTopics();
        fb::ResultSet& ds = module.DataSet();
        const int id = ds.column("TopicID"), name = ds.column("TopicName");
        while (ds.next()) {
            benchmark::DoNotOptimize(ds.getInt(id));
            benchmark::DoNotOptimize(ds.getText(name));
            ++rows;
        }
        module.CloseDataSet();
        module.Disconnect();
    }
    s.counters["topics"] = static_cast<double>(rows) / static_cast<double>(s.iterations());
}
BENCHMARK(BM_OpenCatalog)->ArgName("server")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SearchRecordPath(benchmark::State& s) {
    const catalog::TQueryConditions conditions = {{"name", Med, false}};
    for (auto _ : s) {
        catalog::CreateSelection(data(s), nextID(), conditions, true);
        countRows(s);
    }
}
BENCHMARK(BM_SearchRecordPath)->ArgName("server")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SearchKeywordsTwoWords(benchmark::State& s) {
    const catalog::TQueryConditions conditions = {{std::string(catalog::KeywordPath), TwoWords, false}};
    for (auto _ : s) {
        catalog::CreateSelection(data(s), nextID(), conditions, true);
        countRows(s);
    }
}
BENCHMARK(BM_SearchKeywordsTwoWords)->ArgName("server")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SearchWithinSelection(benchmark::State& s) {
    const catalog::TQueryConditions conditions = {{"name", Med, false}};
    for (auto _ : s) {
        catalog::CreateSelectionWithin(data(s), SourceID, nextID(), true, conditions);
        countRows(s);
    }
}
BENCHMARK(BM_SearchWithinSelection)->ArgName("server")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the generator draws the companies' pictures
    benchmark::Initialize(&argc, argv);
    const fs::path folder = bench::SyntheticCatalog();
    fbserver::PrivateServer server(MARVENIC_UDR_MODULE);
    databases[0] = (folder / "tolvik.gdb").string();
    databases[1] = server.install(databases[0], "synthetic.fdb");
    std::printf("embedded: %s\nserver:   %s\n", databases[0].c_str(), databases[1].c_str());

    catalog::TDaziData embedded, remote;
    modules[0] = &embedded;
    modules[1] = &remote;
    embedded.Connect("", databases[0]);
    remote.Connect("", databases[1]);
    prepare(embedded);
    prepare(remote);

    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);  // no colour codes in logs
    benchmark::RunSpecifiedBenchmarks(&reporter);

    embedded.ExecSQL("DELETE FROM Selections WHERE SelectionID >= " + std::to_string(BenchSelections));
    embedded.Disconnect();
    remote.Disconnect();
    benchmark::Shutdown();
    return 0;
}
