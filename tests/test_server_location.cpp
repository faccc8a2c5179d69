// The companion file tolvik.server: which texts name a database on a server.
#include "catalog/catalog_location.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using catalog::ECatalogLocation;
using catalog::IsServerDatabase;
using catalog::ParseServerLocation;

// Each case pairs a companion file text with the database it names, or with nullptr when the text
// must be refused.
struct Case {
    const char* text;
    const char* database;  // nullptr: refused
};

class ServerLocation : public ::testing::TestWithParam<Case> {};

// A refused text throws ECatalogLocation rather than returning an empty name.
TEST_P(ServerLocation, NamesTheDatabaseOrIsRefused) {
    const Case& c = GetParam();
    if (c.database) {
        EXPECT_EQ(ParseServerLocation(c.text), c.database);
    } else {
        EXPECT_THROW(ParseServerLocation(c.text), ECatalogLocation);
    }
}

// Accepted forms include host:path, host/port:path, a bracketed IPv6 host and inet URLs. Comment
// lines, blank lines, a byte order mark, CR LF and outer blanks are skipped or trimmed, and lines
// after the first location are ignored. Ports 0 and 70000, inner blanks and control bytes are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ServerLocation,
    ::testing::Values(
        Case{"office-server:catalog", "office-server:catalog"},
        Case{"office-server/3051:catalog\n", "office-server/3051:catalog"},
        Case{"192.168.1.10/gds_db:/var/lib/firebird/3.0/data/tolvik.gdb",
             "192.168.1.10/gds_db:/var/lib/firebird/3.0/data/tolvik.gdb"},
        Case{"[::1]/3050:catalog", "[::1]/3050:catalog"},
        Case{"inet://server:3050/catalog", "inet://server:3050/catalog"},
        Case{"inet4://server/catalog", "inet4://server/catalog"},
        // comments, blank lines, a byte order mark, CR LF, blanks around
        Case{"\xEF\xBB\xBF# the office catalog\r\n\r\n   server:catalog  \r\nignored", "server:catalog"},
        // refused: nothing, local paths, missing parts, bad ports, controls
        Case{"", nullptr}, Case{"# only a comment\n\n", nullptr}, Case{"/var/lib/catalog.gdb", nullptr},
        Case{"tolvik.gdb", nullptr}, Case{":catalog", nullptr}, Case{"server:", nullptr},
        Case{"server/:catalog", nullptr}, Case{"server/70000:catalog", nullptr}, Case{"server/0:catalog", nullptr},
        Case{"ser ver:catalog", nullptr}, Case{"server:cat\x01" "alog", nullptr}, Case{"inet://server", nullptr},
        Case{"inet://:3050/catalog", nullptr}, Case{"[zz]/3050:catalog", nullptr}, Case{"[]:catalog", nullptr}));

// A local absolute or relative file path is not a server database, while a host/port:path form is.
TEST(ServerDatabase, LocalFilesAreNotServerDatabases) {
    EXPECT_FALSE(IsServerDatabase("/home/user/Data/Grodno/Russian/tolvik.gdb"));
    EXPECT_FALSE(IsServerDatabase("relative/tolvik.gdb"));
    EXPECT_TRUE(IsServerDatabase("127.0.0.1/3050:/srv/tolvik.gdb"));
}

TEST(ServerDatabase, AFileThatCannotBeReadIsNamedInTheError) {
    // The process id in each name keeps parallel runs apart, and the missing directory guarantees
    // the read fails.
    const std::string missing = "/nonexistent-" + std::to_string(::getpid()) + "/tolvik.server";
    try {
        catalog::ReadServerLocation(missing);
        FAIL() << "no error";
    } catch (const ECatalogLocation& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
    }
    const auto file = std::filesystem::temp_directory_path() / ("location-" + std::to_string(::getpid()));
    // The temporary ofstream is destroyed at the end of the statement, which flushes and closes
    // the file before it is read. The next write truncates it.
    std::ofstream(file) << "# server\nhost/3050:alias\n";
    EXPECT_EQ(catalog::ReadServerLocation(file.string()), "host/3050:alias");
    // A drive-letter path is refused even when it is the only line.
    std::ofstream(file) << "C:\\catalog.gdb\n";
    EXPECT_THROW(catalog::ReadServerLocation(file.string()), ECatalogLocation);
    std::filesystem::remove(file);
}

}  // namespace
