// The platform's own dialogs (print, printer set-up, save file) run through
// one place, so that tests can answer them without a user: a runner put in
// place of the modal run sees the configured dialog and says whether it was
// accepted.
#pragma once

#include <QDialog>

#include <functional>
#include <utility>

namespace ui {

// Runs Dialog modally; returns a QDialog::DialogCode.
using TDialogRunner = std::function<int(QDialog& Dialog)>;

inline TDialogRunner& SystemDialogRunner() {
    static TDialogRunner runner;
    return runner;
}

// Replaces the runner (an empty one restores the plain modal run); returns the previous one.
inline TDialogRunner SetSystemDialogRunner(TDialogRunner Runner) {
    return std::exchange(SystemDialogRunner(), std::move(Runner));
}

// True when the user accepted Dialog.
inline bool RunSystemDialog(QDialog& Dialog) {
    const TDialogRunner& runner = SystemDialogRunner();
    return (runner ? runner(Dialog) : Dialog.exec()) == QDialog::Accepted;
}

}  // namespace ui
