// The tree half of the main window: the arrangements of the tree (topic
// tree, flat list, Indexes.xml indexes), the selection tabs, what the right
// half shows for a node, the gallery pane, selective printing, the command
// states and the node pictures. The main window runs on a small catalog
// built by the catalog builder in a temporary folder.
#include "app/catalogue_discovery.h"
#include "app/html_viewer.h"
#include "app/index_definitions.h"
#include "app/main_form.h"
#include "app/tree_pictures.h"
#include "builder.h"
#include "catalog/build_structures.h"
#include "catalog/dazi_data.h"
#include "catalog/selection_conditions.h"
#include "catalog/topic_tree_model.h"
#include "gallery/full_screen_image.h"
#include "gallery/picture_gallery_form.h"
#include "lang/lang_util.h"
#include "platform/fb/fb.h"
#include "platform/text/cp1251.h"
#include "platform/xml/xml.h"
#include "search/companies_table_form.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Gives googletest a readable form for QString values in failure messages: the text converted to
// standard string and put in double quotes, instead of raw bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace catalog {
// Lives in namespace catalog so googletest finds it by argument-dependent lookup; converts the
// Windows-1251 path and value back to UTF-8, so condition("address/region", "") prints as
// {address/region = }, with ", not" added only for a negated condition.
void PrintTo(const TQueryCondition& c, std::ostream* os) {
    *os << "{" << text::cp1251ToUtf8(c.Path) << " = " << text::cp1251ToUtf8(c.Value) << (c.Negate ? ", not" : "")
        << "}";
}
}  // namespace catalog

namespace {

namespace fs = std::filesystem;

// Turns a UTF-8 source literal into Windows-1251 bytes, the form in which the builder inputs, the
// company records, Indexes.xml and stored selection names are given in this file.
std::string cp(std::string_view utf8) { return text::utf8ToCp1251(utf8); }
// Makes a QString from a UTF-8 source literal, for comparing with texts the widgets and the model
// hand back.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Like the program's application: an exception escaping an event handler
// ends up in one place, here a list of messages.
class TTestApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Wraps every event delivery: a std::exception thrown by any handler is caught, its what()
    // text stored, and the event then counts as not handled; exceptions of other types still
    // propagate.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            errors.push_back(QString::fromUtf8(error.what()));
        }
        // Reached only after a caught exception, so the event is reported as not handled.
        return false;
    }
    // Messages in the order the exceptions arrived; SetUp empties it after opening the catalog,
    // and tests empty it again right before the action whose errors they count.
    std::vector<QString> errors;
};

// The static_cast holds because main constructs a TTestApplication before any test runs, and it is
// the only application object.
TTestApplication* application() { return static_cast<TTestApplication*>(QCoreApplication::instance()); }

// --- The fixture catalog ---------------------------------------------------------
//
//   Медицина
//     Клиника "Здоровье"   company 1, Property 2   (stored as Клиника &quot;Здоровье&quot;)
//     Аптека               company 2, Property 6
//     Пустая рубрика       a leaf topic without a company
//   Транспорт
//     Автобаза             company 3, Property 1
//     Клиника "Здоровье"   company 1 again
//   Разное
//     Типография           company 4, Property 8
//     Кафе                 company 5, Property 0
//
// Records (address/region, address/city): 1 Минская Минск, 2 Брестская Брест,
// 3 Минская Борисов, 4 Гродненская Гродно, 5 Минская Минск.

const char* const StyleSheet = R"(<?xml version="1.0" encoding="windows-1251"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="windows-1251"/>
  <xsl:template match="/"><html><body><h1><xsl:value-of select="company/name"/></h1></body></html></xsl:template>
</xsl:stylesheet>
)";

// Regions in two levels (3), the city alone (5); no field for the tag 4.
const char* const Indexes = R"(<?xml version="1.0" encoding="windows-1251"?>
<!-- The index buttons' fields. -->
<Fields>
  <Field id="2" Name="Алфавит"><Entity>name</Entity></Field>
  <Field id="3" Name="Регион">
    <!-- the region, then the city -->
    <Entity>address/region</Entity>
    <Entity> address/city </Entity>
  </Field>
  <Field id="5" Name="Индекс"><Entity>address/city</Entity></Field>
</Fields>
)";

// A branch of the builder's topic tree: the name in Windows-1251, the children moved in, company
// id and property left at their defaults.
makecatalog::TopicNode topic(const char* name, std::vector<makecatalog::TopicNode> children = {}) {
    makecatalog::TopicNode node;
    node.name = cp(name);
    node.children = std::move(children);
    return node;
}

// A leaf that names a company by id, with its Property bits; the same id may sit under several
// topics, as company 1 does under Медицина and Транспорт.
makecatalog::TopicNode entry(const char* name, int company, int property) {
    makecatalog::TopicNode node;
    node.name = cp(name);
    node.companyId = company;
    node.property = property;
    return node;
}

// Assembles the fixture catalog described above: three topics, five company records as small XML
// documents, and the two extra files Org.xsl and Indexes.xml.
makecatalog::CatalogSource fixtureSource() {
    // The topic name keeps plain quotes, while the company record below writes the same name with
    // &quot; entities; the tests expect plain quotes in every shown text.
    const char* const clinic = "Клиника \"Здоровье\"";  // the builder stores it as &quot;
    makecatalog::CatalogSource source;
    source.topics = {
        topic("Медицина", {entry(clinic, 1, 2), entry("Аптека", 2, 6), topic("Пустая рубрика")}),
        topic("Транспорт", {entry("Автобаза", 3, 1), entry(clinic, 1, 2)}),
        topic("Разное", {entry("Типография", 4, 8), entry("Кафе", 5, 0)}),
    };
    struct Company {
        int id;
        const char *name, *region, *city;
    };
    const Company companies[] = {{1, "Клиника &quot;Здоровье&quot;", "Минская", "Минск"},
                                 {2, "Аптека", "Брестская", "Брест"},
                                 {3, "Автобаза", "Минская", "Борисов"},
                                 {4, "Типография", "Гродненская", "Гродно"},
                                 {5, "Кафе", "Минская", "Минск"}};
    // Each record becomes <company><name/><address><region/><city/></address></company>, converted
    // to Windows-1251 as a whole; the two empty braces leave the record's remaining fields at
    // their defaults.
    for (const Company& c : companies)
        source.companies.push_back({c.id,
                                    cp("<company><name>" + std::string(c.name) + "</name><address><region>" +
                                       c.region + "</region><city>" + c.city + "</city></address></company>"),
                                    {},
                                    {}});
    // The stylesheet only copies company/name into an h1, which is the text the card tests look
    // for; it holds only ASCII, so it is stored without conversion, unlike Indexes.xml with its
    // Cyrillic names.
    source.files["Org.xsl"] = StyleSheet;
    source.files["Indexes.xml"] = cp(Indexes);
    return source;
}

