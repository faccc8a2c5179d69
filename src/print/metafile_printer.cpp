/*
 * Keeps one QPicture per page and at most one QPainter, opened by Canvas on the last page and
 * closed by finishPage before a page is appended or recording ends. BeginDoc drops earlier pages
 * through Abort and opens the first page; EndDoc drops the last page if its canvas was never asked
 * for.
 */
#include "metafile_printer.h"

#include <stdexcept>

namespace print {

TMetaFilePrinter::~TMetaFilePrinter() {
    if (painter_)
        painter_->end();
}

void TMetaFilePrinter::BeginDoc() {
    printing::DeviceMetrics reference;
    try {
        reference = printing::Printer().Metrics();
    } catch (const std::exception&) {
        throw std::runtime_error("Printer not available");
    }
    BeginDoc(reference);
}

void TMetaFilePrinter::BeginDoc(const printing::DeviceMetrics& reference) {
    // Abort first, so a second BeginDoc never keeps pages or a painter from an earlier run.
    Abort();
    reference_ = reference;
    pages_.push_back(std::make_unique<QPicture>());
    lastPageUsed_ = false;
    printing_ = true;
}

void TMetaFilePrinter::finishPage() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void TMetaFilePrinter::NewPage() {
    if (!printing_)
        throw std::logic_error("NewPage while not recording");
    finishPage();
    pages_.push_back(std::make_unique<QPicture>());
    lastPageUsed_ = false;
}

void TMetaFilePrinter::EndDoc() {
    if (!printing_)
        return;
    finishPage();
    if (!lastPageUsed_ && !pages_.empty())
        pages_.pop_back();
    printing_ = false;
}

void TMetaFilePrinter::Abort() {
    finishPage();
    pages_.clear();
    printing_ = false;
    lastPageUsed_ = false;
}

QPainter& TMetaFilePrinter::Canvas() {
    if (!printing_)
        throw std::logic_error("No page is being recorded");
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(pages_.back().get());
        painter_->setPen(QPen(Qt::black, 1));
        painter_->setBrush(Qt::white);
    }
    // The page counts as used on this call alone, even if nothing is drawn.
    lastPageUsed_ = true;
    return *painter_;
}

}  // namespace print
