// The print status window: shown while company records are gathered and
// while a print run works, with a Cancel button wired to the print manager's
// page hook. At most one exists; it blocks the other windows while it is up,
// and lets pending events run at every page so that Cancel can be pressed.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace print {

class TPrintManager;

class TPrintStatusForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintStatusForm(QWidget* Owner);

    // The manager's OnPage: while not cancelled, shows the page being
    // printed (page 0: the run is being prepared) and lets pending events
    // run; once cancelled, sets Cancel.
    void HandlePage(TPrintManager& Sender, int PageNo, bool& Cancel);

    QLabel* StatusLabel = nullptr;
    QPushButton* CancelButton = nullptr;
    bool Cancelled = false;

protected:
    // Esc presses Cancel (when it is enabled); the window never closes itself.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CancelButtonClick();
};

// The window shown now, or null.
TPrintStatusForm* PrintStatusForm();

// Creates and shows the status window owned by Owner (a second call replaces
// the first). With a manager, its OnPage goes to the window's HandlePage;
// without one, Cancel is disabled.
void ShowPrintStatus(QWidget* Owner, TPrintManager* Manager);
// Hides and frees the window when there is one.
void HidePrintStatus();

// Hides the status window when the scope ends, also on an error.
class TPrintStatusGuard {
public:
    TPrintStatusGuard(QWidget* Owner, TPrintManager* Manager) { ShowPrintStatus(Owner, Manager); }
    ~TPrintStatusGuard() { HidePrintStatus(); }
    TPrintStatusGuard(const TPrintStatusGuard&) = delete;
    TPrintStatusGuard& operator=(const TPrintStatusGuard&) = delete;
};

}  // namespace print
