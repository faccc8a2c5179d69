/*
 * Supplies the shared helpers for the application tests. It builds a small two-language catalog
 * database once per process and copies it into temporary program folders, and it writes
 * windows-1251 info files. It also drives the UI through UiScript's polled steps and collects
 * every visible text of a window. TestProgramFolder owns a temporary folder and restores the
 * current directory when it is destroyed. UiScript retries its current step every 10 ms until the
 * step returns true, and after 6000 ticks it gives up by closing every top-level window.
 */
#include "test_app_fixture.h"

#include "builder.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMetaClassInfo>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

namespace app_test {
namespace {

// A minimal windows-1251 stylesheet that outputs a company's name as a heading. catalogueSource
// stores it as Org.xsl, and addCatalogue writes it beside each copied database.
const char* const StyleSheet = R"(<?xml version="1.0" encoding="windows-1251"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="windows-1251"/>
  <xsl:template match="/"><html><body><h1><xsl:value-of select="company/name"/></h1></body></html></xsl:template>
</xsl:stylesheet>
)";

// Three parent topics, with -1 as their second value, each hold leaves numbered 1 to 4. These are
// the same numbers given to the four companies below, so every company is reached from some leaf.
makecatalog::CatalogSource catalogueSource(bool english) {
    using makecatalog::TopicNode;
    // Both languages pass through cp1251, so the stored names are windows-1251 bytes matching the
    // encoding that the stylesheet declares.
    auto name = [english](const char* ru, const char* en) { return cp1251(english ? en : ru); };
    makecatalog::CatalogSource source;
    TopicNode medicine{name("Медицина", "Medicine"), -1, 0, false, {}};
    medicine.children.push_back({name("Клиника", "Clinic"), 1, 2, false, {}});
    medicine.children.push_back({name("Аптека", "Pharmacy"), 2, 1, false, {}});
    TopicNode transport{name("Транспорт", "Transport"), -1, 0, false, {}};
    transport.children.push_back({name("Автобаза", "Depot"), 3, 4, false, {}});
    TopicNode empty{name("Разное", "Other"), -1, 0, false, {}};
    empty.children.push_back({name("Типография", "Printing house"), 4, 0, false, {}});
    source.topics = {medicine, transport, empty};
    for (int id = 1; id <= 4; ++id)
        source.companies.push_back({id, "<company><name>" + std::to_string(id) + "</name></company>", {}, {}});
    source.files["Org.xsl"] = StyleSheet;
    return source;
}

// Built once per language and process; every program folder gets a copy.
const QString& builtDatabase(bool english) {
    // Both maps are keyed by language. The QTemporaryDir objects live until the process ends, so
    // the first call per language pays for buildCatalog and later calls only return the cached
    // path.
    static std::map<bool, std::unique_ptr<QTemporaryDir>> built;
    static std::map<bool, QString> paths;
    if (!built.count(english)) {
        auto dir = std::make_unique<QTemporaryDir>();
        makecatalog::buildCatalog(catalogueSource(english), dir->path().toStdString());
        // The database is expected as tolvik.gdb inside the build folder; addCatalogue copies it
        // from there.
        paths[english] = dir->path() + "/tolvik.gdb";
        built[english] = std::move(dir);
    }
    return paths[english];
}

}  // namespace

std::string cp1251(const char* utf8) { return text::utf8ToCp1251(utf8); }

// Produces a tolvik.xml body with CRLF line ends. Name and description are converted to cp1251 so
// they match the declared encoding, and order is written in decimal.
std::string infoFile(const char* nameUtf8, const char* descriptionUtf8, int order) {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<databaseInfo><name>" + cp1251(nameUtf8) +
           "</name><description>" + cp1251(descriptionUtf8) + "</description><order>" + std::to_string(order) +
           "</order></databaseInfo>\r\n";
}

// The current directory is recorded before anything else so the destructor can put it back. A
// folder that fails to create is reported, but construction still continues.
TestProgramFolder::TestProgramFolder() : m_previousCurrent(QDir::currentPath()) {
    EXPECT_TRUE(m_dir.isValid());
}

// The program makes its folder the current one; give it back before it goes.
TestProgramFolder::~TestProgramFolder() { QDir::setCurrent(m_previousCurrent); }

