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

namespace printing {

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

    // The printer itself, for the printer set-up dialog. Settings changed
    // there apply to every later job.
    QPrinter& Printer() { return *printer_; }

    // Orientation cannot change while a job is open ("Printing in progress").
    Orientation GetOrientation() const;
    void SetOrientation(Orientation orientation);
    // A paper code 1..41 (paper_sizes.h); other codes change nothing.
    void SetPaperSize(int code);
    // The device mode's two lengths in 0.1 mm; values of 0 or less change nothing.
    void SetCustomPaperSize(int paperWidth, int paperLength);
    QPageSize PageSize() const;

    QString Title() const;
    void SetTitle(const QString& title);

    // The device queries for the current paper and orientation.
    DeviceMetrics Metrics() const;

    // One job: BeginDoc opens it with its first page and a canvas in device
    // pixels whose origin is the printable area's corner. It throws when the
    // printer cannot start (for the built-in printer: no output file). Abort
    // drops the job (the file may be left incomplete).
    void BeginDoc();
    void EndDoc();
    void NewPage();
    void Abort();
    bool Printing() const { return painter_ != nullptr; }
    // The canvas of the open job; throws std::logic_error outside a job.
    QPainter& Canvas();

private:
    void applyBuiltInMargins();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    bool builtInPdf_ = false;
};

// The program-wide printer, created on first use. Throws std::runtime_error
// "Printer not available" without a QGuiApplication.
SystemPrinter& Printer();

}  // namespace printing
