/*
 * Maps the device mode's paper codes to names and physical sheets. One table, indexed by code
 * minus one, serves all three code lookups, while a custom sheet is built from tenths of a
 * millimetre instead. Codes outside 1..PaperSizeCount give -1, null or an invalid QPageSize rather
 * than an index into the table.
 */
#include "paper_sizes.h"

#include <QSizeF>
#include <QString>

#include <cctype>

namespace printing {
namespace {

// One sheet: its code name, its two edges in portrait, and the unit both edges are in.
struct Paper {
    const char* name;
    double width, height;  // portrait
    QPageSize::Unit unit;
};

constexpr auto Inch = QPageSize::Inch;
constexpr auto Mm = QPageSize::Millimeter;

// By code, from 1. Landscape sheets of the list (LEDGER, ENV_B6, FANFOLD_US)
// are stored portrait: the template's orientation turns them.
constexpr Paper Papers[PaperSizeCount] = {
    {"LETTER", 8.5, 11, Inch},
    {"LETTERSMALL", 8.5, 11, Inch},
    {"TABLOID", 11, 17, Inch},
    {"LEDGER", 11, 17, Inch},
    {"LEGAL", 8.5, 14, Inch},
    {"STATEMENT", 5.5, 8.5, Inch},
    {"EXECUTIVE", 7.25, 10.5, Inch},
    {"A3", 297, 420, Mm},
    {"A4", 210, 297, Mm},
    {"A4SMALL", 210, 297, Mm},
    {"A5", 148, 210, Mm},
    {"B4", 250, 354, Mm},
    {"B5", 182, 257, Mm},
    {"FOLIO", 8.5, 13, Inch},
    {"QUARTO", 215, 275, Mm},
    {"10X14", 10, 14, Inch},
    {"11X17", 11, 17, Inch},
    {"NOTE", 8.5, 11, Inch},
    {"ENV_9", 3.875, 8.875, Inch},
    {"ENV_10", 4.125, 9.5, Inch},
    {"ENV_11", 4.5, 10.375, Inch},
    {"ENV_12", 4.75, 11, Inch},
    {"ENV_14", 5, 11.5, Inch},
    {"CSHEET", 17, 22, Inch},
    {"DSHEET", 22, 34, Inch},
    {"ESHEET", 34, 44, Inch},
    {"ENV_DL", 110, 220, Mm},
    {"ENV_C5", 162, 229, Mm},
    {"ENV_C3", 324, 458, Mm},
    {"ENV_C4", 229, 324, Mm},
    {"ENV_C6", 114, 162, Mm},
    {"ENV_C65", 114, 229, Mm},
    {"ENV_B4", 250, 353, Mm},
    {"ENV_B5", 176, 250, Mm},
    {"ENV_B6", 125, 176, Mm},
    {"ENV_ITALY", 110, 230, Mm},
    {"ENV_MONARCH", 3.875, 7.5, Inch},
    {"ENV_PERSONAL", 3.625, 6.5, Inch},
    {"FANFOLD_US", 11, 14.875, Inch},
    {"FANFOLD_STD_GERMAN", 8.5, 12, Inch},
    {"FANFOLD_LGL_GERMAN", 8.5, 13, Inch},
};

// True for the same length and the same letters up to ASCII case. The cast to unsigned char keeps
// std::toupper defined for bytes above 0x7F.
bool sameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Searches the table in code order, and the position of the first match plus one is the code. For
// example, "a4" matches entry 8 and gives 9. Empty or unknown text gives -1.
int PaperSizeCode(std::string_view name) {
    for (int i = 0; i < PaperSizeCount; ++i)
        if (sameAscii(name, Papers[i].name))
            return i + 1;
    return -1;
}

const char* PaperSizeName(int code) {
    // Code 27 reads Papers[26], which is "ENV_DL".
    return code >= 1 && code <= PaperSizeCount ? Papers[code - 1].name : nullptr;
}

QPageSize PaperPageSize(int code) {
    if (code < 1 || code > PaperSizeCount)
        return QPageSize();
    const Paper& p = Papers[code - 1];
    // A sheet Qt knows by name keeps that name, so a printer driver finds its media.
    return QPageSize(QSizeF(p.width, p.height), p.unit, QString::fromLatin1(p.name), QPageSize::FuzzyMatch);
}

// Takes tenths of a millimetre, so 2100 and 2970 become a 210 × 297 mm sheet. ExactMatch keeps
// those edges rather than matching them to a nearby standard size, and the sheet has no name. Zero
// or negative values are not checked here; SetCustomPaperSize refuses them before calling.
QPageSize CustomPaperSize(int paperWidth, int paperLength) {
    return QPageSize(QSizeF(paperWidth / 10.0, paperLength / 10.0), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

}  // namespace printing
