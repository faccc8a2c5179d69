// The printing of the viewer: the page laid out again for a printer's
// sheet, cut into pages between the print margins, each page drawn with its
// footer band, onto the printer or into the page recorder of a preview.
#include "app/html_viewer.h"

#include "platform/printing/system_printer.h"
#include "print/metafile_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>
#include <memory>

namespace app {

namespace {

// The viewer's document, laid out for a sheet: pages in printer pixels.
class TPrintLayout {
public:
    TPrintLayout(const THTMLViewer& Viewer, const printing::DeviceMetrics& Metrics) : m_viewer(Viewer) {
        const auto pixels = [](double centimetres, int dpi) {
            return static_cast<int>(std::lround(centimetres / 2.54 * dpi));
        };
        m_dpiX = std::max(1, Metrics.DpiX);
        m_dpiY = std::max(1, Metrics.DpiY);
        // Device pixels from the printable area's corner; margins never
        // reach into the unprintable border.
        const int left = std::max(0, pixels(Viewer.PrintMarginLeft, m_dpiX) - Metrics.OffsetX);
        const int top = std::max(0, pixels(Viewer.PrintMarginTop, m_dpiY) - Metrics.OffsetY);
        const int right = std::min(Metrics.PrintableWidth,
                                   Metrics.PhysicalWidth - pixels(Viewer.PrintMarginRight, m_dpiX) - Metrics.OffsetX);
        const int sheetBottom = std::min(Metrics.PrintableHeight, Metrics.PhysicalHeight - Metrics.OffsetY);
        const int bottomMargin = pixels(Viewer.PrintMarginBottom, m_dpiY);
        const int bottom = std::min(sheetBottom, Metrics.PhysicalHeight - bottomMargin - Metrics.OffsetY);
        m_body = QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
        // The footer band: the lower half of the bottom margin.
        const int bandTop = m_body.bottom() + 1 + bottomMargin / 2;
        m_footer = QRect(left, bandTop, m_body.width(), std::max(0, sheetBottom - bandTop));
        m_scale = Viewer.PrintScale > 0 ? Viewer.PrintScale : 1.0;

        // Fonts, pictures and lengths of the page measured at the printer's resolution.
        m_device = QImage(1, 1, QImage::Format_RGB32);
        m_device.setDotsPerMeterX(static_cast<int>(std::lround(m_dpiX / 0.0254)));
        m_device.setDotsPerMeterY(static_cast<int>(std::lround(m_dpiY / 0.0254)));
        // A copy whose pictures still come from the viewer.
        m_document.reset(Viewer.document()->clone(const_cast<THTMLViewer*>(&Viewer)));
        m_document->setDefaultFont(Viewer.document()->defaultFont());
        m_document->setDocumentMargin(0);
        m_document->documentLayout()->setPaintDevice(&m_device);
        m_pageSize = QSizeF(m_body.width() / m_scale, m_body.height() / m_scale);
        m_document->setPageSize(m_pageSize);
    }

    int PageCount() const { return m_document->pageCount(); }

    // Page Index (from 0) with its footer, on a canvas in printer pixels
    // whose origin is the printable area's corner. True when the footer
    // asked to stop.
    bool DrawPage(QPainter& Canvas, int Index) const {
        Canvas.save();
        Canvas.translate(m_body.topLeft());
        Canvas.scale(m_scale, m_scale);
        const QRectF view(0, Index * m_pageSize.height(), m_pageSize.width(), m_pageSize.height());
        Canvas.setClipRect(QRectF(QPointF(0, 0), m_pageSize));
        Canvas.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        m_document->documentLayout()->draw(&Canvas, context);
        Canvas.restore();

        bool stop = false;
        if (m_viewer.OnPrintFooter && !m_footer.isEmpty()) {
            Canvas.save();
            Canvas.translate(m_footer.topLeft());
            m_viewer.OnPrintFooter(Canvas, m_dpiX, m_dpiY, Index + 1, m_footer.width(), m_footer.height(), stop);
            Canvas.restore();
        }
        return stop;
    }

private:
    const THTMLViewer& m_viewer;
    int m_dpiX = 0, m_dpiY = 0;
    QRect m_body, m_footer;
    double m_scale = 1;
    QSizeF m_pageSize;
    QImage m_device;
    std::unique_ptr<QTextDocument> m_document;
};

}  // namespace

int THTMLViewer::PrintPageCount(const printing::DeviceMetrics& Metrics) const {
    return TPrintLayout(*this, Metrics).PageCount();
}

void THTMLViewer::PrintPreview(print::TMetaFilePrinter& Recorder) const {
    const printing::DeviceMetrics metrics = printing::Printer().Metrics();
    const TPrintLayout layout(*this, metrics);
    Recorder.BeginDoc(metrics);
    try {
        for (int page = 0; page < layout.PageCount(); ++page) {
            if (page > 0)
                Recorder.NewPage();
            if (layout.DrawPage(Recorder.Canvas(), page))
                break;
        }
    } catch (...) {
        Recorder.Abort();
        throw;
    }
    Recorder.EndDoc();
}

void THTMLViewer::Print(printing::SystemPrinter& Printer, int FromPage, int ToPage) const {
    const TPrintLayout layout(*this, Printer.Metrics());
    const int count = layout.PageCount();
    const int from = std::max(1, FromPage);
    const int to = ToPage <= 0 ? count : std::min(ToPage, count);
    if (from > to)
        return;
    Printer.SetTitle(documentTitle().isEmpty() ? QStringLiteral("Марвеник") : documentTitle());
    Printer.BeginDoc();
    try {
        for (int page = from; page <= to; ++page) {
            if (page > from)
                Printer.NewPage();
            if (layout.DrawPage(Printer.Canvas(), page - 1))
                break;
        }
    } catch (...) {
        // The job is dropped: a file printed to keeps what it held before.
        Printer.Abort();
        throw;
    }
    Printer.EndDoc();
}

}  // namespace app
