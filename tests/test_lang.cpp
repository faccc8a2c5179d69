// The language component, its property table, the program-wide helpers and
// the phrase files shipped in the program folder.
#include "lang/lang_util.h"
#include "lang/multi_language.h"
#include "lang/property_masks.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <ostream>

// Readable QStrings in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Encodes the UTF-8 text to CP1251, the encoding the component reads, and writes the bytes exactly
// as given, so CR LF and padding reach the file unchanged. A failed open aborts only this helper;
// the calling test goes on but is already marked failed.
void writeCp1251(const QString& path, const char* utf8) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    const std::string bytes = text::utf8ToCp1251(utf8);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Returns the trimmed, non-empty lines of a CP1251 file, which is the view in which the tests
// expect the two phrase lists to run in parallel. A missing or unreadable file gives an empty
// list.
QStringList readCp1251Lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringList lines;
    // Splits on LF alone; the CR left at the end of a CR LF line goes with trimmed().
    for (const QString& line : text::fromCp1251(bytes.toStdString()).split('\n'))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    return lines;
}

// The Russian file has CR LF, padded lines and blank lines that the English
// one lacks: lists are parallel in their non-empty lines.
const char* const RussianPhrases =
    "Поиск\r\n"
    "   Файл  \r\n"
    "\r\n"
    "Строка один\\nСтрока два\r\n"
    "  \r\n"
    "Все компании\r\n"
    "%d записей\r\n"
    "Отмена\r\n"
    "Принять\r\n"
    "Справка\r\n"
    "Два\r\n"
    "Подсказка\r\n"
    "Заголовок\r\n"
    "Вкладка\r\n"
    "Пункт\r\n"
    "Колонка\r\n"
    "Раздел\r\n"
    "Отчёт\r\n"
    "Поле ввода\r\n"
    "Поиск\r\n";
// Both lists have 18 non-empty lines, paired by position. "Поиск" is both the first and the last
// Russian line, while the last English line is "Search again". A lookup takes the first match, so
// Russian "Поиск" gives "Search", and English "Search again" gives back "Поиск".
const char* const EnglishPhrases =
    "Search\n"
    "File\n"
    "Line one\\nLine two\n"
    "All companies\n"
    "%d records\n"
    "Cancel\n"
    "Accept\n"
    "Help\n"
    "Two\\nlines\n"
    "Tooltip\n"
    "Title\n"
    "Tab\n"
    "Item\n"
    "Column\n"
    "Section\n"
    "Report\n"
    "Input field\n"
    "Search again\n";

// Records the index-file message instead of showing a modal box.
class RecordingLanguage : public lang::TMultiLanguage {
public:
    // One entry for each index-not-found report, in order, so tests can check that a report is
    // made once and carries the full path.
    QStringList messages;

protected:
    // Only the missing index file comes through here; a missing phrase file is not reported at
    // all.
    void ShowIndexNotFound(const QString& message) override { messages.append(message); }
};

// Each test gets a fresh temporary folder holding an index and two phrase files. The component is
// only pointed at the index here. Its files are read later, on first use or on activation, so a
// test may still rewrite them before it translates.
class LanguageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Phrase file names in the index are relative and are found beside the index, not in the
        // working folder.
        writeCp1251(dir.filePath("Lang.lng"), "Russian=Russian.lng\r\nEnglish=English.lng\r\n");
        writeCp1251(dir.filePath("Russian.lng"), RussianPhrases);
        writeCp1251(dir.filePath("English.lng"), EnglishPhrases);
        language.SetFileName(dir.filePath("Lang.lng"));
        // The masks choose which texts of a window TranslateForm touches; some tests replace them
        // with narrower lists.
        language.SetIncludes(lang::StandardIncludeMasks());
    }
    QString ru(const QString& s) { return language.TranslateString(s, "Russian", "English"); }

    // Declared before the component, so the component is destroyed first and the folder is removed
    // only after it.
    QTemporaryDir dir;
    RecordingLanguage language;
};

// --- TranslateString ------------------------------------------------------------

