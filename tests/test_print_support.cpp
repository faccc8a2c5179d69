#include "test_print_support.h"

#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace printtest {

RecordingWrapper::~RecordingWrapper() {
    // Ends the painter of a page still open when the wrapper is destroyed.
    if (painter_)
        painter_->end();
}

QPainter& RecordingWrapper::GetCanvas() {
    // A page is open only between BeginDoc and EndDoc; outside that window this throws
    // logic_error.
    if (!painter_)
        throw std::logic_error("no page");
    return *painter_;
}

void RecordingWrapper::SetOrientation(print::TPrinterOrientation orientation) {
    orientation_ = orientation;
    // The log records the enum's numeric value.
    log.push_back("SetOrientation:" + std::to_string(static_cast<int>(orientation)));
}

void RecordingWrapper::SetTitle(const std::string& title) {
    title_ = title;
    log.push_back("SetTitle:" + title);
}

void RecordingWrapper::startPage() {
    // The previous page's painter is ended before the next picture opens, so that picture is
    // complete. page counts the pages started, and ProbeObject copies it into each recorded call.
    if (painter_)
        painter_->end();
    pages.push_back(std::make_unique<QPicture>());
    painter_ = std::make_unique<QPainter>(pages.back().get());
    painter_->setPen(QPen(Qt::black, 1));
    painter_->setBrush(Qt::white);
    ++page;
}

void RecordingWrapper::BeginDoc() {
    log.push_back("BeginDoc");
    printing_ = true;
    startPage();
    handle_ = print::TDeviceHandle(metrics_, painter_.get());
}

void RecordingWrapper::NewPage() {
    log.push_back("NewPage");
    startPage();
    // The handle is rebuilt on the new painter. Its metric mapping flag is read first so a mapping
    // set on the previous page carries over.
    const bool metric = handle_.MetricMapping();
    handle_ = print::TDeviceHandle(metrics_, painter_.get());
    if (metric)
        handle_.SetMetricMapping();
}

void RecordingWrapper::EndDoc() {
    log.push_back("EndDoc");
    // Resetting painter_ makes a later GetCanvas throw. A second EndDoc finds no painter and only
    // logs.
    if (painter_)
        painter_->end();
    painter_.reset();
    printing_ = false;
}

void RecordingWrapper::Abort() {
    log.push_back("Abort");
    // Pages already recorded are kept, and the log shows Abort followed by EndDoc.
    EndDoc();
}

void ProbeObject::Draw(QPainter&, const print::TPrintPattern& pattern, const QRect& cellRect,
                       const std::string& text) {
    // Without a wrapper the page is recorded as 0.
    calls_->push_back(DrawCall{wrapper_ ? wrapper_->page : 0, cellRect, text, pattern.Name});
}

printing::DeviceMetrics Metrics(int dpi, double sheetWidthMm, double sheetHeightMm, double offsetXMm,
                                double offsetYMm, double printableWidthMm, double printableHeightMm) {
    // Converts millimetres to whole pixels, rounded: 210 mm at 600 dpi is 4960.6, so 4961. A
    // negative printable size means the sheet less its offset on both sides.
    const auto px = [dpi](double mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
    printing::DeviceMetrics m;
    m.DpiX = m.DpiY = dpi;
    m.PhysicalWidth = px(sheetWidthMm);
    m.PhysicalHeight = px(sheetHeightMm);
    m.OffsetX = px(offsetXMm);
    m.OffsetY = px(offsetYMm);
    m.PrintableWidth = px(printableWidthMm >= 0 ? printableWidthMm : sheetWidthMm - 2 * offsetXMm);
    m.PrintableHeight = px(printableHeightMm >= 0 ? printableHeightMm : sheetHeightMm - 2 * offsetYMm);
    return m;
}

int RunProgram(const QString& program, const QStringList& arguments, QString* output, QString* errors) {
    QProcess process;
    process.start(program, arguments);
    // Returns -1 when the program does not start within 10 s or does not exit normally. A run may
    // take up to 300 s, and both streams are decoded as UTF-8.
    if (!process.waitForStarted(10000))
        return -1;
    process.waitForFinished(300000);
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::vector<Word> PdfWords(const QString& pdf) {
    QString html;
    // pdftotext -bbox writes XHTML to standard output. Each line with <page width= starts a new
    // page, so words on the first page get page 1. Coordinates in points become millimetres by
    // 25.4 / 72.
    if (RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &html) != 0)
        throw std::runtime_error("pdftotext failed on " + pdf.toStdString());
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression pageRe(QStringLiteral("<page width="));
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"(-?[0-9.]+)\" yMin=\"(-?[0-9.]+)\" xMax=\"(-?[0-9.]+)\" yMax=\"(-?[0-9.]+)\">(.*)</word>"));
    const double mm = 25.4 / 72.0;
    for (const QString& line : html.split(u'\n')) {
        if (pageRe.match(line).hasMatch()) {
            ++page;
            continue;
        }
        if (const auto w = wordRe.match(line); w.hasMatch()) {
            Word word;
            word.page = page;
            word.left = w.captured(1).toDouble() * mm;
            word.top = w.captured(2).toDouble() * mm;
            word.right = w.captured(3).toDouble() * mm;
            word.bottom = w.captured(4).toDouble() * mm;
            QString t = w.captured(5);
            // &amp; is decoded last so that an escaped entity such as &amp;lt; becomes the text
            // &lt; and not <.
            t.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&apos;"), QLatin1String("'"))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            word.text = t;
            words.push_back(word);
        }
    }
    return words;
}

int PdfPageCount(const QString& pdf) {
    QString info;
    if (RunProgram(QStringLiteral("pdfinfo"), {pdf}, &info) != 0)
        return -1;
    // Returns -1 when pdfinfo fails or prints no Pages field.
    static const QRegularExpression pagesRe(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pagesRe.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace printtest
