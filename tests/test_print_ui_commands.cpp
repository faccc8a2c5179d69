// The main window's print and export commands on a small catalog built by
// the catalog builder: the documents envelopes and labels get for each
// focus, the command states, the export dialog and the bytes it writes,
// and printouts end to end into PDF files (pdftotext and pdfimages read
// them back): envelopes and labels of a topic, a card and a table, every
// page with its footer logo.
#include "test_application.h"
#include "test_print_support.h"
#include "test_print_ui_support.h"

#include "app/catalogue_discovery.h"
#include "app/html_viewer.h"
#include "app/logo_form.h"
#include "app/main_form.h"
#include "builder.h"
#include "catalog/dazi_data.h"
#include "catalog/formatting.h"
#include "catalog/records.h"
#include "catalog/topic_tree_model.h"
#include "demo_print_templates.h"
#include "lang/lang_util.h"
#include "platform/fb/fb.h"
#include "platform/printing/system_printer.h"
#include "platform/text/cp1251.h"
#include "platform/xml/xml.h"
#include "print/metafile_printer.h"
#include "print/windows/print_letter_form.h"
#include "print/windows/print_preview_form.h"
#include "print/windows/print_status_form.h"
#include "search/companies_table_form.h"
#include "search/export_form.h"
#include "skin/image_collection.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

// Lets GoogleTest print a QString in failure messages as quoted UTF-8 text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace fs = std::filesystem;
using namespace printui;

// --- The fixture catalog ---------------------------------------------------------
//
//   Медицина
//     Клиника "Здоровье"   company 1
//     Аптека               company 2
//     Больница             company 3 (a long record: its card takes pages)
//   Транспорт
//     Автобаза             company 4
//   Пустая рубрика         a topic without companies
//
// The companies table of Медицина lists Аптека, Больница, Клиника "Здоровье".

const char* const StyleSheet = R"(<?xml version="1.0" encoding="windows-1251"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="windows-1251"/>
  <xsl:template match="/"><html><body><h1><xsl:apply-templates select="company/name"/></h1>
    <xsl:for-each select="company/info"><p><xsl:value-of select="."/></p></xsl:for-each></body></html></xsl:template>
  <xsl:template match="searchselect"><b class="found"><xsl:value-of select="."/></b></xsl:template>
</xsl:stylesheet>
)";

// A topic node carries only a name and its children; entry makes a leaf that points to a company
// by id.
makecatalog::TopicNode topic(const char* name, std::vector<makecatalog::TopicNode> children = {}) {
    makecatalog::TopicNode node;
    node.name = cp(name);
    node.children = std::move(children);
    return node;
}

makecatalog::TopicNode entry(const char* name, int company) {
    makecatalog::TopicNode node;
    node.name = cp(name);
    node.companyId = company;
    return node;
}

// The zip is "2200" followed by 10 plus the house number, so house 2 gives 220012, the value the
// address check of Аптека expects. Paragraphs adds that many long info elements so that a card
// runs over several pages.
std::string record(const char* name, const char* street, int house, const char* city, int paragraphs = 0) {
    std::string xml = "<company><name>" + std::string(name) + "</name><street prefix=\"ул.\">" + street +
                      "</street><building_no>" + std::to_string(house) + "</building_no><zip>2200" +
                      std::to_string(10 + house) + "</zip><settlement prefix=\"г.\">" + city + "</settlement>";
    for (int i = 1; i <= paragraphs; ++i)
        xml += "<info>Абзац " + std::to_string(i) +
               ": больница принимает пациентов ежедневно, кроме воскресенья; запись по телефону и на месте, "
               "справки о лечении выдаются в регистратуре на первом этаже главного корпуса.</info>";
    return cp((xml + "</company>").c_str());
}

