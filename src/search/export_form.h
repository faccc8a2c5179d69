// The export dialog: the format (the card's HTML or the record's XML) and
// the file to write the chosen company to. Exporting a whole section and
// the PDF format are listed but not available. Writing the file is
// WriteExportFile; the main window's export command runs both.
#pragma once

#include <QDialog>
#include <QString>

#include <string_view>

class QDialogButtonBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace skin {
class TDialogStrip;
}

namespace search {

class TExportForm : public QDialog {
    Q_OBJECT
public:
    enum Format { HtmlFormat = 0, XmlFormat = 1, PdfFormat = 2 };

    explicit TExportForm(QWidget* Owner);
    ~TExportForm() override;

    // The selected item of a group, from 0.
    int TypeIndex() const;
    int FormatIndex() const;
    // The text of the selected format item ("HTML " with its blank, "XML", "PDF").
    QString FormatItem() const;
    void SetTypeItemEnabled(int Index, bool Enabled);
    void SetFormatItemEnabled(int Index, bool Enabled);

    // The save dialog's filter and default extension for the selected
    // format, as the dialog's settings are written: Item + " file|*." +
    // item in lower case, and "*." + item in lower case.
    QString SaveFilter() const;
    QString SaveDefaultExt() const;

    // The folder button: a save dialog starting in the folder of the file
    // named so far, with the filter of the selected format; the file the
    // user accepts becomes the edit's text.
    void FileNameEditButtonClick();
    // The file named by the save dialog (the edit shows it); empty when none was chosen.
    QString FileName() const;

    skin::TDialogStrip* HeaderPanel = nullptr;
    QLabel* HeaderLabel = nullptr;
    QGroupBox* TypeRadioGroup = nullptr;
    QRadioButton* TypeItems[2] = {};
    QGroupBox* FormatRadioGroup = nullptr;
    QRadioButton* FormatItems[3] = {};
    QLabel* FileNameLabel = nullptr;
    QLineEdit* FileNameEdit = nullptr;
    QToolButton* FileNameEditButton = nullptr;
    QDialogButtonBox* DialogButtons = nullptr;
    QFileDialog* SaveDialog = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // "&Справка" or F1: the help window should show Topic.
    void HelpRequested(const QString& Topic);

private:
    QString m_fileName;
};

// Writes Bytes, exactly, as the file FileName (created or replaced). The
// bytes go to a temporary file beside it that takes its place only when
// complete, so an existing file is never left half-written. Throws
// std::runtime_error (in the interface language) when the file cannot be
// created or written.
void WriteExportFile(const QString& FileName, std::string_view Bytes);

}  // namespace search
