// The paper sizes a print template may name: the 41 paper codes of the
// printer's device mode (LETTER = 1 ... FANFOLD_LGL_GERMAN = 41), their
// names and their physical sheets.
#pragma once

#include <QPageSize>

#include <string_view>

namespace printing {

inline constexpr int PaperSizeCount = 41;

// The code of a paper name without its DMPAPER_ prefix ("A4" -> 9), letter
// case ignored; -1 for any other text.
int PaperSizeCode(std::string_view name);

// The name of a code ("ENV_DL" for 27); null outside 1..41.
const char* PaperSizeName(int code);

// The physical sheet of a code, portrait (width not above height); an
// invalid QPageSize outside 1..41.
QPageSize PaperPageSize(int code);

// A custom sheet from the device mode's two lengths in 0.1 mm: the paper
// width (the short edge in portrait) and the paper length.
QPageSize CustomPaperSize(int paperWidth, int paperLength);

}  // namespace printing