TEST_F(LanguageFiles, TranslatesWholePhrasesKeepingSurroundingsAndEndings) {
    // Known endings ("...", ":", " -", ".") and surrounding spaces come off before lookup and go
    // back on afterwards. Endings are stripped in a fixed order: "..." first, then ":". For
    // "Поиск:..." this leaves "Поиск", giving "Search:...". For "Поиск...:" the "..." test fails,
    // the ":" comes off, "Поиск..." has no entry, and the text is returned unchanged. CR LF is
    // treated as LF, and the file's written "\n" matches a real line break.
    const struct {
        const char* text;
        const char* translation;
    } cases[] = {
        {"Поиск", "Search"},
        {"  Поиск  ", "  Search  "},
        {"Поиск...", "Search..."},
        {"Поиск:", "Search:"},
        {"Поиск -", "Search -"},
        {"Поиск.", "Search."},
        {"Поиск:...", "Search:..."},          // "..." then ":" come off
        {"Поиск...:", "Поиск...:"},           // endings come off only in their order
        {"Файл", "File"},                     // padded line in the phrase file
        {"Все компании", "All companies"},    // blank lines do not shift the lists
        {"Неизвестно", "Неизвестно"},
        {"поиск", "поиск"},                   // phrases are case-sensitive
        {"Поиск Поиск", "Поиск Поиск"},       // whole phrases only
        {"", ""},
        {"   ", "   "},
        {"Строка один\nСтрока два", "Line one\nLine two"},
        {"Строка один\r\nСтрока два", "Line one\nLine two"},
        {" Строка один\nСтрока два:", " Line one\nLine two:"},
        {"Строка один\\nСтрока два", "Line one\nLine two"},  // the written form itself
        {"Два", "Two\nlines"},
        {"Два...", "Two\\nlines..."},  // found without a line break: the phrase is used as written
    };
    // The source text is streamed with each failure so the failing case can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(ru(U(c.text)), U(c.translation)) << c.text;
}

// Russian "Поиск" has two entries, and the first one wins. Lookup also runs from English to
// Russian, a language translated into itself returns the text as is, and language names ignore
// letter case.
TEST_F(LanguageFiles, FirstMatchWinsAndTranslatesBothWays) {
    EXPECT_EQ(ru(U("Поиск")), "Search");
    EXPECT_EQ(language.TranslateString("Search again", "English", "Russian"), U("Поиск"));
    EXPECT_EQ(language.TranslateString("Search...", "English", "Russian"), U("Поиск..."));
    EXPECT_EQ(language.TranslateString("Line one\nLine two", "English", "Russian"), U("Строка один\nСтрока два"));
    EXPECT_EQ(language.TranslateString(U("Поиск..."), "Russian", "Russian"), U("Поиск..."));
    EXPECT_EQ(language.TranslateString(U("Поиск..."), "russian", "ENGLISH"), "Search...");
}

// The message quotes the bad name exactly as passed, even when it is empty. The check is made
// before any lookup, so an empty text is refused too.
TEST_F(LanguageFiles, UnknownOrEmptyLanguageNameIsRefused) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"Russian", "German", "Invalid language German"},
        {"Deutsch", "English", "Invalid language Deutsch"},
        {"", "English", "Invalid language "},
        {"Russian", "", "Invalid language "},
    };
    for (const auto& c : cases)
        for (const char* text : {"Поиск", ""}) {
            try {
                language.TranslateString(U(text), c.from, c.to);
                ADD_FAILURE() << c.from << " -> " << c.to;
            } catch (const lang::ELanguageError& e) {
                EXPECT_EQ(e.message(), c.message);
            }
        }
}

// While the component is inactive, even invalid names such as "German" and "" are not checked.
// Switching it on again loads the files, and translation resumes.
TEST_F(LanguageFiles, InactiveComponentReturnsEveryTextUnchanged) {
    language.SetActive(false);
    EXPECT_EQ(ru(U("Поиск")), U("Поиск"));
    EXPECT_EQ(language.TranslateString(U("Поиск"), "German", ""), U("Поиск"));
    language.SetActive(true);
    EXPECT_EQ(ru(U("Поиск")), "Search");
}

TEST_F(LanguageFiles, ActivationWithoutFileNameIsRefused) {
    // The component starts out active, so it is first switched off; the next call is then a real
    // activation, which needs a file name.
    lang::TMultiLanguage bare;
    bare.SetActive(false);
    try {
        bare.SetActive(true);
        ADD_FAILURE() << "activated without a file name";
    } catch (const lang::ELanguageError& e) {
        EXPECT_EQ(e.message(), "You must specify \"FileName\" property");
    }
    // The refused activation leaves the component inactive.
    EXPECT_FALSE(bare.Active());

    // Active from creation: the first translation loads and fails the same way.
    lang::TMultiLanguage lazy;
    EXPECT_THROW(lazy.TranslateString("x", "Russian", "English"), lang::ELanguageError);
}

// A missing index is reported once, at activation. The component stays active but has no
// languages, so every translation fails with "Invalid language" and nothing is reported again.
TEST_F(LanguageFiles, MissingIndexFileIsReportedOnceThenNoLanguageIsValid) {
    const QString missing = dir.filePath("Nowhere.lng");
    language.SetFileName(missing);
    language.SetActive(false);
    // Switching on reads the index immediately, so the message is already recorded before any
    // translation is attempted.
    language.SetActive(true);
    EXPECT_EQ(language.messages, QStringList{"Language file \"" + missing + "\" is not found."});
    EXPECT_TRUE(language.Active());
    EXPECT_TRUE(language.LanguageNames().isEmpty());
    for (int i = 0; i < 2; ++i) {
        try {
            ru(U("Поиск"));
            ADD_FAILURE() << "translated without languages";
        } catch (const lang::ELanguageError& e) {
            EXPECT_EQ(e.message(), "Invalid language Russian");
        }
    }
    EXPECT_EQ(language.messages.size(), 1);
}

