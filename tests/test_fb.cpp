// The Firebird layer against a real embedded database.
#include "platform/fb/fb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh directory named by process id and test name, holding a new t.gdb with
// table T of an integer, a WIN1251 text field, a binary blob and a text blob.
class FbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Called in every SetUp; as the FbRoot test shows, a root that is already set stays, so
        // only the first call takes effect.
        fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
        dir_ = fs::temp_directory_path() /
               ("fbtest-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same process id and test name left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "t.gdb").string();
        db_.create(path_);
        db_.execute("CREATE TABLE T (ID INTEGER, NAME VARCHAR(40) CHARACTER SET WIN1251,"
                    " DATA BLOB SUB_TYPE 0, NOTE BLOB SUB_TYPE TEXT CHARACTER SET WIN1251)");
    }
    void TearDown() override {
        // Detaches before the files are removed.
        db_.detach();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string path_;
    fb::Connection db_;
};

TEST_F(FbTest, ParametersRoundTripWithNullsReadingAsZeroAndEmpty) {
    // The blob string is built with an explicit length of 3, because the char* constructor would
    // stop at the leading zero byte.
    db_.execute("INSERT INTO T (ID, NAME, DATA, NOTE) VALUES (?, ?, ?, ?)",
                {fb::Param::integer(7), fb::Param::text("\xcc\xe5\xe4"),  // "Мед" in cp1251
                 fb::Param::blob(std::string("\0\x01\xff", 3)), fb::Param::text("note")});
    db_.execute("INSERT INTO T (ID, NAME, DATA, NOTE) VALUES (?, ?, ?, ?)",
                {fb::Param::integer(8), fb::Param::null(), fb::Param::null(), fb::Param::null()});

    auto rs = db_.open("SELECT ID, NAME, UPPER(NAME) AS UPNAME, DATA, NOTE FROM T ORDER BY ID");
    ASSERT_TRUE(rs->next());
    // Column names are matched without regard to case: "id" and "Name" find ID and NAME.
    EXPECT_EQ(rs->getInt("id"), 7);
    EXPECT_EQ(rs->getText("Name"), "\xcc\xe5\xe4");
    EXPECT_EQ(rs->getText("UPNAME"), "\xcc\xc5\xc4");  // the database folds Cyrillic
    EXPECT_EQ(rs->getBlob("DATA"), std::string("\0\x01\xff", 3));
    EXPECT_EQ(rs->getText("NOTE"), "note");
    // Reading an integer column as text by its index gives its decimal digits.
    EXPECT_EQ(rs->getText(0), "7");
    ASSERT_TRUE(rs->next());
    // In the NULL row: isNull is true, text and blob read as empty, and openBlob returns a null
    // pointer.
    EXPECT_TRUE(rs->isNull("NAME"));
    EXPECT_EQ(rs->getText("NAME"), "");
    EXPECT_EQ(rs->getBlob("DATA"), "");
    EXPECT_EQ(rs->openBlob(rs->column("DATA")), nullptr);
    EXPECT_FALSE(rs->next());
    // next stays false once the end has been reached.
    EXPECT_FALSE(rs->next());
}

TEST_F(FbTest, NamedParametersAndColumnLookup) {
    // Named parameters are bound in the order they appear; the ':x' inside the quoted literal is
    // not a parameter and is stored as written.
    db_.execute("INSERT INTO T (ID, NAME) VALUES (:Id, :Name)",
                {fb::Param::integer(1), fb::Param::text("a ':x' b")});
    auto rs = db_.open("SELECT ID, NAME, (ID + 1) AS NEXT_ID FROM T WHERE ID = :Id", {fb::Param::integer(1)});
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getText("name"), "a ':x' b");
    EXPECT_EQ(rs->getInt("next_id"), 2);
    // An unknown column gives -1 from columnIndex, while getInt by that name throws.
    EXPECT_EQ(rs->columnIndex("missing"), -1);
    EXPECT_THROW(rs->getInt("missing"), fb::Error);
}

TEST_F(FbTest, EmptyResultAndAggregateOfNothingReadZero) {
    // MAX over an empty table returns one NULL row, which reads as 0; getInt with no current row
    // also reads 0.
    auto rs = db_.open("SELECT MAX(ID) FROM T");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getInt(0), 0);
    EXPECT_TRUE(rs->isNull(0));
    auto none = db_.open("SELECT ID FROM T");
    EXPECT_FALSE(none->next());
    EXPECT_EQ(none->getInt(0), 0);
}

