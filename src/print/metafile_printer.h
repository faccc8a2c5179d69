// The page recorder: records the pages of a print run, one QPicture per
// page, together with the metrics of the reference printer (the system
// printer when recording begins), so that a preview can show each page at
// its true place on the sheet. The recorded coordinates are device pixels
// of the reference printer, with the origin at the printable area's corner.
#pragma once

#include "platform/printing/system_printer.h"

#include <QPainter>
#include <QPicture>

#include <memory>
#include <vector>

namespace print {

class TMetaFilePrinter {
public:
    TMetaFilePrinter() = default;
    ~TMetaFilePrinter();
    TMetaFilePrinter(const TMetaFilePrinter&) = delete;
    TMetaFilePrinter& operator=(const TMetaFilePrinter&) = delete;

    // Begins recording with the system printer as the reference: takes its
    // metrics and opens page 1. Throws std::runtime_error "Printer not
    // available" when there is no system printer. Earlier pages are dropped.
    void BeginDoc();
    // The same with given reference metrics (tests, tools).
    void BeginDoc(const printing::DeviceMetrics& reference);
    // Appends a page; the previous page is finished.
    void NewPage();
    // Ends recording; a last page whose canvas was never asked for is dropped.
    void EndDoc();
    // Ends recording and drops every page.
    void Abort();
    bool Printing() const { return printing_; }

    // The canvas of the current page (a black pen one unit wide, a white
    // solid brush when the page starts); asking for it marks the page used.
    // Throws std::logic_error while not recording.
    QPainter& Canvas();

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // A finished page, from 0.
    const QPicture& Page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }

    const printing::DeviceMetrics& Metrics() const { return reference_; }
    int PixelsPerInchX() const { return reference_.DpiX; }
    int PixelsPerInchY() const { return reference_.DpiY; }
    int PaperWidth() const { return reference_.PhysicalWidth; }
    int PaperHeight() const { return reference_.PhysicalHeight; }
    int OffsetX() const { return reference_.OffsetX; }
    int OffsetY() const { return reference_.OffsetY; }

private:
    void finishPage();

    printing::DeviceMetrics reference_;
    std::vector<std::unique_ptr<QPicture>> pages_;
    std::unique_ptr<QPainter> painter_;  // of the last page, once asked for
    bool printing_ = false;
    bool lastPageUsed_ = false;
};

}  // namespace print
