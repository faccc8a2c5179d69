// The program installed with `cmake --install` into a temporary prefix and
// run from there, on its own Firebird root and its installed, read-only demo
// catalogs: nothing refers to the build tree, a note typed in the installed
// program is kept in the user's copy across a restart while the installed
// files stay as they were, and without room for a copy the catalog opens
// read-only with what cannot work disabled.
#include "test_app_fixture.h"

#include "app/application.h"
#include "app/catalogue_discovery.h"
#include "app/lobby_form.h"
#include "app/main_form.h"
#include "app/program.h"
#include "app/window_icon.h"
#include "catalog/topic_tree_model.h"
#include "catalog/user_catalog_copy.h"
#include "platform/fb/fb.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using app_test::UiScript;
using app_test::visibleWindow;

namespace {

QTemporaryDir* Scratch = nullptr;

QString prefix() { return Scratch->path() + "/opt/marvenic"; }
QString home() { return Scratch->path() + "/home"; }

// Every catalog database of the installation with the hash of its bytes.
std::map<QString, QByteArray> installedDatabases() {
    std::map<QString, QByteArray> hashes;
    QDirIterator files(prefix() + "/Data", {"*.gdb"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        hashes[file.fileName()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return hashes;
}

void setWritable(const QString& folder, bool writable) {
    for (const auto& entry : fs::recursive_directory_iterator(folder.toStdString())) {
        if (entry.is_symlink())
            continue;
        fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        writable ? fs::perm_options::add : fs::perm_options::remove);
    }
    fs::permissions(folder.toStdString(), fs::perms::owner_write,
                    writable ? fs::perm_options::add : fs::perm_options::remove);
}

// Closes the error boxes that appear and keeps their texts.
class ErrorBoxes {
public:
    ErrorBoxes() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = visibleWindow<QMessageBox>()) {
                texts.push_back(box->text());
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start();
    }
    std::vector<QString> texts;

private:
    QTimer m_timer;
};

class InstalledProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Scratch = new QTemporaryDir;
        ASSERT_TRUE(Scratch->isValid());
        QProcess install;
        install.start(CMAKE_COMMAND, {"--install", MARVENIC_BUILD_DIR, "--prefix", prefix()});
        ASSERT_TRUE(install.waitForFinished(600000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
        // Read-only as an installed folder is, for everybody.
        setWritable(prefix() + "/Data", false);
        // The program's own root, as RunProgram sets it; never the build tree's.
        qunsetenv("FIREBIRD");
        qputenv("HOME", QFile::encodeName(home()));
    }
    static void TearDownTestSuite() {
        setWritable(prefix() + "/Data", true);
        delete Scratch;
        Scratch = nullptr;
    }
    void SetUp() override {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home() + "/share"));
        fs::remove_all((home() + "/share").toStdString());
    }

    // Runs the installed program: the first catalog of the lobby, its first
    // company, then Act on the main window before it closes.
    int run(const std::function<void(app::TMainForm*)>& Act) {
        UiScript script({[] {
                             auto* lobby = visibleWindow<app::TLobbyForm>();
                             if (!lobby)
                                 return false;
                             lobby->CatalogueButtons().at(0)->click();
                             return true;
                         },
                         [&] {
                             auto* form = visibleWindow<app::TMainForm>();
                             if (!form || form->TopicsModel->nodeCount() == 0)
                                 return false;
                             opened = app::CurrentDatabase.Path;
                             for (int node = 1; node <= form->TopicsModel->nodeCount(); ++node) {
                                 const catalog::TreeDataRec& data = form->TopicsModel->nodeData(node);
                                 if (data.IsCompany() && data.CompanyID > 0) {
                                     company = data.CompanyID;
                                     form->TopicsTree->setCurrentIndex(form->TopicsModel->indexOf(node));
                                     break;
                                 }
                             }
                             Act(form);
                             form->close();
                             return true;
                         }});
        const int code = app::RunProgram(prefix());
        EXPECT_TRUE(script.finished());
        return code;
    }

    QString opened;
    int company = 0;
};

TEST_F(InstalledProgram, NothingInTheInstallationRefersToTheBuildTree) {
    const QByteArray build = MARVENIC_BUILD_DIR;
    QDirIterator entries(Scratch->path(), QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    int files = 0;
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isSymLink()) {
            const QString target = entry.symLinkTarget();
            EXPECT_FALSE(target.startsWith(build)) << entry.filePath().toStdString();
            EXPECT_TRUE(QFileInfo::exists(target)) << entry.filePath().toStdString() << " -> " << target.toStdString();
            continue;
        }
        QFile file(entry.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(build)) << entry.filePath().toStdString();
        ++files;
    }
    EXPECT_GT(files, 20);

    QFile plugins(prefix() + "/firebird/plugins.conf");
    ASSERT_TRUE(plugins.open(QIODevice::ReadOnly));
    EXPECT_TRUE(plugins.readAll().contains(QFile::encodeName("path = " + prefix() + "/udr")));
    EXPECT_TRUE(QFileInfo(prefix() + "/bin/marvenic").isSymLink());
    EXPECT_EQ(QFileInfo(prefix() + "/bin/marvenic").symLinkTarget(), prefix() + "/marvenic");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString icon = QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(prefix()).arg(size).arg(MARVENIC_APP_ID);
        EXPECT_EQ(QImage(icon).size(), QSize(size, size)) << icon.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(prefix() + "/share/applications/" MARVENIC_APP_ID ".desktop"));
    EXPECT_TRUE(QFileInfo::exists(prefix() + "/share/metainfo/" MARVENIC_APP_ID ".metainfo.xml"));
}

