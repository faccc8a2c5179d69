// The main window's commands that produce output: the card and the
// companies table through the print preview, envelopes and labels through
// their dialog, and the export of the chosen company into a file.
#include "app/main_form.h"

#include "app/catalogue_discovery.h"
#include "app/html_viewer.h"
#include "catalog/dazi_data.h"
#include "catalog/topic_tree_model.h"
#include "lang/lang_util.h"
#include "platform/printing/system_printer.h"
#include "platform/ui/wait_cursor.h"
#include "print/metafile_printer.h"
#include "print/print_documents.h"
#include "print/windows/print_errors.h"
#include "print/windows/print_letter_form.h"
#include "print/windows/print_preview_form.h"
#include "print/windows/print_status_form.h"
#include "search/companies_table_form.h"
#include "search/export_form.h"
#include "skin/image_collection.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>

#include <cmath>

namespace app {

void TMainForm::CreatePrintCommands() {
    connect(PrintAction, &QAction::triggered, this, &TMainForm::PrintActionExecute);
    connect(PrintCompanyTableAction, &QAction::triggered, this, &TMainForm::PrintCompanyTableActionExecute);
    connect(PrintEnvelopesAction, &QAction::triggered, this, &TMainForm::PrintEnvelopesActionExecute);
    connect(PrintLabelsAction, &QAction::triggered, this, &TMainForm::PrintLabelsActionExecute);
    connect(ExportAction, &QAction::triggered, this, &TMainForm::ExportActionExecute);
    connect(AboutAction, &QAction::triggered, this, &TMainForm::AboutActionExecute);
    // The viewer's footer hook is forwarded to HTMLViewerPrintFooter, which uses only the canvas,
    // the two resolutions and the page width; the page number, height and stop flag are ignored.
    HTMLViewer->OnPrintFooter = [this](QPainter& Canvas, int DpiX, int DpiY, int NumPage, int W, int H,
                                       bool& StopPrinting) {
        HTMLViewerPrintFooter(Canvas, DpiX, DpiY, NumPage, W, H, StopPrinting);
    };
    // Sets the first enabled states before any node is focused or any table exists.
    UpdatePrintCommands();
}

void TMainForm::UpdatePrintCommands() {
    // CompaniesTableForm is null until ShowCompaniesTable first runs, so the table command stays
    // disabled until a branch has been shown and has at least one row.
    PrintCompanyTableAction->setEnabled(CompaniesTableForm && CompaniesTableForm->RowCount() > 0);
    // Any focused node will do, company or branch, because CollectPrintDocuments handles both
    // kinds.
    const bool chosen = FocusedNodeData() != nullptr;
    PrintEnvelopesAction->setEnabled(chosen);
    PrintLabelsAction->setEnabled(chosen);
}

// --- The card and the table ------------------------------------------------------------

void TMainForm::PreviewViewerDocument() {
    // Holds the pages of the preview. ShowPrintPreview receives its address, so it must stay alive
    // until this method returns.
    print::TMetaFilePrinter recorder;
    {
        // The inner scope ends the wait cursor before the preview window opens.
        ui::TWaitCursor wait;
        print::RunTranslatingErrors([this, &recorder] {
            // The card's own paper, whatever an envelope run left in the printer.
            printing::Printer().SelectDefaultPaper();
            HTMLViewer->PrintPreview(recorder);
        });
    }
    // An empty recording, for example from an empty document, opens no preview.
    if (recorder.PageCount() < 1)
        return;
    // When pages are printed from the preview, the viewer's current document is printed again to
    // the real printer for the chosen range. The recording is not replayed.
    print::ShowPrintPreview(this, &recorder, [this](QObject*, int FromPage, int ToPage) {
        ui::TWaitCursor wait;
        print::RunTranslatingErrors([this, FromPage, ToPage] { HTMLViewer->Print(printing::Printer(), FromPage, ToPage); });
    });
}

void TMainForm::PrintActionExecute() {
    const catalog::TreeDataRec* node = FocusedNodeData();
    // IsCompany is also true for a topic without sub-nodes, and the company id is not checked
    // here, unlike in ExportActionExecute.
    if (!node || !node->IsCompany())
        return;
    PreviewViewerDocument();
}

void TMainForm::PrintCompanyTableActionExecute() {
    if (!CompaniesTableForm)
        return;
    // The table is rendered into the same viewer that shows the card, replacing its content, and
    // then goes through the same preview path as the card.
    CompaniesTableForm->BuildPrintHTML(*HTMLViewer);
    PreviewViewerDocument();
}

// Built once, on first use, and kept in m_printImages with the form as its parent.
skin::TImageCollection& TMainForm::PrintImages() {
    if (!m_printImages) {
        m_printImages = std::make_unique<skin::TImageCollection>(this);
        // Drawn at eight times their size, so that a logo 5 mm high prints sharp.
        m_printImages->SetPixelRatio(8);
        QFile file(QStringLiteral(":/print/PrintLogo.imgc"));
        // If the resource does not open, the collection is left without images.
        if (file.open(QIODevice::ReadOnly))
            m_printImages->ReadStoredForm(file.readAll());
    }
    return *m_printImages;
}

// Draws the logo in the top right corner of the page.
void TMainForm::HTMLViewerPrintFooter(QPainter& Canvas, int DpiX, int DpiY, int, int W, int, bool&) {
    // The logo is chosen by the database language, not the interface language.
    const QString logo = CurrentDatabase.Language == QLatin1String("English") ? QStringLiteral("print_logo_english")
                                                                              : QStringLiteral("print_logo");
    skin::TImageCollection& images = PrintImages();
    const int w = images.GetImageWidth(logo), h = images.GetImageHeight(logo);
    // Guards against a missing image and against the division by h below.
    if (w <= 0 || h <= 0)
        return;
    const double aspect = static_cast<double>(w) / h;
    // Rounded to the nearest, halves to even.
    const int dy = static_cast<int>(std::nearbyint(50 / (h * 25.4 / DpiY)));
    // Uses the unrounded value times the aspect ratio. For example, w=160 and h=40 give
    // 29.53*4=118.1, so dx=118, not 30*4.
    const int dx = static_cast<int>(std::nearbyint(50 / (h * 25.4 / DpiX) * aspect));
    // The rectangle's right edge is 64 pixels in from W and its bottom edge lies at y=25, so a
    // taller logo extends further upward.
    images.DrawImage(logo, Canvas, QRect(W - 64 - dx, 25 - dy, dx, dy));
}

// --- Envelopes and labels ----------------------------------------------------------------

std::vector<std::shared_ptr<xml::XmlDocument>> TMainForm::CollectPrintDocuments() {
    // An empty vector is returned when nothing is focused or the table has no rows.
    // PrintLettersExecute still passes it on to the dialog.
    std::vector<std::shared_ptr<xml::XmlDocument>> documents;
    const catalog::TreeDataRec* node = FocusedNodeData();
    if (!node)
        return documents;
    const bool english = CurrentDatabase.Language == QLatin1String("English");
    // Each document is made from the company's XML, with the English flag taken from the database
    // language.
    const auto add = [&documents, english](int CompanyId) {
        documents.push_back(print::MakePrintDocument(catalog::DaziData->GetCompanyXML(CompanyId), english));
    };
    // A company node yields a single document. A node that passes IsCompany but has a negative id
    // falls through to the table rows.
    if (node->IsCompany() && node->CompanyID >= 0) {
        add(node->CompanyID);
        return documents;
    }
    // A branch (or a topic without companies): the rows of its table.
    if (!CompaniesTableForm || CompaniesTableForm->RowCount() == 0)
        return documents;
    const search::TCompaniesTableModel& rows = CompaniesTableForm->Model();
    // In marked-only mode only the checked rows are used. Otherwise every row with a non-negative
    // id is used, in the model's row order.
    const bool markedOnly = CompaniesTableForm->MarkedOnly();
    // This is an upper bound, because skipped rows leave the vector shorter.
    documents.reserve(static_cast<std::size_t>(rows.RowCount()));
    for (int r = 0; r < rows.RowCount(); ++r) {
        const search::TCompanyRow& row = rows.Row(r);
        if ((markedOnly && !row.Checked) || row.CompanyID < 0)
            continue;
        add(row.CompanyID);
    }
    return documents;
}

// Labels chooses between labels (true) and envelopes (false) in the same dialog.
void TMainForm::PrintLettersExecute(bool Labels) {
    // The documents are assigned inside the inner scope, so the status guard and the wait cursor
    // end before the dialog opens.
    print::TXMLDocArray documents;
    {
        // While the records are gathered; it would only stand in front of
        // the dialog afterwards, whose runs show their own.
        print::TPrintStatusGuard status(this, nullptr);
        ui::TWaitCursor wait;
        documents = CollectPrintDocuments();
    }
    print::ShowPrintLetterDialog(this, documents, Labels, m_catalogueFolder);
}

void TMainForm::PrintEnvelopesActionExecute() { PrintLettersExecute(false); }

void TMainForm::PrintLabelsActionExecute() { PrintLettersExecute(true); }

// --- Export -------------------------------------------------------------------------------

void TMainForm::ExportActionExecute() {
    const catalog::TreeDataRec* node = FocusedNodeData();
    // A topic that passes the company test has no record to export.
    if (!node || !node->IsCompany() || node->CompanyID < 0)
        return;
    const int companyId = node->CompanyID;
    search::TExportForm form(this);
    lang::TranslateWindow(&form);
    // Item 1 of the type list and the PDF format are switched off for this single-company export.
    form.SetTypeItemEnabled(1, false);
    form.SetFormatItemEnabled(search::TExportForm::PdfFormat, false);
    connect(&form, &search::TExportForm::HelpRequested, this, &TMainForm::ShowHelpTopic);
    // Nothing is written if the dialog is cancelled or the file name is empty.
    if (form.exec() != QDialog::Accepted || form.FileNameEdit->text().isEmpty())
        return;
    ui::TWaitCursor wait;
    std::string bytes;
    // HTML is built from the company's XML. Every other enabled format writes the XML text
    // unchanged.
    if (form.FormatIndex() == search::TExportForm::HtmlFormat)
        BuildCompanyHtml(catalog::DaziData->GetCompanyXML(companyId), bytes);
    else
        bytes = catalog::DaziData->GetCompanyXML(companyId);
    search::WriteExportFile(form.FileName(), bytes);
}

}  // namespace app
