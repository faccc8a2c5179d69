// The program-wide system printer: the default CUPS printer when the machine
// has one, otherwise the built-in printer "PDF" that writes a PDF file. So
// printing and preview work on every machine.
//
// It plays the part of the platform's printer object: paper, orientation and
// job title settings, the device queries in device pixels, and one print job
// at a time with its canvas. Everything runs on the user-interface thread and
// needs a QGuiApplication.
#pragma once

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

namespace printing {

// A printer that cannot take or finish a job. Format is the Russian text
// with one "%s" for Argument (a printer or file name), so that windows can
// show it in the interface language; what() is the Russian text filled in.
class EPrinterError : public std::runtime_error {
public:
    EPrinterError(const QString& format, const QString& argument)
        : std::runtime_error(QString(format).replace(QStringLiteral("%s"), argument).toStdString()),
          Format(format), Argument(argument) {}
    QString Format;
    QString Argument;
};

enum class Orientation { Portrait = 0, Landscape = 1 };

// Device capabilities of a printer, in its device pixels: the logical pixels
// per inch (LOGPIXELSX/Y), the physical sheet (PHYSICALWIDTH/HEIGHT), the
// printable area (HORZRES/VERTRES) and its offset from the sheet's corner
// (PHYSICALOFFSETX/Y).
struct DeviceMetrics {
    int DpiX = 0, DpiY = 0;
    int PhysicalWidth = 0, PhysicalHeight = 0;
    int PrintableWidth = 0, PrintableHeight = 0;
    int OffsetX = 0, OffsetY = 0;
    friend bool operator==(const DeviceMetrics&, const DeviceMetrics&) = default;
};

class SystemPrinter {
public:
    static constexpr int BuiltInPdfResolution = 600;
    static QString BuiltInPdfName() { return QStringLiteral("PDF"); }

    SystemPrinter();
    ~SystemPrinter();
    SystemPrinter(const SystemPrinter&) = delete;
    SystemPrinter& operator=(const SystemPrinter&) = delete;

    // The CUPS default printer when there is one, else the built-in PDF printer.
    void SelectDefault();
    void SelectBuiltInPdf();
    // A CUPS printer by name; false (and no change) when there is none.
    bool SelectPrinter(const QString& name);

    QString Name() const;
    bool IsBuiltInPdf() const { return builtInPdf_; }
    // The file the built-in printer writes. A real print run asks the user
    // for it before it starts (the print dialogs); tests and tools set it.
    QString OutputFileName() const;
    void SetOutputFileName(const QString& fileName);

    // The printer itself, for the printer set-up and print dialogs. Settings
    // changed there apply to every later job; after such a dialog was
    // accepted, AdoptDialogChoice takes over the printer it chose.
    QPrinter& Printer() { return *printer_; }
    // A dialog chose a CUPS printer, or the PDF file printer ("Print to
    // File"): that becomes the built-in printer with the file it named.
    void AdoptDialogChoice();

    // Orientation cannot change while a job is open ("Printing in progress").
    Orientation GetOrientation() const;
    void SetOrientation(Orientation orientation);
    // A paper code 1..41 (paper_sizes.h); other codes change nothing.
    void SetPaperSize(int code);
    // The device mode's two lengths in 0.1 mm; values of 0 or less change nothing.
    void SetCustomPaperSize(int paperWidth, int paperLength);
    QPageSize PageSize() const;
    // The paper the program's own documents (cards, tables) are laid out
    // on: the printer's default paper, portrait. A template run changes the
    // paper for its envelopes or labels and leaves it so.
    void SelectDefaultPaper();

    QString Title() const;
    void SetTitle(const QString& title);

    // The device queries for the current paper and orientation.
    DeviceMetrics Metrics() const;

    // One job: BeginDoc opens it with its first page and a canvas in device
    // pixels whose origin is the printable area's corner. It throws
    // EPrinterError when the printer cannot start (for the built-in printer:
    // no output file, or one that cannot be written). The built-in printer
    // writes a temporary file beside the output file and puts it in the
    // file's place only when EndDoc completes the job, so a failed or
    // abandoned job leaves an earlier file of that name as it was. Abort
    // drops the job.
    void BeginDoc();
    void EndDoc();
    void NewPage();
    void Abort();
    bool Printing() const { return painter_ != nullptr; }
    // The canvas of the open job; throws std::logic_error outside a job.
    QPainter& Canvas();

private:
    void applyBuiltInMargins();
    // The job's temporary file goes; the printer names the output file again.
    void dropPartialFile();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    bool builtInPdf_ = false;
    QString target_;       // the output file of the open job (built-in printer)
    QString partialFile_;  // what the open job writes until it is complete
};

// The program-wide printer, created on first use. Throws std::runtime_error
// "Printer not available" without a QGuiApplication.
SystemPrinter& Printer();

}  // namespace printing
