// The engine's lock folder for a second user of the machine: when the shared
// one belongs to someone else, the program's locks go to a folder of the
// user's own, and databases still open.
#include "platform/fb/fb.h"
#include "platform/fb/lock_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include <sys/stat.h>

namespace {

class LockFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        ::unsetenv("FIREBIRD_LOCK");
        ASSERT_TRUE(QDir().mkdir(runtime()));
        ::chmod(runtime().toLocal8Bit().constData(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime().toLocal8Bit().constData(), 1);
    }
    void TearDown() override { ::unsetenv("FIREBIRD_LOCK"); }

    QString runtime() const { return scratch.path() + "/run"; }
    std::string path(const char* name) const { return (scratch.path() + "/" + name).toStdString(); }

    QTemporaryDir scratch;
};

TEST_F(LockFolderTest, AUsableOrMissingSharedFolderOrAChosenOneIsKept) {
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path("shared"))));
    EXPECT_FALSE(fb::usePrivateLockFolderIfNeeded(path("shared")));
    EXPECT_FALSE(fb::usePrivateLockFolderIfNeeded(path("missing")));
    EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), nullptr);

    ::setenv("FIREBIRD_LOCK", "/somewhere/chosen", 1);
    QFile file(QString::fromStdString(path("a file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(fb::usePrivateLockFolderIfNeeded(path("a file")));
    EXPECT_STREQ(std::getenv("FIREBIRD_LOCK"), "/somewhere/chosen");
    EXPECT_FALSE(fb::privateLockFolderInUse());
}

TEST_F(LockFolderTest, AnUnusableSharedFolderGivesWayToTheUsersOwn) {
    // Root may enter any folder, so a plain file stands for the folder
    // another user made for himself.
    QFile file(QString::fromStdString(path("taken")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(fb::usePrivateLockFolderIfNeeded(path("taken")));
    const QString own = runtime() + "/firebird";
    EXPECT_EQ(QString::fromLocal8Bit(std::getenv("FIREBIRD_LOCK")), own);
    EXPECT_TRUE(fb::privateLockFolderInUse());
    struct stat info {};
    ASSERT_EQ(::stat(own.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The engine keeps its locks there.
    fb::Connection db;
    db.create(path("t.gdb"));
    db.execute("CREATE TABLE T (ID INTEGER)");
    db.execute("INSERT INTO T (ID) VALUES (1)");
    EXPECT_FALSE(QDir(own).entryList(QDir::Files).isEmpty());
}

}  // namespace