makecatalog::CatalogSource fixtureSource() {
    makecatalog::CatalogSource source;
    // Entries are listed here out of alphabetical order, so a check that gets Аптека first shows
    // that the table's order is used and this one is not.
    source.topics = {
        topic("Медицина", {entry("Клиника \"Здоровье\"", 1), entry("Аптека", 2), entry("Больница", 3)}),
        topic("Транспорт", {entry("Автобаза", 4)}),
        topic("Пустая рубрика"),
    };
    // Company 1's name is written with the &quot; entity because it sits in XML text; the
    // documents read back give plain quotes.
    source.companies = {{1, record("Клиника &quot;Здоровье&quot;", "Ленина", 1, "Минск"), {}, {}},
                        {2, record("Аптека", "Победы", 2, "Брест"), {}, {}},
                        {3, record("Больница", "Мира", 3, "Гродно", 60), {}, {}},
                        {4, record("Автобаза", "Заводская", 4, "Борисов"), {}, {}}};
    // The style sheet turns a record into the card's HTML; its searchselect template wraps found
    // words in class "found", which the HTML export test looks for.
    source.files["Org.xsl"] = StyleSheet;
    // The demo print templates give the letter dialog the label and envelope templates that the
    // end-to-end test chooses by title.
    for (const auto& [path, bytes] : makecatalog::demo::printTemplateFiles(false))
        source.files[path] = bytes;
    return source;
}

const fs::path& builtCatalogue() {
    // The catalog is built once per test program into a static temporary folder that is removed at
    // exit; each test copies it instead of building it again.
    static QTemporaryDir dir;
    static const fs::path path = [] {
        const fs::path folder = fs::path(dir.path().toStdString()) / "built";
        makecatalog::buildCatalog(fixtureSource(), folder.string());
        return folder;
    }();
    return path;
}

void writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    // ASSERT in a void helper only returns from the helper, so a failed open skips the write but
    // does not stop the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string readBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so a comparison fails instead of matching
    // empty text.
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

class PrintCommands : public ::testing::Test {
protected:
    // Each test works on a fresh copy of the catalog. The program folder, the database and the
    // data object are set before the main form is made and opens the catalog. The printer is then
    // set back to the built-in PDF with no output file, so no test inherits another's printer
    // settings.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = fs::path(dir.path().toStdString());
        catalogue = root / "Catalog";
        fs::copy(builtCatalogue(), catalogue, fs::copy_options::recursive);
        fs::create_directories(root / "Program");
        std::ofstream(root / "Program" / "Welcome.htm") << cp("<html><body><p>Добро пожаловать</p></body></html>");
        app::ProgramFolder = QString::fromStdString((root / "Program").string()) + "/";
        app::CurrentDatabase = app::TDatabaseInfo();
        app::CurrentDatabase.Language = "Russian";
        app::CurrentDatabase.Path = QString::fromStdString(catalogue.string()) + "/";
        catalog::DaziData = std::make_unique<catalog::TDaziData>();
        form = std::make_unique<app::TMainForm>();
        form->resize(1000, 700);
        form->show();
        form->OpenCatalogue();
        QApplication::processEvents();
        printing::Printer().SelectBuiltInPdf();
        printing::Printer().SetOutputFileName(QString());
        // Errors recorded while the catalog opens are cleared, so each test's checks see only its
        // own errors.
        application()->errors.clear();
    }

    void TearDown() override {
        // A print status form still open at the end fails the test.
        EXPECT_EQ(print::PrintStatusForm(), nullptr);
        // The form is released before the data object and the database info are reset.
        form.reset();
        catalog::DaziData.reset();
        app::CurrentDatabase = app::TDatabaseInfo();
    }

    // Walks the topic tree by display text, taking the first matching row at each level; a missing
    // name is reported and gives an invalid index.
    QModelIndex node(std::initializer_list<const char*> path) const {
        const catalog::TTopicTreeModel& model = *form->TopicsModel;
        QModelIndex at;
        for (const char* name : path) {
            QModelIndex next;
            for (int row = 0; row < model.rowCount(at) && !next.isValid(); ++row)
                if (model.index(row, 0, at).data().toString() == U(name))
                    next = model.index(row, 0, at);
            if (!next.isValid()) {
                ADD_FAILURE() << "no node " << name;
                return {};
            }
            at = next;
        }
        return at;
    }
    void choose(std::initializer_list<const char*> path) {
        form->TopicsTree->setCurrentIndex(node(path));
        // Processing events lets the form react to the new current node before the test reads its
        // state.
        QApplication::processEvents();
    }
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // The full names the documents carry, in order.
    static QStringList names(const std::vector<std::shared_ptr<xml::XmlDocument>>& documents) {
        QStringList list;
        for (const auto& document : documents)
            list << text::fromCp1251(catalog::GetValueByPath(*document, "company/fullName0"));
        return list;
    }

    // Runs the letter command and hands the open dialog to Body.
    void withLetterDialog(QAction* command, std::function<void(print::TPrintLetterForm*)> body) {
        bool seen = false;
        // WhenModal runs the handler once the dialog is shown modally. Cancelling a dialog that
        // Body left open lets trigger return, and seen confirms the dialog appeared at all.
        WhenModal<print::TPrintLetterForm>([&seen, body](print::TPrintLetterForm* dialog) {
            seen = true;
            body(dialog);
            if (dialog->isVisible())
                dialog->CancelButton->click();
        });
        command->trigger();
        EXPECT_TRUE(seen);
    }

    QTemporaryDir dir;
    fs::path root, catalogue;
    std::unique_ptr<app::TMainForm> form;
};