// Builds the catalog once per process: the lambda runs on the first call only, and every later
// fixture copies the finished folder instead of building again.
const fs::path& builtCatalogue() {
    // Declared before path, so the folder exists before the build writes into it and stays until
    // the program ends.
    static QTemporaryDir dir;
    static const fs::path path = [] {
        const fs::path folder = fs::path(dir.path().toStdString()) / "built";
        makecatalog::buildCatalog(fixtureSource(), folder.string());
        return folder;
    }();
    return path;
}

// Creates missing parent folders first; a failed open marks the test failed and returns from this
// helper only, the calling test goes on.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A condition that is not negated, with path and value in Windows-1251; an empty value is what the
// index tests expect for a field the cards mark.
catalog::TQueryCondition condition(const char* path, const char* value) { return {cp(path), cp(value), false}; }

// Qt reports a hidden action as disabled and keeps the enabled state set for
// it until the action is shown again.
bool enabledState(QAction* action) {
    // A visible action answers directly; only a hidden one needs the round trip below.
    if (action->isVisible())
        return action->isEnabled();
    // Showing the action for a moment exposes the stored enabled state, and hiding it again leaves
    // the action as it was found.
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    action->setVisible(false);
    return enabled;
}

// Each test gets its own copy of the built catalog in its own temporary folder, a fresh DaziData
// and a new, shown main window with the catalog opened.
class TreeTest : public ::testing::Test {
protected:
    // The order matters: files are in place before the globals point at them, DaziData exists
    // before the form is created, and the form is shown before OpenCatalogue so tree and panels
    // are laid out.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        root = fs::path(m_dir.path().toStdString());
        catalogue = root / "Catalog";
        // A private copy, so tests that rewrite Indexes.xml or add selections never change the
        // shared build or each other.
        fs::copy(builtCatalogue(), catalogue, fs::copy_options::recursive);
        // The start page; its greeting is what the refill test expects after the right half goes
        // back to it.
        writeFile(root / "Program" / "Welcome.htm", cp("<html><body><p>Добро пожаловать</p></body></html>"));

        // Both paths end in a slash; the gallery test expects the advertisement folder under
        // Program/Data/Russian/Advertisement, matching this folder and the Language set below.
        app::ProgramFolder = QString::fromStdString((root / "Program").string()) + "/";
        app::CurrentDatabase = app::TDatabaseInfo();
        app::CurrentDatabase.Language = "Russian";
        app::CurrentDatabase.Path = QString::fromStdString(catalogue.string()) + "/";
        catalog::DaziData = std::make_unique<catalog::TDaziData>();
        form = std::make_unique<app::TMainForm>();
        form->resize(1000, 700);
        form->show();
        form->OpenCatalogue();
        // Lets queued work from showing and opening finish before the test starts.
        QApplication::processEvents();
        // Whatever opening reported is dropped, so each test sees only its own errors.
        application()->errors.clear();
    }

    // The form goes first, while the DaziData it may still use exists; the globals are reset so
    // the next SetUp starts from defaults.
    void TearDown() override {
        form.reset();
        catalog::DaziData.reset();
        app::CurrentDatabase = app::TDatabaseInfo();
    }

    const catalog::TTopicTreeModel& model() const { return *form->TopicsModel; }

    // The node reached by the texts of its ancestors and itself, from the top.
    QModelIndex node(std::initializer_list<const char*> path) const {
        QModelIndex at;
        for (const char* name : path) {
            QModelIndex next;
            for (int row = 0; row < model().rowCount(at) && !next.isValid(); ++row)
                if (model().index(row, 0, at).data().toString() == U(name))
                    next = model().index(row, 0, at);
            if (!next.isValid()) {
                // Non-fatal, so the test goes on with an invalid index, which children() and the
                // model read as the top level.
                ADD_FAILURE() << "no node " << name;
                return {};
            }
            at = next;
        }
        return at;
    }

    // The texts of a node's children (of the top level for the invalid index).
    QStringList children(const QModelIndex& parent = {}) const {
        QStringList texts;
        for (int row = 0; row < model().rowCount(parent); ++row)
            texts << model().index(row, 0, parent).data().toString();
        return texts;
    }

    // Index trees are compared after sorting, since their order is not what those tests check.
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }

    // Makes the node current the way a click would; the tests check the right half right after, so
    // the form reacts to the change at once.
    void choose(const QModelIndex& index) { form->TopicsTree->setCurrentIndex(index); }

    // The row of a company in the companies table shown (its last, should it
    // come twice); -1 when it is not there.
    int tableRow(int companyId) const {
        // Searches from the last row upward, so a company listed twice yields its last row.
        for (int row = form->CompaniesTableForm->RowCount() - 1; row >= 0; --row)
            if (form->CompaniesTableForm->Model().Row(row).CompanyID == companyId)
                return row;
        return -1;
    }

    // A saved selection of the given companies, then the tabs refilled.
    void addSelection(int id, const char* name, const catalog::TQueryConditions& conditions,
                      std::initializer_list<int> companies) {
        // Stores the name with the conditions as text, adds one Selections row per company id,
        // then refills the tabs so a new tab shows up; the SQL is built from integers only.
        catalog::DaziData->AddSelectionName(id, cp(name), catalog::ConditionsToText(conditions));
        for (int company : companies)
            catalog::DaziData->ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) VALUES (" +
                                       std::to_string(id) + ", " + std::to_string(company) + ")");
        form->RefillSelectionTabs();
    }

    void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The top level of the topic tree in its stored order, the expected state whenever the whole
    // catalog is shown in topic mode.
    const QStringList TopicTree = {U("Медицина"), U("Транспорт"), U("Разное")};

    // Removed with the fixture; the form is reset in TearDown before it, and it is declared before
    // the form, so it also outlives the form.
    QTemporaryDir m_dir;
    fs::path root, catalogue;
    std::unique_ptr<app::TMainForm> form;
};

// --- The topic tree and its nodes ----------------------------------------------------

