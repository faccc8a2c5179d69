// The main window's menu bar and toolbars: their items in order, the rules
// between groups, the items created hidden, the right-aligned item and the
// shortcuts; and the language switch's choice of catalog among several
// folders.
#include "app/catalogue_discovery.h"
#include "app/html_viewer.h"
#include "app/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <optional>
#include <ostream>

// Lets gtest print QString values in failure messages as quoted UTF-8 rather than raw bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Builds a QString from a UTF-8 literal so that Cyrillic expectations compare equal to widget
// texts.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// An item as the structure lists it: its text, in brackets when hidden; "-"
// for a rule; ">" for the room that pushes the rest to the right end.
QString entry(QAction* action, QWidget* owner) {
    // Separators are listed as "-" whether or not they are visible.
    if (action->isSeparator())
        return QStringLiteral("-");
    QString text = action->text();
    // On a toolbar, an action with no text stands for an embedded widget. A label or tool button
    // supplies its own text, and an expanding widget is the spacer ">".
    if (auto* bar = qobject_cast<QToolBar*>(owner); bar && text.isEmpty()) {
        QWidget* widget = bar->widgetForAction(action);
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QToolButton*>(widget))
            text = button->text();
        else if (widget && widget->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding)
            return QStringLiteral(">");
    }
    // Hidden actions are bracketed, so a hidden export item reads "[Экспорт...]".
    return action->isVisible() ? text : "[" + text + "]";
}

// Lists every action in order, including hidden ones and all separators.
QStringList entries(QWidget* owner) {
    QStringList list;
    for (QAction* action : owner->actions())
        list << entry(action, owner);
    return list;
}

// The items a user sees on a toolbar, rules included only where they show.
QStringList shown(QToolBar* bar) {
    // Hidden actions, rules among them, are left out entirely. The result therefore shows whatever
    // the form does to hide rules between groups that are wholly hidden.
    QStringList list;
    for (QAction* action : bar->actions())
        if (action->isVisible())
            list << entry(action, bar);
    return list;
}

class MenuTest : public ::testing::Test {
protected:
    // The global catalog list and the current catalog are reset so that no earlier test's entries
    // reach the new form. The optional lets TearDown destroy the form before the next SetUp builds
    // another.
    void SetUp() override {
        app::Databases.clear();
        app::CurrentDatabase = app::TDatabaseInfo();
        form.emplace();
        form->UpdateCommands();  // the state on the first tab, nothing chosen
    }
    void TearDown() override { form.reset(); }
    std::optional<app::TMainForm> form;
};

TEST_F(MenuTest, TheMenuBarHoldsItsMenusAndItemsInOrder) {
    QStringList menus;
    for (QAction* menu : form->menuBar()->actions())
        menus << entry(menu, form->menuBar());
    // The language menu is present but hidden, so it appears bracketed.
    EXPECT_EQ(menus, QStringList({U("Каталог"), U("Выборки"), U("Компания"), U("Дерево"), U("Текст"), U("[Язык]"),
                                  U("Справка")}));

    // The catalog menu is empty because SetUp cleared the catalog list. The other menus list
    // hidden items in brackets.
    const std::pair<QMenu*, QStringList> cases[] = {
        {form->CatalogueMItem, {}},  // one item per catalog found: none here
        {form->SelectionsMItem, {U("Поиск..."), U("[Объединение результатов...]"), U("Удалить")}},
        {form->CompanyMItem,
         {U("[Экспорт...]"), U("Печать компании..."), "-", U("[Набрать номер]"), U("[Послать факс]"),
          U("[Послать E-mail]"), U("[Go to Internet]"), "-", U("Close")}},
        {form->TreeMItem,
         {U("Дерево"), U("Список"), "-", U("[Сортировка по возрастанию]"), U("[Сортировка по убыванию]"), "-",
          U("Развернуть все")}},
        {form->TextMItem,
         {U("Найти"), U("Продолжить поиск"), "-", U("Огромный шрифт"), U("Большой шрифт"), U("Нормальный шрифт"),
          U("Маленький шрифт"), "-", U("[Закрыть документ]")}},
        {form->LanguageMItem, {U("Русский"), U("Английский")}},
        {form->HelpMItem, {U("Справка"), U("Интернет сайт Марвеник"), "-", U("О программе...")}},
        {form->FontPopupMenu, {U("Огромный шрифт"), U("Большой шрифт"), U("Нормальный шрифт"), U("Маленький шрифт")}},
    };
    for (const auto& [menu, items] : cases)
        EXPECT_EQ(entries(menu), items) << menu->title().toStdString();
    // A rule between two groups shows once, even with the group between all hidden.
    EXPECT_TRUE(form->CompanyMItem->separatorsCollapsible());
    // Russian carries the tag 0 and English the tag 1; this is the value the language items hold.
    EXPECT_EQ(form->RussianLanguageItem->property("tag"), QVariant(0));
    EXPECT_EQ(form->EnglishLanguageItem->property("tag"), QVariant(1));
}