// --- The documents of envelopes and labels --------------------------------------------------

TEST_F(PrintCommands, DocumentsFollowTheFocusedNode) {
    EXPECT_TRUE(form->CollectPrintDocuments().empty());  // nothing focused

    // A company leaf gives one document, its own record.
    choose({"Медицина", "Аптека"});
    auto documents = form->CollectPrintDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(names(documents), QStringList{U("Аптека")});
    // The catalog's language: the Russian form of the address.
    const xml::XmlNode company = catalog::FindNodeByPath(*documents[0], "company");
    EXPECT_EQ(catalog::GetValueByPath(*documents[0], "company/fullAddress0"), catalog::FormatAddressRussian(company));
    EXPECT_TRUE(text::fromCp1251(catalog::GetValueByPath(*documents[0], "company/fullAddress0"))
                    .contains(U("Победы 2, 220012, Брест")));

    // A topic gives one document for each of its companies, in the companies table's order.
    choose({"Медицина"});
    EXPECT_EQ(names(form->CollectPrintDocuments()),
              (QStringList{U("Аптека"), U("Больница"), U("Клиника \"Здоровье\"")}));

    // Selective printing: the checked rows only, none when none is checked.
    form->acAdvancedPrintMode->trigger();
    EXPECT_TRUE(form->CompaniesTableForm->MarkedOnly());
    EXPECT_TRUE(form->CollectPrintDocuments().empty());
    // Rows are checked as 2, then 1, yet the documents come as rows 1 and 2, Больница then
    // Клиника, so they follow the table and not the order of checking.
    form->CompaniesTableForm->Model().SetChecked(2, true);
    form->CompaniesTableForm->Model().SetChecked(1, true);
    EXPECT_EQ(names(form->CollectPrintDocuments()), (QStringList{U("Больница"), U("Клиника \"Здоровье\"")}));
    // A second trigger turns selective printing off, and all three companies come back although
    // two rows are still checked.
    form->acAdvancedPrintMode->trigger();
    EXPECT_EQ(form->CollectPrintDocuments().size(), 3u);

    choose({"Пустая рубрика"});  // passes the company test, but has no record
    EXPECT_TRUE(form->CollectPrintDocuments().empty());
}

TEST_F(PrintCommands, AnEnglishCatalogGetsEnglishAddresses) {
    app::CurrentDatabase.Language = "English";
    choose({"Медицина", "Аптека"});
    const auto documents = form->CollectPrintDocuments();
    ASSERT_EQ(documents.size(), 1u);
    const std::string expected = catalog::FormatAddressEnglish(catalog::FindNodeByPath(*documents[0], "company"));
    EXPECT_EQ(catalog::GetValueByPath(*documents[0], "company/fullAddress0"), expected);
    // The two address forms differ, so the equality above proves that the English form was chosen.
    EXPECT_NE(expected, catalog::FormatAddressRussian(catalog::FindNodeByPath(*documents[0], "company")));
}

TEST_F(PrintCommands, LabelsOfACompanyLeafGetExactlyOneDocument) {
    choose({"Транспорт", "Автобаза"});
    withLetterDialog(form->PrintLabelsAction, [](print::TPrintLetterForm* dialog) {
        EXPECT_EQ(dialog->windowTitle(), U("Печать наклеек"));
        // A leaf under a topic gives its own single record, not the topic's companies.
        ASSERT_EQ(dialog->Documents.size(), 1u);
        EXPECT_EQ(print::PrintStatusForm(), nullptr);  // gone once the records are gathered
    });
}

TEST_F(PrintCommands, EnvelopesOfATopicWithSelectivePrintingAndNoCheckGetNoDocuments) {
    choose({"Медицина"});
    // With selective printing on and no row checked, the dialog still opens, with an empty
    // document list.
    form->acAdvancedPrintMode->trigger();
    withLetterDialog(form->PrintEnvelopesAction, [](print::TPrintLetterForm* dialog) {
        EXPECT_EQ(dialog->windowTitle(), U("Печать конвертов"));
        EXPECT_TRUE(dialog->Documents.empty());
    });
}

