/*
 * Shows the envelope or label dialog and drives its print runs. The constructor builds the widgets
 * with fixed captions, and ShowPrintLetterDialog then translates them and fills in the documents,
 * the templates, the printer name and the default texts before running the dialog modally. Preview
 * and Print both go through RunPrint, which looks up the chosen template, builds a print manager
 * with the current Placement and the Values() of the form, and records the pages or prints them.
 * Printer setup and page setup change the shared system printer and Placement, so each later run
 * picks those changes up.
 */
#include "print/windows/print_letter_form.h"

#include "print/metafile_printer.h"
#include "print/print_template.h"
#include "print/windows/page_setup_form.h"
#include "print/windows/print_art.h"
#include "print/windows/print_errors.h"
#include "print/windows/print_preview_form.h"
#include "print/windows/print_status_form.h"

#include "lang/lang_util.h"
#include "skin/artwork/dialog_decor.h"
#include "platform/printing/system_printer.h"
#include "platform/text/cp1251.h"
#include "platform/ui/system_dialogs.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>

#include <filesystem>
#include <memory>

namespace print {

namespace {

// Returns a sunken horizontal line owned by parent, used to separate the form fields from the
// button row.
QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

TPrintLetterForm::TPrintLetterForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("PrintLetterForm"));
    setWindowTitle(QStringLiteral("Печать конвертов"));

