/*
 * Adapts the system printer and the page recorder to the print manager's drawing interface. Each
 * adapter keeps a TDeviceHandle carrying the device metrics, plus the canvas for the printer.
 * BeginDoc rebuilds that handle from the new document's metrics, and NewPage puts a mapping back
 * on the canvas. The printer adapter rebuilds its handle on every GetHandle and carries over only
 * the metric flag. The recorder adapter builds a handle without a canvas and sets its canvas
 * transform itself.
 */
#include "print_wrappers.h"

#include "platform/text/cp1251.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTransform>

#include <cmath>

namespace print {

void TDeviceHandle::SetMetricMapping() {
    // The flag is stored even when there is no canvas or resolution yet, so later ApplyMapping
    // calls and GetHandle rebuilds still see it.
    metric_ = true;
    ApplyMapping();
}

void TDeviceHandle::ApplyMapping() const {
    // Scales by device pixels per 0.1 mm. At 600 dpi that is 600 / 254 ≈ 2.36, so 254 logical
    // units cover one inch. The call replaces any world transform the canvas had.
    if (metric_ && canvas_ && caps_.DpiX > 0 && caps_.DpiY > 0)
        canvas_->setWorldTransform(QTransform::fromScale(caps_.DpiX / 254.0, caps_.DpiY / 254.0));
}

QPoint TDeviceHandle::DPtoLP(QPoint device) const {
    if (!metric_ || caps_.DpiX <= 0 || caps_.DpiY <= 0)
        return device;
    // This is the inverse of the mapping and ignores the canvas. At 300 dpi, device x 150 gives
    // 150 × 254 / 300 = 127.
    return QPoint(static_cast<int>(std::lround(device.x() * 254.0 / caps_.DpiX)),
                  static_cast<int>(std::lround(device.y() * 254.0 / caps_.DpiY)));
}

// --- TPrinterWrapper

QPainter& TPrinterWrapper::GetCanvas() { return printer_.Canvas(); }

TDeviceHandle* TPrinterWrapper::GetHandle() {
    // The flag is read first because the rebuilt handle starts with metric off.
    const bool metric = handle_.MetricMapping();
    // The canvas is attached only while a job runs, so outside a job SetMetricMapping records the
    // flag but transforms nothing.
    handle_ = TDeviceHandle(printer_.Metrics(), printer_.Printing() ? &printer_.Canvas() : nullptr);
    if (metric)
        handle_.SetMetricMapping();
    return &handle_;
}

std::string TPrinterWrapper::GetTitle() { return text::toCp1251(printer_.Title()); }

void TPrinterWrapper::SetTitle(const std::string& title) { printer_.SetTitle(text::fromCp1251(title)); }

void TPrinterWrapper::BeginDoc() {
    printer_.BeginDoc();
    // Replacing the handle clears the metric flag, so the mapping must be set again for each job.
    handle_ = TDeviceHandle(printer_.Metrics(), &printer_.Canvas());
}

void TPrinterWrapper::NewPage() {
    printer_.NewPage();
    // The page keeps the mapping the job was given.
    handle_.ApplyMapping();
}

// --- TMetaFilePrinterWrapper

TDeviceHandle* TMetaFilePrinterWrapper::GetHandle() { return hasHandle_ ? &handle_ : nullptr; }

void TMetaFilePrinterWrapper::SetOrientation(TPrinterOrientation orientation) {
    printing::Printer().SetOrientation(orientation);
}

int TMetaFilePrinterWrapper::ScreenPixelsPerInch() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return static_cast<int>(std::lround(screen->logicalDotsPerInch()));
    return 96;
}

QSize TMetaFilePrinterWrapper::ViewportExtent(const printing::DeviceMetrics& reference) {
    // Rounded to the nearest, ties to even.
    return QSize(static_cast<int>(std::nearbyint(reference.DpiX / 2.65)),
                 static_cast<int>(std::nearbyint(reference.DpiY / 2.65)));
}

void TMetaFilePrinterWrapper::BeginDoc() {
    recorder_.BeginDoc();
    // The handle gets no canvas, so its own mapping never touches the recording. SetMapping
    // transforms the recorder canvas instead. Once hasHandle_ is set, GetHandle stops returning
    // null.
    handle_ = TDeviceHandle(recorder_.Metrics(), nullptr);
    hasHandle_ = true;
    SetMapping();
}

void TMetaFilePrinterWrapper::NewPage() {
    recorder_.NewPage();
    SetMapping();
}

void TMetaFilePrinterWrapper::SetMapping() {
    const QSize viewport = ViewportExtent(recorder_.Metrics());
    const double window = ScreenPixelsPerInch();
    // At 600 dpi and a 96 ppi screen the scale is 226 / 96 ≈ 2.354 reference pixels per logical
    // unit.
    recorder_.Canvas().setWorldTransform(
        QTransform::fromScale(viewport.width() / window, viewport.height() / window));
}

}  // namespace print
