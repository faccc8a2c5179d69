/*
 * Two helpers for the print windows. One rethrows the exception currently being handled as a
 * translated std::runtime_error. The other asks for an output file name when the current printer
 * is the built-in PDF writer.
 */
#include "print/windows/print_errors.h"

#include "lang/lang_util.h"
#include "platform/printing/system_printer.h"
#include "platform/ui/system_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>
#include <stdexcept>

namespace print {

void RethrowTranslated() {
    try {
        // This must run inside a catch handler: the bare throw rethrows the active exception, and
        // calling it outside a handler calls std::terminate. Exceptions not derived from
        // std::exception propagate unchanged.
        throw;
    } catch (const printing::EPrinterError& error) {
        throw std::runtime_error(
            lang::TranslateFormat(error.Format, error.Argument).toStdString());
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        const QString translated = lang::Translate(text);
        // When no translation exists, the original exception object is rethrown with its type
        // kept.
        if (translated == text)
            throw;
        throw std::runtime_error(translated.toStdString());
    }
}

bool ChoosePdfFile(QWidget* Owner) {
    printing::SystemPrinter& printer = printing::Printer();
    // Other printers need no file name.
    if (!printer.IsBuiltInPdf())
        return true;
    QString offered = printer.OutputFileName();
    // With no stored name, the offer is the Documents folder, or home when that is empty, plus a
    // translated default name with .pdf.
    if (offered.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        offered = QDir(folder).filePath(lang::Translate(QStringLiteral("Печать")) + QStringLiteral(".pdf"));
    }
    QFileDialog dialog(Owner, lang::Translate(QStringLiteral("Печать в файл PDF")));
    dialog.setObjectName(QStringLiteral("PdfFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(lang::Translate(QStringLiteral("Документы PDF")) + QStringLiteral(" (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QFileInfo(offered).absolutePath());
    dialog.selectFile(QFileInfo(offered).fileName());
    // On cancel or an empty selection the printer's output name is left unchanged.
    if (!ui::RunSystemDialog(dialog) || dialog.selectedFiles().isEmpty())
        return false;
    printer.SetOutputFileName(dialog.selectedFiles().constFirst());
    return true;
}

}  // namespace print
