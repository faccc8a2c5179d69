// The search dialog against a fake data mediator: the rows made from
// Search.xml, adding and removing rows and their scrolling, the collected
// conditions and options, suggestions loaded at every drop-down, "Сброс",
// the warning for nothing to find, the remembered search and the texts in
// both languages.
#include "search/search_dialog.h"

#include "catalog/data_mediator.h"
#include "lang/lang_util.h"
#include "platform/text/cp1251.h"
#include "platform/xml/xml.h"
#include "test_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// gtest looks up a PrintTo overload for a failing value's type; with this one, a QString mismatch
// prints as quoted UTF-8 text instead of raw object bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace catalog {
// Defined in the type's own namespace so gtest finds it by argument-dependent lookup. Path and
// value are converted from code page 1251 so failure messages show readable Cyrillic, and Negate
// prints as "not" or "contains".
void PrintTo(const TQueryCondition& c, std::ostream* os) {
    *os << "{" << text::cp1251ToUtf8(c.Path) << ", \"" << text::cp1251ToUtf8(c.Value) << "\", "
        << (c.Negate ? "not" : "contains") << "}";
}
// Prints a selection as its ID and its name converted from code page 1251, for the same lookup and
// readability as the condition printer.
void PrintTo(const TSelection& s, std::ostream* os) { *os << "{" << s.ID << ", " << text::cp1251ToUtf8(s.Name) << "}"; }
}  // namespace catalog

namespace {

using catalog::TQueryCondition;
using catalog::TQueryConditions;
using catalog::TSelection;
using search::TSearchDialog;

// The source holds UTF-8 literals, but the mediator and the dialog's std::string results use code
// page 1251. cp gives those bytes, while U gives the QString that widget texts are compared with.
std::string cp(const char* utf8) { return text::utf8ToCp1251(utf8); }
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Five fields: own captions, a caption taken from the parent element, an
// indexed field and the keyword table.
const char* const FiveFields =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<Search>\n"
    "  <Entity Name=\"Название\">name</Entity>\n"
    "  <Group Name=\"Адрес\">\n"
    "    <Entity>address/city</Entity>\n"
    "    <Entity Name=\"Улица\">address/street</Entity>\n"
    "  </Group>\n"
    "  <Entity Name=\"Рубрика\" index=\"db:topics/topicname\">topic</Entity>\n"
    "  <Entity Name=\"Ключевые слова\">db:keywords/keyword</Entity>\n"
    "</Search>\n";

using TRequests = std::vector<std::pair<std::string, std::string>>;  // kind, path

// Stands in for the catalog. It returns a fixed definition and tab list, answers every suggestion
// request with the same Values, and records each request and call count so tests can check what
// the dialog asked for and when.
class TFakeMediator final : public catalog::IDataMediator {
public:
    // A null definition leaves Definition empty, which LoadSearchDefinition turns into an empty
    // document, the case of no Search.xml.
    explicit TFakeMediator(const char* definitionUtf8 = FiveFields) {
        if (definitionUtf8) {
            Definition = cp(definitionUtf8);
            // Short inline definitions are written without an XML declaration. Prefixing one
            // declares windows-1251, so the bytes produced by cp are read with the right encoding;
            // "<Search>…" becomes the declaration followed directly by "<Search>…".
            if (!Definition.starts_with("<?xml"))
                Definition = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>" + Definition;
        }
        // IDs 0, 3 and 7. The tests expect the ID 0 entry to head the search-in list and to be
        // left out of the target list.
        Selections = {{0, cp("Все компании")}, {3, cp("Минск")}, {7, cp("Магазины")}};
    }

    // Counted so the reset test can show that "Сброс" fetches the tabs again: one call at opening
    // plus one at reset.
    void GetSelections(catalog::TSelectionList& List) override {
        ++SelectionCalls;
        List = Selections;
    }
    // Counted for the same reason. An empty Definition yields a fresh empty document, which the
    // dialog shows as no rows.
    void LoadSearchDefinition(xml::XmlDocument& Document) override {
        ++DefinitionCalls;
        if (Definition.empty())
            Document = xml::XmlDocument();
        else
            Document.loadBytes(Definition);
    }
    // Indexed fields are expected to reach this method with their index path. Both list methods go
    // through Suggest, tagged by kind, so tests can tell index lookups from distinct-value
    // lookups.
    void ListIndexValues(const std::string& Path, std::vector<std::string>& Strings) override {
        Suggest("index", Path, Strings);
    }
    void ListDistinctValues(const std::string& Path, std::vector<std::string>& Strings) override {
        Suggest("distinct", Path, Strings);
    }

    // Changed by tests after construction, before opening the dialog, to vary the definition.
    std::string Definition;  // code page 1251; empty: no Search.xml
    catalog::TSelectionList Selections;
    // Returned for any path; tests change it between drop-downs to show that each drop-down
    // reloads the list.
    std::vector<std::string> Values;  // what every list request returns
    // When set, Suggest throws after recording the request, so the error path can be tested.
    bool FailSuggestions = false;
    // Pairs of kind and path, in the order the dialog requested them.
    TRequests Requests;
    int SelectionCalls = 0;
    int DefinitionCalls = 0;

private:
    // The request is recorded before the throw, so a failing lookup still shows up in Requests;
    // the failure test expects exactly one entry.
    void Suggest(const char* kind, const std::string& path, std::vector<std::string>& strings) {
        Requests.emplace_back(kind, path);
        if (FailSuggestions)
            throw std::runtime_error("no such column");
        strings = Values;
    }
};

// A row as the user sees it: field number, value text, operator number.
using TRowState = std::tuple<int, QString, int>;

// Snapshots every row as its field index, edit text and operator index. A field index of -1 means
// no field is chosen.
std::vector<TRowState> Rows(const TSearchDialog& dialog) {
    std::vector<TRowState> rows;
    for (int i = 0; i < dialog.RowCount(); ++i) {
        const search::TConditionRow& row = dialog.Row(i);
        rows.emplace_back(row.FieldBox->currentIndex(), row.ValueBox->currentText(), row.OperatorBox->currentIndex());
    }
    return rows;
}

// Grows by the dialog's own add handler and shrinks by its remove handler, but never below one
// row, because the dialog keeps its last row. For example, five rows and a two-row target give
// three removals; an empty target shrinks to one row and then sets nothing. Values are set
// afterwards, so rows kept from before are fully overwritten.
void SetRows(TSearchDialog& dialog, const std::vector<TRowState>& rows) {
    while (dialog.RowCount() < static_cast<int>(rows.size()))
        dialog.AddConditionButtonClick();
    while (dialog.RowCount() > std::max<int>(1, static_cast<int>(rows.size())))
        dialog.RemoveConditionButtonClick();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const search::TConditionRow& row = dialog.Row(static_cast<int>(i));
        row.FieldBox->setCurrentIndex(std::get<0>(rows[i]));
        row.ValueBox->setEditText(std::get<1>(rows[i]));
        row.OperatorBox->setCurrentIndex(std::get<2>(rows[i]));
    }
}

