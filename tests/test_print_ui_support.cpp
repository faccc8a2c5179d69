/*
 * Implements the helpers of the print window tests: closing stuck modal windows, building 600-dpi
 * A4 device metrics, recording numbered pages into a metafile printer, and reading PDF files back
 * through the command-line tools pdftotext, pdfinfo and pdfimages. The three PDF readers share one
 * runner, which gives an empty string on a timeout or a non-zero exit. Each reader therefore turns
 * a failed run into empty text, -1 pages or no images.
 */
#include "test_print_ui_support.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

namespace printui {

// The loop is capped at 20 rounds, so a window that will not go away cannot loop forever. Each
// round takes the current top modal window, so the one beneath becomes active for the next round.
void CloseModalWindows() {
    for (int i = 0; i < 20; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Rejecting first ends a QDialog's exec loop with Rejected, so the code waiting on it
        // returns.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        modal->close();
        modal->hide();
    }
}

printing::DeviceMetrics A4Metrics(double BorderMm) {
    printing::DeviceMetrics m;
    m.DpiX = m.DpiY = 600;
    // Converts millimetres to rounded 600-dpi pixels. For example, 210 mm is 210 / 25.4 * 600 =
    // 4960.6, which rounds to 4961, and 297 mm gives 7016.
    const auto px = [](double mm) { return static_cast<int>(std::lround(mm / 25.4 * 600)); };
    m.PhysicalWidth = px(210);
    m.PhysicalHeight = px(297);
    // The border is taken off both sides. With BorderMm 5 the offset is 118 and the printable
    // width of 200 mm is 4724.
    m.OffsetX = m.OffsetY = px(BorderMm);
    m.PrintableWidth = px(210 - 2 * BorderMm);
    m.PrintableHeight = px(297 - 2 * BorderMm);
    return m;
}

void RecordPages(print::TMetaFilePrinter& Recorder, int Pages, const printing::DeviceMetrics& Metrics) {
    Recorder.BeginDoc(Metrics);
    // BeginDoc opens the first page and NewPage only separates pages. Pages 0 gives an empty
    // recording.
    for (int page = 1; page <= Pages; ++page) {
        if (page > 1)
            Recorder.NewPage();
        QPainter& canvas = Recorder.Canvas();
        QFont font(QStringLiteral("Liberation Sans"));
        // 400 px at 600 dpi is about 17 mm tall.
        font.setPixelSize(400);
        canvas.setFont(font);
        canvas.setPen(Qt::black);
        canvas.drawText(QRect(0, 0, Metrics.PrintableWidth, Metrics.PrintableHeight / 2), Qt::AlignCenter,
                        QString::number(page));
        canvas.setBrush(Qt::NoBrush);
        // A frame 100 px inside each edge puts ink near every edge of the page.
        canvas.drawRect(QRect(100, 100, Metrics.PrintableWidth - 200, Metrics.PrintableHeight - 200));
    }
    Recorder.EndDoc();
}

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that fails to start also fails waitForFinished. Standard error is ignored.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// "-layout" keeps the page layout, and "-" sends the text to standard output with form feeds
// between pages.
QString PdfText(const QString& Pdf) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")}); }

int PdfPages(const QString& Pdf) {
    const QString info = run(QStringLiteral("pdfinfo"), {Pdf});
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pages.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

std::vector<PdfImage> PdfImages(const QString& Pdf) {
    std::vector<PdfImage> images;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Pdf}).split(u'\n');
    // page num type width height ...; two header lines
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // simplified collapses runs of spaces, so the split yields the columns. Rows whose type is
        // not "image", and short or blank lines, are skipped.
        const QStringList fields = lines[i].simplified().split(u' ');
        if (fields.size() < 5 || fields[2] != QLatin1String("image"))
            continue;
        images.push_back({fields[0].toInt(), fields[3].toInt(), fields[4].toInt()});
    }
    return images;
}

std::string cp(const char* Utf8) { return text::utf8ToCp1251(Utf8); }
QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

}  // namespace printui