    // The header on the dialogs' decorative strip, which draws its own rule.
    HeaderPanel = new skin::TDialogStrip(this);
    HeaderPanel->setObjectName(QStringLiteral("HeaderPanel"));
    HeaderPicture = new QLabel(HeaderPanel);
    HeaderPicture->setObjectName(QStringLiteral("HeaderPicture"));
    HeaderPicture->setFixedSize(52, 52);
    HeaderPicture->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Пожалуйста, введите имя или должность получателя и Ваш обратный адрес. "
                                       "Если необходимо, произведите настройки макета страницы и параметров "
                                       "принтера:"),
                        HeaderPanel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    skin::StyleStripLabel(Label1, true);
    auto* headerLayout = new QHBoxLayout(HeaderPanel);
    headerLayout->setContentsMargins(16, 12, 16, 12);
    headerLayout->setSpacing(14);
    headerLayout->addWidget(HeaderPicture, 0, Qt::AlignTop);
    headerLayout->addWidget(Label1, 1);

    Label2 = new QLabel(QStringLiteral("Получатель:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    RecipientEdit = new QLineEdit(QStringLiteral("Директору"), this);
    RecipientEdit->setObjectName(QStringLiteral("RecipientEdit"));
    Label2->setBuddy(RecipientEdit);
    Label3 = new QLabel(QStringLiteral("Обратный адрес:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ReturnAddressMemo = new QPlainTextEdit(this);
    ReturnAddressMemo->setObjectName(QStringLiteral("ReturnAddressMemo"));
    ReturnAddressMemo->setTabChangesFocus(true);
    // Four text lines plus 14 pixels for the frame and margins: with a line spacing of 16 the memo
    // is 78 pixels high.
    ReturnAddressMemo->setFixedHeight(ReturnAddressMemo->fontMetrics().lineSpacing() * 4 + 14);
    Label3->setBuddy(ReturnAddressMemo);
    Label5 = new QLabel(QStringLiteral("Шаблон печати:"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    TemplateComboBox = new QComboBox(this);
    TemplateComboBox->setObjectName(QStringLiteral("TemplateComboBox"));
    TemplateComboBox->setEditable(false);
    TemplateComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    TemplateComboBox->setMinimumContentsLength(24);
    Label5->setBuddy(TemplateComboBox);
    Label4 = new QLabel(QStringLiteral("Принтер:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    PrinterNameEdit = new QLineEdit(this);
    PrinterNameEdit->setObjectName(QStringLiteral("PrinterNameEdit"));
    // The printer name is only displayed: it changes through the printer setup button, which
    // writes the new name back here.
    PrinterNameEdit->setReadOnly(true);
    PrinterNameEdit->setEnabled(false);

    // Cancel passes a null icon name and gets no icon; every button still shares the 20-pixel icon
    // size and 30-pixel minimum height, so the rows line up.
    const auto makeButton = [this](const char* name, const QString& caption, const char* icon) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        if (icon)
            button->setIcon(ArtIcon(QLatin1String(icon)));
        button->setIconSize(QSize(20, 20));
        button->setMinimumHeight(30);
        return button;
    };
    RzButton1 = makeButton("RzButton1", QStringLiteral("Настройка..."), "printer_setup");
    RzButton3 = makeButton("RzButton3", QStringLiteral("Настройка макета страницы..."), "page_setup");
    RzButton2 = makeButton("RzButton2", QStringLiteral("Просмотр..."), "preview");
    SearchButton = makeButton("SearchButton", QStringLiteral("Печать"), "print");
    CancelButton = makeButton("CancelButton", QStringLiteral("Отмена"), nullptr);
    RzButton2->setDefault(true);  // Enter previews
    for (QPushButton* button : {RzButton2, SearchButton, CancelButton})
        button->setMinimumWidth(110);

    auto* printerRow = new QHBoxLayout;
    printerRow->setSpacing(8);
    printerRow->addWidget(PrinterNameEdit, 1);
    printerRow->addWidget(RzButton1);
    auto* setupRow = new QHBoxLayout;
    setupRow->addWidget(RzButton3);
    setupRow->addStretch();

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->addRow(Label2, RecipientEdit);
    form->addRow(Label3, ReturnAddressMemo);
    form->addRow(Label5, TemplateComboBox);
    form->addRow(Label4, printerRow);
    // The empty label puts the page setup button in the field column, under the printer row.
    form->addRow(QString(), setupRow);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(RzButton2);
    buttons->addWidget(SearchButton);
    buttons->addStretch();
    buttons->addWidget(CancelButton);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 14, 18, 14);
    body->setSpacing(14);
    body->addLayout(form);
    body->addWidget(rule(this));
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(HeaderPanel);
    layout->addLayout(body);
    setMinimumWidth(520);

    connect(RzButton1, &QPushButton::clicked, this, &TPrintLetterForm::RzButton1Click);
    connect(RzButton3, &QPushButton::clicked, this, &TPrintLetterForm::RzButton3Click);
    connect(RzButton2, &QPushButton::clicked, this, &TPrintLetterForm::RzButton2Click);
    connect(SearchButton, &QPushButton::clicked, this, &TPrintLetterForm::SearchButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the header an envelope picture at once; ShowPrintLetterDialog sets the real kind
    // later.
    SetLabels(false);
    RecipientEdit->setFocus();
}

void TPrintLetterForm::SetLabels(bool Labels) {
    HeaderPicture->setPixmap(ArtPixmap(Labels ? QStringLiteral("labels") : QStringLiteral("envelope")));
}

// Memo "A\nB\n" loses its final break and gives "A\r\nB\r\n". A memo holding only "\n" becomes
// empty, which splits into one empty line, so the address is "\r\n" and is still set.
TNameValueList TPrintLetterForm::Values() const {
    TNameValueList values;
    const std::string recipient = text::toCp1251(RecipientEdit->text());
    if (!recipient.empty())
        values.SetValue("_Recipient", recipient);
    // Each line of the memo followed by CR LF; a break at the very end makes no line.
    QString memo = ReturnAddressMemo->toPlainText();
    std::string address;
    if (!memo.isEmpty()) {
        if (memo.endsWith(QLatin1Char('\n')))
            memo.chop(1);
        for (const QString& line : memo.split(QLatin1Char('\n')))
            address += text::toCp1251(line) + "\r\n";
    }
    if (!address.empty())
        values.SetValue("_ReturnAddress", address);
    return values;
}

void TPrintLetterForm::RunPrint(TMetaFilePrinter* Recorder, int FromPage, int ToPage) {
    RunTranslatingErrors([&] {
        // The combo items were made from the list's keys by fromCp1251, so converting the shown
        // title back gives the key of the chosen template.
        const std::string path = TemplateList.Value(text::toCp1251(TemplateComboBox->currentText()));
        const TPrintTemplate printTemplate{std::filesystem::path(path)};
        // The manager is built on every run, so a page setup made since the last run applies to
        // this one.
        TPrintManager manager(printTemplate, Placement);
        const TNameValueList values = Values();
        // The status window lasts for the lambda's scope and is closed whether the run finishes or
        // throws.
        TPrintStatusGuard status(this, &manager);
        // A recording always takes every page; the page range only applies to the printer.
        if (Recorder)
            manager.PrintToMetaFile(*Recorder, Documents, values);
        else
            manager.PrintToPrinter(printing::Printer(), Documents, values, FromPage, ToPage);
    });
}

// The dialog edits the shared printer directly and is destroyed in its own scope before the choice
// is adopted. On cancel, nothing is adopted and the displayed name stays the same.
void TPrintLetterForm::RzButton1Click() {
    {
        QPrintDialog dialog(&printing::Printer().Printer(), this);
        dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile);
        if (!ui::RunSystemDialog(dialog))
            return;
    }
    printing::Printer().AdoptDialogChoice();
    PrinterNameEdit->setText(printing::Printer().Name());
}

// Edits Placement in place; the next RunPrint uses it.
void TPrintLetterForm::RzButton3Click() { ExecutePageSetup(this, Placement); }

void TPrintLetterForm::SearchButtonClick() {
    if (!ChoosePdfFile(this))
        return;
    // -1 on both ends prints every page.
    RunPrint(nullptr, -1, -1);
}

void TPrintLetterForm::RzButton2Click() {
    TMetaFilePrinter recorder;
    RunPrint(&recorder, -1, -1);
    // When nothing was recorded, no preview window opens.
    if (recorder.PageCount() < 1)
        return;
    // Printing from the preview is a new run on the printer; the recording
    // is only looked at.
    ShowPrintPreview(this, &recorder, [this](QObject*, int FromPage, int ToPage) { RunPrint(nullptr, FromPage, ToPage); });
}

void ShowPrintLetterDialog(QWidget* Owner, const TXMLDocArray& Documents, bool Labels, const QString& CatalogFolder) {
    // The unique_ptr destroys the form on every return, including the early return after the
    // no-templates warning.
    const std::unique_ptr<TPrintLetterForm> form = std::make_unique<TPrintLetterForm>(Owner);
    lang::TranslateWindow(form.get());
    form->Documents = Documents;
    ListTemplates(CatalogFolder, Labels, form->TemplateList);
    if (form->TemplateList.Empty()) {
        // The warning is parented to Owner because the form is never shown in this case.
        QMessageBox box(QMessageBox::Warning, lang::Translate(QStringLiteral("Ошибка печати")),
                        lang::Translate(QStringLiteral("Шаблоны печати не найдены")), QMessageBox::Ok, Owner);
        box.setObjectName(QStringLiteral("NoTemplatesBox"));
        box.exec();
        return;
    }
    for (const TNameValueList::Entry& entry : form->TemplateList.Entries())
        form->TemplateComboBox->addItem(text::fromCp1251(entry.first));
    // Selects the first template, so RunPrint always finds a title to look up.
    form->TemplateComboBox->setCurrentIndex(0);
    form->PrinterNameEdit->setText(printing::Printer().Name());
    // Typed input is not translated with the window.
    form->RecipientEdit->setText(lang::Translate(QStringLiteral("Директору")));
    form->SetLabels(Labels);
    form->ReturnAddressMemo->clear();
    // Labels have no return address: the memo stays empty and disabled, so Values() leaves
    // "_ReturnAddress" out.
    if (Labels) {
        form->ReturnAddressMemo->setEnabled(false);
        form->setWindowTitle(lang::Translate(QStringLiteral("Печать наклеек")));
    } else {
        form->setWindowTitle(lang::Translate(QStringLiteral("Печать конвертов")));
        form->ReturnAddressMemo->setPlainText(lang::Translate(QStringLiteral("Обратный адрес")));
    }
    // Each opening starts from the default page placement rather than the previous one.
    form->Placement = TPagePlacement();
    form->exec();
}

}  // namespace print
