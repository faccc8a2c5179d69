/*
 * Wraps one QPrinter, rebuilt whenever another printer is chosen, and at most one QPainter, whose
 * presence marks an open job. While a job is open, most setters either throw or change nothing, so
 * a job keeps the settings it began with. For the built-in PDF printer, BeginDoc points the
 * QPrinter at a hidden temporary file beside the chosen one, and EndDoc renames it into place.
 * dropPartialFile then puts the chosen name back; target_ and partialFile_ hold these two names
 * only while a job is open. Printer() holds the program's single instance.
 */
#include "system_printer.h"

#include "paper_sizes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

namespace printing {

// Every instance starts on a printer, so printer_ is set from construction on.
SystemPrinter::SystemPrinter() { SelectDefault(); }

// An open job is aborted, so its temporary file is removed and an earlier output file is left as
// it was.
SystemPrinter::~SystemPrinter() {
    if (painter_)
        Abort();
}

void SystemPrinter::SelectDefault() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer the built-in one is chosen, and that call does its own job check.
    if (info.isNull()) {
        SelectBuiltInPdf();
        return;
    }
    if (painter_)
        throw std::runtime_error("Printing in progress");
    // The new QPrinter starts from the CUPS printer's settings; the previous printer's paper and
    // orientation are not carried over.
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setFullPage(false);
    builtInPdf_ = false;
}

void SystemPrinter::SelectBuiltInPdf() {
    if (painter_)
        throw std::runtime_error("Printing in progress");
    // The file name is kept only when the built-in printer is selected again. Coming from a CUPS
    // printer, it starts empty. It is read before printer_ is replaced.
    const QString file = printer_ && builtInPdf_ ? printer_->outputFileName() : QString();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(BuiltInPdfResolution);
    printer_->setFullPage(false);
    // Paper is reset to A4 portrait; AdoptDialogChoice sets the dialog's paper again after this
    // call.
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setOutputFileName(file);
    builtInPdf_ = true;
    applyBuiltInMargins();
}

