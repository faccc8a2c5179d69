// The search command of the main window, which keeps its results as
// selection tabs, and the help pages. The main window runs on a small
// catalog built by the catalog builder in a temporary folder; the search
// dialog is replaced by fixed requests.
#include "app/catalogue_discovery.h"
#include "app/help_window.h"
#include "app/main_form.h"
#include "builder.h"
#include "catalog/dazi_data.h"
#include "catalog/data_mediator.h"
#include "catalog/precomputed.h"
#include "catalog/selection_conditions.h"
#include "catalog/topic_tree_model.h"
#include "lang/lang_util.h"
#include "platform/fb/fb.h"
#include "platform/text/cp1251.h"
#include "search/search_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Lets gtest print a QString in a failure message as quoted UTF-8 text. It is found because
// QString lives in the global namespace, as this overload does.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace fs = std::filesystem;

// Catalog text is in code page 1251, so UTF-8 literals in this file pass through here before they
// reach the builder, the search conditions or the selection names.
std::string cp(std::string_view utf8) { return text::utf8ToCp1251(utf8); }
// Builds the QString that the widgets show, for comparing with the UTF-8 literals written here.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Companies (address/city): 1 Клиника Минск, 2 Аптека Брест, 3 Автобаза
// Борисов, 4 Типография Гродно, 5 Кафе Минск; all of them in one topic.
const char* const StyleSheet = R"(<?xml version="1.0" encoding="windows-1251"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="windows-1251"/>
  <xsl:template match="/"><html><body><h1><xsl:value-of select="company/name"/></h1>
    <p><xsl:apply-templates select="company/address/city"/></p></body></html></xsl:template>
  <xsl:template match="searchselect"><u><xsl:apply-templates/></u></xsl:template>
</xsl:stylesheet>
)";

// Each Entity maps a shown field name to a path inside the company XML. The conditions below
// search the paths "name" and "address/city".
const char* const SearchDefinition = R"(<?xml version="1.0" encoding="windows-1251"?>
<Search><Entity Name="Название">name</Entity><Entity Name="Город">address/city</Entity></Search>
)";

// Builds the catalog source that builtCatalogue turns into a database. There is one topic,
// "Разное", with one child node per company, so listed() reads all five companies as the rows
// under model row 0. Each company's card is XML with a name and an address/city element.
makecatalog::CatalogSource fixtureSource() {
    struct Company {
        int id;
        const char *name, *city;
    };
    // Two companies share the city Минск (1 and 5), which gives the city searches below a result
    // of two.
    const Company companies[] = {
        {1, "Клиника", "Минск"}, {2, "Аптека", "Брест"}, {3, "Автобаза", "Борисов"},
        {4, "Типография", "Гродно"}, {5, "Кафе", "Минск"}};
    makecatalog::CatalogSource source;
    makecatalog::TopicNode all;
    all.name = cp("Разное");
    for (const Company& c : companies) {
        makecatalog::TopicNode node;
        node.name = cp(c.name);
        node.companyId = c.id;
        all.children.push_back(node);
        // Record for the company: its id, its XML card in code page 1251, and two fields left
        // empty.
        source.companies.push_back({c.id,
                                    cp("<company><name>" + std::string(c.name) + "</name><address><city>" +
                                       c.city + "</city></address></company>"),
                                    {},
                                    {}});
    }
    source.topics = {all};
    // The stylesheet holds only ASCII, so it is stored without conversion. Search.xml has Cyrillic
    // entity names, so it goes through cp.
    source.files["Org.xsl"] = StyleSheet;
    source.files["Search.xml"] = cp(SearchDefinition);
    return source;
}

// Builds the catalog once per process, on first use. The static QTemporaryDir is constructed
// before the path's initializer runs, and it keeps the folder until exit. Each test copies the
// result in SetUp, so no test changes the shared build.
const fs::path& builtCatalogue() {
    static QTemporaryDir dir;
    static const fs::path path = [] {
        const fs::path folder = fs::path(dir.path().toStdString()) / "built";
        makecatalog::buildCatalog(fixtureSource(), folder.string());
        return folder;
    }();
    return path;
}

// One search condition: an XML path, the value to look for, and whether matching companies are
// excluded instead. With negate set, "address/city" = "Минск" leaves Автобаза, Аптека and
// Типография.
catalog::TQueryCondition condition(const char* path, const char* value, bool negate = false) {
    return {cp(path), cp(value), negate};
}