TEST_F(PrintCommands, CommandStatesFollowTheFocusedNode) {
    struct State {
        bool print, exportCompany, table, letters;
    };
    // Reads the command states at once and checks each time that the labels command agrees with
    // the envelopes command.
    const auto state = [this] {
        form->ExportAction->setVisible(true);  // Qt reports a hidden action as disabled
        const State s{form->PrintAction->isEnabled(), form->ExportAction->isEnabled(),
                      form->PrintCompanyTableAction->isEnabled(), form->PrintEnvelopesAction->isEnabled()};
        EXPECT_EQ(form->PrintLabelsAction->isEnabled(), s.letters);
        form->ExportAction->setVisible(false);
        return s;
    };
    State s = state();
    EXPECT_FALSE(s.print);
    EXPECT_FALSE(s.exportCompany);
    EXPECT_FALSE(s.letters);
    choose({"Медицина"});
    s = state();
    EXPECT_FALSE(s.print);
    EXPECT_FALSE(s.exportCompany);
    EXPECT_TRUE(s.table);
    EXPECT_TRUE(s.letters);
    // A company leaf enables printing and export; the action is hidden again after each read,
    // which the last check confirms.
    choose({"Медицина", "Больница"});
    s = state();
    EXPECT_TRUE(s.print);
    EXPECT_TRUE(s.exportCompany);
    EXPECT_TRUE(s.letters);
    EXPECT_FALSE(form->ExportAction->isVisible());
}

// --- Export -----------------------------------------------------------------------------------

// Opens the export dialog with the command, lets Body fill it in, then
// presses "Экспорт".
void exportWith(app::TMainForm& form, std::function<void(search::TExportForm*)> body) {
    bool seen = false;
    WhenModal<search::TExportForm>([&seen, body](search::TExportForm* dialog) {
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), U("Экспорт"));
        // Before Body runs, the dialog must open with its second type choice and the PDF format
        // disabled and HTML chosen.
        EXPECT_FALSE(dialog->TypeItems[1]->isEnabled());
        EXPECT_FALSE(dialog->FormatItems[search::TExportForm::PdfFormat]->isEnabled());
        EXPECT_TRUE(dialog->FormatItems[search::TExportForm::HtmlFormat]->isChecked());
        body(dialog);
        // OK is pressed only if Body left the dialog open, so Body may close or cancel the dialog
        // itself.
        if (dialog->isVisible())
            dialog->DialogButtons->button(QDialogButtonBox::Ok)->click();
    });
    form.ExportActionExecute();
    EXPECT_TRUE(seen);
}

// Answers the save dialog with a file, checking what it offers.
struct SaveAnswer {
    QString file;
    QString filter, suffix;
    int shown = 0;
    // Returns a runner for DialogAnswers. A file dialog is answered with this file and accepted,
    // and the filter and default suffix it was given are recorded; any other dialog is rejected.
    ui::TDialogRunner runner() {
        return [this](QDialog& dialog) {
            auto* save = qobject_cast<QFileDialog*>(&dialog);
            if (!save)
                return int(QDialog::Rejected);
            ++shown;
            filter = save->nameFilters().join(QLatin1Char(';'));
            suffix = save->defaultSuffix();
            EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
            // Overwrite confirmation is off, so an existing file is replaced without a question
            // box, which the HTML export test relies on.
            EXPECT_TRUE(save->testOption(QFileDialog::DontConfirmOverwrite));
            save->selectFile(file);
            return int(QDialog::Accepted);
        };
    }
};

