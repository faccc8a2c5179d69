// The per-user copy of a catalog database that cannot be written where it
// is installed: made on first use, kept, renewed with the user's notes and
// selections when the installed catalog changes, and never left half made.
#include "catalog_fixture.h"

#include "catalog/user_catalog_copy.h"
#include "platform/fb/fb.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

QByteArray fileHash(const fs::path& path) {
    QFile file(q(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Limits the size of files this process may write, as a full disk would:
// writes past the limit fail with EFBIG instead of ending the process.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

class UserCopyTest : public catalog_test::CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        data.Disconnect();
        installed = folder / "program" / "Data" / "Demo" / "Russian" / "tolvik.gdb";
        fs::create_directories(installed.parent_path());
        fs::copy_file(databasePath, installed);
        userData = folder / "home" / "share";
        expectedCopy = userData / "Data" / "Demo" / "Russian" / "tolvik.gdb";
    }

    // As a package installs it: marked read-only, no write bits.
    void installReadOnly() {
        fb::Connection::setReadOnly(installed.string(), true);
        fs::permissions(installed, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    // A new version of the installed catalog: one more company row, a note
    // and a selection of its own, and a new file time.
    void updateInstalled() {
        fs::permissions(installed, fs::perms::owner_read | fs::perms::owner_write);
        fb::Connection::setReadOnly(installed.string(), false);
        {
            fb::Connection db;
            db.attach(installed.string());
            db.execute("INSERT INTO Topics0 (TopicID, TopicName, L, R, CompanyID, Property)"
                       " VALUES (100, 'New company', 19, 20, 15, 0)");
            db.execute("INSERT INTO NOTES (CompanyID, NOTE) VALUES (12, 'shipped note')");
            db.execute("INSERT INTO SelectionNames (SelectionID, SelectionName, SelectionConditions)"
                       " VALUES (1, 'Shipped', NULL)");
            db.execute("INSERT INTO Selections (SelectionID, CompanyID) VALUES (1, 13)");
        }
        installReadOnly();
    }

    // Past the size of Firebird's lock files (1 MiB), which a full disk must
    // not stop; the file size limit of FullDisk lies in between.
    void growInstalled() {
        fb::Connection db;
        db.attach(installed.string());
        db.execute("INSERT INTO NOTES (CompanyID, NOTE) VALUES (999, ?)", {fb::Param::text(std::string(4 << 20, 'n'))});
    }
    static constexpr rlim_t RoomLeft = 2 << 20;

    catalog::TCatalogueDatabase use() { return catalog::UseCatalogueDatabase(q(installed), q(userData)); }

    std::string note(const fs::path& database, int company) {
        fb::Connection db;
        db.attach(database.string());
        auto rows = db.open("SELECT Note FROM NOTES WHERE CompanyID = ?", {fb::Param::integer(company)});
        return rows->next() ? rows->getText(0) : std::string("<none>");
    }
    int count(const fs::path& database, const std::string& sql) {
        fb::Connection db;
        db.attach(database.string());
        auto rows = db.open(sql);
        return rows->next() ? rows->getInt(0) : -1;
    }
    // The selections of a database as "name: companies" in name order.
    std::vector<std::string> selections(const fs::path& database) {
        fb::Connection db;
        db.attach(database.string());
        auto rows = db.open(
            "SELECT n.SelectionName, s.CompanyID FROM SelectionNames n JOIN Selections s"
            " ON s.SelectionID = n.SelectionID ORDER BY n.SelectionName, s.CompanyID");
        std::vector<std::string> out;
        while (rows->next())
            out.push_back(rows->getText(0) + ": " + rows->getText(1));
        return out;
    }
    std::vector<std::string> leftovers() {
        std::vector<std::string> names;
        if (fs::exists(expectedCopy.parent_path()))
            for (const auto& entry : fs::directory_iterator(expectedCopy.parent_path()))
                if (entry.path().extension() == ".part")
                    names.push_back(entry.path().filename().string());
        return names;
    }

    // Writes through the data module, as the viewer does.
    void writeNoteAndSelection(const QString& database) {
        catalog::TDaziData module;
        module.Connect("fbclient.dll", QFile::encodeName(database).toStdString());
        module.SetNote(10, "call on Monday");
        module.AddSelectionName(7, "Mine", "name=clinic");
        module.ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) VALUES (7, 10)");
        module.ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) VALUES (7, 11)");
    }

    fs::path installed, userData, expectedCopy;
};

TEST_F(UserCopyTest, AWritableDatabaseIsUsedWhereItIs) {
    const catalog::TCatalogueDatabase database = use();
    EXPECT_EQ(database.Path, q(installed));
    EXPECT_FALSE(database.ReadOnly);
    EXPECT_FALSE(database.UserCopy);
    EXPECT_EQ(database.Problem, catalog::TUserCopyProblem::None);
    EXPECT_FALSE(fs::exists(userData));
}

TEST_F(UserCopyTest, AReadOnlyCatalogueIsUsedThroughACopyMadeOnceAndKept) {
    // Either sign of an installed catalog is enough: no write bits (which
    // the administrator could write through), or the database's own mark.
    struct Case {
        const char* name;
        bool noWriteBits, markedReadOnly;
    };
    for (const Case& c : {Case{"no write bits", true, false}, Case{"marked read-only", false, true},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(userData);
        fs::permissions(installed, fs::perms::owner_read | fs::perms::owner_write);
        fb::Connection::setReadOnly(installed.string(), c.markedReadOnly);
        if (c.noWriteBits)
            fs::permissions(installed, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const QByteArray before = fileHash(installed);

        const catalog::TCatalogueDatabase first = use();
        EXPECT_EQ(first.Path, q(expectedCopy));
        EXPECT_TRUE(first.UserCopy);
        EXPECT_FALSE(first.ReadOnly);
        EXPECT_EQ(first.Problem, catalog::TUserCopyProblem::None);
        writeNoteAndSelection(first.Path);

        const auto inode = [](const fs::path& p) {
            struct stat info {};
            ::stat(p.c_str(), &info);
            return info.st_ino;
        };
        const auto copyInode = inode(expectedCopy);
        const catalog::TCatalogueDatabase again = use();
        EXPECT_EQ(again.Path, q(expectedCopy));
        EXPECT_EQ(inode(expectedCopy), copyInode) << "the copy was made again";
        EXPECT_EQ(note(expectedCopy, 10), "call on Monday");
        EXPECT_EQ(fileHash(installed), before) << "the installed file changed";
        if (c.markedReadOnly)  // the engine opens no other file that nobody may write
            EXPECT_EQ(note(installed, 10), "<none>");
        EXPECT_TRUE(leftovers().empty());
    }
}

TEST_F(UserCopyTest, AnUpdatedCatalogueReceivesTheUsersNotesAndSelections) {
    installReadOnly();
    writeNoteAndSelection(use().Path);
    {
        catalog::TDaziData module;
        module.Connect("fbclient.dll", expectedCopy.string());
        module.SetNote(12, "my own note");  // the update brings another one
    }
    updateInstalled();

    const catalog::TCatalogueDatabase renewed = use();
    EXPECT_EQ(renewed.Path, q(expectedCopy));
    EXPECT_EQ(renewed.Problem, catalog::TUserCopyProblem::None);
    EXPECT_EQ(count(expectedCopy, "SELECT COUNT(*) FROM Topics0 WHERE TopicID = 100"), 1) << "not the new catalog";
    EXPECT_EQ(note(expectedCopy, 10), "call on Monday");
    EXPECT_EQ(note(expectedCopy, 12), "my own note");
    EXPECT_EQ(count(expectedCopy, "SELECT COUNT(*) FROM NOTES WHERE CompanyID = 12"), 1);
    EXPECT_EQ(selections(expectedCopy),
              (std::vector<std::string>{"Mine: 10", "Mine: 11", "Shipped: 13"}));
    // The carried selection comes after the catalog's own.
    EXPECT_EQ(count(expectedCopy, "SELECT SelectionID FROM SelectionNames WHERE SelectionName = 'Mine'"), 2);

    // Renewed once: the next start uses the copy as it is.
    catalog::TDaziData module;
    module.Connect("fbclient.dll", expectedCopy.string());
    module.SetNote(11, "after the update");
    module.Disconnect();
    EXPECT_EQ(use().Path, q(expectedCopy));
    EXPECT_EQ(note(expectedCopy, 11), "after the update");
}

TEST_F(UserCopyTest, ARenewalCutShortBeforeItsRecordIsDoneAgainWithoutDuplicates) {
    installReadOnly();
    writeNoteAndSelection(use().Path);
    updateInstalled();
    ASSERT_EQ(use().Problem, catalog::TUserCopyProblem::None);
    // The process ended between putting the new copy in place and noting
    // where it came from: the next start renews it once more.
    fs::remove(expectedCopy.string() + ".source");
    ASSERT_EQ(use().Problem, catalog::TUserCopyProblem::None);
    EXPECT_EQ(selections(expectedCopy),
              (std::vector<std::string>{"Mine: 10", "Mine: 11", "Shipped: 13"}));
    EXPECT_EQ(count(expectedCopy, "SELECT COUNT(*) FROM NOTES WHERE CompanyID = 10"), 1);
}

TEST_F(UserCopyTest, AnInterruptedCopyIsNeverTakenForAGoodOne) {
    installReadOnly();
    fs::create_directories(expectedCopy.parent_path());
    // What a copy cut short by the end of the process leaves behind.
    std::ofstream(expectedCopy.string() + ".4242.part") << "half a database";
    const catalog::TCatalogueDatabase database = use();
    EXPECT_EQ(database.Path, q(expectedCopy));
    EXPECT_EQ(database.Problem, catalog::TUserCopyProblem::None);
    EXPECT_EQ(count(expectedCopy, "SELECT COUNT(*) FROM Companies"), 6);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(UserCopyTest, WithoutRoomForACopyTheCatalogueOpensReadOnly) {
    growInstalled();
    installReadOnly();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    };
    const fs::path file = folder / "home" / "a file";
    std::unique_ptr<FullDisk> disk;
    const std::vector<Case> cases = {
        {"a full disk", [&] { disk = std::make_unique<FullDisk>(RoomLeft); }, "File too large"},
        {"a data folder that cannot be made",
         [&] {
             fs::create_directories(file.parent_path());
             std::ofstream(file) << "x";
             userData = file / "share";
         },
         "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const catalog::TCatalogueDatabase database = use();
        disk.reset();
        EXPECT_EQ(database.Path, q(installed));
        EXPECT_TRUE(database.ReadOnly);
        EXPECT_FALSE(database.UserCopy);
        EXPECT_EQ(database.Problem, catalog::TUserCopyProblem::CannotCopy);
        EXPECT_TRUE(database.Reason.contains(c.reason)) << database.Reason.toStdString();
        EXPECT_FALSE(fs::exists(expectedCopy));
        EXPECT_TRUE(leftovers().empty());

        // The installed database still serves reading, and refuses writing.
        catalog::TDaziData module;
        module.Connect("fbclient.dll", QFile::encodeName(database.Path).toStdString());
        EXPECT_EQ(module.GetNote(10), "");
        EXPECT_THROW(module.SetNote(10, "x"), fb::Error);
    }
}

TEST_F(UserCopyTest, AnUpdateThatCannotBeCopiedKeepsTheUsersCopyAsItIs) {
    growInstalled();
    installReadOnly();
    writeNoteAndSelection(use().Path);
    updateInstalled();
    catalog::TCatalogueDatabase database;
    {
        FullDisk disk(RoomLeft);
        database = use();
    }
    EXPECT_EQ(database.Path, q(expectedCopy));
    EXPECT_FALSE(database.ReadOnly);
    EXPECT_EQ(database.Problem, catalog::TUserCopyProblem::CannotUpdate);
    EXPECT_EQ(note(expectedCopy, 10), "call on Monday");
    EXPECT_EQ(count(expectedCopy, "SELECT COUNT(*) FROM Topics0 WHERE TopicID = 100"), 0);
    EXPECT_TRUE(leftovers().empty());
    // With room again, the update goes through with the notes.
    EXPECT_EQ(use().Problem, catalog::TUserCopyProblem::None);
    EXPECT_EQ(count(expectedCopy, "SELECT COUNT(*) FROM Topics0 WHERE TopicID = 100"), 1);
    EXPECT_EQ(note(expectedCopy, 10), "call on Monday");
}

TEST(UserCopyPath, TheCopyKeepsTheCatalogueFolderLanguageAndFileName) {
    EXPECT_EQ(catalog::UserCopyPath("/opt/marvenic/Data/Belarus/English/tolvik.gdb", "/home/u/.local/share/M")
                  .toStdString(),
              "/home/u/.local/share/M/Data/Belarus/English/tolvik.gdb");
}

}  // namespace