// A selection as the search request names it. The tests use id 0 for the whole catalog as the
// search source and id -1 for a new tab as the target.
catalog::TSelection selection(int id, const char* name) { return {id, cp(name)}; }

// Sorts the names so that comparisons do not depend on the order of the tree rows.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

class SearchCommandTest : public ::testing::Test {
protected:
    // The order matters. The globals are set before the data object is made. The precomputed flag
    // is given before the mediator, which takes a reference to the data. The form is made only
    // after both exist. OpenCatalogue reads CurrentDatabase.Path, which points at this test's own
    // copy of the catalog.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const fs::path root(m_dir.path().toStdString());
        fs::copy(builtCatalogue(), root / "Catalog", fs::copy_options::recursive);
        fs::create_directories(root / "Program");
        app::ProgramFolder = QString::fromStdString((root / "Program").string()) + "/";
        app::CurrentDatabase = app::TDatabaseInfo();
        app::CurrentDatabase.Language = "Russian";
        app::CurrentDatabase.Path = QString::fromStdString((root / "Catalog").string()) + "/";
        // A fresh data object for each test, so that selections added by one test are not seen by
        // the next.
        catalog::DaziData = std::make_unique<catalog::TDaziData>();
        catalog::DaziData->SetUsePrecomputed(precomputed());
        catalog::DataMediator = std::make_unique<catalog::TDataMediator>(*catalog::DaziData);
        form = std::make_unique<app::TMainForm>();
        form->show();
        form->OpenCatalogue();
        // Replaces the search dialog. The hook returns whatever `request` holds when the search
        // command runs, so a test sets `request` before calling search(). An empty optional acts
        // as a cancelled dialog.
        form->SearchDialogHook = [this] { return request; };
        QApplication::processEvents();
    }

    // Teardown runs in reverse order of creation. The form goes first because it uses the mediator
    // and the data. The mediator goes before the data it refers to. The search dialog's saved
    // state is cleared so that it does not carry over to the next test.
    void TearDown() override {
        form.reset();
        catalog::DataMediator.reset();
        catalog::DaziData.reset();
        app::CurrentDatabase = app::TDatabaseInfo();
        search::TSearchDialog::ClearSavedState();
    }

    // The catalog has the field table; false reads it as one without.
    virtual bool precomputed() const { return true; }

    // Creates selection `id` directly in the database and then rebuilds the tab bar, which makes
    // it appear as a tab after the existing ones. Its members come only from the rows inserted
    // here. The stored condition text is not searched by these tests.
    void addSelection(int id, const char* name, std::initializer_list<int> companies) {
        catalog::DaziData->AddSelectionName(id, cp(name), catalog::ConditionsToText({condition("name", "x")}));
        for (int company : companies)
            catalog::DaziData->ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) VALUES (" +
                                       std::to_string(id) + ", " + std::to_string(company) + ")");
        form->RefillSelectionTabs();
    }

    // The companies listed for the current tab.
    QStringList listed() const {
        // Row 0 of the model is the single topic, and its children are the companies of the
        // current tab.
        const catalog::TTopicTreeModel& model = *form->TopicsModel;
        QStringList names;
        const QModelIndex root = model.index(0, 0);
        for (int row = 0; row < model.rowCount(root); ++row)
            names << model.index(row, 0, root).data().toString();
        return sorted(names);
    }

    QStringList tabTexts() const {
        QStringList texts;
        for (int i = 0; i < form->SelectionsTabControl->count(); ++i)
            texts << form->SelectionsTabControl->tabText(i);
        return texts;
    }

    // Runs the search; a message box it shows is answered with OK and its
    // text returned.
    QString search() {
        // The search command blocks in the message box's own event loop. So a timer started
        // beforehand polls every 10 ms for a modal QMessageBox, records its text and presses OK.
        // If no box appears, the result is an empty string.
        QString message;
        // The search lets pending events run before its box exists: keep looking.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(10);
        // trigger() returns only after the search and any box it showed have finished.
        form->SearchAction->trigger();
        answer.stop();
        // Runs the events the search posted, such as tab and tree updates, before the caller
        // checks them.
        QApplication::processEvents();
        return message;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<app::TMainForm> form;
    // Read by the search hook each time the command runs. nullopt stands for the user cancelling
    // the dialog.
    std::optional<app::TSearchRequest> request;
};

