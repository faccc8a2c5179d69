/*
 * Builds and runs the one print status window: a decorated header strip with a picture and a state
 * label, and a Cancel button below it. ShowPrintStatus replaces any window already up, wires the
 * manager's OnPage to the new window's HandlePage, and centres the window on the owner's screen.
 * Cancel only sets a flag, and the next page callback passes it to the manager as Cancel. Esc and
 * the close box are routed to Cancel, so only HidePrintStatus removes the window.
 */
#include "print/windows/print_status_form.h"

#include "print/print_manager.h"
#include "print/windows/print_art.h"
#include "skin/artwork/dialog_decor.h"

#include "lang/lang_util.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace print {

namespace {
// Becomes null by itself if the window is deleted, so PrintStatusForm never hands out a freed
// window.
QPointer<TPrintStatusForm> statusForm;
}

TPrintStatusForm::TPrintStatusForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("PrintStatusForm"));
    setWindowTitle(QStringLiteral("Подготовка к печати"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    setWindowModality(Qt::ApplicationModal);

    // The picture and the state on the dialogs' decorative strip.
    auto* strip = new skin::TDialogStrip(this);
    strip->setObjectName(QStringLiteral("HeaderPanel"));
    auto* picture = new QLabel(strip);
    picture->setObjectName(QStringLiteral("StatusPicture"));
    picture->setPixmap(ArtPixmap(QStringLiteral("print")).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setFixedSize(44, 44);
    picture->setAlignment(Qt::AlignCenter);

    StatusLabel = new QLabel(QStringLiteral("Подготовка данных"), strip);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setAlignment(Qt::AlignCenter);
    StatusLabel->setMinimumWidth(220);
    QFont font = StatusLabel->font();
    font.setPointSizeF(font.pointSizeF() * 1.1);
    StatusLabel->setFont(font);
    skin::StyleStripLabel(StatusLabel, false);

    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setMinimumWidth(96);
    connect(CancelButton, &QPushButton::clicked, this, &TPrintStatusForm::CancelButtonClick);

    auto* top = new QHBoxLayout(strip);
    top->setContentsMargins(18, 14, 18, 14);
    top->setSpacing(14);
    top->addWidget(picture);
    top->addWidget(StatusLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(18, 12, 18, 12);
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addLayout(buttons);
    // The dialog takes the size its layouts need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TPrintStatusForm::HandlePage(TPrintManager&, int PageNo, bool& Cancel) {
    // Cancel reaches the manager here, at the next page after the click, not at the click itself.
    if (Cancelled) {
        Cancel = true;
        return;
    }
    // As written in every language.
    StatusLabel->setText(PageNo != 0 ? QStringLiteral("Печатается страница: %1").arg(PageNo)
                                     : QStringLiteral("Подготовка к печати..."));
    // Repaints at once and lets pending events run, so the new text shows and a Cancel click is
    // handled during a long run.
    repaint();
    QApplication::processEvents();
}

void TPrintStatusForm::CancelButtonClick() { Cancelled = true; }

void TPrintStatusForm::reject() {
    // Without a manager, Cancel is disabled and Esc does nothing.
    if (CancelButton->isEnabled())
        CancelButton->click();
}

void TPrintStatusForm::closeEvent(QCloseEvent* event) {
    // The window stays open; the close box only acts like Cancel.
    event->ignore();
    reject();
}

void TPrintStatusForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Stays in front while it is up.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        raise();
}

TPrintStatusForm* PrintStatusForm() { return statusForm; }

void ShowPrintStatus(QWidget* Owner, TPrintManager* Manager) {
    if (statusForm)
        HidePrintStatus();
    auto* form = new TPrintStatusForm(Owner);
    statusForm = form;
    if (Manager) {
        // A guarded copy: if the window is freed while the manager still holds this callback, the
        // calls are dropped.
        QPointer<TPrintStatusForm> target(form);
        Manager->OnPage = [target](TPrintManager& Sender, int PageNo, bool& Cancel) {
            if (target)
                target->HandlePage(Sender, PageNo, Cancel);
        };
    } else {
        form->CancelButton->setEnabled(false);
    }
    lang::TranslateWindow(form);
    form->adjustSize();
    // Centred on the desktop.
    const QScreen* screen = Owner && Owner->screen() ? Owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = form->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form->move(frame.topLeft());
    }
    form->show();
    form->repaint();
}

void HidePrintStatus() {
    if (!statusForm)
        return;
    TPrintStatusForm* form = statusForm;
    // Cleared before the delete, so nothing reached during hide or delete finds this window
    // through PrintStatusForm.
    statusForm = nullptr;
    form->hide();
    delete form;
}

}  // namespace print