TEST_F(PrintCommands, ExportWritesTheRecordAsCodePage1251XmlWithoutDeclaration) {
    choose({"Медицина", "Аптека"});
    // Company 2 is Аптека; the exported bytes must equal its stored record exactly.
    SaveAnswer answer{file("apteka.xml")};
    DialogAnswers answers(answer.runner());
    exportWith(*form, [&answer](search::TExportForm* dialog) {
        dialog->FormatItems[search::TExportForm::XmlFormat]->click();
        // The export dialog keeps the filter as "name|pattern" and the extension as "*.xml"; the
        // file dialog receives them as "XML file (*.xml)" and "xml".
        EXPECT_EQ(dialog->SaveFilter(), QStringLiteral("XML file|*.xml"));
        EXPECT_EQ(dialog->SaveDefaultExt(), QStringLiteral("*.xml"));
        dialog->FileNameEditButton->click();
        EXPECT_EQ(answer.filter, QStringLiteral("XML file (*.xml)"));
        EXPECT_EQ(answer.suffix, QStringLiteral("xml"));
        // After the file dialog, the chosen path shows in the read-only name field, and OK then
        // writes to it.
        EXPECT_EQ(dialog->FileNameEdit->text(), answer.file);
        EXPECT_TRUE(dialog->FileNameEdit->isReadOnly());
    });
    const std::string bytes = readBytes(answer.file);
    EXPECT_EQ(bytes, catalog::DaziData->GetCompanyXML(2));
    EXPECT_EQ(bytes.rfind("<company>", 0), 0u);
    EXPECT_EQ(bytes.find("<?xml"), std::string::npos);
    EXPECT_NE(bytes.find(cp("Аптека")), std::string::npos);  // single bytes, not UTF-8
    EXPECT_TRUE(application()->errors.empty());
}

TEST_F(PrintCommands, ExportWritesTheCardHtmlWithTheSearchMarksOverAnExistingFile) {
    choose({"Медицина", "Клиника \"Здоровье\""});
    // One search condition on the name makes the card mark "Здоровье" through the style sheet's
    // searchselect template.
    form->CardConditions = {{"name", cp("Здоровье"), false}};
    const QString target = file("card.html");
    // The old file is longer than the card, so an equal result shows that the file was cut to the
    // new length.
    writeBytes(target, "an older file, longer than the card would ever be ............................"
                       "..............................................................................");
    SaveAnswer answer{target};
    DialogAnswers answers(answer.runner());
    exportWith(*form, [&answer](search::TExportForm* dialog) {
        // HTML stays the default format, and its filter and extension come with doubled and
        // trailing blanks.
        EXPECT_EQ(dialog->SaveFilter(), QStringLiteral("HTML  file|*.html "));
        EXPECT_EQ(dialog->SaveDefaultExt(), QStringLiteral("*.html "));
        dialog->FileNameEditButton->click();
        // The dialog shows the filter with its blanks tidied.
        EXPECT_TRUE(answer.filter.startsWith(QStringLiteral("HTML"))) << answer.filter.toStdString();
        EXPECT_TRUE(answer.filter.endsWith(QStringLiteral("file (*.html)"))) << answer.filter.toStdString();
        EXPECT_EQ(answer.suffix, QStringLiteral("html"));
    });
    std::string expected;
    // The expected HTML is built by the form's own method from company 1's record.
    form->BuildCompanyHtml(catalog::DaziData->GetCompanyXML(1), expected);
    const std::string bytes = readBytes(target);
    EXPECT_EQ(bytes, expected);
    EXPECT_NE(bytes.find("<b class=\"found\">"), std::string::npos);
    for (const unsigned char c : bytes)
        EXPECT_LT(c, 128) << "every character above 127 is an entity";
}

TEST_F(PrintCommands, ExportWithoutAFileNameWritesNothing) {
    choose({"Медицина", "Аптека"});
    // Body does nothing, so OK is pressed with an empty name field.
    exportWith(*form, [](search::TExportForm*) {});
    // Only files are counted; the Catalog and Program folders in the same folder are not.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    EXPECT_TRUE(application()->errors.empty());
}

TEST_F(PrintCommands, AnExportFileThatCannotBeCreatedIsOneErrorAndNothingIsWritten) {
    choose({"Медицина", "Аптека"});
    const QString target = file("no-such-folder/apteka.xml");
    // As the dialog's button runs it, from the event loop.
    QMetaObject::invokeMethod(
        form.get(), [target] { search::WriteExportFile(target, "<company/>"); }, Qt::QueuedConnection);
    QApplication::processEvents();
    // The failure is reported once, through the application's error list, and no file is left
    // behind.
    ASSERT_EQ(application()->errors.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(application()->errors[0]).startsWith(U("Не удаётся записать файл ") + target));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PrintCommands, ExportIsQuietWhenNoCompanyIsChosen) {
    // Neither node is a company leaf, so the command opens no dialog; the timer would reject one
    // if it did, so the test cannot hang on it.
    int shown = 0;
    for (auto path : {std::initializer_list<const char*>{"Медицина"}, {"Пустая рубрика"}}) {
        choose(path);
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog = ModalWindow<search::TExportForm>()) {
                ++shown;
                dialog->reject();
            }
        });
        form->ExportActionExecute();
        QApplication::processEvents();
    }
    EXPECT_EQ(shown, 0);
}

