// Helpers of the print tests: a wrapper with given device metrics that
// records what the manager asks of it, a print object that records the
// cells it is asked to draw, and the words pdftotext finds on PDF pages.
#pragma once

#include "print/print_manager.h"
#include "print/print_objects.h"
#include "print/print_wrappers.h"

#include <QPainter>
#include <QPicture>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace printtest {

// A printer whose metrics are given: every call is logged ("SetTitle:...",
// "SetOrientation:1", "BeginDoc", "NewPage", "EndDoc", "Abort"); pages are
// recorded into pictures.
class RecordingWrapper : public print::TPrintWrapper {
public:
    explicit RecordingWrapper(const printing::DeviceMetrics& metrics) : metrics_(metrics) {}
    ~RecordingWrapper() override;

    QPainter& GetCanvas() override;
    print::TDeviceHandle* GetHandle() override { return printing_ ? &handle_ : nullptr; }
    print::TPrinterOrientation GetOrientation() override { return orientation_; }
    void SetOrientation(print::TPrinterOrientation orientation) override;
    std::string GetTitle() override { return title_; }
    void SetTitle(const std::string& title) override;
    bool GetPrinting() override { return printing_; }
    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    void Abort() override;

    std::vector<std::string> log;
    int page = 0;  // pages begun, from 1
    std::vector<std::unique_ptr<QPicture>> pages;

private:
    void startPage();
    printing::DeviceMetrics metrics_;
    print::TDeviceHandle handle_;
    std::unique_ptr<QPainter> painter_;
    print::TPrinterOrientation orientation_ = print::TPrinterOrientation::Portrait;
    std::string title_;
    bool printing_ = false;
};

// One Draw call of a probe object.
struct DrawCall {
    int page = 0;
    QRect cell;
    std::string text;
    std::string pattern;
};

// Registered under "TProbe": records each Draw with the wrapper's page.
class ProbeObject : public print::TPrintObjectBase {
public:
    ProbeObject(const RecordingWrapper* wrapper, std::vector<DrawCall>* calls) : wrapper_(wrapper), calls_(calls) {}
    void Draw(QPainter& canvas, const print::TPrintPattern& pattern, const QRect& cellRect,
              const std::string& text) override;

private:
    const RecordingWrapper* wrapper_;
    std::vector<DrawCall>* calls_;
};

// Metrics of a printer: dpi, sheet and printable area in millimetres.
printing::DeviceMetrics Metrics(int dpi, double sheetWidthMm, double sheetHeightMm, double offsetXMm = 0,
                                double offsetYMm = 0, double printableWidthMm = -1, double printableHeightMm = -1);

// A word pdftotext -bbox finds, in millimetres from the sheet's top-left corner.
struct Word {
    int page = 0;  // from 1
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
    double centerX() const { return (left + right) / 2; }
    double centerY() const { return (top + bottom) / 2; }
};
std::vector<Word> PdfWords(const QString& pdf);
int PdfPageCount(const QString& pdf);

// Runs a program; its exit code (-1 when it could not start), stderr in Errors.
int RunProgram(const QString& program, const QStringList& arguments, QString* output = nullptr,
               QString* errors = nullptr);

}  // namespace printtest