// Missing parent folders are made first, so a nested path such as Data/x/English/Org.xsl works.
// The bytes are written unchanged, which keeps cp1251 content intact.
void TestProgramFolder::writeFile(const QString& relativePath, const std::string& bytes) {
    const QString full = path() + relativePath;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << full.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The result of QFile::remove is ignored, so removing a file that is not there passes silently.
void TestProgramFolder::removeFile(const QString& relativePath) { QFile::remove(path() + relativePath); }

// Only the folder name "English" selects the English build; any other language gets the Russian
// one. An empty info string skips tolvik.xml, and the database copy is asserted.
void TestProgramFolder::addCatalogue(const QString& folder, const QString& language, const std::string& info) {
    const QString relative = "Data/" + folder + "/" + language + "/";
    const bool english = language == QLatin1String("English");
    for (const auto& [name, bytes] : catalogueSource(english).files)
        writeFile(relative + QString::fromStdString(name), bytes);
    if (!info.empty())
        writeFile(relative + "tolvik.xml", info);
    ASSERT_TRUE(QFile::copy(builtDatabase(english), path() + relative + "tolvik.gdb"));
}

// Writes a zero-byte tolvik.gdb and no stylesheet, giving a catalogue whose database file exists
// but holds nothing.
void TestProgramFolder::addEmptyCatalogue(const QString& folder, const QString& language, const std::string& info) {
    const QString relative = "Data/" + folder + "/" + language + "/";
    writeFile(relative + "tolvik.gdb", "");
    if (!info.empty())
        writeFile(relative + "tolvik.xml", info);
}

// Copies the three language files from the distribution folder set at build time, naming the one
// that failed.
void TestProgramFolder::addLanguageFiles() {
    for (const char* name : {"Lang.lng", "Russian.lng", "English.lng"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(MARVENIC_DIST_DIR "/") + name, path() + name)) << name;
}

// The target path is returned even when the copy fails; the failure is only recorded.
QString TestProgramFolder::addExecutable() {
    const QString target = path() + "marvenic";
    EXPECT_TRUE(QFile::copy(QStringLiteral(MARVENIC_EXECUTABLE), target));
    return target;
}

// Lives on the heap so the pointer captured by the timer lambda stays fixed. next indexes the step
// being tried, ticks counts every timeout, and gaveUp marks the guard's abort.
struct UiScript::State {
    std::vector<Step> steps;
    std::size_t next = 0;
    int ticks = 0;
    bool gaveUp = false;
    QTimer timer;
};

UiScript::UiScript(std::vector<Step> steps) : m_state(std::make_unique<State>()) {
    m_state->steps = std::move(steps);
    // At 10 ms per tick the steps only run once an event loop is spinning.
    m_state->timer.setInterval(10);
    QObject::connect(&m_state->timer, &QTimer::timeout, [state = m_state.get()] {
        if (state->next >= state->steps.size()) {
            state->timer.stop();
            return;
        }
        // A step returning false is tried again on the next tick; only true moves on to the next
        // step.
        if (state->steps[state->next]())
            ++state->next;
        // A guard against hanging, not a measure of speed.
        if (++state->ticks > 6000 && state->next < state->steps.size()) {
            state->gaveUp = true;
            state->next = state->steps.size();
            for (QWidget* window : QApplication::topLevelWidgets())
                window->close();
        }
    });
    m_state->timer.start();
}

UiScript::~UiScript() = default;

// Stays false both while steps remain and after giving up; it is true only when every step
// succeeded.
bool UiScript::finished() const { return m_state->next >= m_state->steps.size() && !m_state->gaveUp; }
bool UiScript::gaveUp() const { return m_state->gaveUp; }

bool hasCyrillic(const QString& text) {
    // U+0400 to U+04FF is the Unicode Cyrillic block, so any Russian letter makes this true.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4FF; });
}

// Collects texts from the window first, then from its descendants, then from all actions. Empty
// strings are dropped and duplicates are kept.
std::vector<QString> visibleTexts(QWidget* window) {
    std::vector<QString> texts;
    auto add = [&texts](const QString& text) {
        if (!text.isEmpty())
            texts.push_back(text);
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        add(widget->windowTitle());
        add(widget->toolTip());
        add(widget->statusTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text());
        // A widget that declares a "Caption" class info names the property that holds its caption,
        // and the text is read through that name.
        if (const int info = widget->metaObject()->indexOfClassInfo("Caption"); info >= 0)
            add(widget->property(widget->metaObject()->classInfo(info).value()).toString());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group->title());
        if (auto* menu = qobject_cast<QMenu*>(widget))
            add(menu->title());
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs->tabText(i));
                add(tabs->tabToolTip(i));
            }
        // Header texts are read only when a model is attached, since headerData comes from the
        // model.
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model())
            for (int section = 0; section < header->count(); ++section)
                add(header->model()->headerData(section, header->orientation()).toString());
        if (auto* status = qobject_cast<QStatusBar*>(widget))
            add(status->currentMessage());
    }
    // Actions are gathered separately because menu and toolbar items exist as QAction objects
    // rather than widgets.
    for (QAction* action : window->findChildren<QAction*>()) {
        add(action->text());
        add(action->toolTip());
        add(action->statusTip());
        add(action->iconText());
    }
    return texts;
}

}  // namespace app_test