TEST_F(TreeTest, OpenedCatalogueShowsTheTopicTreeWithItsLeafCount) {
    // The top level and Медицина's children keep the order of the source.
    EXPECT_EQ(children(), TopicTree);
    EXPECT_EQ(children(node({"Медицина"})),
              QStringList({U("Клиника \"Здоровье\""), U("Аптека"), U("Пустая рубрика")}));
    // Seven: six company leaves, the clinic counted under both topics, plus the empty leaf topic.
    EXPECT_EQ(form->CmpCountLabel->text(), U("7 записей"));
    EXPECT_TRUE(form->RubrikaFlashButton->isChecked());
    // Index 1 is the topic tree; sorting stays disabled outside the flat list, and the single
    // entry -1 in SelectionIds is the whole-catalog tab.
    EXPECT_EQ(form->IndexId, 1);
    EXPECT_TRUE(form->ExpandAllAction->isEnabled());
    EXPECT_FALSE(enabledState(form->AZSortAction));
    EXPECT_EQ(form->SelectionIds, std::vector<int>({-1}));
}

TEST_F(TreeTest, CompanyLeafShowsItsCardCaptionAndTopicPathAndBranchShowsTheTable) {
    // The clinic under Транспорт, so the status path shows the second of its two parents.
    choose(node({"Транспорт", "Клиника \"Здоровье\""}));
    EXPECT_EQ(form->RightPages->currentWidget(), form->HtmlDecorativePanel);
    EXPECT_EQ(form->SelectedCompanyNameLabel->text(), U("Клиника \"Здоровье\""));
    EXPECT_EQ(form->StatusLabel->text(), U("Транспорт > Клиника \"Здоровье\""));
    // The card comes from Org.xsl, which puts company/name into an h1; the &quot; entities show as
    // plain quotes.
    EXPECT_TRUE(form->HTMLViewer->toPlainText().contains(U("Клиника \"Здоровье\"")));

    choose(node({"Медицина"}));
    EXPECT_EQ(form->RightPages->currentWidget(), form->RightDecorativePanel);
    ASSERT_NE(form->CompaniesTableForm, nullptr);
    EXPECT_EQ(form->CompaniesTableForm->parentWidget(), form->TableDecorativePanel);
    // Медицина has two companies; the empty leaf topic adds no row.
    EXPECT_EQ(form->CompaniesTableForm->RowCount(), 2);  // the empty topic adds none

    // A leaf topic without a company is a branch: an empty table.
    choose(node({"Медицина", "Пустая рубрика"}));
    EXPECT_EQ(form->RightPages->currentWidget(), form->RightDecorativePanel);
    EXPECT_EQ(form->CompaniesTableForm->RowCount(), 0);
}

// What the status line shows: a passing message covers everything else.
QString statusShown(QMainWindow& window) {
    // A non-empty temporary message wins; otherwise the visible, non-empty labels of the status
    // bar are joined by spaces.
    QStatusBar* bar = window.statusBar();
    if (!bar->currentMessage().isEmpty())
        return bar->currentMessage();
    QStringList labels;
    for (const QLabel* label : bar->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            labels << label->text();
    return labels.join(" ");
}

TEST_F(TreeTest, TheTopicPathStaysInTheStatusLineWhileMenusOpenAndMessagesPass) {
    choose(node({"Транспорт", "Клиника \"Здоровье\""}));
    const QString path = U("Транспорт > Клиника \"Здоровье\"");
    ASSERT_EQ(statusShown(*form), path);
    // A menu whose highlighted item has no status tip sends an empty one.
    for (QMenu* menu : {form->SelectionsMItem, form->TextMItem, form->CatalogueMItem}) {
        SCOPED_TRACE(menu->title().toStdString());
        menu->popup(form->mapToGlobal(QPoint(10, 10)));
        // A menu without actions is still opened; only the highlight is skipped.
        if (!menu->actions().isEmpty())
            menu->setActiveAction(menu->actions().front());
        QStatusTipEvent tip{QString()};
        QCoreApplication::sendEvent(form.get(), &tip);
        menu->hide();
        EXPECT_EQ(statusShown(*form), path);
    }
    // A message shown and then cleared must leave the path as it was.
    form->statusBar()->showMessage("x");
    form->statusBar()->clearMessage();
    EXPECT_EQ(statusShown(*form), path);
    // The start page has no path.
    form->ShowStartPage();
    EXPECT_EQ(statusShown(*form), QString());
}

TEST_F(TreeTest, RefillingTheTreeTakesTheRightHalfBackToTheStartPage) {
    choose(node({"Медицина", "Аптека"}));
    ASSERT_EQ(form->SelectedCompanyNameLabel->text(), U("Аптека"));
    // FlashButton4 rebuilds the tree as the flat list; the rebuild clears the current node,
    // empties the company caption, returns to the welcome page and disables printing.
    click(form->FlashButton4);
    EXPECT_FALSE(form->TopicsTree->currentIndex().isValid());
    EXPECT_EQ(form->RightPages->currentWidget(), form->HtmlDecorativePanel);
    EXPECT_EQ(form->SelectedCompanyNameLabel->text(), QString());
    EXPECT_TRUE(form->HTMLViewer->toPlainText().contains(U("Добро пожаловать")));
    EXPECT_FALSE(form->PrintAction->isEnabled());
}

TEST_F(TreeTest, PicturesFollowThePropertyBitsAndFoldersOpen) {
    struct Case {
        std::initializer_list<const char*> path;
        int picture;
    };
    // Numbers read from the fixture: 13 for any topic, leaf or not; 14 for Property 0; bits 1, 2,
    // 4 and 8 give 104 to 107, and Property 6 (4 and 2) gives 106.
    const Case cases[] = {
        {{"Медицина"}, 13},
        {{"Медицина", "Пустая рубрика"}, 13},
        {{"Медицина", "Клиника \"Здоровье\""}, 105},  // 2
        {{"Медицина", "Аптека"}, 106},                // 6: bit 4 wins over bit 2
        {{"Транспорт", "Автобаза"}, 104},             // 1
        {{"Разное", "Типография"}, 107},              // 8
        {{"Разное", "Кафе"}, 14},                     // 0
    };
    // The map from picture number to icon that the model's pictures are compared against.
    const QHash<int, QIcon> pictures = app::TreePictures();
    // Compares icons by their 16 px pixels, in the normal mode and the given open or closed state.
    auto image = [](const QIcon& icon, QIcon::State state = QIcon::Off) {
        return icon.pixmap(QSize(16, 16), QIcon::Normal, state).toImage();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*std::prev(c.path.end()));
        const QModelIndex index = node(c.path);
        // The number from PictureRole and the icon from DecorationRole must agree: the shown icon
        // is drawn like the map's icon for that number.
        EXPECT_EQ(index.data(catalog::TTopicTreeModel::PictureRole).toInt(), c.picture);
        const QIcon shown = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(image(shown), image(pictures.value(c.picture)));
    }
    // Six different pictures, each drawn at 16 px; a topic opens as a folder does.
    std::vector<QImage> seen;
    // Every picture must differ from all drawn before it, so no two numbers share an image.
    for (int number : app::TreePictureNumbers) {
        const QImage drawn = image(pictures.value(number));
        EXPECT_EQ(drawn.size(), QSize(16, 16));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), drawn), 0) << number;
        seen.push_back(drawn);
    }
    // The topic picture 13 has its own open state, so an expanded topic looks like an open folder.
    EXPECT_NE(image(pictures.value(13), QIcon::On), image(pictures.value(13), QIcon::Off));
}

