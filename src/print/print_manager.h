// The print manager: lays a template's grid of cells out on sheets, one
// company per cell, and has the print objects draw every pattern of every
// cell. The same run prints on the system printer and records pages for the
// preview. Geometry is in whole tenths of a millimetre.
#pragma once

#include "name_value_list.h"
#include "print_objects.h"
#include "print_template.h"
#include "print_wrappers.h"

#include "platform/xml/xml.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace print {

// The company records to print, in printing order; an entry may be null
// (a company without a record). Shared with the caller.
using TXMLDocArray = std::vector<std::shared_ptr<xml::XmlDocument>>;

// Where the user wants the block of cells on the sheet.
struct TPagePlacement {
    uint8_t VAlign = 0;  // 0 top, 1 middle, 2 bottom
    uint8_t HAlign = 0;  // 0 left, 1 centre, 2 right
    int32_t LeftOffset = 0;
    int32_t TopOffset = 0;
    int32_t RightOffset = 0;
    int32_t BottomOffset = 0;
};

// The grid a run derives from a template on a sheet (logical units): the
// counts and cell size, and the top-left corner of the cell block on the
// sheet after placement.
struct TPrintGrid {
    int64_t Columns = 0, Rows = 0;
    int64_t CellWidth = 0, CellHeight = 0;
    int64_t Left = 0, Top = 0;
};
TPrintGrid ComputeGrid(const TPrintTemplate& printTemplate, const TPagePlacement& placement, QSize sheet);

// The cells of one page of a template on a device (0 when the derived
// counts come out as 0).
int64_t CellsPerPage(const TPrintTemplate& printTemplate, const printing::DeviceMetrics& device);

class TPrintManager {
public:
    // Progress and cancellation: called with 0 before the first cell and
    // with the page number when each new page is about to start; setting
    // Cancel ends the run (the pages so far are kept, and no empty page is
    // started).
    using TPageEvent = std::function<void(TPrintManager& sender, int pageNo, bool& cancel)>;

    // The template is not owned and must outlive the manager.
    TPrintManager(const TPrintTemplate& printTemplate, const TPagePlacement& placement);

    // Everything, or the pages FromPage..ToPage (-1: open end), on the system printer.
    void PrintToPrinter(printing::SystemPrinter& printer, const TXMLDocArray& documents,
                        const TNameValueList& values, int fromPage, int toPage);
    // Every page into a page recorder, for the preview.
    void PrintToMetaFile(TMetaFilePrinter& recorder, const TXMLDocArray& documents, const TNameValueList& values);
    // One run through a wrapper. The document is ended on every way out; an
    // error (an invalid colour, a printer failure) propagates afterwards.
    void Run(TPrintWrapper& wrapper, const TXMLDocArray& documents, const TNameValueList& values, int fromPage,
             int toPage, bool preview);

    // The text of a pattern for one company (TextIdent, code page 1251).
    static std::string GetPatternText(const TPrintPattern& pattern, const xml::XmlDocument* document,
                                      const TNameValueList& values);

    // Paper of the system printer: a paper code 1..41, or a custom size. The
    // template's width becomes the driver's paper length, its height the
    // paper width, as the device mode takes them.
    static void SetPaperSize(int code);
    static void SetCustomPaperSize(int paperHeight, int paperWidth);
    // The template's paper: its paper code, else its custom size when both
    // lengths are given, else the printer's paper stays.
    static void ApplyPaper(const TPrintTemplate& printTemplate);

    // The print objects by class name (letter case ignored); filled with
    // TPrintText, TPrintLine and TPrintRectangle.
    TPrintObjectBase* FindObject(std::string_view className) const;
    void RegisterObject(std::string className, std::unique_ptr<TPrintObjectBase> object);

    // The caption the job title starts with: the application's main window
    // caption (the application's name when it has none).
    static std::string MainWindowCaption();

    const TPrintTemplate& Template;
    TPagePlacement Placement;
    TPageEvent OnPage;

private:
    bool page(int pageNo);
    void walk(TPrintWrapper& wrapper, const TXMLDocArray& documents, const TNameValueList& values, int fromPage,
              int toPage, bool preview);

    std::vector<std::pair<std::string, std::unique_ptr<TPrintObjectBase>>> registry_;
};

}  // namespace print