// The state a fresh dialog shows: row i on field i, with an empty value and operator 0
// ("содержит").
std::vector<TRowState> DefinitionRows(int count) {
    std::vector<TRowState> rows;
    for (int i = 0; i < count; ++i)
        rows.emplace_back(i, QString(), 0);
    return rows;
}

// Types Text as key presses (QTest::keyClicks knows Latin letters only).
void Type(QWidget* widget, const QString& text) {
    // Each character goes out as a press and release carrying the character as event text with
    // Key_unknown. A line edit inserts that text through its normal key handling and emits
    // textEdited, as real typing does, which setText would not.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// Item texts in order, to compare whole lists in one expectation.
QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

// Item data read as int; the tab lists store selection IDs there.
std::vector<int> ItemIDs(const QComboBox& box) {
    std::vector<int> ids;
    for (int i = 0; i < box.count(); ++i)
        ids.push_back(box.itemData(i).toInt());
    return ids;
}

// Runs Action; a message box it opens is answered with OK. Returns the
// box's text (empty when none opened) and whether OK was its only button.
std::pair<QString, bool> AnswerMessageBox(const std::function<void()>& Action) {
    QString text;
    bool onlyOk = false;
    // A zero-interval timer fires only once an event loop runs. Here that is the modal loop the
    // message box starts inside Action, so the timeout finds the box as the active modal widget.
    // If Action opens no box and never spins the loop, the timer dies unfired and text stays
    // empty.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            // Equality with Ok alone holds only when OK is the box's single standard button.
            onlyOk = box->standardButtons() == QMessageBox::Ok;
            // Closing the box ends its modal loop and returns control to Action.
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(0);
    Action();
    return {text, onlyOk};
}

// Runs Execute; Inside runs while the dialog is open and must close it.
bool ExecuteWith(TSearchDialog& dialog, const std::function<void()>& Inside) {
    // Queued with the dialog as context, so Inside runs once Execute's modal loop is spinning. If
    // Inside leaves the dialog open, the test fails and the dialog is rejected, so Execute returns
    // instead of hanging.
    QTimer::singleShot(0, &dialog, [&] {
        Inside();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog.reject();
        }
    });
    // The tests expect true after "Найти" confirms, and false after cancel or reject.
    return dialog.Execute();
}

// Each test starts with no remembered search, an empty error list and the language layer loaded
// from the program folder.
class SearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The remembered search is kept outside any dialog instance. Clearing it here and in
        // TearDown stops one test's confirmed search from appearing in the next test's rows.
        TSearchDialog::ClearSavedState();
        // Errors shown to the user are collected by the test application; tests of failed
        // suggestions compare this list.
        application()->errors.clear();
        lang::InitLanguageLayer(QStringLiteral(MARVENIC_DIST_DIR));
        // Without an active language component the translated captions compared below would be
        // missing, so the test stops here.
        ASSERT_TRUE(lang::LanguageComponent()->Active()) << "the program folder's Lang.lng";
    }
    void TearDown() override {
        lang::DoneLanguageLayer();
        TSearchDialog::ClearSavedState();
    }

    // As the search command makes it: created, translated, initialized.
    // Open also shows it, which lays it out at its initial size.
    std::unique_ptr<TSearchDialog> Create(TFakeMediator& mediator, bool restore = true) {
        // Translation happens before Initialize, in the same order the search command uses.
        auto dialog = std::make_unique<TSearchDialog>();
        lang::TranslateWindow(dialog.get());
        // restore set to false makes Initialize show the definition even when a search is
        // remembered.
        dialog->Initialize(mediator, restore);
        return dialog;
    }
    std::unique_ptr<TSearchDialog> Open(TFakeMediator& mediator, bool restore = true) {
        auto dialog = Create(mediator, restore);
        dialog->show();
        return dialog;
    }
};