TEST_F(LanguageFiles, IndexLinesAreTrimmedAndNamesAndFileNamesIgnoreCase) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    writeCp1251(elsewhere.filePath("phrases.lng"), RussianPhrases);
    // Only a differently cased English file is left, so the lookup can succeed only if it ignores
    // letter case.
    QFile::remove(dir.filePath("English.lng"));
    writeCp1251(dir.filePath("english.LNG"), EnglishPhrases);
    const std::string index = "  russian = " + elsewhere.filePath("Phrases.LNG").toStdString() +
                              "  \n"
                              "\n"
                              "a line without an equals sign\n"
                              " = Orphan.lng\n"
                              "ENGLISH=English.lng\n";
    writeCp1251(dir.filePath("Lang.lng"), index.c_str());

    EXPECT_EQ(language.LanguageNames(), (QStringList{"RUSSIAN", "ENGLISH"}));
    EXPECT_EQ(language.TranslateString(U("Поиск..."), "Russian", "English"), "Search...");
    EXPECT_TRUE(language.messages.isEmpty());
}

// A phrase file that cannot be read still leaves its language valid, but with nothing to match.
// Texts come back unchanged, no message is shown, and an unlisted language still throws.
TEST_F(LanguageFiles, UnreadablePhraseFileIsNotReportedAndTextsStayUntranslated) {
    writeCp1251(dir.filePath("Lang.lng"), "Russian=Russian.lng\nEnglish=Missing.lng\n");
    EXPECT_EQ(ru(U("Поиск")), U("Поиск"));
    EXPECT_TRUE(language.messages.isEmpty());
    EXPECT_EQ(language.LanguageNames(), (QStringList{"RUSSIAN", "ENGLISH"}));
    EXPECT_THROW(language.TranslateString(U("Поиск"), "Russian", "German"), lang::ELanguageError);
}

// Phrase lists are cached after the first load, so rewriting a file has no effect until an off/on
// cycle drops the cache. After the cycle, the one-line list pairs "Find" with the first Russian
// line, "Поиск".
TEST_F(LanguageFiles, FilesAreReadOnceAndDroppedOnDeactivation) {
    EXPECT_EQ(ru(U("Поиск")), "Search");
    writeCp1251(dir.filePath("English.lng"), "Find\n");
    EXPECT_EQ(ru(U("Поиск")), "Search");
    language.SetActive(false);
    language.SetActive(true);
    EXPECT_EQ(ru(U("Поиск")), "Find");
}

// --- Windows ------------------------------------------------------------------

