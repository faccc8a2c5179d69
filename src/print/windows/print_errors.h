// What the print windows share around a print run: errors reported in the
// interface language, and the file the built-in PDF printer writes, asked
// for before a real run.
#pragma once

#include <QString>

class QWidget;

namespace print {

// Inside a catch block: throws the caught error again as a
// std::runtime_error whose text is in the interface language (a printer
// error with its printer or file name, or any message that is a phrase).
[[noreturn]] void RethrowTranslated();

// Runs Body; an error leaves it in the interface language.
template <class F>
void RunTranslatingErrors(F&& Body) {
    try {
        Body();
    } catch (...) {
        RethrowTranslated();
    }
}

// Before a real run on the built-in PDF printer: asks for the file to write
// (a save dialog offering the last one). False when the user cancelled.
// Other printers need nothing: true.
bool ChoosePdfFile(QWidget* Owner);

}  // namespace print
