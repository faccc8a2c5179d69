// The main window on the synthetic catalogs, as a user meets it: the
// catalog opened with its topic tree shown, then the index buttons
// "Название", "Регион", "Название" again, "Алфавит", "Адрес", "Индекс",
// each timed until the window has painted the result and nothing is left
// to do. Every repetition opens the catalog afresh in a new window (so the
// catalog cache starts empty); the counters are wall and CPU milliseconds of
// the whole process, and the resident memory after the last step.
//
// MARVENIC_BENCH_SIZES chooses the catalogs ("100000,1000000" by default),
// built and kept as for goals_bench.
#include "bench_catalog.h"

#include "app/catalogue_discovery.h"
#include "app/main_form.h"
#include "catalog/dazi_data.h"
#include "lang/lang_util.h"
#include "platform/fb/fb.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>

#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

// Runs Step, then lets the window do everything it has queued, and records
// the wall and CPU time under Name.
template <class Step>
void timed(benchmark::State& s, const char* name, Step step) {
    QElapsedTimer wall;
    wall.start();
    const double cpu = cpuMs();
    step();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    s.counters[std::string(name) + "_ms"] = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    s.counters[std::string(name) + "_cpu"] = cpuMs() - cpu;
}

void BM_Window(benchmark::State& s, std::string catalogFolder) {
    for (auto _ : s) {
        app::CurrentDatabase = app::TDatabaseInfo();
        app::CurrentDatabase.Language = "Russian";
        app::CurrentDatabase.Path = QString::fromStdString(catalogFolder) + "/";
        catalog::DaziData = std::make_unique<catalog::TDaziData>();
        {
            app::TMainForm window;
            window.resize(1280, 800);
            window.show();
            QCoreApplication::processEvents();
            timed(s, "open", [&] { window.OpenCatalogue(); });
            timed(s, "name", [&] { window.FlashButton4->click(); });
            timed(s, "region", [&] { window.FlashButton2->click(); });
            timed(s, "name_again", [&] { window.FlashButton4->click(); });
            timed(s, "alphabet", [&] { window.FlashButton3->click(); });
            timed(s, "address", [&] { window.FlashButton1->click(); });
            timed(s, "postal", [&] { window.TasksFlashButton->click(); });
            malloc_trim(0);
            s.counters["rss_mb"] = residentMb();
        }
        catalog::DaziData.reset();
        malloc_trim(0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    fb::usePrivateRoot(MARVENIC_DIST_DIR "/firebird");
    app::ProgramFolder = QStringLiteral(MARVENIC_DIST_DIR "/");
    lang::InitLanguageLayer(app::ProgramFolder);
    for (const int companies : bench::CatalogSizes()) {
        const std::string folder = bench::SyntheticCatalog(companies).string();
        benchmark::RegisterBenchmark(("BM_Window/" + std::to_string(companies)).c_str(), BM_Window, folder)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(companies >= 1000000 ? 3 : 5)
            ->ReportAggregatesOnly(true)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    }
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);  // no colour codes in logs
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("Goals at 1,000,000 companies: open with the topic tree under 2 s, any index under 2 s, "
                "resident memory under 600 MB; at 100,000: \"Название\" under 0.3 s, under 50 ms again.\n"
                "Before: open 3.6 s (216 MB), \"Название\" 6.2 s (419 MB), \"Регион\" 66 s; at 100,000: "
                "\"Название\" 0.7 s, \"Регион\" 3.2 s.\n"
                "Before the list's entries (a load of 2.7): at 1,000,000 \"Название\" 2.7 s, again 1.6 s, "
                "\"Алфавит\" 2.0 s, \"Регион\" 1.9 s, 421 MB; at 100,000 \"Название\" 0.30 s, again 86 ms.\n");
    lang::DoneLanguageLayer();
    return 0;
}