TEST_F(FbTest, LargeBlobsCrossSegmentBoundaries) {
    // 3 × 65535 + 17 = 196622 bytes, more than three full 65535-byte segments; the i * 31 % 251
    // pattern makes a misplaced segment show up as different bytes.
    std::string big(3 * 65535 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31 % 251);
    db_.execute("INSERT INTO T (ID, DATA) VALUES (1, ?)", {fb::Param::blob(big)});
    auto rs = db_.open("SELECT DATA FROM T");
    ASSERT_TRUE(rs->next());
    auto reader = rs->openBlob(0);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->size(), static_cast<int64_t>(big.size()));
    std::string part(100000, '\0');
    // A partial read of 100000 bytes, then readAll returns the remaining 96622.
    EXPECT_EQ(reader->read(part.data(), 100000), 100000);
    EXPECT_EQ(part, big.substr(0, 100000));
    EXPECT_EQ(reader->readAll(), big.substr(100000));
}

TEST_F(FbTest, ErrorsCarryTheClientMessage) {
    try {
        db_.execute("SELECT * FROM NO_SUCH_TABLE");
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        // The error text must contain the missing table name.
        EXPECT_NE(std::string(e.what()).find("NO_SUCH_TABLE"), std::string::npos) << e.what();
    }
    fb::Connection missing;
    // A failed attach leaves the connection detached, and opening a query on it then throws.
    EXPECT_THROW(missing.attach((dir_ / "none.gdb").string()), fb::Error);
    EXPECT_FALSE(missing.attached());
    EXPECT_THROW(missing.open("SELECT 1 FROM RDB$DATABASE"), fb::Error);
}

TEST_F(FbTest, StatementsCommitAndOtherAttachmentsSeeThem) {
    fb::Connection other;
    other.attach(path_);
    // execute outside a transaction commits, so the second attachment sees the row at once.
    db_.execute("INSERT INTO T (ID) VALUES (42)");
    auto rs = other.open("SELECT COUNT(*) FROM T");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getInt(0), 1);
}

TEST_F(FbTest, DatabaseIsDialectOneAndSharedWithIsql) {
    auto rs = db_.open("SELECT MON$SQL_DIALECT FROM MON$DATABASE");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getInt(0), 1);
    // The rows are closed before the next statement runs.
    rs->close();

    db_.execute("INSERT INTO T (ID) VALUES (5)");
    // A separate process opens the same file while this attachment is open.
    const std::string cmd = "echo 'SELECT ID * 1001 AS N FROM T;' | isql-fb -q -user Tolvik -password kelmo '" +
                            path_ + "' 2>&1";
    // The deleter runs pclose when the pointer goes out of scope.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    // Reads until fread returns 0.
    while (size_t n = fread(buf, 1, sizeof buf, pipe.get()))
        out.append(buf, n);
    EXPECT_NE(out.find("5005"), std::string::npos) << out;
    EXPECT_EQ(out.find("lock"), std::string::npos) << out;
}

TEST_F(FbTest, BatchCommitsAllRowsOrNone) {
    {
        auto batch = db_.batch("INSERT INTO T (ID, NAME) VALUES (?, ?)");
        for (int i = 0; i < 100; ++i)
            batch->add({fb::Param::integer(i), fb::Param::text(std::to_string(i * 7))});
        // Only the committed batch counts: the second batch is destroyed without commit and adds
        // nothing, so the table has 100 rows with ids 0 to 99.
        batch->commit();
    }
    {
        auto abandoned = db_.batch("INSERT INTO T (ID) VALUES (?)");
        abandoned->add({fb::Param::integer(1000)});
    }
    auto rs = db_.open("SELECT COUNT(*), MAX(ID) FROM T");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getInt(0), 100);
    EXPECT_EQ(rs->getInt(1), 99);
}

// --- Transactions of several statements ------------------------------------------

int countOf(fb::Connection& db, const std::string& sql) {
    // Returns -1 when the query gives no row.
    auto rs = db.open(sql);
    return rs->next() ? rs->getInt(0) : -1;
}

TEST_F(FbTest, ATransactionTakesEffectWholeAtCommitOrNotAtAll) {
    fb::Connection other;
    other.attach(path_);
    {
        // The transaction sees its own two rows, while the other attachment sees none until
        // commit.
        auto t = db_.begin();
        t->execute("INSERT INTO T (ID) VALUES (1)");
        t->execute("INSERT INTO T (ID) VALUES (2)");
        auto own = t->open("SELECT COUNT(*) FROM T");
        ASSERT_TRUE(own->next());
        EXPECT_EQ(own->getInt(0), 2);  // seen inside
        own->close();
        EXPECT_TRUE(t->active());      // closing rows does not end it
        EXPECT_EQ(countOf(other, "SELECT COUNT(*) FROM T"), 0);
        t->commit();
        EXPECT_FALSE(t->active());
    }
    EXPECT_EQ(countOf(other, "SELECT COUNT(*) FROM T"), 2);
    {
        // Row 3 is inserted, then a statement fails and the transaction leaves scope without
        // commit; the final count of 2 shows row 3 was not kept.
        auto t = db_.begin();
        t->execute("INSERT INTO T (ID) VALUES (3)");
        EXPECT_THROW(t->execute("INSERT INTO NO_SUCH_TABLE VALUES (1)"), fb::Error);
        // left alone after the error; destruction rolls back
    }
    {
        auto t = db_.begin();
        t->execute("DELETE FROM T");
        // After rollback the transaction is finished, so running another statement on it throws.
        t->rollback();
        EXPECT_THROW(t->execute("DELETE FROM T"), fb::Error);
    }
    EXPECT_EQ(countOf(other, "SELECT COUNT(*) FROM T"), 2);
}