// Only the field list comes from the definition; the tab lists come from GetSelections.
TEST_F(SearchDialogTest, OpensWithOneRowPerFieldOfTheDefinition) {
    TFakeMediator mediator;
    const auto dialog = Open(mediator);

    // An Entity without Name takes its caption from the enclosing Group, so "address/city" appears
    // as "Адрес".
    EXPECT_EQ(dialog->Captions(), (std::vector<std::string>{cp("Название"), cp("Адрес"), cp("Улица"), cp("Рубрика"),
                                                            cp("Ключевые слова")}));
    // Only the entity with an index attribute has an index path; the others get empty strings, one
    // entry per field.
    EXPECT_EQ(dialog->IndexPaths(), (std::vector<std::string>{"", "", "", "db:topics/topicname", ""}));
    EXPECT_EQ(dialog->FieldPaths(), (std::vector<std::string>{"name", "address/city", "address/street", "topic",
                                                              "db:keywords/keyword"}));
    ASSERT_EQ(dialog->RowCount(), 5);
    EXPECT_EQ(Rows(*dialog), DefinitionRows(5));
    for (int i = 0; i < 5; ++i) {
        const search::TConditionRow& row = dialog->Row(i);
        EXPECT_EQ(Items(*row.FieldBox), (QStringList{U("Название"), U("Адрес"), U("Улица"), U("Рубрика"),
                                                     U("Ключевые слова")}));
        EXPECT_EQ(Items(*row.OperatorBox), (QStringList{U("содержит"), U("не содержит")}));
        // Each value box carries its row number as Tag.
        EXPECT_EQ(row.ValueBox->Tag(), i);
        EXPECT_TRUE(row.ValueBox->isEditable());
        // No completer is set; suggestions reach a value box only through its drop-down list.
        EXPECT_EQ(row.ValueBox->completer(), nullptr);
        EXPECT_EQ(row.FieldBox->x(), TSearchDialog::FieldLeft);
        EXPECT_EQ(row.FieldBox->width(), dialog->FieldBoxWidth());
        EXPECT_EQ(row.OperatorBox->x(), dialog->OperatorBoxLeft());
        EXPECT_EQ(row.OperatorBox->width(), dialog->OperatorBoxWidth());
        EXPECT_EQ(row.ValueBox->x(), dialog->ValueBoxLeft());
    }

    // Every tab to search in, the whole catalog first and chosen; every saved
    // one as a target, with "Результаты поиска" added for a new tab.
    EXPECT_EQ(Items(*dialog->FindInComboBox), (QStringList{U("Все компании"), U("Минск"), U("Магазины")}));
    EXPECT_EQ(ItemIDs(*dialog->FindInComboBox), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(dialog->FindInComboBox->currentIndex(), 0);
    EXPECT_EQ(Items(*dialog->PlaceInComboBox), (QStringList{U("Минск"), U("Магазины"), U("Результаты поиска")}));
    // The appended "Результаты поиска" item carries 0 as data, yet GetTarget reports -1 for it, as
    // the target test shows.
    EXPECT_EQ(ItemIDs(*dialog->PlaceInComboBox), (std::vector<int>{3, 7, 0}));
    EXPECT_EQ(dialog->PlaceInComboBox->currentText(), U("Результаты поиска"));

    EXPECT_TRUE(dialog->LogicAndRadioButton->isChecked());
    EXPECT_TRUE(dialog->ReplaceResultRadioButton->isChecked());
    EXPECT_TRUE(dialog->FindButton->isDefault());
}

// The field column's width follows the longest caption, bounded by MinFieldWidth and
// MaxFieldWidth. The operator column must show its longer operator text in the current language.
TEST_F(SearchDialogTest, ColumnsWidenForTheirLongestText) {
    struct Case {
        const char* language;
        const char* definition;
        // The three Russian cases hit the lower bound, the caption's own size hint and the upper
        // bound. The English case checks that a short caption still gets the minimum.
        int fieldWidth;  // 0: as wide as the longest caption asks
    };
    const Case cases[] = {
        {"Russian", "<Search><Entity Name=\"Код\">zip</Entity></Search>", TSearchDialog::MinFieldWidth},
        {"Russian", "<Search><Entity Name=\"Населённый пункт\">settlement</Entity></Search>", 0},
        {"Russian",
         "<Search><Entity Name=\"Населённый пункт, район, область, страна и ещё что-нибудь\">x</Entity></Search>",
         TSearchDialog::MaxFieldWidth},
        {"English", "<Search><Entity Name=\"Zip\">zip</Entity></Search>", TSearchDialog::MinFieldWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        lang::SetCurrentLanguage(QString::fromLatin1(c.language));
        TFakeMediator mediator(c.definition);
        const auto dialog = Open(mediator);
        const search::TConditionRow& row = dialog->Row(0);
        if (c.fieldWidth)
            EXPECT_EQ(row.FieldBox->width(), c.fieldWidth);
        else
            EXPECT_EQ(row.FieldBox->width(), row.FieldBox->sizeHint().width());
        // Written as greater than Min minus one, this is the same as at least MinFieldWidth.
        EXPECT_GT(row.FieldBox->width(), TSearchDialog::MinFieldWidth - 1);
        // The operators are never cut, in either language.
        EXPECT_GE(row.OperatorBox->width(), row.OperatorBox->sizeHint().width());
        EXPECT_GE(row.OperatorBox->width(), TSearchDialog::MinOperatorWidth);
        EXPECT_EQ(row.FieldBox->x(), TSearchDialog::FieldLeft);
        // Columns are chained left to right with ColumnGap between them. The value box takes what
        // is left, up to the panel width minus BevelWidth.
        EXPECT_EQ(row.OperatorBox->x(), row.FieldBox->x() + row.FieldBox->width() + TSearchDialog::ColumnGap);
        EXPECT_EQ(row.ValueBox->x(), row.OperatorBox->x() + row.OperatorBox->width() + TSearchDialog::ColumnGap);
        EXPECT_EQ(row.ValueBox->x() + row.ValueBox->width(),
                  dialog->ConditionPanel->width() - TSearchDialog::BevelWidth);
    }
}

// The saved tab matches the results name despite different letter case. It is chosen as the
// default target, with its own ID 9, and no extra "Результаты поиска" item is appended.
TEST_F(SearchDialogTest, ASavedSelectionNamedLikeTheResultsIsTheDefaultTarget) {
    TFakeMediator mediator;
    mediator.Selections.push_back({9, cp("результаты ПОИСКА")});
    const auto dialog = Open(mediator);
    EXPECT_EQ(Items(*dialog->PlaceInComboBox), (QStringList{U("Минск"), U("Магазины"), U("результаты ПОИСКА")}));
    EXPECT_EQ(dialog->PlaceInComboBox->currentIndex(), 2);
    EXPECT_EQ(dialog->GetTarget(), (TSelection{9, cp("результаты ПОИСКА")}));
}

TEST_F(SearchDialogTest, WithoutDefinitionThereAreNoRowsAndEveryFindWarns) {
    // Null gives an empty definition, so the dialog has no fields and opens with zero rows.
    TFakeMediator mediator(nullptr);
    const auto dialog = Open(mediator);
    EXPECT_EQ(dialog->RowCount(), 0);
    EXPECT_TRUE(dialog->Captions().empty());
    // With no rows, the add and remove buttons sit where the first row would start.
    EXPECT_EQ(dialog->AddConditionButton->y(), TSearchDialog::FirstRowTop);
    EXPECT_FALSE(dialog->RemoveConditionButton->isEnabled());

    // An added row has nothing to choose from.
    dialog->AddConditionButtonClick();
    dialog->Row(0).ValueBox->setEditText(U("Ромашка"));
    // A row added to an empty definition has an empty field list, so it can never form a
    // condition; Find warns even though a value is typed.
    EXPECT_EQ(dialog->Row(0).FieldBox->count(), 0);
    EXPECT_EQ(AnswerMessageBox([&] { dialog->FindButton->click(); }).first,
              U("Нечего искать. Пожалуйста, задайте верное условие!"));
    // The warning leaves the dialog open so the user can correct the conditions.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SearchDialogTest, RowsAreAddedAndRemovedAtTheEnd) {
    TFakeMediator mediator;
    const auto dialog = Open(mediator);
    // The vertical distance from one row's top to the next.
    const int step = dialog->Row(0).ValueBox->height() + TSearchDialog::RowGap;
    // A value in the first row shows that later adds and removes leave earlier rows untouched.
    dialog->Row(0).ValueBox->setEditText(U("Ромашка"));

    // The tool buttons sit beside the last row while it can be removed.
    for (int rows = 5; rows > 1; --rows) {
        ASSERT_EQ(dialog->RowCount(), rows);
        EXPECT_TRUE(dialog->RemoveConditionButton->isEnabled());
        // Checked against the last row's value box for each count from five down to two.
        EXPECT_EQ(dialog->AddConditionButton->y(), dialog->Row(rows - 1).ValueBox->y());
        EXPECT_EQ(dialog->RemoveConditionButton->y(), dialog->Row(rows - 1).ValueBox->y());
        dialog->RemoveConditionButton->click();
    }
    // The only row stays; the buttons move to the line below it.
    ASSERT_EQ(dialog->RowCount(), 1);
    EXPECT_FALSE(dialog->RemoveConditionButton->isEnabled());
    // With a single row the buttons drop one step below it instead of beside it.
    EXPECT_EQ(dialog->AddConditionButton->y(), dialog->Row(0).ValueBox->y() + step);
    // Called directly because the disabled button would ignore a click; the handler still keeps
    // the last row.
    dialog->RemoveConditionButtonClick();
    EXPECT_EQ(dialog->RowCount(), 1);

    // A new row comes last, without field, with "содержит" and no value.
    dialog->AddConditionButton->click();
    ASSERT_EQ(dialog->RowCount(), 2);
    // -1 means the new row has no field chosen, and 0 is "содержит".
    EXPECT_EQ(Rows(*dialog), (std::vector<TRowState>{{0, U("Ромашка"), 0}, {-1, QString(), 0}}));
    EXPECT_EQ(dialog->Row(1).ValueBox->Tag(), 1);
    EXPECT_EQ(dialog->Row(1).ValueBox->y(), dialog->Row(0).ValueBox->y() + step);
    EXPECT_TRUE(dialog->RemoveConditionButton->isEnabled());

    // Removing takes the second row, boxes and all.
    dialog->RemoveConditionButton->click();
    EXPECT_EQ(Rows(*dialog), (std::vector<TRowState>{{0, U("Ромашка"), 0}}));
    // The removed row's boxes are no longer children of the panel, not just hidden.
    EXPECT_EQ(dialog->ConditionPanel->findChildren<search::TValueComboBox*>().size(), 1);
    EXPECT_EQ(dialog->ConditionPanel->findChildren<search::TFieldComboBox*>().size(), 1);
}

// A single-field definition keeps the rows one field wide, so only the row count drives the scroll
// range.
TEST_F(SearchDialogTest, TheScrollRangeFollowsTheRows) {
    TFakeMediator mediator("<Search><Entity Name=\"Название\">name</Entity></Search>");
    const auto dialog = Open(mediator);
    const int panelWidth = dialog->ConditionPanel->width();
    const int panelHeight = dialog->ConditionPanel->height();
    const int step = dialog->Row(0).ValueBox->height() + TSearchDialog::RowGap;
    ASSERT_GT(panelHeight, 0);

    // After every added row: the range fits the rows, the last row is in
    // view and the value boxes make room for the scroll bar.
    bool sawHidden = false;
    bool sawShown = false;
    for (int rows = 1; rows <= 16; ++rows) {
        SCOPED_TRACE(rows);
        ASSERT_EQ(dialog->RowCount(), rows);
        // The content height the range must cover. For three rows it is FirstRowTop + 3 × step +
        // 4, and the bar appears only when this exceeds the panel's height.
        const int maximum = TSearchDialog::FirstRowTop + rows * step + 4;
        const bool scrolling = panelHeight < maximum;
        (scrolling ? sawShown : sawHidden) = true;
        EXPECT_EQ(dialog->ScrollMaximum(), maximum);
        EXPECT_EQ(dialog->ScrollBar->isVisible(), scrolling);
        // The bar's range is the content height minus one page, clamped at zero, with a page step
        // of one panel height and a single step of 16.
        EXPECT_EQ(dialog->ScrollBar->maximum(), std::max(0, maximum - panelHeight));
        EXPECT_EQ(dialog->ScrollBar->pageStep(), panelHeight);
        EXPECT_EQ(dialog->ScrollBar->singleStep(), 16);
        if (rows > 1) {
            // Adding a row scrolls to the bottom so the new row is visible.
            EXPECT_EQ(dialog->ScrollBar->value(), dialog->ScrollBar->maximum()) << "scrolled to the bottom";
            const QWidget* last = dialog->Row(rows - 1).ValueBox;
            EXPECT_GE(last->y(), 0);
            EXPECT_LE(last->y() + last->height(), panelHeight);
        }
        EXPECT_EQ(dialog->Row(0).ValueBox->y(), TSearchDialog::FirstRowTop - dialog->ScrollBar->value());
        // While the bar shows, value boxes give up its 16-pixel width plus 8 pixels of space;
        // otherwise they reach the bevel.
        const int valueWidth =
            panelWidth - TSearchDialog::BevelWidth - (scrolling ? 16 + 8 : 0) - dialog->ValueBoxLeft();
        for (int i = 0; i < rows; ++i)
            EXPECT_EQ(dialog->Row(i).ValueBox->width(), valueWidth) << "row " << i;
        if (scrolling) {
            // The bar sits at the panel's right edge inside the bevel and spans the panel's full
            // height.
            EXPECT_EQ(dialog->ScrollBar->geometry(),
                      QRect(panelWidth - TSearchDialog::BevelWidth - 16, 0, 16, panelHeight));
        }
        dialog->AddConditionButton->click();
    }
    // Both flags must be set, or sixteen rows never crossed the panel height and half the checks
    // above never ran.
    EXPECT_TRUE(sawHidden);
    EXPECT_TRUE(sawShown);

    // Dragging moves the rows and the caption with them, no further than the end.
    dialog->ScrollBar->setValue(0);
    EXPECT_EQ(dialog->Row(0).ValueBox->y(), TSearchDialog::FirstRowTop);
    EXPECT_EQ(dialog->ConditionLabel->y(), TSearchDialog::FirstRowTop);
    // Scrolling shifts the rows and the "Look for" caption by the same offset.
    dialog->ScrollBar->setValue(20);
    EXPECT_EQ(dialog->Row(0).ValueBox->y(), TSearchDialog::FirstRowTop - 20);
    EXPECT_EQ(dialog->ConditionLabel->y(), TSearchDialog::FirstRowTop - 20);
    // Values past the end clamp to content height minus one page.
    dialog->ScrollBar->setValue(100000);
    EXPECT_EQ(dialog->ScrollBar->value(), dialog->ScrollMaximum() - panelHeight);

    // A taller window takes the range along and scrolls to the bottom.
    dialog->ScrollBar->setValue(0);
    // Growing the window by three steps grows the panel by exactly that much. The range shrinks
    // accordingly and the view stays at its bottom.
    dialog->resize(dialog->width(), dialog->height() + 3 * step);
    const int taller = dialog->ConditionPanel->height();
    ASSERT_EQ(taller, panelHeight + 3 * step);
    EXPECT_EQ(dialog->ScrollBar->maximum(), std::max(0, dialog->ScrollMaximum() - taller));
    EXPECT_EQ(dialog->ScrollBar->value(), dialog->ScrollBar->maximum());

    // Back to few rows: no scroll bar, full widths, first row on top.
    while (dialog->RowCount() > 1)
        dialog->RemoveConditionButton->click();
    EXPECT_FALSE(dialog->ScrollBar->isVisible());
    EXPECT_EQ(dialog->ScrollBar->value(), 0);
    EXPECT_EQ(dialog->Row(0).ValueBox->y(), TSearchDialog::FirstRowTop);
    EXPECT_EQ(dialog->Row(0).ValueBox->width(),
              dialog->ConditionPanel->width() - TSearchDialog::BevelWidth - dialog->ValueBoxLeft());
}

// The dialog under test builds one condition per row that has a field and non-empty text, in row
// order. The path comes from the field index and Negate from operator 1.
TEST_F(SearchDialogTest, ConditionsAreTheFilledRowsInOrder) {
    struct Case {
        const char* name;
        std::vector<TRowState> rows;
        TQueryConditions expected;
    };
    const Case cases[] = {
        {"fields with values, blanks count",
         {{0, U("ООО Ромашка"), 0}, {1, QString(), 0}, {2, U("   "), 1}, {4, U("хлеб"), 1}},
         {{"name", cp("ООО Ромашка"), false},
          {"address/street", "   ", true},
          {"db:keywords/keyword", cp("хлеб"), true}}},
        {"rows without field are left out", {{-1, U("Ромашка"), 0}, {3, U("Аптеки"), 0}, {-1, U("x"), 1}},
         {{"topic", cp("Аптеки"), false}}},
        {"one field twice, values as typed", {{3, U(" А "), 0}, {3, U("Б"), 1}},
         {{"topic", cp(" А "), false}, {"topic", cp("Б"), true}}},
        {"nothing filled", {{0, QString(), 1}, {1, QString(), 0}}, {}},
    };
    TFakeMediator mediator;
    const auto dialog = Open(mediator);
    for (const Case& c : cases) {
        // One dialog serves all cases; SetRows resizes it and overwrites every row first.
        SetRows(*dialog, c.rows);
        EXPECT_EQ(dialog->GetConditions(), c.expected) << c.name;
    }
}

// A fresh dialog requires all conditions, replaces results and searches the whole catalog, ID 0.
TEST_F(SearchDialogTest, OptionsAndTheTabToSearchIn) {
    TFakeMediator mediator;
    const auto dialog = Open(mediator);
    EXPECT_TRUE(dialog->AllConditionsRequired());
    EXPECT_FALSE(dialog->AddToTarget());
    EXPECT_EQ(dialog->GetSearchIn(), (TSelection{0, cp("Все компании")}));

    dialog->LogicOrRadioButton->click();
    dialog->AddResultRadioButton->click();
    dialog->FindInComboBox->setCurrentIndex(2);
    EXPECT_FALSE(dialog->AllConditionsRequired());
    EXPECT_TRUE(dialog->AddToTarget());
    // Index 2 of the search-in list is the ID 7 tab, since the list keeps GetSelections' order.
    EXPECT_EQ(dialog->GetSearchIn(), (TSelection{7, cp("Магазины")}));

    dialog->LogicAndRadioButton->click();
    dialog->ReplaceResultRadioButton->click();
    EXPECT_TRUE(dialog->AllConditionsRequired());
    EXPECT_FALSE(dialog->AddToTarget());
}

// GetTarget returns a saved tab's ID only when its name is shown unchanged. Anything typed, even
// over a chosen tab, yields ID -1 with the typed name, and an empty box falls back to the results
// name.
TEST_F(SearchDialogTest, TheTargetIsAChosenTabOrANewOne) {
    struct Case {
        const char* name;
        int choose;          // item chosen from the list, -1 for none
        // Typing uses key events rather than setText so the box sees a user edit.
        const char* typed;   // then typed over the box's text, null for nothing
        TSelection expected;
    };
    const Case cases[] = {
        {"as opened", -1, nullptr, {-1, cp("Результаты поиска")}},
        {"a saved tab", 0, nullptr, {3, cp("Минск")}},
        {"another saved tab", 1, nullptr, {7, cp("Магазины")}},
        {"a typed name", -1, "Аптеки Гродно", {-1, cp("Аптеки Гродно")}},
        {"typed over a saved tab", 0, "Минск 2", {-1, cp("Минск 2")}},
        {"emptied", 0, "", {-1, cp("Результаты поиска")}},
    };
    for (const Case& c : cases) {
        TFakeMediator mediator;
        const auto dialog = Open(mediator);
        if (c.choose >= 0)
            dialog->PlaceInComboBox->setCurrentIndex(c.choose);
        if (c.typed) {
            QLineEdit* edit = dialog->PlaceInComboBox->lineEdit();
            edit->clear();
            Type(edit, U(c.typed));
        }
        EXPECT_EQ(dialog->GetTarget(), c.expected) << c.name;
    }

    // Emptied while a saved tab carries the results' name: that tab.
    TFakeMediator mediator;
    mediator.Selections.push_back({9, cp("Результаты поиска")});
    const auto dialog = Open(mediator);
    dialog->PlaceInComboBox->setCurrentIndex(0);
    dialog->PlaceInComboBox->lineEdit()->clear();
    EXPECT_EQ(dialog->GetTarget(), (TSelection{9, cp("Результаты поиска")}));
}

// F4 opens a combo box's drop-down in Qt. Each opening asks the mediator again and replaces the
// items, while the typed edit text stays.
TEST_F(SearchDialogTest, SuggestionsAreLoadedAtEveryDropDown) {
    TFakeMediator mediator;
    const auto dialog = Open(mediator);
    search::TValueComboBox* topic = dialog->Row(3).ValueBox;
    search::TValueComboBox* name = dialog->Row(0).ValueBox;
    topic->setEditText(U("Апт"));

    // An indexed field asks for the index values; the typed text stays.
    mediator.Values = {cp("Аптеки"), cp("Банки")};
    QTest::keyClick(topic, Qt::Key_F4);
    EXPECT_EQ(mediator.Requests, (TRequests{{"index", "db:topics/topicname"}}));
    EXPECT_EQ(Items(*topic), (QStringList{U("Аптеки"), U("Банки")}));
    EXPECT_EQ(topic->currentText(), U("Апт"));
    topic->hidePopup();

    // Again at the next drop-down, with what the catalog says now.
    mediator.Values = {cp("Аптеки"), cp("Больницы"), cp("Банки")};
    QTest::keyClick(topic, Qt::Key_F4);
    // Two identical index requests show that nothing is cached between drop-downs.
    EXPECT_EQ(mediator.Requests, (TRequests{{"index", "db:topics/topicname"}, {"index", "db:topics/topicname"}}));
    EXPECT_EQ(Items(*topic), (QStringList{U("Аптеки"), U("Больницы"), U("Банки")}));
    EXPECT_EQ(topic->currentText(), U("Апт"));
    topic->hidePopup();

    // Any other field asks for its own distinct values.
    mediator.Requests.clear();
    QTest::keyClick(name, Qt::Key_F4);
    name->hidePopup();
    // After the user switches row 0 to the keyword field, its next drop-down asks for that field's
    // distinct values. The request follows the current field, not the row's original one.
    dialog->Row(0).FieldBox->setCurrentIndex(4);
    QTest::keyClick(name, Qt::Key_F4);
    name->hidePopup();
    EXPECT_EQ(mediator.Requests, (TRequests{{"distinct", "name"}, {"distinct", "db:keywords/keyword"}}));

    // A row without field asks nothing.
    mediator.Requests.clear();
    // A row with no field has no path, so its drop-down makes no request and reports no error.
    dialog->Row(1).FieldBox->setCurrentIndex(-1);
    QTest::keyClick(dialog->Row(1).ValueBox, Qt::Key_F4);
    dialog->Row(1).ValueBox->hidePopup();
    EXPECT_TRUE(mediator.Requests.empty());
    EXPECT_TRUE(application()->errors.empty());
}

// The thrown message reaches the application's error list. No override cursor remains afterwards,
// and the single request shows the list was asked only once.
TEST_F(SearchDialogTest, AFailedSuggestionReachesTheErrorDisplayAndRestoresTheCursor) {
    TFakeMediator mediator;
    const auto dialog = Open(mediator);
    mediator.FailSuggestions = true;
    QTest::keyClick(dialog->Row(2).ValueBox, Qt::Key_F4);
    EXPECT_EQ(application()->errors, (std::vector<std::string>{"no such column"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(mediator.Requests.size(), 1u);
}

TEST_F(SearchDialogTest, ResetShowsTheDefinitionAgain) {
    TFakeMediator mediator;
    const auto dialog = Open(mediator);
    // Seven rows with mixed fields, operators and values, and a changed search-in tab, all for
    // reset to undo.
    SetRows(*dialog, {{2, U("Ленина"), 1}, {-1, U("x"), 0}, {0, QString(), 1}, {1, U("y"), 0}, {4, U("z"), 0},
                      {3, U("w"), 1}, {0, U("v"), 0}});
    dialog->FindInComboBox->setCurrentIndex(1);
    // Added after opening; the reset must fetch the tabs again to show it.
    mediator.Selections.push_back({12, cp("Новая")});

    dialog->ResetButton->click();
    EXPECT_EQ(Rows(*dialog), DefinitionRows(5));
    // One load at opening and one at reset, both for the definition and for the tabs.
    EXPECT_EQ(mediator.DefinitionCalls, 2);
    EXPECT_EQ(mediator.SelectionCalls, 2);
    EXPECT_EQ(Items(*dialog->FindInComboBox), (QStringList{U("Все компании"), U("Минск"), U("Магазины"), U("Новая")}));
    EXPECT_EQ(dialog->FindInComboBox->currentIndex(), 0);
    // After reset the view is at the bottom of its range, which is zero when five rows fit.
    EXPECT_EQ(dialog->ScrollBar->value(), dialog->ScrollBar->maximum());
}

TEST_F(SearchDialogTest, FindWithoutAFilledRowWarnsAndStaysOpen) {
    TFakeMediator mediator;
    // Built like Create but not shown, because Execute shows it.
    const auto dialog = std::make_unique<TSearchDialog>();
    lang::TranslateWindow(dialog.get());
    dialog->Initialize(mediator);
    std::pair<QString, bool> warning;
    bool stayedOpen = false;
    const bool confirmed = ExecuteWith(*dialog, [&] {
        // Values only where the field was cleared by the user.
        QTest::keyClick(dialog->Row(0).FieldBox, Qt::Key_Delete);
        dialog->Row(0).ValueBox->setEditText(U("Ромашка"));
        QTest::keyClick(dialog->Row(1).FieldBox, Qt::Key_Backspace);
        dialog->Row(1).ValueBox->setEditText(U("Минск"));
        ASSERT_EQ(dialog->Row(0).FieldBox->currentIndex(), -1);
        // The message box is answered inside the dialog's own modal loop.
        warning = AnswerMessageBox([&] { dialog->FindButton->click(); });
        stayedOpen = dialog->isVisible();
        dialog->CancelButton->click();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(warning.first, U("Нечего искать. Пожалуйста, задайте верное условие!"));
    // The warning offers OK alone.
    EXPECT_TRUE(warning.second) << "an OK button only";
    EXPECT_TRUE(stayedOpen);

    // One filled row is enough.
    dialog->Initialize(mediator);
    std::pair<QString, bool> none;
    const bool found = ExecuteWith(*dialog, [&] {
        dialog->Row(4).ValueBox->setEditText(U("хлеб"));
        none = AnswerMessageBox([&] { dialog->FindButton->click(); });
    });
    EXPECT_TRUE(found);
    EXPECT_TRUE(none.first.isEmpty());
    // Only the keyword row has a value, so it is the single condition.
    EXPECT_EQ(dialog->GetConditions(), (TQueryConditions{{"db:keywords/keyword", cp("хлеб"), false}}));
}

// Confirming with "Найти" remembers rows, options and both tabs for later dialogs, while
// cancelling and "Сброс" leave that memory as it is.
TEST_F(SearchDialogTest, TheConfirmedSearchIsOfferedAtTheNextOpening) {
    TFakeMediator mediator;
    // More rows than the panel shows.
    std::vector<TRowState> confirmedRows{
        {0, U("Ромашка"), 1}, {-1, U("Минск"), 0}, {4, U("хлеб"), 0},
        {3, QString(), 1},    {-1, QString(), 0},  {1, U(" "), 0}};
    // Eight more rows make fourteen, enough to need the scroll bar; fields cycle through 0–4 and
    // operators alternate.
    for (int i = 0; i < 8; ++i)
        confirmedRows.emplace_back(i % 5, QString::number(i), i % 2);
    {
        const auto first = Open(mediator);
        ASSERT_TRUE(ExecuteWith(*first, [&] {
            SetRows(*first, confirmedRows);
            first->LogicOrRadioButton->click();
            first->AddResultRadioButton->click();
            // Search-in index 1 is "Минск", ID 3, and target index 1 is "Магазины", ID 7.
            first->FindInComboBox->setCurrentIndex(1);
            first->PlaceInComboBox->setCurrentIndex(1);
            first->FindButton->click();
        }));
    }

    // Shown again from the first row; cancelling keeps what was confirmed.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Created without showing, so the restored state is checked before layout. Rows without
        // field and blank values come back exactly as confirmed.
        const auto next = Create(mediator);
        EXPECT_EQ(Rows(*next), confirmedRows);
        EXPECT_FALSE(next->AllConditionsRequired());
        EXPECT_TRUE(next->AddToTarget());
        EXPECT_EQ(next->GetSearchIn(), (TSelection{3, cp("Минск")}));
        EXPECT_EQ(next->GetTarget(), (TSelection{7, cp("Магазины")}));
        EXPECT_FALSE(ExecuteWith(*next, [&] {
            // Inside Execute the restored dialog shows its first row at the top, scrolled to zero,
            // even though adding rows scrolls to the bottom.
            EXPECT_TRUE(next->ScrollBar->isVisible());
            EXPECT_EQ(next->ScrollBar->value(), 0);
            EXPECT_EQ(next->Row(0).ValueBox->y(), TSearchDialog::FirstRowTop);
            // This change is cancelled, so the second pass still expects the confirmed rows.
            SetRows(*next, {{2, U("другое"), 0}});
            next->CancelButton->click();
        }));
    }

    // Restoring into a dialog scrolled down goes back to the top.
    {
        const auto scrolled = Open(mediator);
        scrolled->ScrollBar->setValue(scrolled->ScrollBar->maximum());
        ASSERT_GT(scrolled->ScrollBar->value(), 0);
        // Initializing again with the remembered search moves a dialog scrolled to the end back to
        // the top.
        scrolled->Initialize(mediator);
        EXPECT_EQ(scrolled->ScrollBar->value(), 0);
        EXPECT_EQ(scrolled->Row(0).ValueBox->y(), TSearchDialog::FirstRowTop);
    }

    // "Сброс" shows the definition but forgets nothing.
    {
        const auto reset = Open(mediator);
        // "Сброс" shows the definition in this dialog only; the next opening still gets the
        // confirmed search.
        reset->ResetButton->click();
        EXPECT_EQ(Rows(*reset), DefinitionRows(5));
    }
    EXPECT_EQ(Rows(*Open(mediator)), confirmedRows);
    // Opened without restoring: the definition.
    EXPECT_EQ(Rows(*Open(mediator, false)), DefinitionRows(5));
}

// Remembered rows are matched to the new definition by path, regardless of letter case. A row
// whose path no longer exists keeps its value and operator with no field, and a typed target name
// is remembered as typed.
TEST_F(SearchDialogTest, ARememberedTypedTargetAndAVanishedFieldComeBack) {
    TFakeMediator mediator;
    {
        const auto first = Open(mediator);
        ASSERT_TRUE(ExecuteWith(*first, [&] {
            SetRows(*first, {{2, U("Ленина"), 1}, {0, U("Ромашка"), 0}});
            first->PlaceInComboBox->lineEdit()->clear();
            // Typed, so the target is a new tab named "Мои находки" with ID -1.
            Type(first->PlaceInComboBox->lineEdit(), U("Мои находки"));
            first->FindButton->click();
        }));
    }
    // The street field is gone and the name path is now written in capitals.
    TFakeMediator changed(
        "<Search><Entity Name=\"Название\">NAME</Entity><Entity Name=\"Город\">city</Entity></Search>");
    const auto next = Open(changed);
    // "address/street" is gone, so that row has field -1; "name" matches "NAME", which is index 0
    // here.
    EXPECT_EQ(Rows(*next), (std::vector<TRowState>{{-1, U("Ленина"), 1}, {0, U("Ромашка"), 0}}));
    EXPECT_EQ(next->PlaceInComboBox->currentText(), U("Мои находки"));
    EXPECT_EQ(next->GetTarget(), (TSelection{-1, cp("Мои находки")}));
    // The search-in tab was left at the whole catalog, so that is what comes back.
    EXPECT_EQ(next->GetSearchIn(), (TSelection{0, cp("Все компании")}));
}

// Help does not open anything itself; it emits HelpRequested with the topic file name for the
// caller to handle.
TEST_F(SearchDialogTest, HelpAsksForTheSearchTopic) {
    TFakeMediator mediator;
    const auto dialog = Open(mediator);
    QSignalSpy help(dialog.get(), &TSearchDialog::HelpRequested);
    dialog->HelpButton->click();
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toString(), U("search.html"));

    // F1 anywhere in the window does the same.
    dialog->activateWindow();
    // Key events reach the dialog only while its window is active, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->Row(0).ValueBox->setFocus();
    QTest::keyClick(dialog->Row(0).ValueBox, Qt::Key_F1);
    ASSERT_EQ(help.count(), 2);
    EXPECT_EQ(help.at(1).at(0).toString(), U("search.html"));
}

// Return on a focused push button presses that button; from a value box it falls through to the
// default "Найти". Each case records what happened without closing the dialog on its own.
TEST_F(SearchDialogTest, EnterPressesTheFocusedButtonAndTheDefaultOnlyWhenNoButtonHasTheFocus) {
    struct Case {
        const char* what;
        std::function<QWidget*(TSearchDialog&)> focus;
        bool confirmed;
        int helps;
        // The definition has five rows, so six means Enter added a row.
        int rows;      // after Enter
        bool valueKept;  // the typed value still there
    };
    const Case cases[] = {
        {"a value box", [](TSearchDialog& d) -> QWidget* { return d.Row(0).ValueBox; }, true, 0, 5, true},
        {"Найти", [](TSearchDialog& d) -> QWidget* { return d.FindButton; }, true, 0, 5, true},
        {"Отмена", [](TSearchDialog& d) -> QWidget* { return d.CancelButton; }, false, 0, 5, true},
        {"Сброс", [](TSearchDialog& d) -> QWidget* { return d.ResetButton; }, false, 0, 5, false},
        {"Справка", [](TSearchDialog& d) -> QWidget* { return d.HelpButton; }, false, 1, 5, true},
        {"Добавить условие", [](TSearchDialog& d) -> QWidget* { return d.AddConditionButton; }, false, 0, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFakeMediator mediator;
        // Not restoring makes every case start from the five definition rows.
        const auto dialog = Create(mediator, false);
        QSignalSpy help(dialog.get(), &TSearchDialog::HelpRequested);
        int rows = 0;
        bool valueKept = false;
        const bool confirmed = ExecuteWith(*dialog, [&] {
            dialog->Row(0).ValueBox->setEditText(U("Ромашка"));
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
            // Tab focus reason gives the button keyboard focus the way Tab would.
            c.focus(*dialog)->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), c.focus(*dialog));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            rows = dialog->RowCount();
            valueKept = dialog->Row(0).ValueBox->currentText() == U("Ромашка");
            // Cases that leave the dialog open are closed here so ExecuteWith does not report a
            // failure.
            if (dialog->isVisible())
                dialog->reject();
        });
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(help.count(), c.helps);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(valueKept, c.valueKept);
    }
}

// Focus moving into a row below or above the visible part must scroll that row fully into view.
TEST_F(SearchDialogTest, TabIntoARowOutOfViewScrollsItIn) {
    TFakeMediator mediator("<Search><Entity Name=\"Название\">name</Entity></Search>");
    const auto dialog = Open(mediator);
    // Rows are added until the bar appears, then three more so several rows lie outside the view.
    while (!dialog->ScrollBar->isVisible())
        dialog->AddConditionButton->click();
    for (int more = 0; more < 3; ++more)
        dialog->AddConditionButton->click();
    const int rows = dialog->RowCount();
    const int panelHeight = dialog->ConditionPanel->height();
    dialog->ScrollBar->setValue(0);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Starts on the first row's field box, from the top of the range.
    dialog->Row(0).FieldBox->setFocus(Qt::TabFocusReason);

    auto inView = [&](const QWidget* box) { return box->y() >= 0 && box->y() + box->height() <= panelHeight; };
    auto rowOf = [&](const QWidget* focus) {
        for (int i = 0; i < rows; ++i)
            if (focus == dialog->Row(i).FieldBox || focus == dialog->Row(i).OperatorBox ||
                focus == dialog->Row(i).ValueBox)
                return i;
        return -1;
    };
    // Forwards through every box of every row, then back again.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // Three boxes per row make 3 × rows boxes, so 3 × rows − 1 steps go from the first field
        // box to the last value box, and back again for Backtab.
        for (int step = 0; step < 3 * rows - 1; ++step) {
            QTest::keyClick(QApplication::focusWidget(), key);
            const QWidget* focus = QApplication::focusWidget();
            // Tab order stays within the row boxes, never leaving for other controls in between.
            ASSERT_GE(rowOf(focus), 0) << "step " << step;
            EXPECT_TRUE(inView(focus)) << "row " << rowOf(focus) << " at " << focus->y();
        }
        EXPECT_EQ(rowOf(QApplication::focusWidget()), key == Qt::Key_Tab ? rows - 1 : 0);
    }
    // Walking back to the first row scrolled the view back to zero.
    EXPECT_EQ(dialog->ScrollBar->value(), 0);
}

// Every dialog text follows the current language, except field captions, which come from the
// definition as written.
TEST_F(SearchDialogTest, TextsComeInTheCurrentLanguage) {
    lang::SetCurrentLanguage(QStringLiteral("English"));
    TFakeMediator mediator;
    // The mediator is expected to translate tab names itself, so the fake supplies the English
    // name.
    mediator.Selections[0].Name = "All companies";  // as GetSelections translates it
    const auto dialog = Open(mediator);
    EXPECT_EQ(dialog->windowTitle(), U("Search"));
    EXPECT_EQ(dialog->FindButton->text(), U("Find"));
    EXPECT_EQ(dialog->CancelButton->text(), U("Cancel"));
    EXPECT_EQ(dialog->ResetButton->text(), U("Reset"));
    EXPECT_EQ(dialog->HelpButton->text(), U("Help"));
    EXPECT_EQ(dialog->FindInLabel->text(), U("Search in tab"));
    EXPECT_EQ(dialog->ConditionLabel->text(), U("Look for"));
    EXPECT_EQ(dialog->AddConditionButton->toolTip(), U("Add condition"));
    EXPECT_EQ(dialog->RemoveConditionButton->toolTip(), U("Remove condition"));
    EXPECT_EQ(dialog->OptionsGroupBox->title(), U("Options"));
    EXPECT_EQ(dialog->LogicAndRadioButton->text(), U("All conditions must hold (AND)"));
    EXPECT_EQ(dialog->LogicOrRadioButton->text(), U("Any of the conditions may hold (OR)"));
    EXPECT_EQ(dialog->PlaceInLabel->text(), U("Put the results into tab"));
    EXPECT_EQ(dialog->ReplaceResultRadioButton->text(), U("Replace results"));
    EXPECT_EQ(dialog->AddResultRadioButton->text(), U("Add results"));
    EXPECT_EQ(dialog->ProblemsLabel->text(),
              U("* If the search does not work as expected, press \"Reset\" and search again"));
    EXPECT_EQ(Items(*dialog->Row(0).OperatorBox), (QStringList{U("contains"), U("does not contain")}));
    // The field captions are the catalog's own.
    EXPECT_EQ(dialog->Row(0).FieldBox->currentText(), U("Название"));

    EXPECT_EQ(Items(*dialog->PlaceInComboBox), (QStringList{U("Минск"), U("Магазины"), U("Search results")}));
    dialog->PlaceInComboBox->lineEdit()->clear();
    // The results name goes out in English as ASCII, which is the same in code page 1251.
    EXPECT_EQ(dialog->GetTarget(), (TSelection{-1, "Search results"}));

    // One row with a field but no value gives nothing to search for.
    SetRows(*dialog, {{0, QString(), 0}});
    EXPECT_EQ(AnswerMessageBox([&] { dialog->FindButtonClick(); }).first,
              U("Nothing to search for. Please enter a valid condition!"));
}

// Label widths differ by language, but the target box always starts 8 pixels after its label.
// Font, window sizes and button panel width are fixed.
TEST_F(SearchDialogTest, TheTargetBoxStartsEightPixelsAfterItsLabelInEveryLanguage) {
    for (const char* language : {"Russian", "English"}) {
        lang::SetCurrentLanguage(QString::fromLatin1(language));
        TFakeMediator mediator;
        const auto dialog = Open(mediator);
        EXPECT_EQ(dialog->PlaceInComboBox->x(), dialog->PlaceInLabel->x() + dialog->PlaceInLabel->width() + 8)
            << language;
        // The label is at least as wide as its text needs, so no language cuts it.
        EXPECT_GE(dialog->PlaceInLabel->width(), dialog->PlaceInLabel->sizeHint().width()) << language;
        EXPECT_EQ(dialog->font().family(), U("Arial"));
        EXPECT_EQ(dialog->font().pixelSize(), 13);
        EXPECT_EQ(dialog->size(), QSize(679, 451));
        EXPECT_EQ(dialog->minimumSize(), QSize(671, 390));
        EXPECT_EQ(dialog->ButtonPanel->width(), 90);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Discovery runs the binary at build time, where no display may exist.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before any widget. Tests reach its error list through
    // application().
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
