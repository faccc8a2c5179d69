// The output targets of a print run: the system printer, or the page
// recorder whose pages a preview shows. The print manager draws through
// this small interface and never sees the difference.
#pragma once

#include "metafile_printer.h"

#include "platform/printing/system_printer.h"

#include <QPainter>
#include <QPoint>

#include <string>

namespace print {

using TPrinterOrientation = printing::Orientation;

// The device whose capabilities and mapping the manager uses (the device
// context of the platform). With the metric mapping, logical units are 0.1
// mm, y grows downwards and the origin is the printable area's corner; a
// handle tied to a canvas makes that canvas draw in those units.
class TDeviceHandle {
public:
    TDeviceHandle() = default;
    TDeviceHandle(const printing::DeviceMetrics& caps, QPainter* canvas) : caps_(caps), canvas_(canvas) {}

    const printing::DeviceMetrics& Caps() const { return caps_; }
    void SetMetricMapping();
    bool MetricMapping() const { return metric_; }
    // Device pixels to logical units (to the nearest unit).
    QPoint DPtoLP(QPoint device) const;
    // Applies the mapping to the canvas again (after a new page).
    void ApplyMapping() const;

private:
    printing::DeviceMetrics caps_;
    QPainter* canvas_ = nullptr;
    bool metric_ = false;
};

class TPrintWrapper {
public:
    virtual ~TPrintWrapper() = default;
    virtual QPainter& GetCanvas() = 0;
    // Null while there is no device (the recorder before BeginDoc).
    virtual TDeviceHandle* GetHandle() = 0;
    virtual TPrinterOrientation GetOrientation() = 0;
    virtual void SetOrientation(TPrinterOrientation orientation) = 0;
    virtual std::string GetTitle() = 0;  // code page 1251
    virtual void SetTitle(const std::string& title) = 0;
    virtual bool GetPrinting() = 0;
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    virtual void Abort() = 0;
};

// Forwards to the system printer (not owned).
class TPrinterWrapper : public TPrintWrapper {
public:
    explicit TPrinterWrapper(printing::SystemPrinter& printer) : printer_(printer) {}
    QPainter& GetCanvas() override;
    TDeviceHandle* GetHandle() override;
    TPrinterOrientation GetOrientation() override { return printer_.GetOrientation(); }
    void SetOrientation(TPrinterOrientation orientation) override { printer_.SetOrientation(orientation); }
    std::string GetTitle() override;
    void SetTitle(const std::string& title) override;
    bool GetPrinting() override { return printer_.Printing(); }
    void BeginDoc() override;
    void EndDoc() override { printer_.EndDoc(); }
    void NewPage() override;
    void Abort() override { printer_.Abort(); }

private:
    printing::SystemPrinter& printer_;
    TDeviceHandle handle_;
};

// Forwards to a page recorder (not owned; the caller keeps its pages). The
// recorded pages are drawn in units of Rx / 2.65 / S reference pixels, S
// being the screen's logical pixels per inch: 0.1 mm to within 0.2 % on a
// 96-pixel-per-inch screen.
class TMetaFilePrinterWrapper : public TPrintWrapper {
public:
    explicit TMetaFilePrinterWrapper(TMetaFilePrinter& recorder) : recorder_(recorder) {}
    QPainter& GetCanvas() override { return recorder_.Canvas(); }
    TDeviceHandle* GetHandle() override;
    TPrinterOrientation GetOrientation() override { return TPrinterOrientation::Portrait; }
    // Turns the system printer, whose metrics the recording takes at BeginDoc.
    void SetOrientation(TPrinterOrientation orientation) override;
    std::string GetTitle() override { return std::string(); }
    void SetTitle(const std::string&) override {}
    bool GetPrinting() override { return recorder_.Printing(); }
    void BeginDoc() override;
    void EndDoc() override { recorder_.EndDoc(); }
    void NewPage() override;
    void Abort() override { recorder_.Abort(); }

    // The screen's logical pixels per inch (96 without a screen).
    static int ScreenPixelsPerInch();
    // The mapping of a recorded page: viewport extents (Rx / 2.65, Ry / 2.65)
    // to the nearest whole number, over window extents (S, S).
    static QSize ViewportExtent(const printing::DeviceMetrics& reference);
    void SetMapping();

private:
    TMetaFilePrinter& recorder_;
    TDeviceHandle handle_;
    bool hasHandle_ = false;
};

}  // namespace print
