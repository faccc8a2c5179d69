// A catalog on a real Firebird server of the test's own (loopback only),
// used by several processes at once, each with its data module, and a server
// that is restarted under a working user.
#include "private_server.h"
#include "server_fixture.h"

#include "catalog/connection_loss.h"
#include "catalog/dazi_data.h"
#include "catalog/search_sql.h"
#include "platform/fb/fb.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace server_test;

namespace {

// One server for the whole program; stopped by its destructor at exit, and
// by the kernel should this process die first.
fbserver::PrivateServer& server() {
    static fbserver::PrivateServer instance(MARVENIC_UDR_MODULE);
    return instance;
}

// A user in a process of his own (server_test_client).
class Client {
public:
    Client(const std::string& database, const std::string& user) {
        m_process.setProgram(SERVER_TEST_CLIENT);
        m_process.setArguments({QString::fromStdString(database), QString::fromStdString(user)});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        EXPECT_TRUE(m_process.waitForStarted(10000));
        EXPECT_EQ(answer(), "ready");
    }
    ~Client() {
        send("quit");
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    void send(const std::string& line) {
        m_process.write((line + "\n").c_str());
        m_process.waitForBytesWritten(5000);
    }
    std::string answer() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(300000))
                return "(no answer)";
        return m_process.readLine().trimmed().toStdString();
    }
    std::string ask(const std::string& line) {
        send(line);
        return answer();
    }

private:
    QProcess m_process;
};

std::vector<int> idsOf(const std::string& answer) {
    std::istringstream in(answer);
    std::string ok;
    in >> ok;
    std::vector<int> ids;
    for (int id; in >> id;)
        ids.push_back(id);
    return ids;
}

class ServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT); }

    // Builds the catalog locally and puts its database on the server.
    std::string installCatalog(CatalogKind kind) {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        const std::string name = std::string("catalog-") + KindName(kind) + "-" + test + ".gdb";
        const fs::path local = fs::temp_directory_path() / ("server-build-" + std::to_string(::getpid()));
        fs::remove_all(local);
        const std::string file = BuildSharedCatalog(local, kind);
        std::string database = server().install(file, name);
        fs::remove_all(local);
        return database;
    }

    static std::vector<int> column(catalog::TDaziData& data, const std::string& sql) {
        fb::ResultSet& rows = data.OpenSQL(sql);
        std::vector<int> values;
        while (rows.next())
            values.push_back(rows.getInt(0));
        data.CloseDataSet();
        return values;
    }
};