TEST_F(FbTest, DiscardedRowsSeeTheirTransactionsChangesWhichEndWithThem) {
    auto t = db_.begin();
    t->execute("INSERT INTO T (ID) VALUES (5)");
    // openDiscarding takes ownership of the transaction: the rows see the uncommitted row 5, and
    // reaching their end discards it.
    auto rs = fb::Transaction::openDiscarding(std::move(t), "SELECT ID FROM T");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getInt(0), 5);
    EXPECT_FALSE(rs->next());  // the end of the rows rolls back
    EXPECT_EQ(countOf(db_, "SELECT COUNT(*) FROM T"), 0);
}

TEST_F(FbTest, ConflictsAndLostConnectionsAreToldApart) {
    db_.execute("CREATE TABLE K (ID INTEGER NOT NULL PRIMARY KEY)");
    fb::Connection other;
    other.attach(path_);
    // The uncommitted key 1 makes the other attachment's insert wait; after 200 ms the first
    // commits, and the waiting insert then fails as a conflict, not as a lost connection.
    auto first = db_.begin();
    first->execute("INSERT INTO K (ID) VALUES (1)");
    std::thread second([&] {
        try {
            other.execute("INSERT INTO K (ID) VALUES (1)");  // waits for the first, then fails
            ADD_FAILURE() << "no error";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.conflict()) << e.what();
            EXPECT_FALSE(e.connectionLost()) << e.what();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    first->commit();
    second.join();
    // An ordinary SQL error is neither a conflict nor a lost connection, but it carries status
    // codes.
    try {
        db_.execute("SELECT * FROM NO_SUCH_TABLE");
    } catch (const fb::Error& e) {
        EXPECT_FALSE(e.conflict());
        EXPECT_FALSE(e.connectionLost());
        EXPECT_FALSE(e.codes().empty());
    }
    EXPECT_FALSE(db_.lost());
}

TEST_F(FbTest, AReadOnlyDatabaseOpensFromAFileNobodyMayWriteAndRefusesChanges) {
    db_.execute("INSERT INTO T (ID) VALUES (1)");
    // The flag is set while nobody is attached, then the file is made readable by everyone and
    // writable by no one; the connection must open it read-only and refuse an insert.
    db_.detach();
    fb::Connection::setReadOnly(path_, true);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        fb::Connection ro;
        ro.attach(path_);
        EXPECT_TRUE(ro.readOnly());
        auto rs = ro.open("SELECT COUNT(*) FROM T");
        ASSERT_TRUE(rs->next());
        EXPECT_EQ(rs->getInt(0), 1);
        rs->close();
        EXPECT_THROW(ro.execute("INSERT INTO T (ID) VALUES (2)"), fb::Error);
    }
    // Write permission is restored before the flag is cleared and db_ attaches again, so TearDown
    // finds an attached connection to detach.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    fb::Connection::setReadOnly(path_, false);
    db_.attach(path_);
    EXPECT_FALSE(db_.readOnly());
    db_.execute("INSERT INTO T (ID) VALUES (2)");
}

}  // namespace

namespace {

// The engine refuses its character-set module when the root is reached
// through a symbolic link, so the root is named by its real path.
TEST(FbRoot, PrivateRootIsNamedByItsRealPath) {
    // A "link" symlink to "real" in a fresh directory; FIREBIRD is saved and unset so the first
    // call can set it.
    const fs::path dir = fs::temp_directory_path() / ("fbroot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "real");
    fs::create_directory_symlink(dir / "real", dir / "link");
    const char* saved = std::getenv("FIREBIRD");
    const std::string keep = saved ? saved : "";
    unsetenv("FIREBIRD");

    fb::usePrivateRoot((dir / "link").string());
    // The first call stores the canonical path of "real", not the link; the second, with another
    // directory, leaves it unchanged.
    const std::string chosen = std::getenv("FIREBIRD") ? std::getenv("FIREBIRD") : "";
    fb::usePrivateRoot((dir / "elsewhere").string());  // a root already set stays
    const std::string after = std::getenv("FIREBIRD") ? std::getenv("FIREBIRD") : "";

    // The saved FIREBIRD value is restored before the expectations, so later tests see the same
    // environment whatever the results.
    if (saved)
        setenv("FIREBIRD", keep.c_str(), 1);
    else
        unsetenv("FIREBIRD");
    EXPECT_EQ(chosen, fs::canonical(dir / "real").string());
    EXPECT_EQ(after, chosen);
    fs::remove_all(dir);
}

}  // namespace
