// Screenshots of the print windows, for looking at them under Xvfb (not a
// test): print_ui_screens LANGUAGE OUT_FOLDER, run from the program folder's
// build with DISPLAY set. Opens the demo catalog of the language, then the
// label and envelope dialogs, the preview at "Whole Page", "Two Pages" and
// 100 %, the page set-up, status and export windows and the card's preview,
// and prints a label sheet into OUT_FOLDER/labels.pdf.
#include "test_print_ui_support.h"

#include "app/application.h"
#include "app/catalogue_discovery.h"
#include "app/main_form.h"
#include "catalog/build_structures.h"
#include "catalog/dazi_data.h"
#include "catalog/data_mediator.h"
#include "catalog/topic_tree_model.h"
#include "lang/lang_util.h"
#include "platform/fb/fb.h"
#include "platform/printing/system_printer.h"
#include "print/windows/page_setup_form.h"
#include "print/windows/print_letter_form.h"
#include "print/windows/print_preview_form.h"
#include "print/windows/print_status_form.h"
#include "search/export_form.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QScreen>
#include <QTest>
#include <QScrollBar>
#include <QScrollArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include <cstdio>

using namespace printui;

namespace {

// The absolute output folder for the screenshots and for labels.pdf.
QString out;

// Waits 400 ms for painting, then grabs the whole primary screen (window 0) rather than one
// widget, so dialogs opened over the main window are in the picture too.
void shot(const QString& name) {
    QTest::qWait(400);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
    std::printf("%s\n", qPrintable(name));
}

}  // namespace

