/*
 * Builds the dialog that asks for a page number. A decorated strip holds a picture, a prompt and a
 * spin box. Below it, a button box closes the dialog through accept and reject. Only the spin box
 * minimum is set here, so QSpinBox's default maximum of 99 stays until the caller changes it.
 */
#include "print/windows/goto_page_form.h"

#include "print/windows/print_art.h"
#include "skin/artwork/dialog_decor.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace print {

TGotoPageForm::TGotoPageForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("GotoPageForm"));
    setWindowTitle(QStringLiteral("Go to Page Number"));

    // The picture and the question on the dialogs' decorative strip.
    auto* strip = new skin::TDialogStrip(this);
    strip->setObjectName(QStringLiteral("HeaderPanel"));
    auto* picture = new QLabel(strip);
    picture->setPixmap(ArtPixmap(QStringLiteral("goto")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Label = new QLabel(QStringLiteral("Enter the page number:"), strip);
    Label->setObjectName(QStringLiteral("Label1"));
    PageNumEdit = new QSpinBox(strip);
    PageNumEdit->setObjectName(QStringLiteral("PageNumEdit"));
    PageNumEdit->setMinimum(1);
    PageNumEdit->setValue(1);
    PageNumEdit->setMinimumWidth(90);
    Label->setBuddy(PageNumEdit);

    ButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    ButtonBox->setObjectName(QStringLiteral("ButtonBox"));
    // The texts are set explicitly so the buttons show English instead of the platform's
    // translated standard captions.
    ButtonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    ButtonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    ButtonBox->button(QDialogButtonBox::Help)->setText(QStringLiteral("Help"));
    // Help has no connected slot, so disabling it is all that happens to it.
    ButtonBox->button(QDialogButtonBox::Help)->setEnabled(false);  // no help page of its own
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The caller reads PageNumEdit after exec; rejecting only closes the dialog.
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(6);
    fields->addWidget(Label);
    fields->addWidget(PageNumEdit, 0, Qt::AlignLeft);
    auto* top = new QHBoxLayout(strip);
    top->setContentsMargins(16, 14, 16, 14);
    top->setSpacing(14);
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(fields, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(16, 12, 16, 12);
    buttons->addWidget(ButtonBox);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addLayout(buttons);
    // SetFixedSize locks the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PageNumEdit->setFocus();
    // Focus plus selection lets the first keystroke replace the initial 1.
    PageNumEdit->selectAll();
}

}  // namespace print