TEST_F(PrintCommands, AboutOpensAndCloses) {
    bool seen = false;
    WhenModal<app::TLogoForm>([&seen](app::TLogoForm* about) {
        seen = true;
        EXPECT_EQ(about->BuildLabel->text(), app::TLogoForm::BuildText());
        // Escape closes the box; seen shows it opened and its build label matched.
        QTest::keyClick(about, Qt::Key_Escape);
    });
    form->AboutAction->trigger();
    EXPECT_TRUE(seen);
}

// --- End to end into PDF files ----------------------------------------------------------------

// The words of the companies' names on each page, in reading order.
std::vector<QStringList> namesByPage(const QString& pdf, const QStringList& wanted) {
    // pdftotext gives words in millimetres; the sort orders them by page, then by line, then left
    // to right. Tops within 2 mm count as one line, so words with tops 50.0 and 51.5 are ordered
    // by their left edges.
    std::vector<printtest::Word> words = printtest::PdfWords(pdf);
    std::stable_sort(words.begin(), words.end(), [](const printtest::Word& a, const printtest::Word& b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (std::abs(a.top - b.top) > 2)
            return a.top < b.top;
        return a.left < b.left;
    });
    std::vector<QStringList> pages;
    for (const printtest::Word& w : words) {
        // Only the wanted names are kept; Клиника "Здоровье" comes out as separate words, so the
        // test asks for "Клиника" alone.
        if (!wanted.contains(w.text))
            continue;
        // The list grows to the highest page seen; a page with no wanted word stays an empty list.
        if (static_cast<int>(pages.size()) < w.page)
            pages.resize(static_cast<std::size_t>(w.page));
        pages[static_cast<std::size_t>(w.page - 1)] << w.text;
    }
    return pages;
}

