// Pictures of the print and export dialogs beside the search dialog, for
// looking at them (not a test): dialog_screens LANGUAGE OUT_FOLDER.
#include "app/catalogue_discovery.h"
#include "lang/lang_util.h"
#include "print/windows/goto_page_form.h"
#include "print/windows/page_setup_form.h"
#include "print/windows/print_letter_form.h"
#include "print/windows/print_status_form.h"
#include "search/export_form.h"
#include "search/search_dialog.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

// The absolute output folder. It is set once in main before any shot, and shot appends "/NAME.png"
// to it.
QString out;

// Translates the dialog to the current language, then shows it and waits 300 ms so it can be laid
// out and painted. It saves a grab of the dialog widget itself rather than the screen, prints the
// name and size, and hides the dialog so it is not shown behind the next one.
void shot(QWidget& dialog, const char* name) {
    lang::TranslateWindow(&dialog);
    dialog.show();
    QTest::qWait(300);
    dialog.grab().save(out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    std::printf("%s %dx%d\n", name, dialog.width(), dialog.height());
    dialog.hide();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: dialog_screens LANGUAGE OUT_FOLDER\n");
        return 2;
    }
    out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);
    // ProgramFolder must be set before InitLanguageLayer, and the language must be chosen before
    // the first shot translates a dialog.
    app::ProgramFolder = QStringLiteral(MARVENIC_DIST_DIR "/");
    lang::InitLanguageLayer(app::ProgramFolder);
    lang::SetCurrentLanguage(QString::fromLocal8Bit(argv[1]));
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is built.
        search::TSearchDialog d;
        shot(d, "search");
    }
    {
        print::TPageSetupForm d(nullptr);
        shot(d, "page-setup");
    }
    {
        print::TPrintLetterForm d(nullptr);
        shot(d, "print-letter");
    }
    {
        print::TGotoPageForm d(nullptr);
        shot(d, "goto-page");
    }
    {
        print::TPrintStatusForm d(nullptr);
        shot(d, "print-status");
    }
    {
        search::TExportForm d(nullptr);
        shot(d, "export");
    }
    return 0;
}