TEST_F(MenuTest, TheToolbarsHoldTheirItemsAndShowRulesOnlyBetweenShownGroups) {
    struct Case {
        QToolBar* bar;
        QStringList items;
        QStringList visible;
    };
    // In TreeToolBar both sort actions and the two leading items are hidden, so both rules vanish
    // and only the two trailing items remain shown.
    const Case cases[] = {
        {form->TreeToolBar,
         {U("[Индекс:]"), U("[Рубрика]"), "-", U("[Сортировка по возрастанию]"), U("[Сортировка по убыванию]"), "-",
          U("Развернуть все"), U("Удалить")},
         {U("Развернуть все"), U("Удалить")}},
        {form->DocumentToolBar,
         {U("Найти"), U("Продолжить поиск"), "-", U("Размер шрифта"), "-", U("Печать компании..."),
          U("Печать конвертов"), U("Показать заметки"), ">", U("[Закрыть документ]")},
         {U("Найти"), U("Продолжить поиск"), "-", U("Размер шрифта"), "-", U("Печать компании..."),
          U("Печать конвертов"), U("Показать заметки"), ">"}},
        {form->TableToolBar,
         {U("Печать таблицы"), U("Печать наклеек"), U("Печать конвертов")},
         {U("Печать таблицы"), U("Печать наклеек"), U("Печать конвертов")}},
        {form->SelectivePrintToolBar,
         {U("Выборочная печать"), "-", U("Выделить все"), U("Снять все выделения")},
         {U("Выборочная печать"), "-", U("Выделить все"), U("Снять все выделения")}},
        {form->MainToolBar,
         {U("Поиск..."), U("[Объединение результатов...]"), U("Удалить"), U("[Экспорт...]")},
         {U("Поиск..."), U("Удалить")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar->objectName().toStdString());
        EXPECT_EQ(entries(c.bar), c.items);
        EXPECT_EQ(shown(c.bar), c.visible);
    }
    // The main toolbar is hidden as a whole even though its items are set up.
    EXPECT_TRUE(form->MainToolBar->isHidden());
    // The font-size button opens the same popup menu that is checked above.
    EXPECT_EQ(form->FontSizeAction->menu(), form->FontPopupMenu);
    EXPECT_TRUE(form->acAdvancedPrintMode->isCheckable());

    // Showing the sort commands brings their rules back.
    form->AZSortAction->setVisible(true);
    // Once only the ascending sort shows, one rule returns after it. The rule before it stays
    // hidden because nothing before it is shown.
    EXPECT_EQ(shown(form->TreeToolBar),
              QStringList({U("Сортировка по возрастанию"), "-", U("Развернуть все"), U("Удалить")}));
    // A saved selection's tab shows "Закрыть документ".
    form->CloseDocumentPageAction->setVisible(true);
    // mid(8) skips the first eight shown entries, leaving the spacer followed by the newly shown
    // close item.
    EXPECT_EQ(shown(form->DocumentToolBar).mid(8), QStringList({">", U("Закрыть документ")}));
}

TEST_F(MenuTest, F3IsTheOneShortcutAndWorksAnywhereInTheWindow) {
    // Every action except SearchAction must have no shortcut, so F3 cannot clash with anything.
    for (QAction* action : form->findChildren<QAction*>()) {
        if (action == form->SearchAction)
            EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F3));
        else
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
    int searches = 0;
    // The hook stands in for the search dialog. It counts its calls and returns no request, so no
    // search actually runs.
    form->SearchDialogHook = [&searches] {
        ++searches;
        return std::optional<app::TSearchRequest>();
    };
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    // F3 is pressed with the tree focused and then with the viewer focused; two calls prove the
    // shortcut reaches the action from either child.
    for (QWidget* widget : {static_cast<QWidget*>(form->TopicsTree), static_cast<QWidget*>(form->HTMLViewer)}) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_F3);
    }
    EXPECT_EQ(searches, 2);
}

// --- The catalog of the other language ---------------------------------------------

app::TDatabaseInfo entryOf(int folder, const char* language) {
    // The path follows the pattern /data/1/Russian/ and the name the pattern "Folder 1 Russian",
    // so each entry is distinct and a mismatch shows which one was chosen.
    app::TDatabaseInfo info;
    info.FolderIndex = folder;
    info.Language = language;
    info.Name = "Folder " + std::to_string(folder) + " " + language;
    info.Path = QStringLiteral("/data/%1/%2/").arg(folder).arg(language);
    return info;
}

TEST_F(MenuTest, TheOtherLanguageIsLookedUpInTheFolderOfTheCurrentCatalogue) {
    // Sorted as discovery leaves them: English first at equal order.
    app::Databases = {entryOf(0, "English"), entryOf(1, "English"), entryOf(0, "Russian"),
                      entryOf(1, "Russian"), entryOf(2, "Russian")};
    struct Case {
        app::TDatabaseInfo current;
        const char* language;
        app::TDatabaseInfo expected;
    };
    // Asking for the current language keeps the entry. Folder 2 has no English entry, so it stays
    // unchanged. Folder 7 is not in the list at all, so it also stays unchanged.
    const Case cases[] = {
        {entryOf(1, "Russian"), "English", entryOf(1, "English")},
        {entryOf(1, "English"), "Russian", entryOf(1, "Russian")},
        {entryOf(0, "Russian"), "English", entryOf(0, "English")},
        {entryOf(1, "Russian"), "Russian", entryOf(1, "Russian")},
        {entryOf(2, "Russian"), "English", entryOf(2, "Russian")},  // none: unchanged
        {entryOf(7, "Russian"), "English", entryOf(7, "Russian")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.Path.toStdString() + " to " + c.language);
        app::CurrentDatabase = c.current;
        form->SelectLanguageOfCatalogue(QString::fromLatin1(c.language));
        EXPECT_EQ(app::CurrentDatabase.Path, c.expected.Path);
        EXPECT_EQ(app::CurrentDatabase.Language, c.expected.Language);
        EXPECT_EQ(app::CurrentDatabase.Name, c.expected.Name);
    }
    // Empties the global list so the form's later catalog lookups find nothing from this test.
    app::Databases.clear();
}

}  // namespace