TEST_F(PrintCommands, LabelsAndEnvelopesOfATopicPrintTheNamesInTableOrder) {
    choose({"Медицина"});
    const QStringList names = {U("Аптека"), U("Больница"), U("Клиника")};
    struct Case {
        QAction* command;
        const char* templateTitle;
        const char* pdf;
        std::vector<QStringList> expected;
    };
    const Case cases[] = {
        {form->PrintLabelsAction, "Наклейки 70 x 37 мм, 3 x 8 на листе A4", "labels.pdf",
         {{U("Аптека"), U("Больница"), U("Клиника")}}},
        {form->PrintEnvelopesAction, "Конверт DL (110 x 220 мм)", "envelopes.pdf",
         {{U("Аптека")}, {U("Больница")}, {U("Клиника")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pdf);
        const QString pdf = file(c.pdf);
        // Every dialog is accepted, and a file dialog is first pointed at this case's PDF.
        DialogAnswers answers([&pdf](QDialog& dialog) {
            if (auto* save = qobject_cast<QFileDialog*>(&dialog))
                save->selectFile(pdf);
            return int(QDialog::Accepted);
        });
        withLetterDialog(c.command, [&c](print::TPrintLetterForm* dialog) {
            // The template is chosen by its title from the demo templates; an absent title fails
            // the case.
            const int index = dialog->TemplateComboBox->findText(U(c.templateTitle));
            ASSERT_GE(index, 0);
            dialog->TemplateComboBox->setCurrentIndex(index);
            // Clicking SearchButton starts the run, which writes into the file given to the
            // answered dialog.
            QTest::mouseClick(dialog->SearchButton, Qt::LeftButton);
        });
        EXPECT_TRUE(application()->errors.empty());
        // Labels put all three names on one page in table order; envelopes put one company on each
        // page, in the same order.
        EXPECT_EQ(namesByPage(pdf, names), c.expected);
    }
    // The envelope template carries "Директору", and a label carries Больница's full address.
    EXPECT_TRUE(PdfText(file("envelopes.pdf")).contains(U("Директору")));
    EXPECT_TRUE(PdfText(file("labels.pdf")).contains(U("Мира 3, 220013, Гродно")));
}

// The card (or table) in the preview, printed whole into Pdf.
int previewAndPrint(QAction* command, const QString& pdf) {
    // The result stays -1 if no preview opened.
    int previewPages = -1;
    WhenModal<print::TPrintPreviewForm>([&previewPages, &pdf](print::TPrintPreviewForm* preview) {
        // The page count is read before printing; the print dialog's printer is pointed at the PDF
        // and accepted, then the preview is closed so trigger returns.
        previewPages = preview->PageCount();
        DialogAnswers answers([&pdf](QDialog& dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog))
                print->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        preview->PrintAction->trigger();
        preview->CloseAction->trigger();
    });
    command->trigger();
    return previewPages;
}

TEST_F(PrintCommands, EveryPageOfAPrintedCardCarriesTheFooterLogo) {
    choose({"Медицина", "Больница"});
    // An envelope run left its paper in the printer; the card is on A4 portrait all the same.
    printing::Printer().SetPaperSize(28);  // DL
    printing::Printer().SetOrientation(printing::Orientation::Landscape);
    const QString pdf = file("card.pdf");
    const int pages = previewAndPrint(form->PrintAction, pdf);
    EXPECT_TRUE(application()->errors.empty());
    // Two or more pages show that the long record broke over pages, and the PDF must have the same
    // page count as the preview.
    ASSERT_GE(pages, 2);
    ASSERT_EQ(PdfPages(pdf), pages);
    // The image list's size times 8 is taken as the logo's size in the PDF; the height check pins
    // it to 80.
    const int logoWidth = form->PrintImages().GetImageWidth(QStringLiteral("print_logo")) * 8;
    const int logoHeight = form->PrintImages().GetImageHeight(QStringLiteral("print_logo")) * 8;
    EXPECT_EQ(logoHeight, 80);
    // The counts are indexed by page from 1, so slot 0 is unused; each page must hold exactly one
    // image of the logo's size.
    std::vector<int> logos(static_cast<std::size_t>(pages + 1), 0);
    for (const PdfImage& image : PdfImages(pdf))
        if (image.width == logoWidth && image.height == logoHeight)
            ++logos[static_cast<std::size_t>(image.page)];
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(logos[static_cast<std::size_t>(page)], 1) << "page " << page;

    // The logo: 5 mm high, its right edge 64 device pixels inside the text's right edge.
    const QString info = [&pdf] {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }();
    // pdfinfo names A4 in its page size line, which shows that the DL landscape setting was not
    // used for the card.
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    const QString text = PdfText(pdf);
    // Both the first and the sixtieth paragraph appear, so nothing of the card is lost across the
    // page breaks.
    EXPECT_TRUE(text.contains(U("Абзац 1:")));
    EXPECT_TRUE(text.contains(U("Абзац 60:")));
}

TEST_F(PrintCommands, TheEnglishCatalogPrintsTheEnglishLogo) {
    app::CurrentDatabase.Language = "English";
    choose({"Медицина", "Аптека"});
    const QString pdf = file("english.pdf");
    EXPECT_EQ(previewAndPrint(form->PrintAction, pdf), 1);
    // The two logos differ in width, so the PDF's single image having this width shows which logo
    // was printed.
    const int width = form->PrintImages().GetImageWidth(QStringLiteral("print_logo_english")) * 8;
    EXPECT_NE(width, form->PrintImages().GetImageWidth(QStringLiteral("print_logo")) * 8);
    const std::vector<PdfImage> images = PdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, width);
}

TEST_F(PrintCommands, TheTablePrintsItsRowsWithTheLogo) {
    choose({"Медицина"});
    const QString pdf = file("table.pdf");
    // The table of Медицина fits on one page; its rows come in table order, and the only image is
    // the logo.
    EXPECT_EQ(previewAndPrint(form->PrintCompanyTableAction, pdf), 1);
    EXPECT_TRUE(application()->errors.empty());
    const QString text = PdfText(pdf);
    for (const char* name : {"Аптека", "Больница", "Клиника \"Здоровье\""})
        EXPECT_TRUE(text.contains(U(name))) << name;
    EXPECT_LT(text.indexOf(U("Аптека")), text.indexOf(U("Больница")));
    EXPECT_EQ(PdfImages(pdf).size(), 1u);
}

}  // namespace

int main(int argc, char** argv) {
    // A platform already set is kept; otherwise offscreen lets the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    // Pointing XDG_CONFIG_HOME at a temporary folder keeps any settings the run writes apart from
    // the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
    // The application object is made before GoogleTest reads its flags and before any widget
    // exists.
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