// A window with every kind of text the masks reach, designed in Russian.
struct SampleWindow {
    // Every widget, action and the model end up owned by main through Qt parents, so the raw
    // pointers below never own anything. The tool tip of derived is never set, so QAction reports
    // its text as the tool tip; the probes and a later test rely on that derivation surviving
    // translation.
    SampleWindow() {
        main.setWindowTitle(U("Поиск"));
        menu = main.menuBar()->addMenu(U("Файл"));
        action = menu->addAction(U("Поиск..."));
        action->setToolTip(U("Подсказка"));
        action->setStatusTip(U("Подсказка"));
        subMenu = menu->addMenu(U("Раздел"));
        derived = new QAction(U("Все компании"), &main);
        toolBar = main.addToolBar(U("Заголовок"));
        toolBar->addAction(derived);

        auto* central = new QWidget(&main);
        auto* layout = new QVBoxLayout(central);
        main.setCentralWidget(central);
        // Returns the widget with its concrete type, so each field keeps its own class. The layout
        // reparents the widget to central.
        const auto add = [layout](auto* widget) {
            layout->addWidget(widget);
            return widget;
        };
        label = add(new QLabel(U("Строка один\nСтрока два")));
        button = add(new QPushButton(U("  Отмена  ")));
        check = add(new QCheckBox(U("Поиск:")));
        group = add(new QGroupBox(U("Заголовок")));
        group->setToolTip(U("Подсказка"));
        tabWidget = add(new QTabWidget);
        tabWidget->addTab(new QWidget, U("Вкладка"));
        // A tab whose text carries an ending checks that endings are stripped inside tab texts as
        // well.
        tabWidget->addTab(new QWidget, U("Вкладка..."));
        tabBar = add(new QTabBar);
        tabBar->addTab(U("Все компании"));
        combo = add(new QComboBox);
        // "Неизвестно" has no phrase, so its probe expects it to survive both directions
        // untouched.
        combo->addItems({U("Пункт"), U("Неизвестно")});
        combo->setPlaceholderText(U("Поле ввода"));
        list = add(new QListWidget);
        list->addItem(U("Пункт"));
        tree = add(new QTreeWidget);
        tree->setHeaderLabels({U("Колонка")});
        auto* top = new QTreeWidgetItem(tree, QStringList{U("Пункт")});
        // The child adds itself to top, which owns it, so the pointer is not kept.
        new QTreeWidgetItem(top, QStringList{U("Раздел")});
        table = add(new QTableWidget(1, 1));
        table->setHorizontalHeaderLabels({U("Колонка")});
        view = add(new QTreeView);
        // The model is owned by the view. Its header is set on the model, so translation has to
        // reach model header data, not only widget items.
        model = new QStandardItemModel(0, 1, view);
        model->setHorizontalHeaderLabels({U("Колонка")});
        view->setModel(model);
        // The standard buttons get custom texts; the ActionRole button is added separately. A
        // later test shows that the two kinds of button are reached through different mask paths.
        box = add(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help));
        box->button(QDialogButtonBox::Ok)->setText(U("Принять"));
        box->button(QDialogButtonBox::Cancel)->setText(U("Отмена"));
        box->button(QDialogButtonBox::Help)->setText(U("Справка"));
        custom = box->addButton(U("Поиск"), QDialogButtonBox::ActionRole);
        edit = add(new QLineEdit(U("Поиск")));
        edit->setPlaceholderText(U("Поле ввода"));
        // The editable line and the text edit hold user text and keep it, while the read-only line
        // is translated like a caption.
        readOnly = add(new QLineEdit(U("Поиск")));
        readOnly->setReadOnly(true);
        textEdit = add(new QTextEdit);
        textEdit->setPlainText(U("Поиск"));
        toolBox = add(new QToolBox);
        toolBox->addItem(new QWidget, U("Раздел"));
        // A plain object that carries its text only in a dynamic property. The probes expect the
        // standard masks to translate it too.
        report = new QObject(&main);
        report->setProperty("reportTitle", U("Отчёт"));
    }

    // One readable text of the sample window, with its expected value before and after
    // translation.
    struct Probe {
        const char* what;
        std::function<QString()> text;
        QString russian;
        QString english;
    };

    std::vector<Probe> probes() {
        // The tool bar made this button for derived; it is looked up once and captured by value in
        // its probe.
        const auto toolButton = qobject_cast<QToolButton*>(toolBar->widgetForAction(derived));
        return {
            {"window title", [this] { return main.windowTitle(); }, U("Поиск"), "Search"},
            {"menu title", [this] { return menu->title(); }, U("Файл"), "File"},
            {"sub-menu title", [this] { return subMenu->title(); }, U("Раздел"), "Section"},
            {"action", [this] { return action->text(); }, U("Поиск..."), "Search..."},
            {"action tool tip", [this] { return action->toolTip(); }, U("Подсказка"), "Tooltip"},
            {"action status tip", [this] { return action->statusTip(); }, U("Подсказка"), "Tooltip"},
            {"derived tool tip", [this] { return derived->toolTip(); }, U("Все компании"), "All companies"},
            {"tool button", [toolButton] { return toolButton->text(); }, U("Все компании"), "All companies"},
            {"tool bar title", [this] { return toolBar->windowTitle(); }, U("Заголовок"), "Title"},
            {"label", [this] { return label->text(); }, U("Строка один\nСтрока два"), "Line one\nLine two"},
            {"button", [this] { return button->text(); }, U("  Отмена  "), "  Cancel  "},
            {"check box", [this] { return check->text(); }, U("Поиск:"), "Search:"},
            {"group title", [this] { return group->title(); }, U("Заголовок"), "Title"},
            {"group tool tip", [this] { return group->toolTip(); }, U("Подсказка"), "Tooltip"},
            {"page tab", [this] { return tabWidget->tabText(0); }, U("Вкладка"), "Tab"},
            {"second page tab", [this] { return tabWidget->tabText(1); }, U("Вкладка..."), "Tab..."},
            {"tab bar", [this] { return tabBar->tabText(0); }, U("Все компании"), "All companies"},
            {"combo item", [this] { return combo->itemText(0); }, U("Пункт"), "Item"},
            {"unknown combo item", [this] { return combo->itemText(1); }, U("Неизвестно"), U("Неизвестно")},
            {"combo placeholder", [this] { return combo->placeholderText(); }, U("Поле ввода"), "Input field"},
            {"list item", [this] { return list->item(0)->text(); }, U("Пункт"), "Item"},
            {"tree header", [this] { return tree->headerItem()->text(0); }, U("Колонка"), "Column"},
            {"tree item", [this] { return tree->topLevelItem(0)->text(0); }, U("Пункт"), "Item"},
            {"tree child", [this] { return tree->topLevelItem(0)->child(0)->text(0); }, U("Раздел"), "Section"},
            {"table header", [this] { return table->horizontalHeaderItem(0)->text(); }, U("Колонка"), "Column"},
            {"model header", [this] { return model->headerData(0, Qt::Horizontal).toString(); }, U("Колонка"), "Column"},
            {"ok", [this] { return box->button(QDialogButtonBox::Ok)->text(); }, U("Принять"), "Accept"},
            {"cancel", [this] { return box->button(QDialogButtonBox::Cancel)->text(); }, U("Отмена"), "Cancel"},
            {"help", [this] { return box->button(QDialogButtonBox::Help)->text(); }, U("Справка"), "Help"},
            {"other box button", [this] { return custom->text(); }, U("Поиск"), "Search"},
            {"typed text", [this] { return edit->text(); }, U("Поиск"), U("Поиск")},
            {"edit placeholder", [this] { return edit->placeholderText(); }, U("Поле ввода"), "Input field"},
            {"read-only edit", [this] { return readOnly->text(); }, U("Поиск"), "Search"},
            {"text edit", [this] { return textEdit->toPlainText(); }, U("Поиск"), U("Поиск")},
            {"tool box item", [this] { return toolBox->itemText(0); }, U("Раздел"), "Section"},
            {"report title", [this] { return report->property("reportTitle").toString(); }, U("Отчёт"), "Report"},
        };
    }

    // Held by value, so the whole widget tree is destroyed with the SampleWindow.
    QMainWindow main;
    QMenu* menu;
    QMenu* subMenu;
    QAction* action;
    QAction* derived;
    QToolBar* toolBar;
    QLabel* label;
    QPushButton* button;
    QCheckBox* check;
    QGroupBox* group;
    QTabWidget* tabWidget;
    QTabBar* tabBar;
    QComboBox* combo;
    QListWidget* list;
    QTreeWidget* tree;
    QTableWidget* table;
    QTreeView* view;
    QStandardItemModel* model;
    QDialogButtonBox* box;
    QPushButton* custom;
    QLineEdit* edit;
    QLineEdit* readOnly;
    QTextEdit* textEdit;
    QToolBox* toolBox;
    QObject* report;
};