// The field table and SUPERSELECT: the same tabs, lists and marked cards.
class SearchBothWaysTest : public SearchCommandTest, public ::testing::WithParamInterface<bool> {
protected:
    // true searches through the field table, and false makes the catalog behave as one without it.
    // Both ways must give the same results.
    bool precomputed() const override { return GetParam(); }
};

// Runs four searches in turn, each into a new tab, with no tabs removed in between, so the count
// grows from 1 to 5. Case 1 shows a match regardless of letter case ("минск" finds Минск). Case 2
// with all=true requires both conditions: Минск and Кафе leave only Кафе. Case 3 with all=false
// accepts either city: Минск or Брест gives three companies. Case 4 negates the city.
TEST_P(SearchBothWaysTest, EachSearchOfTheWholeCatalogueAddsATabAtTheEndWithItsMatches) {
    struct Case {
        catalog::TQueryConditions conditions;
        bool all;
        QStringList expected;
    };
    const Case cases[] = {
        {{condition("address/city", "минск")}, true, {U("Кафе"), U("Клиника")}},
        {{condition("address/city", "Минск"), condition("name", "Кафе")}, true, {U("Кафе")}},
        {{condition("address/city", "Минск"), condition("address/city", "Брест")}, false,
         {U("Аптека"), U("Кафе"), U("Клиника")}},
        {{condition("address/city", "Минск", true)}, true, {U("Автобаза"), U("Аптека"), U("Типография")}},
    };
    // Starts at 1 for the "Все компании" tab that is always present.
    int tabs = 1;
    for (const Case& c : cases) {
        // Fields in order: conditions, whether all of them must hold, whether to add to the
        // target's members, the selection searched in, and the target. Target -1 asks for a new
        // tab with the given name.
        request = app::TSearchRequest{c.conditions, c.all, false, selection(0, "Все компании"),
                                      selection(-1, "Результаты поиска")};
        EXPECT_EQ(search(), QString());
        ++tabs;
        ASSERT_EQ(form->SelectionsTabControl->count(), tabs);
        EXPECT_EQ(form->SelectionsTabControl->currentIndex(), tabs - 1);
        EXPECT_EQ(form->SelectionsTabControl->tabText(tabs - 1), U("Результаты поиска"));
        EXPECT_EQ(form->CurrentSelection, form->SelectionIds.back());
        EXPECT_EQ(listed(), c.expected);
        // The busy cursor set during the search is removed again.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The first check confirms that the parameter really switched the field table on or off.
TEST_P(SearchBothWaysTest, CardsOfTheMatchesMarkTheSearchedText) {
    EXPECT_EQ(catalog::DaziData->Fields().Empty(), !GetParam());
    request = app::TSearchRequest{{condition("address/city", "Минск")}, true, false, selection(0, "Все компании"),
                                  selection(-1, "Результаты поиска")};
    EXPECT_EQ(search(), QString());
    EXPECT_EQ(listed(), (QStringList{U("Кафе"), U("Клиника")}));
    // Companies 1 and 5 are the two Минск matches. Their card HTML must carry the matched text
    // wrapped in <u>, which the stylesheet's searchselect template produces.
    for (const int company : {1, 5}) {
        std::string html;
        form->BuildCompanyHtml(catalog::DaziData->GetCompanyXML(company), html);
        // The card's HTML writes Cyrillic letters as references.
        EXPECT_NE(html.find("<u>&#1052;&#1080;&#1085;&#1089;&#1082;</u>"), std::string::npos) << html;
    }
}

// Names the two instances after the way each one searches.
INSTANTIATE_TEST_SUITE_P(Ways, SearchBothWaysTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "FieldTable" : "Superselect"); });

