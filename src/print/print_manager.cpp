/*
 * Lays template cells out as a grid on each sheet and draws one document per cell through objects
 * registered by class name. ComputeGrid derives counts or cell sizes from the sheet size and
 * places the block by the placement's alignment; CellsPerPage uses it for a device alone. Run sets
 * title, orientation and paper, begins the document and calls walk, which steps through the cells
 * left to right, then down, then onto new pages, asking the OnPage hook before each page.
 */
#include "print_manager.h"

#include "print_values.h"

#include "catalog/records.h"
#include "platform/text/cp1251.h"

#include <QApplication>
#include <QMainWindow>

#include <stdexcept>

namespace print {

TPrintGrid ComputeGrid(const TPrintTemplate& t, const TPagePlacement& placement, QSize sheet) {
    const int64_t sheetWidth = sheet.width(), sheetHeight = sheet.height();
    TPrintGrid g;
    g.Columns = t.HCount;
    g.Rows = t.VCount;
    g.CellWidth = t.PatternWidth;
    g.CellHeight = t.PatternHeight;
    if (g.Columns <= 0 && g.CellWidth <= 0)
        g.Columns = 1;
    // A count of 0 or less with no positive cell size falls back to one; otherwise a missing count
    // comes from the cell size, or a negative size from the count, e.g. a 2970-high sheet with
    // 700-high cells gives 4 rows, and 4 rows with height -1 give cells 742 high.
    if (g.Rows <= 0 && g.CellHeight <= 0)
        g.Rows = 1;
    // The gaps do not enter these divisions.
    if (g.Rows <= 0)
        g.Rows = sheetHeight / g.CellHeight;
    else if (g.CellHeight < 0)
        g.CellHeight = sheetHeight / g.Rows;
    // Same for columns: a 2100-wide sheet with 700-wide cells gives 3 columns; 2 columns with
    // width -1 give cells 1050 wide.
    if (g.Columns <= 0)
        g.Columns = sheetWidth / g.CellWidth;
    else if (g.CellWidth < 0)
        g.CellWidth = sheetWidth / g.Columns;

    // The block from the values as stored, derived ones still at -1.
    const int64_t right = int64_t(t.LeftMargin) + int64_t(t.PatternWidth) * t.HCount +
                          int64_t(t.HSpace) * (int64_t(t.HCount) - 1);
    const int64_t bottom = int64_t(t.TopMargin) + int64_t(t.PatternHeight) * t.VCount +
                           int64_t(t.VSpace) * (int64_t(t.VCount) - 1);
    // Example: sheet 2100, left margin 100, two 700-wide cells, gap 50, right margin 100 give
    // right 1550 and freeX 450.
    const int64_t freeX = sheetWidth - (right + t.RightMargin);
    const int64_t freeY = sheetHeight - (bottom + t.BottomMargin);
    g.Left = t.LeftMargin;
    g.Top = t.TopMargin;
    // 0 shifts by LeftOffset, 1 centres in the free space (freeX 450 with no offsets puts Left at
    // 325, leaving 325 on each side), 2 pushes right; any other value keeps the margin.
    switch (placement.HAlign) {
    case 0: g.Left += placement.LeftOffset; break;
    case 1: g.Left += freeX / 2 + placement.LeftOffset - placement.RightOffset; break;
    case 2: g.Left += freeX - placement.RightOffset; break;
    default: break;
    }
    // The same choices for the vertical position, with the top and bottom offsets.
    switch (placement.VAlign) {
    case 0: g.Top += placement.TopOffset; break;
    case 1: g.Top += freeY / 2 + placement.TopOffset - placement.BottomOffset; break;
    case 2: g.Top += freeY - placement.BottomOffset; break;
    default: break;
    }
    return g;
}

int64_t CellsPerPage(const TPrintTemplate& printTemplate, const printing::DeviceMetrics& device) {
    // The handle is made without a painter and used only to turn the sheet size into logical
    // units; the default placement only shifts cells, so the counts do not depend on it.
    TDeviceHandle handle(device, nullptr);
    handle.SetMetricMapping();
    const QPoint sheet = handle.DPtoLP(QPoint(device.PhysicalWidth, device.PhysicalHeight));
    const TPrintGrid grid = ComputeGrid(printTemplate, TPagePlacement(), QSize(sheet.x(), sheet.y()));
    // Zero when a count is not positive, e.g. cells taller than the sheet with VCount 0 give 0
    // rows.
    return grid.Columns > 0 && grid.Rows > 0 ? grid.Columns * grid.Rows : 0;
}

TPrintManager::TPrintManager(const TPrintTemplate& printTemplate, const TPagePlacement& placement)
    : Template(printTemplate), Placement(placement) {
    // FindObject returns the first registration whose name matches, so a later one under the same
    // name is never found.
    RegisterObject("TPrintText", std::make_unique<TPrintText>());
    RegisterObject("TPrintLine", std::make_unique<TPrintLine>());
    RegisterObject("TPrintRectangle", std::make_unique<TPrintRectangle>());
}

TPrintObjectBase* TPrintManager::FindObject(std::string_view className) const {
    for (const auto& [name, object] : registry_)
        if (SameText(name, className))
            return object.get();
    return nullptr;
}

void TPrintManager::RegisterObject(std::string className, std::unique_ptr<TPrintObjectBase> object) {
    registry_.emplace_back(std::move(className), std::move(object));
}

std::string TPrintManager::MainWindowCaption() {
    // Only a QApplication has widgets; the first top-level QMainWindow gives the title, otherwise
    // the application's display name, or an empty text with no application instance.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(widget))
                return text::toCp1251(widget->windowTitle());
    return text::toCp1251(QCoreApplication::instance() ? QGuiApplication::applicationDisplayName() : QString());
}

void TPrintManager::SetPaperSize(int code) {
    // A printer that refuses keeps its paper; nothing is reported.
    try {
        printing::SystemPrinter& printer = printing::Printer();
        // A printer with an empty name is treated as none, and its paper is left alone.
        if (!printer.Name().isEmpty())
            printer.SetPaperSize(code);
    } catch (const std::exception&) {
    }
}

void TPrintManager::SetCustomPaperSize(int paperHeight, int paperWidth) {
    try {
        printing::SystemPrinter& printer = printing::Printer();
        if (!printer.Name().isEmpty())
            printer.SetCustomPaperSize(paperHeight, paperWidth);
    } catch (const std::exception&) {
    }
}

void TPrintManager::ApplyPaper(const TPrintTemplate& printTemplate) {
    // A paper code of 0 or more wins; a custom size is set only when both dimensions are positive,
    // otherwise the paper stays as it is.
    if (printTemplate.PaperSize >= 0)
        SetPaperSize(printTemplate.PaperSize);
    else if (printTemplate.PaperHeight > 0 && printTemplate.PaperWidth > 0)
        SetCustomPaperSize(printTemplate.PaperHeight, printTemplate.PaperWidth);
}

void TPrintManager::PrintToPrinter(printing::SystemPrinter& printer, const TXMLDocArray& documents,
                                   const TNameValueList& values, int fromPage, int toPage) {
    TPrinterWrapper wrapper(printer);
    Run(wrapper, documents, values, fromPage, toPage, false);
}

void TPrintManager::PrintToMetaFile(TMetaFilePrinter& recorder, const TXMLDocArray& documents,
                                    const TNameValueList& values) {
    TMetaFilePrinterWrapper wrapper(recorder);
    Run(wrapper, documents, values, -1, -1, true);
}

// With no hook the run goes on; the hook stops it by setting cancel.
bool TPrintManager::page(int pageNo) {
    if (!OnPage)
        return true;
    bool cancel = false;
    OnPage(*this, pageNo, cancel);
    return !cancel;
}

// TextIdent is split at ';': a token starting with '_' is looked up in Values, one starting with
// '/' is read from the document by the path after the slash, and any other token becomes the
// separator put before each later non-empty value. Example: "Dear ;_Name;\p;/company/fullAddress0"
// gives "Dear Ivan", a line break, then the address; with Name empty, the "\p" token is ignored
// and the result is "Dear " and the address.
std::string TPrintManager::GetPatternText(const TPrintPattern& pattern, const xml::XmlDocument* document,
                                          const TNameValueList& values) {
    std::string result;
    const std::string ident = pattern.GetValue("TextIdent");
    if (ident.empty())
        return result;
    std::string separator;
    int number = 0;
    std::size_t pos = 0;
    // Using <= lets the text after the last ';' be read; pos then passes the size and the loop
    // ends.
    while (pos <= ident.size()) {
        std::size_t end = ident.find(';', pos);
        if (end == std::string::npos)
            end = ident.size();
        const std::string token = ident.substr(pos, end - pos);
        pos = end + 1;
        if (token.empty())
            continue;
        ++number;
        if (token.front() == '_') {
            const std::string value = values.Value(token);
            if (!value.empty())
                result += separator + value;
        } else if (token.front() == '/') {
            if (document) {
                const std::string value = catalog::GetValueByPath(*document, std::string_view(token).substr(1));
                if (!value.empty())
                    result += separator + value;
            }
        } else if (!result.empty() || number == 1) {
            // A separator token counts only as the first token or after something was added, and
            // it stays in force for every later value until replaced.
            separator.clear();
            for (std::size_t i = 0; i < token.size(); ++i) {
                // A backslash followed by p becomes CR LF; any other backslash is kept as it is.
                if (token[i] == '\\' && i + 1 < token.size() && token[i + 1] == 'p') {
                    separator += "\r\n";
                    ++i;
                } else {
                    separator += token[i];
                }
            }
        }
    }
    return result;
}

void TPrintManager::Run(TPrintWrapper& wrapper, const TXMLDocArray& documents, const TNameValueList& values,
                        int fromPage, int toPage, bool preview) {
    wrapper.SetTitle(MainWindowCaption() + " - " + Template.Title);
    wrapper.SetOrientation(Template.Orientation == TPrintOrientation::Landscape ? TPrinterOrientation::Landscape
                                                                               : TPrinterOrientation::Portrait);
    // ApplyPaper acts on the system printer from printing::Printer(), whichever wrapper this run
    // uses.
    ApplyPaper(Template);

    wrapper.BeginDoc();
    // From here on the document is ended on every way out; the pages drawn
    // so far are kept.
    try {
        walk(wrapper, documents, values, fromPage, toPage, preview);
    } catch (...) {
        // EndDoc only while the document is still open; its own exception is swallowed so that the
        // first one is rethrown.
        if (wrapper.GetPrinting()) {
            try {
                wrapper.EndDoc();
            } catch (...) {
                // The first error is the one to report.
            }
        }
        throw;
    }
    if (wrapper.GetPrinting())
        wrapper.EndDoc();
}

void TPrintManager::walk(TPrintWrapper& wrapper, const TXMLDocArray& documents, const TNameValueList& values,
                         int fromPage, int toPage, bool preview) {
    TDeviceHandle* handle = wrapper.GetHandle();
    if (!handle)
        throw std::logic_error("The print target has no device");
    handle->SetMetricMapping();
    const printing::DeviceMetrics caps = handle->Caps();
    const QPoint sheet = handle->DPtoLP(QPoint(caps.PhysicalWidth, caps.PhysicalHeight));
    // The printable extent, taken 10 device units short each way, bounds the preview frame and
    // clips every cell.
    const QPoint printable = handle->DPtoLP(QPoint(caps.PrintableWidth - 10, caps.PrintableHeight - 10));
    // Cell positions are computed from the sheet's corner, and this offset is subtracted from each
    // of them.
    const QPoint offset = handle->DPtoLP(QPoint(caps.OffsetX, caps.OffsetY));

    if (preview) {
        // Asking for the canvas here marks the first page used, so the frame is drawn in a dotted
        // pen with the current brush colour made solid.
        QPainter& canvas = wrapper.GetCanvas();
        QPen pen = canvas.pen();
        pen.setStyle(Qt::DotLine);
        pen.setColor(QColor(0xC0, 0xC0, 0xC0));
        canvas.setPen(pen);
        canvas.setBrush(QBrush(canvas.brush().color()));
        DrawGdiRectangle(canvas, 0, 0, printable.x(), printable.y());
    }

    const TPrintGrid grid = ComputeGrid(Template, Placement, QSize(sheet.x(), sheet.y()));
    // A negative bound leaves that side open: fromPage 2 with toPage -1 means page 2 onwards.
    const auto wanted = [fromPage, toPage](int k) {
        return (fromPage < 0 || k >= fromPage) && (toPage < 0 || k <= toPage);
    };
    // i is the column, j the row, k the page and n the document; i starts at 0 so the first step
    // lands on column 1.
    int64_t i = 0, j = 1;
    int k = 1;
    std::size_t n = 0;
    // Page 0 is offered to the hook before any cell; a cancel there ends the run with nothing
    // drawn.
    if (!page(0))
        return;
    while (n < documents.size()) {
        // In a 3 by 2 grid, documents 1 to 6 fill page 1; the 7th wraps i to 4 then 1, j to 3 then
        // 1, and k to 2.
        if (++i > grid.Columns) {
            i = 1;
            ++j;
        }
        if (j > grid.Rows) {
            j = 1;
            ++k;
            // The first wanted page is the one BeginDoc opened. The hook is
            // asked before the page starts: a run cancelled there ends
            // without an empty sheet.
            if ((fromPage < 0 || k > fromPage) && (toPage < 0 || k <= toPage)) {
                if (!page(k))
                    return;
                wrapper.NewPage();
            }
        }
        // Documents on pages outside the range still take their cells, so page numbers match a
        // full run.
        if (wanted(k)) {
            QPainter& canvas = wrapper.GetCanvas();
            // Example: column 2 with cell width 700, gap 50, Left 325 and offset 40 gives left 750
            // + 325 - 40 = 1035.
            const int64_t left = (i - 1) * (grid.CellWidth + Template.HSpace) + grid.Left - offset.x();
            const int64_t top = (j - 1) * (grid.CellHeight + Template.VSpace) + grid.Top - offset.y();
            const int64_t right = left + grid.CellWidth, bottom = top + grid.CellHeight;
            if (preview) {
                QPen pen = canvas.pen();
                pen.setStyle(Qt::SolidLine);
                pen.setColor(QColor(0xF0, 0xF0, 0xF0));
                canvas.setPen(pen);
                canvas.setBrush(Qt::NoBrush);
                DrawGdiRectangle(canvas, left, top, right, bottom);
            }
            // The cell's part on the printable area; the objects measure from
            // its corner. A cell wholly off the area draws nothing.
            const int64_t l = std::max<int64_t>(left, 0), t = std::max<int64_t>(top, 0);
            const int64_t r = std::min<int64_t>(right, printable.x()), b = std::min<int64_t>(bottom, printable.y());
            // The objects get only the part of the cell inside the printable area, as a QRect.
            if (r > l && b > t) {
                const QRect cell(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                                 static_cast<int>(b - t));
                const xml::XmlDocument* document = documents[n].get();
                // Patterns whose class name has no registered object are skipped.
                for (int p = 0; p < Template.PatternCount(); ++p) {
                    const TPrintPattern& pattern = Template.Patterns(p);
                    if (TPrintObjectBase* object = FindObject(pattern.PrintClassName))
                        object->Draw(canvas, pattern, cell, GetPatternText(pattern, document, values));
                }
            }
        }
        ++n;
        // Once a cell lies beyond toPage, no further documents are taken.
        if (toPage > 0 && k > toPage)
            break;
    }
}

}  // namespace print
