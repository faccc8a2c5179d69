// libFuzzer target of the print template reader: any bytes as a template
// file, its patterns' texts, and one short print run drawing them into
// recorded pages. A malformed template must never crash or hang the run.
#include "print/print_documents.h"
#include "print/print_manager.h"
#include "print/print_template.h"
#include "print/print_wrappers.h"

#include "fuzz_support.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPicture>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// A small printer (A6 at 100 dpi with a border) recording into pictures.
class Target : public print::TPrintWrapper {
public:
    // Sets up an A6 page at 100 dpi: 413 by 583 dots in all, with a 10-dot border on each side,
    // which leaves 413 - 2 x 10 = 393 by 583 - 2 x 10 = 563 printable.
    Target() {
        metrics_.DpiX = metrics_.DpiY = 100;
        metrics_.PhysicalWidth = 413;
        metrics_.PhysicalHeight = 583;
        metrics_.PrintableWidth = 393;
        metrics_.PrintableHeight = 563;
        metrics_.OffsetX = metrics_.OffsetY = 10;
    }
    // Ends any open painter so that the recording into the picture is closed before the target
    // goes away.
    ~Target() override { EndDoc(); }
    QPainter& GetCanvas() override { return *painter_; }
    print::TDeviceHandle* GetHandle() override { return &handle_; }
    print::TPrinterOrientation GetOrientation() override { return print::TPrinterOrientation::Portrait; }
    void SetOrientation(print::TPrinterOrientation) override {}
    std::string GetTitle() override { return {}; }
    void SetTitle(const std::string&) override {}
    // Counts as printing from BeginDoc or NewPage until EndDoc or Abort, that is, while a painter
    // is open.
    bool GetPrinting() override { return painter_ != nullptr; }
    void BeginDoc() override { NewPage(); }
    void EndDoc() override {
        if (painter_)
            painter_->end();
        painter_.reset();
    }
    // Each page records afresh into the same picture. The previous painter is ended first, and the
    // handle is rebuilt around the new painter.
    void NewPage() override {
        EndDoc();
        painter_ = std::make_unique<QPainter>(&picture_);
        // The metric mapping is read before the handle is replaced, because the fresh handle would
        // not carry it over to the next page.
        const bool metric = handle_.MetricMapping();
        handle_ = print::TDeviceHandle(metrics_, painter_.get());
        if (metric)
            handle_.SetMetricMapping();
    }
    void Abort() override { EndDoc(); }

private:
    printing::DeviceMetrics metrics_;
    print::TDeviceHandle handle_;
    QPicture picture_;
    std::unique_ptr<QPainter> painter_;
};

// Builds the records once per process: a full company, a null entry and a short company made with
// the other flag. This exercises a missing document as well as two present ones.
const print::TXMLDocArray& documents() {
    static const print::TXMLDocArray docs = {
        print::MakePrintDocument("<company><name>Alpha &amp; Co</name><zip>230023</zip>"
                                 "<street prefix=\"ul.\">Sovetskaya</street><building_no>12</building_no></company>",
                                 false),
        nullptr,
        print::MakePrintDocument("<company><name>Beta</name></company>", true),
    };
    return docs;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const print::TPrintTemplate printTemplate = print::TPrintTemplate::FromBytes(bytes);
    print::TNameValueList values;
    values.SetValue("_Recipient", "Director");
    values.SetValue("_ReturnAddress", "Line 1\r\nLine 2\r\n");
    // Builds the text of every pattern against the first record, apart from the print run.
    for (int i = 0; i < printTemplate.PatternCount(); ++i)
        print::TPrintManager::GetPatternText(printTemplate.Patterns(i), documents()[0].get(), values);
    print::TPrintManager manager(printTemplate, print::TPagePlacement());
    int pages = 0;
    // Pages one to three continue; the fourth sets cancel, so even a template that keeps breaking
    // pages stays short.
    manager.OnPage = [&pages](print::TPrintManager&, int, bool& cancel) { cancel = ++pages > 3; };
    Target target;
    try {
        manager.Run(target, documents(), values, -1, -1, true);
    } catch (const std::exception&) {
        // An invalid colour is reported, not a crash.
    }
    return 0;
}