// Each case recreates tabs 7 "Мои" (companies 1 and 3) and 8 "Другие" (company 2) and then
// searches for the city Минск with tab 7 as the target. add=true merges {1,3} with the matches
// {1,5}, giving Автобаза, Кафе, Клиника. add=false replaces the members with {1,5}. Searching
// within 7 itself gives {1,3} ∩ Минск = {1}. In every case the result leaves id 7 and becomes the
// last tab.
TEST_F(SearchCommandTest, SearchIntoAnExistingTabTakesItsPlaceAtTheEnd) {
    struct Case {
        const char* what;
        int searchIn;
        bool add;
        QStringList expected;
    };
    const Case cases[] = {
        // Клиника is an old member and a match: listed once.
        {"add", 0, true, {U("Автобаза"), U("Кафе"), U("Клиника")}},
        {"replace", 0, false, {U("Кафе"), U("Клиника")}},
        {"within itself, replacing", 7, false, {U("Клиника")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deletes every user selection, including the one the previous case created under a new
        // id, so that ids 7 and 8 can be added again.
        for (int id : form->SelectionIds)
            if (id > 0)
                catalog::DaziData->DeleteSelection(id);
        addSelection(7, "Мои", {1, 3});
        addSelection(8, "Другие", {2});
        // The search starts with "Мои" current, which shows that the tab still moves to the end
        // rather than staying in place.
        form->SelectionsTabControl->setCurrentIndex(1);
        ASSERT_EQ(tabTexts(), QStringList({U("Все компании"), U("Мои"), U("Другие")}));

        // searchIn 0 is the whole catalog. Any other value names "Мои".
        request = app::TSearchRequest{{condition("address/city", "Минск")}, true, c.add,
                                      selection(c.searchIn, c.searchIn ? "Мои" : "Все компании"),
                                      selection(7, "Мои")};
        EXPECT_EQ(search(), QString());
        EXPECT_EQ(tabTexts(), QStringList({U("Все компании"), U("Другие"), U("Мои")}));
        EXPECT_EQ(form->SelectionsTabControl->currentIndex(), 2);
        // The result no longer uses id 7, and no rows are left under that id.
        EXPECT_EQ(std::count(form->SelectionIds.begin(), form->SelectionIds.end(), 7), 0);
        EXPECT_EQ(catalog::DaziData->GetSelectionCount(7), 0);
        EXPECT_EQ(form->CurrentSelection, form->SelectionIds.back());
        EXPECT_EQ(listed(), c.expected);
    }
}

// A city that no company has. Each case checks the warning text and checks that the tab list, the
// id list and the highest selection id are all unchanged, so no selection row was written.
TEST_F(SearchCommandTest, NoMatchWarnsAndKeepsTheTabs) {
    struct Case {
        const char* what;
        catalog::TSelection target;
        int currentAfter;
    };
    // When the target was an existing tab, that tab is made current even though the search started
    // from tab 0. A target of a new tab leaves tab 0 current.
    const Case cases[] = {
        {"into a tab: its tab is shown again", selection(7, "Мои"), 1},
        {"into a new tab: the tab stays", selection(-1, "Результаты поиска"), 0},
    };
    addSelection(7, "Мои", {1, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before each case so that a switch to tab 1 in the first case can be seen.
        form->SelectionsTabControl->setCurrentIndex(0);
        request = app::TSearchRequest{{condition("address/city", "Нигде")}, true, false,
                                      selection(0, "Все компании"), c.target};
        EXPECT_EQ(search(), U("Нет записей, соответствующих заданному условию!"));
        EXPECT_EQ(tabTexts(), QStringList({U("Все компании"), U("Мои")}));
        // The whole-catalog tab is stored under id -1 in SelectionIds.
        EXPECT_EQ(form->SelectionIds, std::vector<int>({-1, 7}));
        EXPECT_EQ(form->SelectionsTabControl->currentIndex(), c.currentAfter);
        EXPECT_EQ(catalog::DaziData->GetMaxSelectionID(), 7);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The hook returns nullopt. No box appears and the only tab remains "Все компании".
TEST_F(SearchCommandTest, CancelledDialogChangesNothing) {
    request.reset();
    EXPECT_EQ(search(), QString());
    EXPECT_EQ(tabTexts(), QStringList({U("Все компании")}));
}

// Uses the real search dialog with English loaded. The help button must open the English search
// page in the form's help window, and navigation must work in it. Switching to Russian and asking
// for the help topics must then reuse that same window with the Russian title and contents page.
// The language files are copied into a temporary folder for the language layer, while
// ProgramFolder points at the distribution folder that holds the Help pages.
TEST_F(SearchCommandTest, SearchDialogHelpOpensTheSearchPageOfTheLanguageAndLinksWork) {
    QTemporaryDir program;
    for (const char* name : {"Lang.lng", "Russian.lng", "English.lng"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(MARVENIC_DIST_DIR "/") + name, program.path() + "/" + name));
    lang::InitLanguageLayer(program.path() + "/");
    lang::SetCurrentLanguage("English");
    app::ProgramFolder = QStringLiteral(MARVENIC_DIST_DIR "/");

    // The real dialog: its help button, then cancelled.
    form->SearchDialogHook = nullptr;
    QTimer answer;
    // Runs once the dialog is modal. It presses Help and then cancels, so trigger() returns with
    // no search done.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<search::TSearchDialog*>(QApplication::activeModalWidget())) {
            dialog->HelpButton->click();
            dialog->reject();
        }
    });
    answer.start(10);
    form->SearchAction->trigger();
    answer.stop();
    QApplication::processEvents();

    app::THelpWindow* help = form->HelpWindow;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Help");
    EXPECT_TRUE(help->CurrentFile().endsWith("/Help/English/search.html")) << help->CurrentFile().toStdString();
    EXPECT_TRUE(help->Browser->toPlainText().contains("does not contain"));
    // The form's tab caption shows that the English phrases reached the main window too.
    EXPECT_EQ(tabTexts(), QStringList({"All companies"}));

    help->ContentsButton->click();
    EXPECT_TRUE(help->CurrentFile().endsWith("/Help/English/index.html"));
    // Back is enabled only after a second page has been visited, which here is the contents page.
    ASSERT_TRUE(help->BackButton->isEnabled());
    help->BackButton->click();
    EXPECT_TRUE(help->CurrentFile().endsWith("/Help/English/search.html"));
    EXPECT_TRUE(help->ForwardButton->isEnabled());

    lang::SetCurrentLanguage("Russian");
    form->HelpTopicsAction->trigger();
    EXPECT_EQ(help->windowTitle(), U("Справка"));
    EXPECT_TRUE(help->CurrentFile().endsWith("/Help/Russian/index.html"));
    EXPECT_TRUE(help->Browser->toPlainText().contains(U("Содержание")));
    // Unloads the language layer so that later tests start without it.
    lang::DoneLanguageLayer();
}

// Checks that the help window opened from the modal search dialog can be activated, clicked and
// closed with Escape while the dialog is still open. It is then asked for again, and it must stay
// open, owned by the main window, after the dialog closes. No language is chosen here, so the
// Russian pages are expected.
TEST_F(SearchCommandTest, HelpFromTheSearchDialogCanBeUsedAndClosedWhileTheDialogIsOpen) {
    lang::InitLanguageLayer(QStringLiteral(MARVENIC_DIST_DIR "/"));
    app::ProgramFolder = QStringLiteral(MARVENIC_DIST_DIR "/");
    form->SearchDialogHook = nullptr;
    bool active = false, followedLink = false, closed = false, reopened = false;
    QTimer answer;
    // The timer is stopped as soon as the dialog is found. Otherwise the waits and clicks below,
    // which run events, would enter this handler again.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<search::TSearchDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        dialog->HelpButton->click();
        app::THelpWindow* help = form->HelpWindow;
        // A failed ASSERT here only leaves this lambda. The flags then stay false and the checks
        // after the run report it.
        ASSERT_NE(help, nullptr);
        help->activateWindow();
        active = QTest::qWaitForWindowActive(help, 2000);
        // Through the window system, where a modal dialog blocks the windows
        // it does not own.
        const QPoint contents = help->ContentsButton->mapTo(help, help->ContentsButton->rect().center());
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, contents);
        followedLink = help->CurrentFile().endsWith("/Help/Russian/index.html");
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
        closed = !help->isVisible();
        // Asked for again, and left open when the dialog closes.
        dialog->HelpButton->click();
        // Read right after the second click, while the dialog is still open.
        reopened = help->isVisible();
        dialog->reject();
    });
    answer.start(10);
    form->SearchAction->trigger();
    answer.stop();
    QApplication::processEvents();

    EXPECT_TRUE(active);
    EXPECT_TRUE(followedLink);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(reopened);
    // Back with the main window, still open, once the dialog is gone.
    app::THelpWindow* help = form->HelpWindow;
    ASSERT_NE(help, nullptr);
    // The help window is parented to the main window, which is why it outlives the dialog.
    EXPECT_EQ(help->parentWidget(), form.get());
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->CurrentFile().endsWith("/Help/Russian/search.html")) << help->CurrentFile().toStdString();
    lang::DoneLanguageLayer();
}

}  // namespace

// Without QT_QPA_PLATFORM set, the offscreen platform is used. A temporary XDG_CONFIG_HOME keeps
// settings written by the program out of the user's own settings. The Firebird root is set before
// any database is opened. QApplication is made first so that it takes the Qt arguments before
// gtest reads the rest.
int main(int argc, char** argv) {
    // Listing the tests runs this without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
