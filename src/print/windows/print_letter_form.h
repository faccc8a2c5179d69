// The envelope and label dialog: the recipient line, the return address
// (envelopes), the template, the printer and the page placement; preview
// and print the chosen companies with them. It lays nothing out itself: a
// print manager does, on the chosen template.
#pragma once

#include "print/name_value_list.h"
#include "print/print_manager.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace skin {
class TDialogStrip;
}

namespace print {

class TMetaFilePrinter;

class TPrintLetterForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintLetterForm(QWidget* Owner);

    // One print or preview run with the current settings: into Recorder
    // when given, else on the system printer (pages FromPage..ToPage, -1
    // for an open end). Errors are passed on in the interface language.
    void RunPrint(TMetaFilePrinter* Recorder, int FromPage, int ToPage);

    void RzButton1Click();   // "Настройка..." — the printer
    void RzButton3Click();   // "Настройка макета страницы..."
    void RzButton2Click();   // "Просмотр..."
    void SearchButtonClick();  // "Печать"

    // Shows the envelope or the label sheet in the header.
    void SetLabels(bool Labels);

    TXMLDocArray Documents;
    TPagePlacement Placement;
    TNameValueList TemplateList;  // title (code page 1251) = full path

    skin::TDialogStrip* HeaderPanel = nullptr;
    QLabel* HeaderPicture = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* RecipientEdit = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* ReturnAddressMemo = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* TemplateComboBox = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* PrinterNameEdit = nullptr;
    QPushButton* RzButton1 = nullptr;
    QPushButton* RzButton3 = nullptr;
    QPushButton* RzButton2 = nullptr;
    QPushButton* SearchButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The values a run hands to the templates: "_Recipient" and
    // "_ReturnAddress" (each line of the memo followed by CR LF), the empty
    // ones left out. Code page 1251.
    TNameValueList Values() const;
};

// The whole life of the dialog: the templates of the kind from the catalog
// folder (none: a warning instead of the dialog), the documents to print,
// then the dialog until the user closes it.
void ShowPrintLetterDialog(QWidget* Owner, const TXMLDocArray& Documents, bool Labels, const QString& CatalogFolder);

}  // namespace print