// The first loop asserts, so a sample built wrongly stops the test before any translation. Going
// back to Russian must restore every text exactly, padding included, while untranslatable and
// user-typed texts stay as they are throughout.
TEST_F(LanguageFiles, WindowIsTranslatedAndTranslatedBack) {
    SampleWindow window;
    for (const auto& p : window.probes())
        ASSERT_EQ(p.text(), p.russian) << p.what;

    language.TranslateForm(&window.main, "Russian", "English");
    for (const auto& p : window.probes())
        EXPECT_EQ(p.text(), p.english) << p.what;

    language.TranslateForm(&window.main, "English", "Russian");
    for (const auto& p : window.probes())
        EXPECT_EQ(p.text(), p.russian) << p.what;
}

// Translation sets only the action's text, so its tool tip keeps tracking whatever text is set
// later.
TEST_F(LanguageFiles, DerivedToolTipKeepsFollowingTheText) {
    SampleWindow window;
    language.TranslateForm(&window.main, "Russian", "English");
    window.derived->setText(U("Свернуть все"));
    EXPECT_EQ(window.derived->toolTip(), U("Свернуть все"));
}

// With ".Caption" alone, only ordinary captions change: the custom box button and the action text.
// Standard box buttons and tab texts are left alone. A second pass under ".CaptionOK" reaches just
// the OK button; texts that are already English find no Russian phrase and stay.
TEST_F(LanguageFiles, EachTextBelongsToOnePath) {
    // The standard box buttons and the tool button of an action are not captions of their own.
    SampleWindow window;
    language.SetIncludes({".Caption"});
    language.TranslateForm(&window.main, "Russian", "English");
    EXPECT_EQ(window.box->button(QDialogButtonBox::Ok)->text(), U("Принять"));
    EXPECT_EQ(window.custom->text(), "Search");
    EXPECT_EQ(window.tabWidget->tabText(0), U("Вкладка"));
    EXPECT_EQ(window.derived->text(), "All companies");

    language.SetIncludes({".CaptionOK"});
    language.TranslateForm(&window.main, "Russian", "English");
    EXPECT_EQ(window.box->button(QDialogButtonBox::Ok)->text(), "Accept");
    EXPECT_EQ(window.box->button(QDialogButtonBox::Cancel)->text(), U("Отмена"));
}

}  // namespace

namespace app {

// A window class in a namespace, for masks with a class part.
class TSampleForm : public QWidget {
    Q_OBJECT
};

}  // namespace app