TEST_F(TreeTest, ExpandAllFlipsWithItsCaptionAndSurvivesARefill) {
    const QModelIndex medicine = node({"Медицина"});
    // Topics start collapsed after opening.
    EXPECT_FALSE(form->TopicsTree->isExpanded(medicine));
    // The first trigger expands everything, sets ExpandedAll and switches the caption to
    // collapsing.
    form->ExpandAllAction->trigger();
    EXPECT_TRUE(form->ExpandedAll);
    EXPECT_TRUE(form->TopicsTree->isExpanded(node({"Медицина"})));
    EXPECT_EQ(form->ExpandAllAction->text(), U("Свернуть все"));
    click(form->FlashButton2);  // the region tree comes expanded too
    EXPECT_TRUE(form->TopicsTree->isExpanded(node({"Минская"})));
    // The second trigger collapses the rebuilt region tree as well and restores the caption.
    form->ExpandAllAction->trigger();
    EXPECT_FALSE(form->TopicsTree->isExpanded(node({"Минская"})));
    EXPECT_EQ(form->ExpandAllAction->text(), U("Развернуть все"));
}

// --- The flat list ------------------------------------------------------------------

TEST_F(TreeTest, FlatListRootIsABranchShowingEveryCompanyAndSortsBothWays) {
    click(form->FlashButton4);  // "Название"
    // In the flat list the sort commands are enabled and Expand all is not.
    EXPECT_TRUE(form->PlainMode);
    EXPECT_TRUE(enabledState(form->AZSortAction));
    EXPECT_TRUE(enabledState(form->ZASortAction));
    EXPECT_FALSE(form->ExpandAllAction->isEnabled());
    ASSERT_EQ(children(), QStringList({U("Все компании")}));
    const QModelIndex all = node({"Все компании"});
    // The single root comes expanded without any command.
    EXPECT_TRUE(form->TopicsTree->isExpanded(all));
    const QStringList ascending = children(all);
    // Sorted by name; the clinic appears once although it sits under two topics, so the list and
    // the count label both hold five.
    EXPECT_EQ(ascending, QStringList({U("Автобаза"), U("Аптека"), U("Кафе"), U("Клиника \"Здоровье\""),
                                      U("Типография")}));
    EXPECT_EQ(form->CmpCountLabel->text(), U("5 записей"));

    // The root counts as a branch: the table lists all five companies, and printing stays off with
    // no company chosen.
    choose(all);
    EXPECT_EQ(form->RightPages->currentWidget(), form->RightDecorativePanel);
    ASSERT_NE(form->CompaniesTableForm, nullptr);
    EXPECT_EQ(form->CompaniesTableForm->RowCount(), 5);
    EXPECT_FALSE(form->PrintAction->isEnabled());

    // A company of the flat list belongs to no topic: no topic path.
    choose(node({"Все компании", "Кафе"}));
    EXPECT_EQ(form->SelectedCompanyNameLabel->text(), U("Кафе"));
    EXPECT_EQ(form->StatusLabel->text(), QString());

    // Z to A reverses the list and sets Descending; A to Z brings back the first order.
    form->ZASortAction->trigger();
    QStringList descending = children(node({"Все компании"}));
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending, ascending);
    EXPECT_TRUE(form->Descending);
    form->AZSortAction->trigger();
    EXPECT_EQ(children(node({"Все компании"})), ascending);

    // Back in the topic tree the sort commands are off, and the ZASortAction trigger changes
    // neither Descending nor the order.
    click(form->RubrikaFlashButton);
    EXPECT_FALSE(form->PlainMode);
    EXPECT_FALSE(enabledState(form->AZSortAction));
    EXPECT_EQ(children(), TopicTree);
    form->ZASortAction->trigger();  // disabled outside the flat list
    EXPECT_FALSE(form->Descending);
    EXPECT_EQ(children(), TopicTree);
}

// The list's companies are entries of the model rather than nodes: typing
// in the list and the table's double click reach them all the same.
TEST_F(TreeTest, TypingInTheFlatListAndTheTablesDoubleClickChooseItsCompanies) {
    click(form->FlashButton4);  // "Название"
    const QModelIndex all = node({"Все компании"});
    // The company is an entry of the model, not a node of its own, which is what the typing and
    // the double click below must still reach.
    ASSERT_TRUE(model().isEntry(model().nodeOf(node({"Все компании", "Кафе"}))));

    // Typed letters, as the keyboard gives them (keyClicks knows only ASCII).
    for (const QChar letter : U("Ка")) {
        // Key_unknown with only the letter's text, as a Cyrillic keyboard delivers it; "К" then
        // "а" make the search text "Ка", which matches Кафе.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(form->TopicsTree, &press);
    }
    EXPECT_EQ(form->TopicsTree->currentIndex(), node({"Все компании", "Кафе"}));
    EXPECT_EQ(form->SelectedCompanyNameLabel->text(), U("Кафе"));
    // A company reached by typing shows its card, just as a chosen one does.
    EXPECT_EQ(form->RightPages->currentWidget(), form->HtmlDecorativePanel);

    choose(all);
    ASSERT_NE(form->CompaniesTableForm, nullptr);
    // The table row of company 4, Типография, in the all-companies table.
    const int printRow = tableRow(4);
    ASSERT_GE(printRow, 0);
    const QModelIndex hit = form->CompaniesTableForm->Model().index(printRow, 0);
    // The row is made current first, as the user's click would, then the double-click handler is
    // called directly.
    form->CompaniesTableForm->Tree().setCurrentIndex(hit);
    form->CompaniesTableForm->TreeDblClick(hit);
    const QModelIndex printing = node({"Все компании", "Типография"});
    EXPECT_EQ(form->TopicsTree->currentIndex(), printing);
    EXPECT_EQ(form->SelectedCompanyNameLabel->text(), U("Типография"));
    // The entry chosen in the tree carries company 4.
    EXPECT_EQ(model().nodeCompanyID(model().nodeOf(printing)), 4);
}

