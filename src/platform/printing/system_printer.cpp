#include "system_printer.h"

#include "paper_sizes.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinterInfo>

#include <stdexcept>

namespace printing {

SystemPrinter::SystemPrinter() { SelectDefault(); }

SystemPrinter::~SystemPrinter() {
    if (painter_)
        Abort();
}

void SystemPrinter::SelectDefault() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        SelectBuiltInPdf();
        return;
    }
    if (painter_)
        throw std::runtime_error("Printing in progress");
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setFullPage(false);
    builtInPdf_ = false;
}

void SystemPrinter::SelectBuiltInPdf() {
    if (painter_)
        throw std::runtime_error("Printing in progress");
    const QString file = printer_ && builtInPdf_ ? printer_->outputFileName() : QString();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(BuiltInPdfResolution);
    printer_->setFullPage(false);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setOutputFileName(file);
    builtInPdf_ = true;
    applyBuiltInMargins();
}

bool SystemPrinter::SelectPrinter(const QString& name) {
    if (name == BuiltInPdfName()) {
        SelectBuiltInPdf();
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return false;
    if (painter_)
        throw std::runtime_error("Printing in progress");
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setFullPage(false);
    builtInPdf_ = false;
    return true;
}

// The built-in printer has no unprintable border.
void SystemPrinter::applyBuiltInMargins() {
    if (builtInPdf_)
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString SystemPrinter::Name() const { return builtInPdf_ ? BuiltInPdfName() : printer_->printerName(); }

QString SystemPrinter::OutputFileName() const { return printer_->outputFileName(); }

void SystemPrinter::SetOutputFileName(const QString& fileName) {
    if (builtInPdf_)
        printer_->setOutputFileName(fileName);
}

Orientation SystemPrinter::GetOrientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                          : Orientation::Portrait;
}

void SystemPrinter::SetOrientation(Orientation orientation) {
    if (painter_)
        throw std::runtime_error("Printing in progress");
    printer_->setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
}

void SystemPrinter::SetPaperSize(int code) {
    const QPageSize size = PaperPageSize(code);
    if (!size.isValid() || painter_)
        return;
    printer_->setPageSize(size);
    applyBuiltInMargins();
}

void SystemPrinter::SetCustomPaperSize(int paperWidth, int paperLength) {
    if (paperWidth <= 0 || paperLength <= 0 || painter_)
        return;
    printer_->setPageSize(CustomPaperSize(paperWidth, paperLength));
    applyBuiltInMargins();
}

QPageSize SystemPrinter::PageSize() const { return printer_->pageLayout().pageSize(); }

QString SystemPrinter::Title() const { return printer_->docName(); }

void SystemPrinter::SetTitle(const QString& title) { printer_->setDocName(title); }

DeviceMetrics SystemPrinter::Metrics() const {
    DeviceMetrics m;
    m.DpiX = m.DpiY = printer_->resolution();
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    m.PhysicalWidth = qRound(paper.width());
    m.PhysicalHeight = qRound(paper.height());
    m.PrintableWidth = qRound(page.width());
    m.PrintableHeight = qRound(page.height());
    m.OffsetX = qRound(page.left() - paper.left());
    m.OffsetY = qRound(page.top() - paper.top());
    return m;
}

void SystemPrinter::BeginDoc() {
    if (painter_)
        throw std::runtime_error("Printing in progress");
    if (builtInPdf_ && printer_->outputFileName().isEmpty())
        throw std::runtime_error("Не выбран файл для печати в PDF");
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get()))
        throw std::runtime_error("Не удалось начать печать на принтере " + Name().toStdString());
    // The canvas as a new job has it: a black pen one unit wide, a white solid brush.
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::white);
    painter_ = std::move(painter);
}

void SystemPrinter::EndDoc() {
    if (!painter_)
        return;
    std::unique_ptr<QPainter> painter = std::move(painter_);
    if (!painter->end())
        throw std::runtime_error("Не удалось завершить печать на принтере " + Name().toStdString());
}

void SystemPrinter::NewPage() {
    if (!painter_)
        throw std::logic_error("NewPage outside a print job");
    if (!printer_->newPage())
        throw std::runtime_error("Не удалось начать новую страницу на принтере " + Name().toStdString());
}

void SystemPrinter::Abort() {
    if (!painter_)
        return;
    printer_->abort();
    std::unique_ptr<QPainter> painter = std::move(painter_);
    painter->end();
}

QPainter& SystemPrinter::Canvas() {
    if (!painter_)
        throw std::logic_error("No print job is open");
    return *painter_;
}

namespace {
std::unique_ptr<SystemPrinter> programPrinter;
}

SystemPrinter& Printer() {
    if (!programPrinter) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw std::runtime_error("Printer not available");
        programPrinter = std::make_unique<SystemPrinter>();
        // The printer goes with the application, before the platform plug-ins.
        qAddPostRoutine([] { programPrinter.reset(); });
    }
    return *programPrinter;
}

}  // namespace printing