int main(int argc, char** argv) {
    app::TApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: print_ui_screens LANGUAGE OUT_FOLDER\n");
        return 2;
    }
    const QString language = QString::fromLocal8Bit(argv[1]);
    out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);
    // ProgramFolder and the current directory are set before the Firebird root and the language
    // layer. FindDatabases fills app::Databases, which the loop below searches.
    app::ProgramFolder = QStringLiteral(MARVENIC_DIST_DIR "/");
    QDir::setCurrent(app::ProgramFolder);
    fb::usePrivateRoot(MARVENIC_DIST_DIR "/firebird");
    lang::InitLanguageLayer(app::ProgramFolder);
    catalog::SetTranslateFunction(&lang::Translate);
    app::FindDatabases();
    // Takes the last database of the requested language whose path contains "Belarus". If none
    // matches, CurrentDatabase keeps its previous value.
    for (const app::TDatabaseInfo& entry : app::Databases)
        if (entry.Language == language && entry.Path.contains(QStringLiteral("Belarus")))
            app::CurrentDatabase = entry;
    auto form = std::make_unique<app::TMainForm>();
    catalog::DaziData = std::make_unique<catalog::TDaziData>();
    catalog::DataMediator = std::make_unique<catalog::TDataMediator>(*catalog::DaziData);
    form->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    form->show();
    form->ApplyLanguage(language);
    // Printing goes to the built-in PDF printer writing OUT_FOLDER/labels.pdf, so no real printer
    // is involved.
    printing::Printer().SelectBuiltInPdf();
    printing::Printer().SetOutputFileName(out + QStringLiteral("/labels.pdf"));

    // The first topic, and a company of its first leaf topic.
    const catalog::TTopicTreeModel& model = *form->TopicsModel;
    // Descends through first children until the first child of leaf has no rows of its own.
    // index(0, 0, leaf) is then a childless node, which is used below as the company whose card is
    // shown.
    QModelIndex leaf = model.index(0, 0);
    while (leaf.isValid() && model.rowCount(model.index(0, 0, leaf)) > 0)
        leaf = model.index(0, 0, leaf);
    const QModelIndex branch = model.index(0, 0);
    form->TopicsTree->setCurrentIndex(branch);
    form->TopicsTree->expand(branch);
    QTest::qWait(300);
    shot(QStringLiteral("main-table"));

    // The handler is registered before the labels action below is triggered. The nested handlers
    // are each registered just before the button click that is expected to open that window.
    WhenModal<print::TPrintLetterForm>([](print::TPrintLetterForm* dialog) {
        shot(QStringLiteral("letter-labels"));
        // Picks the last template in the list.
        dialog->TemplateComboBox->setCurrentIndex(dialog->TemplateComboBox->count() - 1);
        WhenModal<print::TPrintPreviewForm>([](print::TPrintPreviewForm* preview) {
            shot(QStringLiteral("preview-whole-page"));
            // ZoomComboBoxChange is called directly after each index change so that the new zoom
            // takes effect before the picture is taken.
            preview->ZoomComboBox->setCurrentIndex(print::TPrintPreviewForm::TwoPages);
            preview->ZoomComboBoxChange();
            preview->NextPageAction->trigger();
            shot(QStringLiteral("preview-two-pages"));
            preview->FirstPageAction->trigger();
            preview->ZoomComboBox->setCurrentIndex(print::TPrintPreviewForm::WholePage);
            preview->ZoomComboBoxChange();
            // Clicks a third of the way across and a fifth of the way down page one, starting from
            // Whole Page, to get the "preview-zoomed" picture.
            QTest::mouseClick(preview->PageOnePaintBox, Qt::LeftButton, {},
                              QPoint(preview->PageOnePaintBox->width() / 3, preview->PageOnePaintBox->height() / 5));
            shot(QStringLiteral("preview-zoomed"));
            preview->close();
        });
        dialog->RzButton2->click();
        WhenModal<print::TPageSetupForm>([](print::TPageSetupForm* setup) {
            // The sixth radio button and a right margin of 12 are set only for the picture. The
            // reject discards them.
            setup->RadioButtons[5]->setChecked(true);
            setup->RightEdit->setValue(12);
            shot(QStringLiteral("page-setup"));
            setup->reject();
        });
        dialog->RzButton3->click();
        // While this object is in scope, any dialog the search button brings up is answered with
        // Accepted, so the click returns inside the callback.
        DialogAnswers answers([](QDialog&) { return int(QDialog::Accepted); });
        dialog->SearchButton->click();
        dialog->reject();
    });
    form->PrintLabelsAction->trigger();

    WhenModal<print::TPrintLetterForm>([](print::TPrintLetterForm* dialog) {
        shot(QStringLiteral("letter-envelopes"));
        dialog->reject();
    });
    form->PrintEnvelopesAction->trigger();

    // Shows the status window with no job, captures it and hides it again.
    print::ShowPrintStatus(form.get(), nullptr);
    shot(QStringLiteral("status"));
    print::HidePrintStatus();

    // A company's card and its preview.
    form->TopicsTree->setCurrentIndex(model.index(0, 0, leaf));
    QTest::qWait(300);
    shot(QStringLiteral("main-card"));
    // The export handler is registered before ExportActionExecute, and the card-preview handler
    // before PrintAction.
    WhenModal<search::TExportForm>([](search::TExportForm* dialog) {
        shot(QStringLiteral("export"));
        dialog->reject();
    });
    form->ExportActionExecute();
    WhenModal<print::TPrintPreviewForm>([](print::TPrintPreviewForm* preview) {
        shot(QStringLiteral("card-preview"));
        preview->ZoomComboBox->setCurrentIndex(print::TPrintPreviewForm::Zoom100);
        preview->ZoomComboBoxChange();
        preview->LastPageAction->trigger();
        // Scrolls to the bottom of the last page at 100 % so the footer is in view.
        preview->ScrollBox->verticalScrollBar()->setValue(preview->ScrollBox->verticalScrollBar()->maximum());
        shot(QStringLiteral("card-preview-footer"));
        preview->close();
    });
    form->PrintAction->trigger();

    // Teardown runs in reverse order of setup: the form, then the mediator, then the data module.
    // The translate function is cleared before the language layer is shut down.
    form.reset();
    catalog::DataMediator.reset();
    catalog::DaziData.reset();
    catalog::SetTranslateFunction(nullptr);
    lang::DoneLanguageLayer();
    return 0;
}