// --- Indexes and tabs --------------------------------------------------------------

TEST_F(TreeTest, IndexThenSelectionTabThenWholeCatalogueThenBack) {
    // Selection 7 holds companies 1 and 2 and becomes tab 1 after the whole-catalog tab 0.
    addSelection(7, "Медицинские", {condition("name", "Клиника")}, {1, 2});
    ASSERT_EQ(form->SelectionsTabControl->count(), 2);
    EXPECT_EQ(form->SelectionsTabControl->tabText(1), U("Медицинские"));

    // Field 3 of Indexes.xml has two entities, so the tree has regions with their cities below;
    // the second entity, written " address/city ", is stored trimmed.
    click(form->FlashButton2);  // "Регион": region, then city
    EXPECT_EQ(form->IndexId, 3);
    EXPECT_EQ(sorted(children()), QStringList({U("Брестская"), U("Гродненская"), U("Минская")}));
    EXPECT_EQ(sorted(children(node({"Минская"}))), QStringList({U("Борисов"), U("Минск")}));
    // Минск holds companies 1 and 5; each city holds the companies whose record names it.
    EXPECT_EQ(sorted(children(node({"Минская", "Минск"}))), QStringList({U("Кафе"), U("Клиника \"Здоровье\"")}));
    EXPECT_EQ(form->IndexEntities, std::vector<std::string>({"address/region", "address/city"}));
    // Cards mark the index's first entity, with an empty value.
    EXPECT_EQ(form->CardConditions, catalog::TQueryConditions({condition("address/region", "")}));
    EXPECT_EQ(form->CmpCountLabel->text(), U("7 записей"));  // left as it was
    EXPECT_TRUE(form->ExpandAllAction->isEnabled());

    // A selection tab shows its companies as a flat list under one root, with the selection's
    // stored conditions for the cards, its own count and Expand all off.
    form->SelectionsTabControl->setCurrentIndex(1);
    EXPECT_EQ(form->CurrentSelection, 7);
    EXPECT_EQ(children(node({"Все компании"})), QStringList({U("Аптека"), U("Клиника \"Здоровье\"")}));
    EXPECT_EQ(form->CardConditions, catalog::TQueryConditions({condition("name", "Клиника")}));
    EXPECT_EQ(form->CmpCountLabel->text(), U("2 записей"));
    EXPECT_FALSE(form->ExpandAllAction->isEnabled());

    // The whole catalog again: the topic tree, the region still marked in cards.
    form->SelectionsTabControl->setCurrentIndex(0);
    EXPECT_EQ(form->CurrentSelection, -1);
    EXPECT_EQ(children(), TopicTree);
    EXPECT_EQ(form->CardConditions, catalog::TQueryConditions({condition("address/region", "")}));

    choose(node({"Медицина", "Аптека"}));
    ASSERT_FALSE(form->StatusLabel->text().isEmpty());
    // Back resets everything: topic tree, index 1, no index entity, no card conditions, and no
    // chosen company or path.
    click(form->BackFlashButton);
    EXPECT_TRUE(form->RubrikaFlashButton->isChecked());
    EXPECT_EQ(form->IndexId, 1);
    EXPECT_EQ(form->IndexEntity, "");
    EXPECT_TRUE(form->CardConditions.empty());
    EXPECT_EQ(children(), TopicTree);
    EXPECT_EQ(form->SelectedCompanyNameLabel->text(), QString());
    EXPECT_EQ(form->StatusLabel->text(), QString());
}

TEST_F(TreeTest, IndexButtonOnASelectionTabSwitchesToTheWholeCatalogueFirst) {
    // Selection 3 holds companies 2 and 3; the test starts on its tab.
    addSelection(3, "Выборка", {condition("name", "А")}, {2, 3});
    form->SelectionsTabControl->setCurrentIndex(1);
    ASSERT_EQ(form->CurrentSelection, 3);

    // Tag 4 has no Field, so the last Field, the city alone, is used; the button first switches to
    // the whole-catalog tab, giving four cities.
    click(form->FlashButton1);  // "Адрес": no field with its tag, so the last one (city)
    EXPECT_TRUE(form->FlashButton1->isChecked());
    EXPECT_EQ(form->SelectionsTabControl->currentIndex(), 0);
    EXPECT_EQ(form->CurrentSelection, -1);
    EXPECT_EQ(sorted(children()), QStringList({U("Борисов"), U("Брест"), U("Гродно"), U("Минск")}));
    EXPECT_EQ(form->CardConditions, catalog::TQueryConditions({condition("address/city", "")}));
}

