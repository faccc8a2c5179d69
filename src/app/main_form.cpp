/*
 * Drives the main window: the constructor builds actions, menus, layout, toolbars, card view, tree
 * and print commands in that order. StartUp takes the catalog from Databases (through the lobby
 * when there are several), applies the saved font size, opens the catalog and runs the event loop.
 * Opening runs OpenCatalogueSteps (notes released, catalog menu, search folders, caption, entity
 * tables, database connection, tree state, stylesheet, selection tabs, start page) and then
 * ApplyIndex. The catalog menu and the language items change CurrentDatabase and reopen, and a
 * language switch looks for the entry with the same FolderIndex.
 */
#include "app/main_form.h"

#include "app/catalogue_discovery.h"
#include "app/html_viewer.h"
#include "app/lobby_form.h"
#include "skin/image_collection.h"
#include "catalog/dazi_data.h"
#include "catalog/data_mediator.h"
#include "catalog/entities.h"
#include "catalog/topic_tree_model.h"
#include "lang/lang_util.h"
#include "platform/files/files.h"
#include "platform/settings/settings.h"
#include "platform/text/cp1251.h"
#include "platform/ui/wait_cursor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBrowser>
#include <QTreeView>

namespace app {
namespace {

const QString Russian = QStringLiteral("Russian");
const QString English = QStringLiteral("English");
const QString PublisherWebSite = QStringLiteral("https://www.marvenic.by/");

// Catalog names and descriptions are stored as code page 1251 bytes; each one shown passes through
// here.
QString tr1251(const std::string& bytes) { return text::fromCp1251(bytes); }

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Марвеник"));
    CreateActions();
    CreateMenus();
    CreateLayout();
    CreateToolBars();
    CreateCardView();
    CreateTreeView();
    CreatePrintCommands();
    connect(SearchAction, &QAction::triggered, this, &TMainForm::SearchActionExecute);
    connect(HelpTopicsAction, &QAction::triggered, this, &TMainForm::HelpTopicsActionExecute);
    resize(1024, 700);
}

TMainForm::~TMainForm() = default;

int TMainForm::StartUp() {
    setWindowTitle(QStringLiteral("Марвеник"));
    FindDatabases();
    // With no catalog, StartUp returns 0 before any window is shown or the event loop runs.
    if (Databases.empty())
        return 0;
    // The first entry is the default. With several entries the lobby, always on its Russian
    // background, overwrites CurrentDatabase when a button is clicked, and closing the lobby
    // returns 0.
    CurrentDatabase = Databases.front();
    if (Databases.size() != 1) {
        TLobbyForm lobby;
        if (!lobby.ChooseCatalogue(Russian))
            return 0;
    }
    // Applied before opening, so the start page is first shown at the saved size.
    ApplyFontSizeSetting(settings::ReadFontSizeSetting());
    // Only a non-Russian catalog sets the interface language (ApplyLanguage also opens the
    // catalog); a Russian one opens without lang::SetCurrentLanguage.
    if (CurrentDatabase.Language != Russian)
        ApplyLanguage(CurrentDatabase.Language);
    else
        OpenCatalogue();
    StartBannerRotation();
    // The whole screen also where no window manager honours "maximized".
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    return QApplication::exec();
}

void TMainForm::ApplyFontSizeSetting(const QString& Word) {
    struct Size {
        const char* word;
        int points;
        QAction* action;
    };
    const Size sizes[] = {{"small", 10, FontSmallAction},
                          {"normal", 12, FontNormalAction},
                          {"large", 14, FontLargeAction},
                          {"huge", 16, FontHugeAction}};
    // An unknown or empty word keeps the first entry: "huge" gives 16 points and checks
    // FontHugeAction, while "" gives 10 and checks FontSmallAction.
    const Size* chosen = &sizes[0];
    for (const Size& size : sizes)
        if (Word == QLatin1String(size.word))
            chosen = &size;
    m_defaultFontSize = chosen->points;
    chosen->action->setChecked(true);  // the four are one exclusive group
    HTMLViewer->SetDefaultFontSize(m_defaultFontSize);
}

void TMainForm::ChangeFontSizeActionExecute(QAction* Sender) {
    // Checking Sender unchecks the other three through their group, so the tests below find one
    // checked action. The word is then saved, and the focused node, or else the start page, is
    // shown again at the new size.
    Sender->setChecked(true);
    QString word = QStringLiteral("small");
    if (FontHugeAction->isChecked())
        word = QStringLiteral("huge");
    else if (FontLargeAction->isChecked())
        word = QStringLiteral("large");
    else if (FontNormalAction->isChecked())
        word = QStringLiteral("normal");
    ApplyFontSizeSetting(word);
    settings::WriteFontSizeSetting(word);
    if (FocusedNodeData())
        TopicsTreeChange(TopicsTree->currentIndex());
    else
        ShowStartPage();
}

void TMainForm::SetCatalogueCaption() {
    setWindowTitle(lang::Translate(QStringLiteral("Марвеник")) + QStringLiteral(" - ") +
                   lang::Translate(tr1251(CurrentDatabase.Name)));
}

void TMainForm::OpenCatalogueSteps() {
    // A company id of the catalog being left means another company, or
    // none, in the next one.
    ReleaseNotes();
    m_catalogueFolder = CurrentDatabase.Path;
    FillCatalogueMenu();
    if (catalog::DataMediator) {
        // With no DataMediator the search folders are left unset.
        catalog::DataMediator->SearchFallbackFolder = m_catalogueFolder;
        catalog::DataMediator->SearchFolder = m_catalogueFolder;
    }
    SetCatalogueCaption();
    ui::TWaitCursor wait;
    catalog::InitEntityArray();
    catalog::InitEntityList();
    // ProgramFolder is joined without a separator, so it must end with one. The database path is
    // passed in the file system's encoding.
    catalog::DaziData->Connect((ProgramFolder + QStringLiteral("fbclient.dll")).toStdString(),
                               QFile::encodeName(ChooseCatalogueDatabase()).toStdString());
    PlainMode = false;
    Descending = false;
    ExpandedAll = false;
    IndexId = 1;
    m_styleSheet.reset();
    m_styleSheet = xml::XslStylesheet::fromFile(
        QFile::encodeName(files::FindFileNoCase(m_catalogueFolder, QStringLiteral("Org.xsl"))).toStdString());
    // No selection is current and none is listed when the tabs are rebuilt for the new catalog.
    CurrentSelection = -1;
    SelectionIds.clear();
    RefillSelectionTabs();
    ShowStartPage();
    if (!RubrikaFlashButton->isChecked())
        RubrikaFlashButton->setChecked(true);
    wait.Restore();
    GalleryCurrent = true;
}

void TMainForm::OpenCatalogue() {
    OpenCatalogueSteps();
    // ApplyIndex runs with IndexId set back to 1 by the steps.
    ApplyIndex();
}

void TMainForm::ApplyLanguage(const QString& Language) {
    lang::SetCurrentLanguage(Language);
    OpenCatalogue();
}

void TMainForm::FillCatalogueMenu() {
    // The item being clicked may be among the old ones: let it finish first.
    for (QAction* item : std::as_const(m_catalogueItems)) {
        CatalogueMItem->removeAction(item);
        item->deleteLater();
    }
    m_catalogueItems.clear();
    for (std::size_t i = 0; i < Databases.size(); ++i) {
        auto* item = new QAction(tr1251(Databases[i].Name), this);
        // Shown by the menu; no status tip, which would cover the status line.
        item->setToolTip(tr1251(Databases[i].Description));
        const int tag = static_cast<int>(i);
        // "tag" is the index into Databases, the same index the lambda passes on.
        item->setProperty("tag", tag);
        connect(item, &QAction::triggered, this, [this, tag] { CatalogueMenuItemClick(tag); });
        CatalogueMItem->addAction(item);
        m_catalogueItems.append(item);
    }
}

void TMainForm::CatalogueMenuItemClick(int Tag) {
    // at() throws std::out_of_range for a tag beyond Databases.
    CurrentDatabase = Databases.at(static_cast<std::size_t>(Tag));
    OpenSelectedCatalogue();
}

void TMainForm::OpenSelectedCatalogue() {
    // ApplyLanguage already opens the catalog with ApplyIndex. After that the viewer's history and
    // document are cleared, the steps run once more and BackFlashButtonClick follows.
    ApplyLanguage(CurrentDatabase.Language);
    // The viewer keeps no pictures of the previous catalog.
    HTMLViewer->clearHistory();
    HTMLViewer->document()->clear();
    OpenCatalogueSteps();
    BackFlashButtonClick();
}

void TMainForm::SelectLanguageOfCatalogue(const QString& Language) {
    // The first entry with the same FolderIndex in that language wins. If there is none,
    // CurrentDatabase stays as it is, while SwitchToLanguageButtonClick still switches the
    // interface language.
    for (const TDatabaseInfo& entry : Databases)
        if (entry.FolderIndex == CurrentDatabase.FolderIndex && entry.Language == Language) {
            CurrentDatabase = entry;
            return;
        }
}

void TMainForm::SwitchToLanguageButtonClick(int Tag) {
    // Any tag other than 0 means English.
    const QString language = Tag == 0 ? Russian : English;
    SelectLanguageOfCatalogue(language);
    ApplyLanguage(language);
    SetCatalogueCaption();
}

void TMainForm::NotesButtonClick() {
    NotesSizePanel->setVisible(!NotesSizePanel->isVisible());
    // The caption follows the new visibility: "Скрыть заметки" while the notes show, "Показать
    // заметки" while they are hidden.
    NotesButton->setText(lang::Translate(NotesSizePanel->isVisible() ? QStringLiteral("Скрыть заметки")
                                                                     : QStringLiteral("Показать заметки")));
}

void TMainForm::CompanyOnTheWebActionExecute() { catalog::OpenDocument(PublisherWebSite); }

}  // namespace app