bool SystemPrinter::SelectPrinter(const QString& name) {
    // The name "PDF" always selects the built-in printer, even if CUPS lists a printer of that
    // name.
    if (name == BuiltInPdfName()) {
        SelectBuiltInPdf();
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // An unknown name returns before the job check, so it never throws.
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
    // Called after each change of printer or paper, so the built-in sheet keeps zero margins; a
    // CUPS printer keeps whatever margins it has.
    if (builtInPdf_)
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString SystemPrinter::Name() const { return builtInPdf_ ? BuiltInPdfName() : printer_->printerName(); }

// During a built-in job the QPrinter names the temporary file, so the chosen file is reported from
// target_.
QString SystemPrinter::OutputFileName() const { return painter_ && builtInPdf_ ? target_ : printer_->outputFileName(); }

void SystemPrinter::SetOutputFileName(const QString& fileName) {
    // Ignored for a CUPS printer and during a job, so an open job keeps writing its temporary
    // file.
    if (builtInPdf_ && !painter_)
        printer_->setOutputFileName(fileName);
}

void SystemPrinter::AdoptDialogChoice() {
    if (painter_)
        throw std::runtime_error("Printing in progress");
    // Any output other than PDF means the dialog chose a CUPS printer, which the QPrinter already
    // is.
    if (printer_->outputFormat() != QPrinter::PdfFormat) {
        builtInPdf_ = false;
        return;
    }
    // The file printer of the dialog is the built-in one, with the paper and
    // the file chosen there and its own resolution and (no) border.
    if (!builtInPdf_) {
        // Paper, orientation and file are read first, because SelectBuiltInPdf replaces the
        // QPrinter and resets all three.
        const QString file = printer_->outputFileName();
        const QPageSize size = printer_->pageLayout().pageSize();
        const QPageLayout::Orientation orientation = printer_->pageLayout().orientation();
        SelectBuiltInPdf();
        printer_->setPageSize(size);
        printer_->setPageOrientation(orientation);
        printer_->setOutputFileName(file);
    }
    // This also runs when the printer was already built-in, so the border is zero again whatever
    // the dialog left.
    applyBuiltInMargins();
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
    // Unlike SetOrientation, this does not throw during a job; it just leaves the paper unchanged.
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

void SystemPrinter::SelectDefaultPaper() {
    if (painter_)
        throw std::runtime_error("Printing in progress");
    QPageSize size;
    // The built-in printer always gets A4, and so does a CUPS printer that reports no valid
    // default.
    if (!builtInPdf_)
        size = QPrinterInfo(*printer_).defaultPageSize();
    if (!size.isValid())
        size = QPageSize(QPageSize::A4);
    printer_->setPageSize(size);
    printer_->setPageOrientation(QPageLayout::Portrait);
    applyBuiltInMargins();
}

QPageSize SystemPrinter::PageSize() const { return printer_->pageLayout().pageSize(); }

QString SystemPrinter::Title() const { return printer_->docName(); }

void SystemPrinter::SetTitle(const QString& title) { printer_->setDocName(title); }

DeviceMetrics SystemPrinter::Metrics() const {
    DeviceMetrics m;
    m.DpiX = m.DpiY = printer_->resolution();
    // Both rectangles are in device pixels at the printer's resolution. For the built-in printer
    // on A4 portrait, 210 and 297 mm at 600 dpi give about 4961 × 7016. With zero margins the
    // printable area equals the sheet and both offsets are 0.
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    m.PhysicalWidth = qRound(paper.width());
    m.PhysicalHeight = qRound(paper.height());
    m.PrintableWidth = qRound(page.width());
    m.PrintableHeight = qRound(page.height());
    // The offsets are the unprintable border at the left and top.
    m.OffsetX = qRound(page.left() - paper.left());
    m.OffsetY = qRound(page.top() - paper.top());
    return m;
}

void SystemPrinter::BeginDoc() {
    if (painter_)
        throw std::runtime_error("Printing in progress");
    if (builtInPdf_) {
        const QString target = printer_->outputFileName();
        if (target.isEmpty())
            throw EPrinterError(QStringLiteral("Не выбран файл для печати в PDF"), QString());
        const QFileInfo info(target);
        // A directory, or an existing file that cannot be written, is refused before any job
        // starts; a file that does not exist yet is accepted.
        if (info.isDir() || (info.exists() && !info.isWritable()))
            throw EPrinterError(QStringLiteral("Не удаётся записать файл %s"), target);
        // The job is written beside the file and takes its place when complete.
        QTemporaryFile partial(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                               QStringLiteral(".XXXXXX"));
        // The file is kept after this scope ends. The QTemporaryFile only reserves a unique
        // ".<name>.XXXXXX" in the target's folder, and QPrinter then writes to it by name. Being
        // in the same folder keeps the later rename on one file system.
        partial.setAutoRemove(false);
        if (!partial.open())
            throw EPrinterError(QStringLiteral("Не удаётся записать файл %s"), target);
        partial.close();
        // Set before painting begins, so a failure below can give the printer its file name back
        // through dropPartialFile.
        target_ = target;
        partialFile_ = partial.fileName();
        printer_->setOutputFileName(partialFile_);
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        if (builtInPdf_) {
            // Copied because dropPartialFile clears target_.
            const QString target = target_;
            dropPartialFile();
            throw EPrinterError(QStringLiteral("Не удаётся записать файл %s"), target);
        }
        throw EPrinterError(QStringLiteral("Не удалось начать печать на принтере %s"), Name());
    }
    // The canvas as a new job has it: a black pen one unit wide, a white solid brush.
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::white);
    // Stored only after begin succeeded, so Printing() stays false when BeginDoc throws.
    painter_ = std::move(painter);
}

void SystemPrinter::EndDoc() {
    if (!painter_)
        return;
    // Moved out first, so the job counts as closed even when ending it or placing the file throws.
    std::unique_ptr<QPainter> painter = std::move(painter_);
    const bool ended = painter->end();
    // A CUPS job only reports whether ending succeeded.
    if (!builtInPdf_ || partialFile_.isEmpty()) {
        if (!ended)
            throw EPrinterError(QStringLiteral("Не удалось завершить печать на принтере %s"), Name());
        return;
    }
    const QString target = target_;
    const QByteArray from = QFile::encodeName(partialFile_), to = QFile::encodeName(target);
    // The temporary file was made private; the finished one gets the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The rename replaces any earlier file of the target's name. It is tried only when the job
    // ended and the mode was set.
    const bool placed = ended && ::chmod(from.constData(), 0666 & ~mask) == 0 &&
                        std::rename(from.constData(), to.constData()) == 0;
    if (placed)
        partialFile_.clear();
    // On failure the temporary file is removed and any earlier target file stays untouched.
    dropPartialFile();
    if (!placed)
        throw EPrinterError(QStringLiteral("Не удаётся записать файл %s"), target);
}

void SystemPrinter::dropPartialFile() {
    if (!partialFile_.isEmpty())
        QFile::remove(partialFile_);
    partialFile_.clear();
    // Puts the user's file name back in place of the temporary one.
    if (builtInPdf_ && !target_.isEmpty())
        printer_->setOutputFileName(target_);
    target_.clear();
}

void SystemPrinter::NewPage() {
    if (!painter_)
        throw std::logic_error("NewPage outside a print job");
    if (!printer_->newPage())
        throw EPrinterError(QStringLiteral("Не удалось начать новую страницу на принтере %s"), Name());
}

void SystemPrinter::Abort() {
    if (!painter_)
        return;
    // The printer's job is aborted first, then the painter is ended and the temporary file
    // dropped, so an earlier output file stays as it was.
    printer_->abort();
    std::unique_ptr<QPainter> painter = std::move(painter_);
    painter->end();
    dropPartialFile();
}

QPainter& SystemPrinter::Canvas() {
    if (!painter_)
        throw std::logic_error("No print job is open");
    return *painter_;
}

namespace {
// Created by Printer() and reset by the post routine that Printer() registers.
std::unique_ptr<SystemPrinter> programPrinter;
}

SystemPrinter& Printer() {
    if (!programPrinter) {
        // A plain QCoreApplication is refused, because QPrinter needs the GUI application.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw std::runtime_error("Printer not available");
        // Later calls return this same instance until the post routine resets it.
        programPrinter = std::make_unique<SystemPrinter>();
        // The printer goes with the application, before the platform plug-ins.
        qAddPostRoutine([] { programPrinter.reset(); });
    }
    return *programPrinter;
}

}  // namespace printing