TEST_F(TreeTest, ClosingASelectionShowsTheTabToItsLeft) {
    struct Case {
        const char* what;
        // Tab numbers count the whole-catalog tab as 0, so the first selection is tab 1.
        std::vector<int> selections;  // ids, each holding company 1
        int closedTab;
        int shownSelection;  // -1: the whole catalog
    };
    // Closing the only selection or the first of two falls back to the whole catalog; closing the
    // second of two shows the first, selection 4.
    const Case cases[] = {
        {"the only selection", {4}, 1, -1},
        {"the second of two", {4, 9}, 2, 4},
        {"the first of two", {4, 9}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables emptied, tabs refilled and the whole catalog shown, so each case starts with
        // a single tab.
        catalog::DaziData->ExecSQL("DELETE FROM Selections");
        catalog::DaziData->ExecSQL("DELETE FROM SelectionNames");
        form->RefillSelectionTabs();
        form->SelectSelectionTab(-1);
        for (int id : c.selections)
            addSelection(id, "Выборка", {}, {1});
        form->SelectionsTabControl->setCurrentIndex(c.closedTab);
        // Remembered to check that its id is gone from SelectionIds afterwards.
        const int closed = form->CurrentSelection;
        EXPECT_TRUE(form->CloseDocumentPageAction->isVisible());
        form->CloseDocumentPageAction->trigger();

        // One tab fewer: the remaining selections plus the whole-catalog tab.
        EXPECT_EQ(form->SelectionsTabControl->count(), static_cast<int>(c.selections.size()));
        EXPECT_EQ(form->SelectionsTabControl->currentIndex(), c.closedTab - 1);
        EXPECT_EQ(form->CurrentSelection, c.shownSelection);
        EXPECT_EQ(std::count(form->SelectionIds.begin(), form->SelectionIds.end(), closed), 0);
        catalog::TSelectionList stored;
        catalog::GetSelections(*catalog::DaziData, stored);
        EXPECT_EQ(stored.size(), c.selections.size());
        if (c.shownSelection == -1) {
            EXPECT_EQ(children(), TopicTree);
            EXPECT_EQ(form->CmpCountLabel->text(), U("7 записей"));
            EXPECT_FALSE(form->CloseDocumentPageAction->isVisible());
        } else {
            EXPECT_EQ(children(node({"Все компании"})), QStringList({U("Клиника \"Здоровье\"")}));
        }
    }
}

TEST_F(TreeTest, DeleteDoesNothingOnTheWholeCatalogue) {
    addSelection(4, "Выборка", {}, {1});
    // Neither the disabled Delete nor a direct call of the close handler removes anything while
    // tab 0 is current: both tabs stay.
    form->DeleteAction->trigger();  // disabled: nothing
    form->CloseDocumentPageActionExecute();
    EXPECT_EQ(form->SelectionsTabControl->count(), 2);
    form->SelectionsTabControl->setCurrentIndex(1);
    // On the selection's tab Delete removes it and the whole catalog is shown.
    form->DeleteAction->trigger();
    EXPECT_EQ(form->SelectionsTabControl->count(), 1);
    EXPECT_EQ(form->CurrentSelection, -1);
}

TEST_F(TreeTest, SelectSelectionTabShowsTheSelectionAlsoWhenItIsCurrent) {
    addSelection(4, "Первая", {}, {1});
    addSelection(6, "Вторая", {}, {2, 3});
    // Tabs are found by selection id: 6 is the second selection, so tab 2, with its two companies.
    form->SelectSelectionTab(6);
    EXPECT_EQ(form->SelectionsTabControl->currentIndex(), 2);
    EXPECT_EQ(form->CmpCountLabel->text(), U("2 записей"));

    // Behind the window's back the selection grows; choosing it again shows that.
    catalog::DaziData->ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) VALUES (6, 4)");
    // The tab is already current; calling again still reloads the selection, now with company 4
    // too.
    form->SelectSelectionTab(6);
    EXPECT_EQ(form->CmpCountLabel->text(), U("3 записей"));

    // An unknown id changes nothing; -1 shows the whole catalog with the topic tree.
    form->SelectSelectionTab(5);  // no such tab
    EXPECT_EQ(form->CurrentSelection, 6);
    form->SelectSelectionTab(-1);
    EXPECT_EQ(form->SelectionsTabControl->currentIndex(), 0);
    EXPECT_EQ(children(), TopicTree);
}

// --- Bad Indexes.xml -----------------------------------------------------------------