namespace {

// A mask is "Class.Property". An empty class part matches any class; parts are trimmed and
// compared ignoring case; a class name matches with or without its namespace, but only for the
// exact class, never its ancestors. A mask missing a part, or naming an unknown property, matches
// nothing. The form's window title counts as its Caption.
TEST_F(LanguageFiles, MaskClassPartSelectsComponentsByClassName) {
    const struct {
        QStringList masks;
        bool label;
        bool button;
        bool form;
    } cases[] = {
        {{".Caption"}, true, true, true},
        {{"QLabel.Caption"}, true, false, false},
        {{" qlabel . caption "}, true, false, false},
        {{"QPushButton.Caption"}, false, true, false},
        {{"TSampleForm.Caption"}, false, false, true},
        {{"app::TSampleForm.Caption"}, false, false, true},
        {{"QWidget.Caption"}, false, false, false},  // the class itself, not its ancestors
        {{"QLabel"}, false, false, false},
        {{"QLabel."}, false, false, false},
        {{"."}, false, false, false},
        {{".Unknown"}, false, false, false},
    };
    for (const auto& c : cases) {
        // A fresh form for each case, so one case's translation cannot carry over into the next.
        app::TSampleForm form;
        form.setWindowTitle(U("Поиск"));
        auto* label = new QLabel(U("Поиск"), &form);
        auto* button = new QPushButton(U("Поиск"), &form);
        language.SetIncludes(c.masks);
        language.TranslateForm(&form, "Russian", "English");
        const QString what = c.masks.join(',');
        EXPECT_EQ(label->text() == "Search", c.label) << what.toStdString();
        EXPECT_EQ(button->text() == "Search", c.button) << what.toStdString();
        EXPECT_EQ(form.windowTitle() == "Search", c.form) << what.toStdString();
    }
}

// Language names are checked even when the window has nothing to translate.
TEST_F(LanguageFiles, TranslateFormChecksLanguagesEvenWithoutTexts) {
    QWidget empty;
    EXPECT_THROW(language.TranslateForm(&empty, "Russian", "German"), lang::ELanguageError);
}

// The first SetLanguage only records the language. Each later one translates the open top-level
// windows, here two unrelated ones, from the previous language to the new one, and remembers the
// previous language as FromLanguage. A failed change throws and keeps both names as they were.
TEST_F(LanguageFiles, LanguageChangeSwitchesEveryWindow) {
    QWidget first;
    auto* firstLabel = new QLabel(U("Поиск"), &first);
    QWidget second;
    second.setWindowTitle(U("Файл"));
    // A window with a parent is switched together with its parent.
    auto* dialog = new QWidget(&first, Qt::Dialog);
    auto* dialogLabel = new QLabel(U("Отмена"), dialog);

    language.SetLanguage("Russian");  // the first change translates nothing
    EXPECT_EQ(language.Language(), "Russian");
    EXPECT_EQ(language.FromLanguage(), "");
    EXPECT_EQ(firstLabel->text(), U("Поиск"));

    language.SetLanguage("English");
    EXPECT_EQ(language.FromLanguage(), "Russian");
    EXPECT_EQ(firstLabel->text(), "Search");
    EXPECT_EQ(second.windowTitle(), "File");
    EXPECT_EQ(dialogLabel->text(), "Cancel");

    // Names compare ignoring case, so English to "english" translates each text into itself. Both
    // names are still stored exactly as written.
    language.SetLanguage("english");  // the same language again: every window into itself
    EXPECT_EQ(language.FromLanguage(), "English");
    EXPECT_EQ(language.Language(), "english");
    EXPECT_EQ(firstLabel->text(), "Search");

    try {
        language.SetLanguage("German");
        ADD_FAILURE() << "switched to an unknown language";
    } catch (const lang::ELanguageError& e) {
        EXPECT_EQ(e.message(), "Invalid language German");
    }
    EXPECT_EQ(language.Language(), "english");
    EXPECT_EQ(language.FromLanguage(), "English");

    // Going back to Russian restores all three windows, including the dialog that was reached only
    // through its parent.
    language.SetLanguage("Russian");
    EXPECT_EQ(firstLabel->text(), U("Поиск"));
    EXPECT_EQ(second.windowTitle(), U("Файл"));
    EXPECT_EQ(dialogLabel->text(), U("Отмена"));
}

// While inactive, SetLanguage does not even record the name, so Language stays empty.
TEST_F(LanguageFiles, InactiveComponentIgnoresLanguageChanges) {
    QWidget window;
    auto* label = new QLabel(U("Поиск"), &window);
    language.SetActive(false);
    language.SetLanguage("Russian");
    language.SetLanguage("English");
    EXPECT_EQ(language.Language(), "");
    EXPECT_EQ(label->text(), U("Поиск"));
}

// --- The program-wide layer -----------------------------------------------------

class LanguageLayer : public LanguageFiles {
protected:
    // Drops the program-wide component after each test, so tests do not share it.
    void TearDown() override { lang::DoneLanguageLayer(); }
};

// With no index in the folder, the layer still creates a component, but leaves it inactive with
// the bare default file name and the standard masks, and reports Russian as the current language.
// Switching languages and translating then pass texts through, while TranslateFormat still fills
// in its arguments.
TEST_F(LanguageLayer, WithoutIndexFileEverythingStaysAsWritten) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    lang::InitLanguageLayer(empty.path());
    EXPECT_EQ(lang::CurrentLanguage(), "Russian");
    ASSERT_NE(lang::LanguageComponent(), nullptr);
    EXPECT_FALSE(lang::LanguageComponent()->Active());
    EXPECT_EQ(lang::LanguageComponent()->FileName(), "Lang.lng");
    EXPECT_EQ(lang::LanguageComponent()->Includes(), lang::StandardIncludeMasks());