TEST_F(ServerTest, TheCatalogIsReachedOverTcpAsTheCatalogUserInDialectOneWithItsFunction) {
    const std::string database = installCatalog(CatalogKind::Ours);
    fb::Connection db;
    db.attach(database);
    auto rows = db.open(
        "SELECT MON$REMOTE_PROTOCOL, MON$REMOTE_ADDRESS, TRIM(MON$USER) FROM MON$ATTACHMENTS "
        "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getText(0).substr(0, 3), "TCP");
    EXPECT_EQ(rows->getText(1).substr(0, 9), "127.0.0.1");
    EXPECT_EQ(rows->getText(2), "TOLVIK");
    rows->close();
    auto dialect = db.open("SELECT MON$SQL_DIALECT FROM MON$DATABASE");
    ASSERT_TRUE(dialect->next());
    EXPECT_EQ(dialect->getInt(0), 1);
    dialect->close();

    catalog::TDaziData data;
    data.Connect("fbclient.dll", database);
    ASSERT_TRUE(data.Connected());
    EXPECT_TRUE(data.OnServer());
    // The record search runs SUPERSELECT inside the server.
    catalog::CreateSelection(data, 1, {NameCondition('7'), KeywordCondition({"beta"})}, true);
    EXPECT_EQ(column(data, "SELECT DISTINCT CompanyID FROM Selections WHERE SelectionID = 1 ORDER BY 1"),
              CompaniesWith({"beta"}, '7'));
}

class SeveralProcesses : public ServerTest, public ::testing::WithParamInterface<CatalogKind> {};

// Three users search and write notes at the same moment, many times over;
// company 40's note is written by all of them.
TEST_P(SeveralProcesses, SearchesSelectionsAndNotesOfUsersAtOnceStayTheirOwn) {
    const std::string database = installCatalog(GetParam());
    constexpr int Searches = 12, Rounds = 16;
    const std::vector<std::pair<std::string, std::string>> users = {
        {"first", "alpha"}, {"second", "beta"}, {"third", "gamma"}};
    const std::vector<std::string> ownCompanies = {"1 2 3", "4 5 6", "7 8 9"};
    {
        std::vector<std::unique_ptr<Client>> clients;
        for (const auto& [user, word] : users)
            clients.push_back(std::make_unique<Client>(database, user));
        for (size_t i = 0; i < users.size(); ++i)
            clients[i]->send("search " + std::to_string(Searches) + " 1 " + users[i].second);
        std::set<int> all;
        std::string answers;
        for (auto& client : clients) {
            const std::string ids = client->answer();
            answers += ids + " / ";
            ASSERT_EQ(ids.substr(0, 2), "ok") << ids;
            for (int id : idsOf(ids))
                all.insert(id);
        }
        EXPECT_EQ(all.size(), users.size() * Searches) << answers;

        for (size_t i = 0; i < users.size(); ++i)
            clients[i]->send("notes " + std::to_string(Rounds) + " " + ownCompanies[i] + " 40");
        for (auto& client : clients)
            EXPECT_EQ(client->answer(), "ok");
    }

    catalog::TDaziData data;
    data.Connect("fbclient.dll", database);
    EXPECT_EQ(column(data, "SELECT COUNT(*) FROM SelectionNames"), std::vector<int>{3 * Searches});
    for (const auto& [user, word] : users) {
        const std::vector<int> ids =
            column(data, "SELECT SelectionID FROM SelectionNames WHERE SelectionName = '" + user + " " + word + "'");
        EXPECT_EQ(ids.size(), static_cast<size_t>(Searches)) << user;
        for (int id : ids)
            EXPECT_EQ(column(data, "SELECT DISTINCT CompanyID FROM Selections WHERE SelectionID = " +
                                       std::to_string(id) + " ORDER BY 1"),
                      CompaniesWith({word}, '1'))
                << user << " " << id;
    }
    const std::string ending = " " + std::string(30000, '.') + " end";
    const std::string lastRound = std::to_string(Rounds - 1);
    for (size_t i = 0; i < users.size(); ++i) {
        std::istringstream companies(ownCompanies[i]);
        for (int company; companies >> company;)
            EXPECT_EQ(data.GetNote(company), users[i].first + " " + std::to_string(company) + " " + lastRound + ending);
    }
    // The last complete write of one of them, never a mix.
    const std::string shared = data.GetNote(40);
    bool whole = false;
    for (const auto& [user, word] : users)
        whole = whole || shared == user + " 40 " + lastRound + ending;
    EXPECT_TRUE(whole) << shared.substr(0, 20) << " (" << shared.size() << " bytes)";
    EXPECT_EQ(column(data, "SELECT COUNT(*) FROM NOTES WHERE CompanyID = 40"), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeveralProcesses, ::testing::Values(CatalogKind::Ours, CatalogKind::Older),
                         [](const ::testing::TestParamInfo<CatalogKind>& info) { return KindName(info.param); });

// The server goes away under a working user and comes back: the next action
// reports the lost connection once, the one after works again, and what was
// typed meanwhile is written.
TEST_F(ServerTest, AServerRestartIsReportedOnceAndTheNextActionReconnects) {
    const std::string database = installCatalog(CatalogKind::Ours);
    Client user(database, "user");
    ASSERT_EQ(user.ask("note 3 before"), "ok");
    ASSERT_EQ(user.ask("search 1 2 gamma").substr(0, 2), "ok");
    const std::string rowsBefore = user.ask("index");
    ASSERT_NE(rowsBefore, "rows 0");

    server().kill();
    server().start();
    EXPECT_EQ(user.ask("note 3 typed while away"), "lost");
    EXPECT_EQ(user.ask("getnote 3"), "note typed while away");  // kept, not lost
    // The next action attaches again, writes the kept note first and finds
    // its scratch rows back.
    EXPECT_EQ(user.ask("index"), rowsBefore);
    {
        catalog::TDaziData other;
        other.Connect("fbclient.dll", database);
        EXPECT_EQ(other.GetNote(3), "typed while away");
    }

    // While the server stays away every action says so; then all is well.
    server().kill();
    EXPECT_EQ(user.ask("note 4 first"), "lost");
    EXPECT_EQ(user.ask("search 1 2 alpha"), "lost");
    server().start();
    EXPECT_EQ(user.ask("search 1 2 alpha").substr(0, 2), "ok");
    EXPECT_EQ(user.ask("getnote 4"), "note first");
    catalog::TDaziData other;
    other.Connect("fbclient.dll", database);
    EXPECT_EQ(other.GetNote(4), "first");
}

TEST_F(ServerTest, ALostConnectionIsToldApartFromOtherErrors) {
    const std::string database = installCatalog(CatalogKind::Ours);
    fb::Connection db;
    db.attach(database);
    try {
        db.execute("SELECT * FROM NO_SUCH_TABLE");
    } catch (const fb::Error& e) {
        EXPECT_FALSE(e.connectionLost());
    }
    server().kill();
    server().start();
    try {
        db.open("SELECT COUNT(*) FROM Companies");
        ADD_FAILURE() << "the old attachment still works";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.connectionLost()) << e.what();
        EXPECT_TRUE(catalog::IsConnectionLoss(e));
    }
    EXPECT_TRUE(db.lost());
    db.detach();  // only releases
    db.attach(database);
    EXPECT_FALSE(db.lost());
}

}  // namespace