TEST_F(TreeTest, BadIndexesFileIsReportedAndKeepsTheTree) {
    struct Case {
        const char* what;
        std::optional<std::string> file;  // none: no Indexes.xml
        QString message;                  // empty: any message of the XML reader
    };
    const QString invalid = "Indexes xml file format is invalid!";
    const QString none = U("В файле Indexes.xml нет ни одного индекса.");
    // A malformed structure gives the fixed invalid-format message, no Field under a Fields root
    // gives the no-index message, and an unreadable or missing file gives the reader's own
    // message, which is only required to be non-empty.
    const Case cases[] = {
        {"a child that is no Entity", "<Fields><Field id='3'><Entity>name</Entity><Other/></Field></Fields>", invalid},
        {"text in a Field", "<Fields><Field id='3'>name</Field></Fields>", invalid},
        {"a Field without Entity", "<Fields><Field id='3'/></Fields>", invalid},
        {"Fields without children", "<Fields/>", none},
        {"Fields with a remark only", "<Fields> <!-- none yet --> </Fields>", none},
        {"another root", "<Indexes><Field id='3'><Entity>name</Entity></Field></Indexes>", none},
        {"not well-formed", "<Fields><Field id='3'>", {}},
        {"missing", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same window serves every case, so each starts from the flat list with Кафе chosen.
        if (c.file)
            writeFile(catalogue / "Indexes.xml", *c.file);
        else
            fs::remove(catalogue / "Indexes.xml");
        click(form->FlashButton4);  // the flat list, with its sort commands
        ASSERT_TRUE(enabledState(form->AZSortAction));
        choose(node({"Все компании", "Кафе"}));
        // Cleared so exactly the one error raised by the region button is counted.
        application()->errors.clear();

        click(form->FlashButton2);
        // The exception leaves the click handler and is caught in TTestApplication::notify.
        ASSERT_EQ(application()->errors.size(), 1u);
        if (c.message.isEmpty())
            EXPECT_FALSE(application()->errors[0].isEmpty());
        else
            EXPECT_EQ(application()->errors[0], c.message);
        // The flat list and the chosen company stay on screen, while flat-list mode and both sort
        // commands are off.
        EXPECT_EQ(children(), QStringList({U("Все компании")}));
        EXPECT_EQ(form->SelectedCompanyNameLabel->text(), U("Кафе"));
        EXPECT_FALSE(form->PlainMode);
        EXPECT_FALSE(enabledState(form->AZSortAction));
        EXPECT_FALSE(enabledState(form->ZASortAction));
    }
}

// --- Command states -------------------------------------------------------------------

TEST_F(TreeTest, UpdateCommandsFollowTheFocusedNodeAndTheTab) {
    // Selection 4 holds companies 1 and 2 and is tab 1.
    addSelection(4, "Выборка", {}, {1, 2});
    struct Case {
        const char* what;
        int tab;
        // A function rather than an index, so the node is looked up after the tab switch has
        // rebuilt the tree.
        std::function<QModelIndex()> focus;
        bool companyCommands;
    };
    // A leaf topic without a company enables the company commands like a company does; a branch,
    // no node or the selection's root disables them.
    const Case cases[] = {
        {"topic with sub-nodes", 0, [&] { return node({"Медицина"}); }, false},
        {"company", 0, [&] { return node({"Медицина", "Аптека"}); }, true},
        {"leaf topic without a company", 0, [&] { return node({"Медицина", "Пустая рубрика"}); }, true},
        {"nothing focused", 0, [] { return QModelIndex(); }, false},
        {"selection root", 1, [&] { return node({"Все компании"}); }, false},
        {"selection company", 1, [&] { return node({"Все компании", "Аптека"}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->SelectionsTabControl->setCurrentIndex(c.tab);
        choose(c.focus());
        const bool selectionTab = c.tab > 0;
        // Closing and deleting belong to selection tabs only, the tree and flat-list modes to the
        // whole catalog only.
        EXPECT_EQ(form->CloseDocumentPageAction->isVisible(), selectionTab);
        EXPECT_EQ(form->CloseDocumentPageAction->isEnabled(), selectionTab);
        EXPECT_EQ(form->DeleteAction->isEnabled(), selectionTab);
        EXPECT_EQ(form->TreeModeAction->isEnabled(), !selectionTab);
        EXPECT_EQ(form->PlainModeAction->isEnabled(), !selectionTab);
        // Read through enabledState, since some of these commands may be hidden at this point.
        for (QAction* action : {form->FindInDocAction, form->FindNextInDocAction, form->PrintAction,
                                form->ExportAction, form->DialPhoneAction, form->SendFaxAction, form->SendEmailAction,
                                form->GoToInternetAction})
            EXPECT_EQ(enabledState(action), c.companyCommands) << action->objectName().toStdString();
    }
}

// --- Companies table and selective printing ----------------------------------------------

TEST_F(TreeTest, SelectivePrintingPutsCheckBoxesOnTheTableRows) {
    // Selective printing needs a table with rows: none before any branch, none for the empty leaf
    // topic, available for Медицина.
    EXPECT_FALSE(form->acAdvancedPrintMode->isEnabled());  // no table yet
    EXPECT_FALSE(form->acCheckAll->isEnabled());
    choose(node({"Медицина", "Пустая рубрика"}));
    EXPECT_FALSE(form->acAdvancedPrintMode->isEnabled());  // a table without rows
    choose(node({"Медицина"}));
    ASSERT_TRUE(form->acAdvancedPrintMode->isEnabled());
    EXPECT_FALSE(form->acCheckAll->isEnabled());

    // The model is fetched once; the later checks rely on the table form keeping this same model
    // when another branch is chosen.
    const search::TCompaniesTableModel& rows = form->CompaniesTableForm->Model();
    auto checked = [&rows] {
        int count = 0;
        for (int row = 0; row < rows.RowCount(); ++row)
            count += rows.Row(row).Checked ? 1 : 0;
        return count;
    };
    // Turning the mode on shows check boxes, limits the table to marked rows and enables checking
    // and unchecking all.
    form->acAdvancedPrintMode->trigger();
    EXPECT_TRUE(form->acAdvancedPrintMode->isChecked());
    EXPECT_TRUE(form->CompaniesTableForm->MarkedOnly());
    EXPECT_TRUE(rows.CheckBoxes());
    EXPECT_TRUE(form->acCheckAll->isEnabled());
    EXPECT_TRUE(form->acUncheckAll->isEnabled());
    // Check all marks Медицина's two rows; Uncheck all clears them.
    form->acCheckAll->trigger();
    EXPECT_EQ(checked(), 2);
    form->acUncheckAll->trigger();
    EXPECT_EQ(checked(), 0);

    // Another branch keeps the mode.
    choose(node({"Разное"}));
    EXPECT_TRUE(form->CompaniesTableForm->MarkedOnly());
    EXPECT_TRUE(rows.CheckBoxes());

    // Turning it off removes the check boxes and the marked-only limit, and disables Check all.
    form->acAdvancedPrintMode->trigger();
    EXPECT_FALSE(form->CompaniesTableForm->MarkedOnly());
    EXPECT_FALSE(rows.CheckBoxes());
    EXPECT_FALSE(form->acCheckAll->isEnabled());
}

TEST_F(TreeTest, DoubleClickInTheTableSelectsTheCompanyBelowTheChosenBranch) {
    const QModelIndex transport = node({"Транспорт"});
    choose(transport);
    search::TCompaniesTreeView& table = form->CompaniesTableForm->Tree();
    // Company 1's row in Транспорт's table.
    const int clinicRow = tableRow(1);
    ASSERT_GE(clinicRow, 0);
    const QModelIndex hit = form->CompaniesTableForm->Model().index(clinicRow, 0);
    table.setCurrentIndex(hit);
    form->CompaniesTableForm->TreeDblClick(hit);

    // Company 1 is also under Медицина, earlier in the tree: the one below Транспорт is chosen.
    EXPECT_EQ(form->TopicsTree->currentIndex(), node({"Транспорт", "Клиника \"Здоровье\""}));
    // The branch is expanded so the chosen company can be seen.
    EXPECT_TRUE(form->TopicsTree->isExpanded(transport));
    EXPECT_EQ(form->RightPages->currentWidget(), form->HtmlDecorativePanel);
    EXPECT_EQ(form->StatusLabel->text(), U("Транспорт > Клиника \"Здоровье\""));

    // From a company node there is nothing below to search.
    form->SelectCompanyInTree(3);
    EXPECT_EQ(form->TopicsTree->currentIndex(), node({"Транспорт", "Клиника \"Здоровье\""}));
}

// --- The gallery pane ----------------------------------------------------------------------

TEST_F(TreeTest, CollapsedGalleryPaneIsFilledOnlyOnceTheSplitterOpens) {
    // The gallery counts as current before any node is chosen.
    EXPECT_TRUE(form->GalleryCurrent);
    form->RightPages->setCurrentWidget(form->RightDecorativePanel);  // laid out, as the user sees it
    QApplication::processEvents();
    // With all room given to the left part, RightSplitterPosition goes above 97; choosing a node
    // then leaves the gallery unfilled and no gallery form is created.
    form->RightPanelRzSplitter->setSizes({1000, 0});
    ASSERT_GT(form->RightSplitterPosition(), 97);
    const QModelIndex medicine = node({"Медицина"});
    choose(medicine);
    EXPECT_FALSE(form->GalleryCurrent);
    EXPECT_EQ(form->PictureGalleryForm, nullptr);

    // Opening the pane brings the position under 98; the splitter handler, called directly,
    // creates the gallery and fills it with Медицина's range L to R.
    form->RightPanelRzSplitter->setSizes({600, 200});
    ASSERT_LT(form->RightSplitterPosition(), 98);
    form->RightPanelRzSplitterChange();
    EXPECT_TRUE(form->GalleryCurrent);
    ASSERT_NE(form->PictureGalleryForm, nullptr);
    EXPECT_EQ(form->PictureGalleryForm->parentWidget(), form->PictureGalleryDecorativePanel);
    const catalog::TreeDataRec* data = form->TopicsModel->dataOf(medicine);
    EXPECT_EQ(form->PictureGalleryForm->ShownRange(), std::make_pair(data->L, data->R));
    EXPECT_TRUE(form->PictureGalleryForm->AdvertFolder.endsWith("Data/Russian/Advertisement/Small/"));

    // Nodes without a topic range show the pictures of their subtree.
    click(form->FlashButton4);
    const QModelIndex all = node({"Все компании"});
    choose(all);
    EXPECT_FALSE(form->PictureGalleryForm->ShownRange());
    EXPECT_EQ(QModelIndex(form->PictureGalleryForm->ShownSubtree()), all);

    // Shown already: moving the splitter does not fill it again.
    form->PictureGalleryForm->ShowRangePictures(0, 0);
    form->RightPanelRzSplitterChange();
    EXPECT_EQ(form->PictureGalleryForm->ShownRange(), std::make_pair(0, 0));
}

std::string pngBytes(int width, int height) {
    // A solid image encoded as PNG in memory; the tests tell small and large versions apart only
    // by their sizes.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A click in the gallery, as the gallery reports it to the main window.
TEST_F(TreeTest, AGalleryClickShowsTheCompanyOrTheLargeAdvertisement) {
    const fs::path adverts = root / "Program" / "Data" / "Russian" / "Advertisement";
    // The small and large versions of bank.png; only-small.png has no large version.
    writeFile(adverts / "Small" / "bank.png", pngBytes(8, 6));
    writeFile(adverts / "large" / "bank.png", pngBytes(80, 60));  // the folder's letter case does not matter
    writeFile(adverts / "Small" / "only-small.png", pngBytes(8, 6));

    // The pane is opened before choosing, so choosing Транспорт fills the gallery at once.
    form->RightPanelRzSplitter->setSizes({600, 200});
    const QModelIndex transport = node({"Транспорт"});
    choose(transport);
    ASSERT_NE(form->PictureGalleryForm, nullptr);
    // The main window installs this callback; the test calls it as the gallery would.
    ASSERT_TRUE(form->PictureGalleryForm->OnPictureClick);
    const QString small = form->PictureGalleryForm->AdvertFolder;

    // A company's picture: the company below the chosen branch, with its card.
    form->PictureGalleryForm->OnPictureClick("logo.png", 1);
    EXPECT_EQ(form->TopicsTree->currentIndex(), node({"Транспорт", "Клиника \"Здоровье\""}));
    EXPECT_EQ(form->SelectedCompanyNameLabel->text(), U("Клиника \"Здоровье\""));
    EXPECT_FALSE(form->FullScreenImageForm->isVisible());

    // An advertisement: its large version full screen, when there is one.
    struct Case {
        QString file;
        bool shown;
    };
    const Case cases[] = {
        {small + "bank.png", true},
        {small + "only-small.png", false},
        {QString::fromStdString((root / "Program" / "bank.png").string()), false},  // not in a Small folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Hidden before each case so the visibility checked reflects this click only.
        form->FullScreenImageForm->ShowFullScreen(false);
        // Id -1 makes the click an advertisement, the file then picks the picture.
        form->PictureGalleryForm->OnPictureClick(c.file, -1);
        EXPECT_EQ(form->FullScreenImageForm->isVisible(), c.shown);
        if (c.shown) {
            // 80 by 60 shows the large version was loaded, not the 8 by 6 one clicked.
            EXPECT_EQ(form->FullScreenImageForm->Picture().size(), QSize(80, 60));
        }
    }
    // Advertisement clicks leave the tree's chosen company as it was.
    form->FullScreenImageForm->ShowFullScreen(false);
    EXPECT_EQ(form->TopicsTree->currentIndex(), node({"Транспорт", "Клиника \"Здоровье\""}));
}

// --- Indexes.xml without the window ------------------------------------------------------------

TEST(IndexDefinitions, FieldIsChosenByIdOrElseTheLastOne) {
    // The ids are matched loosely: ' 02 ' stands for 2 despite spaces and a leading zero, the
    // Other element and the comment are skipped, and the Field with id 'x' is the last one.
    const xml::XmlDocument definitions = xml::XmlDocument::fromBytes(
        "<?xml version='1.0'?>\n<Fields>\n <!-- x -->\n <Field id=' 02 '><Entity>name</Entity></Field>\n"
        " <Other id='3'><Entity>skipped</Entity></Other>\n"
        " <Field id='3'><Entity>a</Entity>\n  <Entity>b</Entity></Field>\n"
        " <Field id='x'><Entity>last</Entity></Field>\n</Fields>");
    struct Case {
        int id;
        std::vector<std::string> entities;
    };
    // Ids 4 and 0 have no Field, so both get the last Field's entity.
    const Case cases[] = {{2, {"name"}}, {3, {"a", "b"}}, {4, {"last"}}, {0, {"last"}}};
    for (const Case& c : cases)
        EXPECT_EQ(app::IndexEntities(definitions, c.id), c.entities) << c.id;
}

TEST(IndexDefinitions, NoIndexMessageIsInTheInterfaceLanguage) {
    QTemporaryDir program;
    // The language files are copied into a temporary program folder, which the language layer then
    // reads.
    for (const char* name : {"Lang.lng", "Russian.lng", "English.lng"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(MARVENIC_DIST_DIR "/") + name, program.path() + "/" + name));
    lang::InitLanguageLayer(program.path() + "/");
    lang::SetCurrentLanguage("English");
    const xml::XmlDocument empty = xml::XmlDocument::fromBytes("<Fields/>");
    QString message;
    // Should nothing be thrown, the message stays empty and the comparison below fails.
    try {
        app::IndexEntities(empty, 3);
    } catch (const app::ENoIndexDefinitions& error) {
        message = QString::fromUtf8(error.what());
    }
    // Pairs with InitLanguageLayer above, before the result is checked.
    lang::DoneLanguageLayer();
    EXPECT_EQ(message, "Indexes.xml defines no index.");
}

}  // namespace

// The offscreen platform is used only when none is set; settings go to a temporary config folder,
// and the application object exists before googletest starts, as application() needs.
int main(int argc, char** argv) {
    // Listing the tests runs this without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until main returns, so the config folder lasts for every test.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Pointed at its private root before the application and any test start.
    fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