    QLabel label(U("Поиск"));
    EXPECT_NO_THROW(lang::SetCurrentLanguage("English"));
    EXPECT_EQ(lang::CurrentLanguage(), "English");
    EXPECT_EQ(lang::Translate(U("Поиск...")), U("Поиск..."));
    EXPECT_EQ(lang::TranslateFormat(U("%d записей"), 3), U("3 записей"));
    lang::TranslateWindow(&label);
    EXPECT_EQ(label.text(), U("Поиск"));
}

// The index is found whatever its letter case, and the component gets its full path. It starts
// active in Russian with no earlier language, so Translate returns Russian text unchanged.
TEST_F(LanguageLayer, IndexBesideTheProgramIsFoundWhateverItsLetterCase) {
    ASSERT_TRUE(QFile::rename(dir.filePath("Lang.lng"), dir.filePath("lang.LNG")));
    lang::InitLanguageLayer(dir.path());
    lang::TMultiLanguage* component = lang::LanguageComponent();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->FileName(), dir.filePath("lang.LNG"));
    EXPECT_TRUE(component->Active());
    EXPECT_EQ(component->Language(), "Russian");
    EXPECT_EQ(component->FromLanguage(), "");
    EXPECT_EQ(lang::Translate(U("Поиск...")), U("Поиск..."));

    QLabel open(U("Поиск"));
    // open is a top-level widget, so the switch reaches it without any explicit call.
    lang::SetCurrentLanguage("English");
    EXPECT_EQ(lang::CurrentLanguage(), "English");
    EXPECT_EQ(open.text(), "Search");
    EXPECT_EQ(lang::Translate(U("Поиск...")), "Search...");
    EXPECT_EQ(lang::TranslateFormat(U("%d записей"), 5), "5 records");

    // A window made after the switch still holds Russian texts; TranslateWindow brings it into the
    // current language, and later switches then include it.
    QLabel created(U("Все компании"));
    lang::TranslateWindow(&created);
    EXPECT_EQ(created.text(), "All companies");

    lang::SetCurrentLanguage("Russian");
    EXPECT_EQ(open.text(), U("Поиск"));
    EXPECT_EQ(created.text(), U("Все компании"));
}

// After DoneLanguageLayer there is no component and no current language, and Translate returns its
// input.
TEST_F(LanguageLayer, EndOfModuleDropsTheComponent) {
    lang::InitLanguageLayer(dir.path());
    lang::DoneLanguageLayer();
    EXPECT_EQ(lang::LanguageComponent(), nullptr);
    EXPECT_EQ(lang::CurrentLanguage(), "");
    EXPECT_EQ(lang::Translate(U("Поиск")), U("Поиск"));
}

// --- Formatting -------------------------------------------------------------------

