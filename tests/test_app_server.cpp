// The main window on a catalog folder whose tolvik.server names a database
// on a Firebird server of the test's own: the program attaches there (no
// per-user copy), and when the server goes away under the notes box the user
// is told once, nothing typed is lost, and the next action connects again.
#include "private_server.h"
#include "server_fixture.h"

#include "app/application.h"
#include "app/catalogue_discovery.h"
#include "app/main_form.h"
#include "catalog/connection_loss.h"
#include "catalog/dazi_data.h"
#include "platform/fb/fb.h"
#include "test_application.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace server_test;

fbserver::PrivateServer& server() {
    static fbserver::PrivateServer instance(MARVENIC_UDR_MODULE);
    return instance;
}

std::string noteOnServer(const std::string& database, int company) {
    catalog::TDaziData other;
    other.Connect("", database);
    return other.GetNote(company);
}

class ServerCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const fs::path root(m_dir.path().toStdString());
        catalogue = root / "Catalog";
        const std::string file = BuildSharedCatalog(catalogue, CatalogKind::Ours);
        database = server().install(file, "app-" + std::to_string(++m_count) + ".fdb");
        fs::remove(file);  // only the server's database is there to open
        std::ofstream(catalogue / "tolvik.server") << "# the office server\n" << database << "\n";

        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "userdata").string()));
        app::ProgramFolder = QString::fromStdString((root / "Program").string()) + "/";
        app::CurrentDatabase = app::TDatabaseInfo();
        app::CurrentDatabase.Language = "Russian";
        app::CurrentDatabase.Path = QString::fromStdString(catalogue.string()) + "/";
        catalog::DaziData = std::make_unique<catalog::TDaziData>();
        form = std::make_unique<app::TMainForm>();
        form->OpenCatalogue();
        form->resize(900, 600);
        form->show();
        application()->errors.clear();
    }

    void TearDown() override {
        if (!server().running())
            server().start();
        form.reset();
        catalog::DaziData.reset();
        app::CurrentDatabase = app::TDatabaseInfo();
    }

    void type(const char* keys) {
        form->NotesMemo->setFocus();
        QTest::keyClicks(form->NotesMemo, keys);
    }

    QTemporaryDir m_dir;
    static inline int m_count = 0;
    fs::path catalogue;
    std::string database;
    std::unique_ptr<app::TMainForm> form;
};

TEST_F(ServerCatalogueTest, TheCatalogueIsOpenedOnTheServerAndNotesGoThere) {
    EXPECT_TRUE(catalog::DaziData->OnServer());
    EXPECT_FALSE(form->CatalogueReadOnly());
    form->LoadNote(5);
    type("ab");
    EXPECT_TRUE(application()->errors.empty());
    EXPECT_EQ(noteOnServer(database, 5), "ab");
    // No copy of a database was made for the user.
    EXPECT_FALSE(fs::exists(fs::path(m_dir.path().toStdString()) / "userdata"));
    EXPECT_FALSE(fs::exists(catalogue / "tolvik.gdb"));
}

TEST_F(ServerCatalogueTest, ALostServerIsToldOnceAndWhatIsTypedIsWrittenAfterTheNextActionReconnects) {
    form->LoadNote(5);
    type("ab");
    ASSERT_EQ(noteOnServer(database, 5), "ab");

    // The server restarts: the keystroke after it finds the connection gone.
    server().kill();
    server().start();
    type("cd");
    QCoreApplication::processEvents();  // the error reaches the central handler from the event loop
    ASSERT_EQ(application()->errors.size(), 1u);
    // What the user reads for it.
    const QString told = app::ExceptionMessage(catalog::EConnectionLost(application()->errors.front()));
    EXPECT_TRUE(told.startsWith(QString::fromUtf8("Нет связи с сервером каталога"))) << told.toStdString();

    // The server stays away for a while: more typing, no more messages.
    server().kill();
    type("ef");
    QTest::qWait(2100);  // past the pause between tries of the notes box
    type("g");
    EXPECT_EQ(application()->errors.size(), 1u);
    EXPECT_EQ(form->NotesMemo->toPlainText(), "abcdefg");

    // Back again: the next action (showing another company) attaches anew
    // and writes the kept text first.
    server().start();
    form->LoadNote(6);
    EXPECT_EQ(application()->errors.size(), 1u);
    EXPECT_EQ(noteOnServer(database, 5), "abcdefg");
    EXPECT_FALSE(catalog::DaziData->HasUnsavedNotes());
    type("x");
    EXPECT_EQ(noteOnServer(database, 6), "x");
    EXPECT_EQ(application()->errors.size(), 1u);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
