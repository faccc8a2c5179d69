// Envelope and label printing: 1,000 companies of the shipped demo catalog
// on the shipped 3 x 8 label sheet (70 x 37 mm, 42 pages), into the page
// recorder a preview shows and into a PDF file through the built-in printer.
#include "catalog/dazi_data.h"
#include "platform/fb/fb.h"
#include "platform/printing/system_printer.h"
#include "print/print_documents.h"
#include "print/print_manager.h"
#include "print/print_template.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// The shipped demo catalog's folder; main finds both the label sheet template and the database
// tolvik.gdb under it.
const char* Catalog = MARVENIC_DIST_DIR "/Data/Belarus/Russian";
constexpr int Companies = 1000;

// Shared state for both benchmarks. main fills it once before RunSpecifiedBenchmarks, so the
// benchmarks only time the printing itself.
std::unique_ptr<print::TPrintTemplate> labels;
print::TXMLDocArray documents;
print::TNameValueList values;

// per_page is a seconds-per-page figure. kIsIterationInvariantRate turns pages into pages per
// second over all iterations, and kInvert flips that into time per page.
void report(benchmark::State& state, int pages) {
    state.counters["pages"] = pages;
    state.counters["per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LabelsIntoRecorder(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        // A fresh recorder and manager in each iteration, so pages never pile up across
        // iterations. The page count comes from the last iteration.
        print::TMetaFilePrinter recorder;
        print::TPrintManager manager(*labels, {});
        manager.PrintToMetaFile(recorder, documents, values);
        pages = recorder.PageCount();
    }
    report(state, pages);
}
BENCHMARK(BM_LabelsIntoRecorder)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_LabelsIntoPdf(benchmark::State& state) {
    QTemporaryDir dir;
    printing::SystemPrinter& printer = printing::Printer();
    // The printer is set up once, outside the timing. Every iteration writes the same file in the
    // temporary folder, which goes away with dir.
    printer.SelectBuiltInPdf();
    printer.SetOutputFileName(dir.filePath(QStringLiteral("labels.pdf")));
    for (auto _ : state) {
        print::TPrintManager manager(*labels, {});
        manager.PrintToPrinter(printer, documents, values, -1, -1);
    }
    // The PDF's pages are worked out, not read back. The sheet holds 3 x 8 = 24 labels, and (1000
    // + 23) / 24 = 42 rounds up to the last, partly filled sheet.
    report(state, (Companies + 23) / 24);
}
BENCHMARK(BM_LabelsIntoPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used only when the environment doesn't already choose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    fb::usePrivateRoot(MARVENIC_DIST_DIR "/firebird");
    printing::Printer().SelectBuiltInPdf();

    labels = std::make_unique<print::TPrintTemplate>(std::string(Catalog) +
                                                     "/PrintTemplates/Labels/A4-3x8-70x37.ptp");
    {
        catalog::TDaziData data;
        data.Connect(std::string(), std::string(Catalog) + "/tolvik.gdb");
        std::vector<int> ids;
        // The lowest 1,000 CompanyIDs, so every run prints the same companies.
        fb::ResultSet& rows = data.OpenSQL("SELECT FIRST 1000 CompanyID FROM Companies ORDER BY CompanyID");
        while (rows.next())
            ids.push_back(rows.getInt(0));
        data.CloseDataSet();
        for (const int id : ids)
            documents.push_back(print::MakePrintDocument(data.GetCompanyXML(id), false));
    }
    values.SetValue("_Recipient", "\xC4\xE8\xF0\xE5\xEA\xF2\xEE\xF0\xF3");  // "Директору"
    benchmark::RunSpecifiedBenchmarks();
    // The globals are released here, while application still exists, rather than after main
    // returns.
    documents.clear();
    labels.reset();
    return 0;
}