TEST(FormatText, PrintfLikePlaceholders) {
    using lang::FormatText;
    // The placeholders follow printf widths, flags and precisions. "%.3d" pads with zeros, "%.2s"
    // cuts the string, and "%f" accepts an integer. "%N:" picks argument N, and a later plain
    // placeholder continues after it: in "%1:s %0:s %s", the third placeholder follows index 0 and
    // takes index 1, giving "b a b".
    const struct {
        QString result;
        const char* expected;
    } cases[] = {
        {FormatText(U("%d записей"), {5}), "5 записей"},
        {FormatText("%s (%s)", {"Centre", "Russian"}), "Centre (Russian)"},
        {FormatText("%s", {U("Минск")}), "Минск"},
        {FormatText("[%5d]", {42}), "[   42]"},
        {FormatText("[%-5d]", {42}), "[42   ]"},
        {FormatText("[%05d]", {-42}), "[-0042]"},
        {FormatText("[%.3d]", {7}), "[007]"},
        {FormatText("[%6s][%-6s]", {"ab", "cd"}), "[    ab][cd    ]"},
        {FormatText("%.2s", {"abc"}), "ab"},
        {FormatText("%x %X", {255u, 255}), "ff FF"},
        {FormatText("%.2f", {3.14159}), "3.14"},
        {FormatText("%f", {2}), "2.000000"},
        {FormatText("%d", {-9223372036854775807LL - 1}), "-9223372036854775808"},
        {FormatText("%u", {4000000000u}), "4000000000"},
        {FormatText("100%%", {}), "100%"},
        {FormatText("%1:s %0:s %s", {"a", "b"}), "b a b"},
        {FormatText("", {1}), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, U(c.expected));
}

// A translated format comes from a phrase file and may hold any digits.
TEST(FormatText, NumbersBeyondAnyMessageMakeTheFormatInvalid) {
    // Widths, precisions and indexes above 9999 are refused, as are values that would overflow 32
    // or 64 bits, instead of wrapping around. Each refusal names the format in its message.
    for (const char* format : {"%18446744073709551615d", "%.4294967296s", "%4294967296:d", "%-10000s", "%.10000d"}) {
        try {
            lang::FormatText(format, {7});
            ADD_FAILURE() << format;
        } catch (const lang::ELanguageError& e) {
            EXPECT_EQ(e.message(), QString("Format '%1' invalid or incompatible with argument").arg(format));
        }
    }
    // A width of exactly 9999 is still accepted: zero-padding 7 to 9999 characters gives 9998
    // zeros followed by "7".
    EXPECT_EQ(lang::FormatText("%09999d", {7}), QString(9998, u'0') + u'7');
}

// A missing argument, a string for %d, a number for %s, an unknown conversion, a lone "%", and an
// index past the last argument each raise the same message, which quotes the format.
TEST(FormatText, MismatchedPlaceholderIsAnError) {
    const struct {
        const char* format;
        std::function<QString(const char*)> run;
    } cases[] = {
        {"%d", [](const char* f) { return lang::FormatText(f, {}); }},
        {"%d", [](const char* f) { return lang::FormatText(f, {"x"}); }},
        {"%s", [](const char* f) { return lang::FormatText(f, {1}); }},
        {"%q", [](const char* f) { return lang::FormatText(f, {1}); }},
        {"%", [](const char* f) { return lang::FormatText(f, {1}); }},
        {"%2:d", [](const char* f) { return lang::FormatText(f, {1, 2}); }},
    };
    for (const auto& c : cases) {
        try {
            c.run(c.format);
            ADD_FAILURE() << c.format;
        } catch (const lang::ELanguageError& e) {
            EXPECT_EQ(e.message(), QString("Format '%1' invalid or incompatible with argument").arg(c.format));
        }
    }
}

// --- The phrase files of the program folder ----------------------------------------

class ShippedLanguageFiles : public ::testing::Test {
protected:
    // The component and the raw line lists read the same files from the program folder supplied at
    // build time, so the lists can check what the component translates.
    void SetUp() override {
        language.SetFileName(QStringLiteral(MARVENIC_DIST_DIR "/Lang.lng"));
        russian = readCp1251Lines(QStringLiteral(MARVENIC_DIST_DIR "/Russian.lng"));
        english = readCp1251Lines(QStringLiteral(MARVENIC_DIST_DIR "/English.lng"));
    }
    RecordingLanguage language;
    QStringList russian;
    QStringList english;
};

// The two lists must pair up line by line, and each phrase must translate across and back again.
// The file's written "\n" is compared as a real line break, because that is what TranslateString
// returns.
TEST_F(ShippedLanguageFiles, ListsAreParallelAndEveryPhraseGoesThereAndBack) {
    EXPECT_EQ(language.LanguageNames(), (QStringList{"RUSSIAN", "ENGLISH"}));
    ASSERT_FALSE(russian.isEmpty());
    ASSERT_EQ(russian.size(), english.size());
    // With first-match lookup, a repeated phrase would hide its later pair and break the round
    // trip.
    EXPECT_EQ(QSet<QString>(russian.begin(), russian.end()).size(), russian.size()) << "a Russian phrase twice";
    EXPECT_EQ(QSet<QString>(english.begin(), english.end()).size(), english.size()) << "an English phrase twice";
    for (qsizetype i = 0; i < russian.size(); ++i) {
        const QString there = language.TranslateString(russian[i], "Russian", "English");
        EXPECT_EQ(there, QString(english[i]).replace("\\n", "\n")) << russian[i].toStdString();
        EXPECT_EQ(language.TranslateString(there, "English", "Russian"), QString(russian[i]).replace("\\n", "\n"));
    }
}

// "Индекс" and "Индекс:" have separate entries, and the colon form yields "Index:", not
// "Postcode:". So an exact phrase is found before any ending is stripped.
TEST_F(ShippedLanguageFiles, KnownCaptionsAndMessages) {
    const struct {
        const char* russian;
        const char* english;
    } cases[] = {
        {"Марвеник", "Marvenic"},
        {"Все компании", "All companies"},
        {"Рубрика", "Topics"},
        {"Поиск...", "Search..."},
        {"Поиск", "Search"},
        {"О программе...", "About..."},
        {"Печать компании...", "Print company..."},
        {"Индекс", "Postcode"},
        {"Индекс:", "Index:"},
        {"%d записей", "%d records"},
        {"Нет записей, соответствующих заданному условию!", "No records match the given condition!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(language.TranslateString(U(c.russian), "Russian", "English"), U(c.english)) << c.russian;
    EXPECT_TRUE(language.messages.isEmpty());
}

}  // namespace

int main(int argc, char** argv) {
    // Discovery runs the binary at build time, where no display may exist.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before any widget is built, and it is created before
    // InitGoogleTest so that both see the same command line.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_lang.moc"
