/*
 * Sets up and runs a private Firebird server as a child process. The constructor makes a temporary
 * folder and picks a free loopback port. It then writes a root with its own configuration and
 * plugin files, creates the security database by running isql as a child, and starts the server,
 * polling its port until it accepts connections. Every child gets an environment whose Firebird
 * root and lock folder point into the temporary folder. The server's pid is the one piece of
 * running state: kill and start both check it, so each may be called again safely, and the
 * destructor kills the server and removes the folder.
 */
#include "private_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

// The process environment, copied entry by entry by privateEnvironment so that the children
// inherit everything except the Firebird settings it replaces.
extern char** environ;

namespace fbserver {
namespace fs = std::filesystem;

namespace {

// The catalog user and its password, written into the security database by createSecurityDatabase.
constexpr const char* User = "Tolvik";
constexpr const char* Password = "kelmo";

// Replaces the file's contents; the stream state is checked after the write, so a file that cannot
// be opened or fully written throws.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("Cannot write " + path.string());
}

// Returns whatever can be read, and empty text when the file is missing; its result only goes into
// error messages.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int loopbackSocket(int port, bool bindIt) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const int rc = bindIt ? ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address)
                          : ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A port of the loopback address that nothing listens on now.
int freeLoopbackPort() {
    // Binding port 0 lets the kernel choose a free port; getsockname reads the chosen number, and
    // the socket is closed so the server can take the port.
    const int fd = loopbackSocket(0, true);
    if (fd < 0)
        throw std::runtime_error("No free port on 127.0.0.1");
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A successful connect means something listens on the port; start polls this until the server is
// up.
bool acceptsConnections(int port) {
    const int fd = loopbackSocket(port, false);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The environment of this process with the Firebird root and lock folder
// replaced: the server and isql-fb must not see the program's own root.
std::vector<std::string> privateEnvironment(const fs::path& root, const fs::path& lock) {
    std::vector<std::string> env;
    // Entries for the Firebird root, lock folder, user or password are dropped, so none of the
    // caller's values reach the children; only the root and the lock folder are added back,
    // pointing at the private folders.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("FIREBIRD=", 0) == 0 || entry.rfind("FIREBIRD_LOCK=", 0) == 0 ||
            entry.rfind("ISC_USER=", 0) == 0 || entry.rfind("ISC_PASSWORD=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("FIREBIRD=" + root.string());
    env.push_back("FIREBIRD_LOCK=" + lock.string());
    return env;
}

// Forks a child running program with args and env, output to logFile. When
// dieWithParent, the child is killed when this process ends, however it ends.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& logFile, const fs::path& inputFile, bool dieWithParent) {
    // argv and envp point into the strings of program, args and env, which outlive the fork;
    // execve copies them into the new program.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // Converted before fork, so the child only uses strings that were prepared in advance between
    // fork and execve.
    const std::string log = logFile.string(), input = inputFile.string();

    // Saved before fork so the child can tell whether its parent has already gone.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        if (dieWithParent) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
        }
        // Standard input comes from inputFile or /dev/null. Output and errors both append to
        // logFile, which is created with owner-only permissions.
        const int in = ::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (in < 0 || out < 0)
            ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

}  // namespace

std::string PrivateServer::serverProgram() {
    // Empty when the configured server path does not exist, so callers can skip the server tests.
    return fs::exists(MARVENIC_FIREBIRD_SERVER) ? std::string(MARVENIC_FIREBIRD_SERVER) : std::string();
}

PrivateServer::PrivateServer(const std::string& udrModule) {
    // mkdtemp replaces the trailing X characters with a unique suffix in place and creates the
    // folder.
    char pattern[] = "/tmp/marvenic-fbserver-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    folder_ = pattern;
    // Once the folder exists, any failure kills a server that may have started and removes the
    // folder before rethrowing, because no destructor runs when a constructor throws.
    try {
        port_ = freeLoopbackPort();
        writeRoot(udrModule);
        createSecurityDatabase();
        start();
    } catch (...) {
        kill();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        throw;
    }
}

PrivateServer::~PrivateServer() {
    kill();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void PrivateServer::writeRoot(const std::string& udrModule) {
    const fs::path folder(folder_), root = folder / "root";
    fs::create_directories(root / "intl");
    fs::create_directories(root / "udr");
    fs::create_directories(folder / "system");
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "lock");
    // The installed engine folder; plugins and messages are linked from it rather than copied.
    const fs::path engine(FB_ENGINE_DIR);
    fs::create_symlink(engine / "plugins", root / "plugins");
    fs::create_symlink(engine / "firebird.msg", root / "firebird.msg");
    // The engine refuses a character-set module reached through a link.
    fs::copy_file(fs::canonical(engine / "intl" / "libfbintl.so"), root / "intl" / "libfbintl.so");
    fs::copy_file(engine / "intl" / "fbintl.conf", root / "intl" / "fbintl.conf");
    // The module goes into the server's UDR folder, as on a real server.
    fs::copy_file(fs::canonical(udrModule), root / "udr" / fs::path(udrModule).filename());

    std::ostringstream conf;
    conf << "# A private server of the tests: loopback only, its own users.\n"
         << "ServerMode = Super\n"
         << "RemoteServicePort = " << port_ << "\n"
         << "RemoteBindAddress = 127.0.0.1\n"
         << "SecurityDatabase = " << (folder / "system" / "security3.fdb").string() << "\n"
         << "DatabaseAccess = Restrict " << (folder / "data").string() << ";"
         << (folder / "system").string() << "\n"
         << "AuthServer = Srp\n"
         << "AuthClient = Srp\n"
         << "UserManager = Srp\n"
         << "WireCrypt = Enabled\n"
         << "UdfAccess = None\n"
         // As the program's own root: index trees sort by SUPERSELECT values.
         << "TempCacheLimit = 256M\n";
    writeText(root / "firebird.conf", conf.str());
    // Points the UDR engine's module path at the private udr folder that writeRoot has just
    // filled.
    writeText(root / "plugins.conf", "Plugin = UDR {\n"
                                     "\tModule = $(dir_plugins)/udr_engine\n"
                                     "\tConfig = UDR_config\n"
                                     "}\n\n"
                                     "Config = UDR_config {\n"
                                     "\tpath = " + (root / "udr").string() + "\n"
                                     "}\n");
}

void PrivateServer::createSecurityDatabase() {
    const fs::path folder(folder_);
    const fs::path script = folder / "security.sql", log = folder / "isql.log";
    // Creates the security database and adds the catalog user with the right to create databases.
    writeText(script, "CREATE DATABASE '" + (folder / "system" / "security3.fdb").string() + "';\n"
                      "CREATE USER " + std::string(User) + " PASSWORD '" + Password + "';\n"
                      "GRANT CREATE DATABASE TO USER " + User + ";\n"
                      "COMMIT;\n");
    // isql runs as SYSDBA under the private root. With -b it ends with a nonzero code at the first
    // error, which the status check turns into an exception that carries the log.
    const pid_t pid = spawn(MARVENIC_ISQL, {"-q", "-b", "-user", "SYSDBA", "-i", script.string()},
                            privateEnvironment(folder / "root", folder / "lock"), log, {}, true);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("Creating the security database failed: " + readText(log));
}

void PrivateServer::start() {
    // A server that is already running is left as it is.
    if (pid_ > 0)
        return;
    const fs::path folder(folder_);
    // The log is opened for appending, so output from earlier runs stays after a restart.
    pid_ = spawn(MARVENIC_FIREBIRD_SERVER, {}, privateEnvironment(folder / "root", folder / "lock"),
                 folder / "server.log", {}, true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls every 20 ms for up to 30 s. If the child has exited, the WNOHANG wait reaps it, pid_
    // is cleared and the log is thrown; on timeout the server is killed first.
    while (!acceptsConnections(port_)) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("The Firebird server ended at start: " + readText(folder / "server.log"));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill();
            throw std::runtime_error("The Firebird server does not listen on port " + std::to_string(port_));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void PrivateServer::kill() {
    if (pid_ <= 0)
        return;
    // The server ignores SIGTERM while it waits for connections; a kill is
    // also the sudden end the connection-loss tests want.
    ::kill(pid_, SIGKILL);
    // Waiting after the kill reaps the child, so no zombie process stays behind, and pid_ is then
    // cleared.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string PrivateServer::dataFolder() const { return (fs::path(folder_) / "data").string(); }

std::string PrivateServer::databaseString(const std::string& name) const {
    return "127.0.0.1/" + std::to_string(port_) + ":" + (fs::path(dataFolder()) / name).string();
}

std::string PrivateServer::install(const std::string& databaseFile, const std::string& name) {
    // Overwrites an earlier file of the same name, so the same name can be installed again.
    fs::copy_file(databaseFile, fs::path(dataFolder()) / name, fs::copy_options::overwrite_existing);
    return databaseString(name);
}

}  // namespace fbserver