TEST(WindowIcon, EveryDrawnSizeIsCompiledIn) {
    const QIcon icon = app::WindowIcon();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        // Drawn, not empty: the navy of the book is there.
        bool navy = false;
        for (int y = 0; y < image.height() && !navy; ++y)
            for (int x = 0; x < image.width() && !navy; ++x)
                navy = image.pixelColor(x, y).alpha() == 255 && image.pixelColor(x, y).blue() > 100 &&
                       image.pixelColor(x, y).red() < 60;
        EXPECT_TRUE(navy) << size;
    }
    EXPECT_EQ(app::DesktopId(), MARVENIC_APP_ID);
}

TEST_F(InstalledProgram, ANoteTypedInTheInstalledProgramIsKeptInTheUsersCopy) {
    const auto before = installedDatabases();
    ASSERT_EQ(before.size(), 4u);

    ErrorBoxes boxes;
    bool readOnly = true;
    EXPECT_EQ(run([&](app::TMainForm* form) {
                  readOnly = form->CatalogueReadOnly() || form->NotesMemo->isReadOnly() ||
                             !form->SearchAction->isEnabled();
                  form->NotesMemo->setFocus();
                  QTest::keyClicks(form->NotesMemo, "Call on Monday");
              }),
              0);
    EXPECT_FALSE(readOnly);
    const int noted = company;
    ASSERT_GT(noted, 0);
    const QString catalogue = opened;

    QString shown;
    EXPECT_EQ(run([&](app::TMainForm* form) { shown = form->NotesMemo->toPlainText(); }), 0);
    EXPECT_EQ(opened, catalogue);
    EXPECT_EQ(company, noted);
    EXPECT_EQ(shown, "Call on Monday");
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front().toStdString();

    // In the copy under the user's data folder; the installed files as they were.
    const QString copy = catalog::UserCopyPath(catalogue + "tolvik.gdb",
                                               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    ASSERT_TRUE(copy.startsWith(home() + "/share/")) << copy.toStdString();
    ASSERT_TRUE(QFileInfo::exists(copy)) << copy.toStdString();
    fb::Connection db;
    db.attach(QFile::encodeName(copy).toStdString());
    auto note = db.open("SELECT Note FROM NOTES WHERE CompanyID = ?", {fb::Param::integer(noted)});
    ASSERT_TRUE(note->next());
    EXPECT_EQ(note->getText(0), "Call on Monday");
    note->close();
    // The database function through the installed root's module path.
    auto name = db.open("SELECT FIRST 1 SUPERSELECT(XML, 'name', '<Mpvrtoyxa374kcuqbzjnLKPoatvmu') FROM Companies");
    ASSERT_TRUE(name->next());
    EXPECT_FALSE(name->getText(0).empty());
    name->close();
    db.detach();
    EXPECT_EQ(installedDatabases(), before);
}

TEST_F(InstalledProgram, WithoutRoomForACopyTheCatalogueOpensReadOnlyAndSaysSo) {
    // A data folder that cannot be made: its parent is a plain file.
    QFile blocker(home() + "/blocked");
    ASSERT_TRUE(QDir().mkpath(home()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(home() + "/blocked/share"));
    const auto before = installedDatabases();

    ErrorBoxes boxes;
    bool readOnly = false, searchEnabled = true, notesReadOnly = false, notesEnabled = false;
    QString noteBefore, noteAfter, placeholder;
    EXPECT_EQ(run([&](app::TMainForm* form) {
                  readOnly = form->CatalogueReadOnly();
                  searchEnabled = form->SearchAction->isEnabled();
                  notesReadOnly = form->NotesMemo->isReadOnly();
                  notesEnabled = form->NotesMemo->isEnabled();
                  placeholder = form->NotesMemo->placeholderText();
                  noteBefore = form->NotesMemo->toPlainText();
                  form->NotesMemo->setFocus();
                  QTest::keyClicks(form->NotesMemo, "lost");
                  noteAfter = form->NotesMemo->toPlainText();
                  // Browsing works: the card of the company is shown.
                  EXPECT_FALSE(form->TopicsTree->currentIndex().data().toString().isEmpty());
              }),
              0);
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(searchEnabled);
    EXPECT_TRUE(notesEnabled);  // the note can be read
    EXPECT_TRUE(notesReadOnly);
    EXPECT_FALSE(placeholder.isEmpty());
    EXPECT_EQ(noteAfter, noteBefore);
    ASSERT_EQ(boxes.texts.size(), 1u) << "one clear error";
    EXPECT_TRUE(boxes.texts[0].contains("Not a directory")) << boxes.texts[0].toStdString();
    // In the language of the catalog, the English one first in the lobby.
    EXPECT_TRUE(opened.endsWith("/English/")) << opened.toStdString();
    EXPECT_TRUE(boxes.texts[0].contains("The catalogue is open read-only")) << boxes.texts[0].toStdString();
    EXPECT_EQ(placeholder, "The catalogue is open read-only: notes are not saved.");
    EXPECT_EQ(installedDatabases(), before);
}

TEST_F(InstalledProgram, TheCommandOnThePathFindsTheProgramFolder) {
    // Started through bin/marvenic, the program takes its folder from the
    // executable the link names: it finds the four catalogs and waits in the
    // lobby. In bin/ itself it would find none and end at once.
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("FIREBIRD");
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(prefix() + "/bin/marvenic", {});
    ASSERT_TRUE(program.waitForStarted());
    EXPECT_FALSE(program.waitForFinished(5000)) << "ended with code " << program.exitCode();
    program.kill();  // only the process this test started
    program.waitForFinished();
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app::TApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
