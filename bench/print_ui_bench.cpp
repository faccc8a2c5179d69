// The label preview as the user meets it: from "Просмотр..." in the label
// dialog to the first page painted in the preview window, for 1,000
// companies of the shipped demo catalog on the 3 x 8 sheet (42 pages); and
// gathering those 1,000 company documents, which the print commands do
// before the dialog opens.
#include "catalog/dazi_data.h"
#include "platform/fb/fb.h"
#include "platform/printing/system_printer.h"
#include "platform/text/cp1251.h"
#include "print/metafile_printer.h"
#include "print/print_documents.h"
#include "print/windows/print_letter_form.h"
#include "print/windows/print_preview_form.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* Catalog = MARVENIC_DIST_DIR "/Data/Belarus/Russian";
const char* Sheet = "/PrintTemplates/Labels/A4-3x8-70x37.ptp";
constexpr int Companies = 1000;

// Unlike the label printing benchmark, the connection stays open. BM_GatherDocuments reads company
// XML during its runs.
std::vector<int> ids;
print::TXMLDocArray documents;
std::unique_ptr<catalog::TDaziData> data;

// Only the path from the print run to the first painted preview page is timed. Building and
// showing the dialog, and tearing everything down, happen with the clock paused.
void BM_PreviewToFirstPage(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<print::TPrintLetterForm>(nullptr);
        dialog->Documents = documents;
        // The dialog's template list maps "Labels" to the 3 x 8 sheet. The combo box gets an item
        // of the same name, so the dialog's selection leads to that sheet.
        dialog->TemplateList.SetValue("Labels", std::string(Catalog) + Sheet);
        dialog->TemplateComboBox->addItem(QStringLiteral("Labels"));
        dialog->show();
        QApplication::processEvents();
        state.ResumeTiming();

        // What "Просмотр..." does, up to the first page on the screen.
        print::TMetaFilePrinter recorder;
        // Records every page into the recorder before the preview opens, so the page count read
        // below covers the whole run.
        dialog->RunPrint(&recorder, -1, -1);
        auto preview = std::make_unique<print::TPrintPreviewForm>(dialog.get());
        preview->MetaFilePrinter = &recorder;
        // Whole-page zoom and a fixed window size keep the painted page the same from one
        // iteration to the next.
        preview->ZoomComboBox->setCurrentIndex(print::TPrintPreviewForm::WholePage);
        preview->resize(1280, 860);
        preview->show();
        // repaint paints at once rather than queuing an event, so the first page is drawn before
        // the timing stops.
        preview->PageOnePaintBox->repaint();
        pages = recorder.PageCount();

        state.PauseTiming();
        // The preview is released before the dialog it was built with, outside the timing.
        preview.reset();
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewToFirstPage)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_GatherDocuments(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration builds all 1,000 documents into a fresh array. The reserve keeps regrowth
        // out of the figure.
        print::TXMLDocArray gathered;
        gathered.reserve(ids.size());
        for (const int id : ids)
            gathered.push_back(print::MakePrintDocument(data->GetCompanyXML(id), false));
        benchmark::DoNotOptimize(gathered.data());
    }
}
BENCHMARK(BM_GatherDocuments)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    fb::usePrivateRoot(MARVENIC_DIST_DIR "/firebird");
    printing::Printer().SelectBuiltInPdf();
    data = std::make_unique<catalog::TDaziData>();
    data->Connect(std::string(), std::string(Catalog) + "/tolvik.gdb");
    fb::ResultSet& rows = data->OpenSQL("SELECT FIRST 1000 CompanyID FROM Companies ORDER BY CompanyID");
    while (rows.next())
        ids.push_back(rows.getInt(0));
    data->CloseDataSet();
    for (const int id : ids)
        documents.push_back(print::MakePrintDocument(data->GetCompanyXML(id), false));
    // Exits with 1 when the catalog yields fewer than 1,000 documents, so the figures always stand
    // for 1,000 companies.
    if (static_cast<int>(documents.size()) != Companies)
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    documents.clear();
    data.reset();
    return 0;
}
