// A Firebird server of our own for the tests and benchmarks of catalogs kept
// on a server: the installed server program (package firebird3.0-server)
// run from a private root in a temporary folder, listening on a free port of
// the loopback address only.
//
// The root holds its own firebird.conf, a security database with the catalog
// user (Tolvik, password kelmo, allowed to create databases), the database
// function module in the root's UDR folder, and a data folder the server
// may open databases in. Nothing of the machine's own Firebird setup is used
// or changed.
//
// The server runs as a child process that dies with this one (even when the
// test crashes); the destructor stops it and removes the folder.
#pragma once

#include <string>
#include <sys/types.h>

namespace fbserver {

class PrivateServer {
public:
    // udrModule: the built libsuperselect.so. Starts the server; throws
    // std::runtime_error when it cannot be set up or does not come up.
    explicit PrivateServer(const std::string& udrModule);
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // The server program, or empty when it is not installed.
    static std::string serverProgram();

    int port() const { return port_; }
    // The folder of databases the server may open.
    std::string dataFolder() const;
    // Copies a database file (closed, built locally) into the data folder
    // under name and returns its connection string "127.0.0.1/port:path".
    std::string install(const std::string& databaseFile, const std::string& name);
    // The connection string of a file in the data folder.
    std::string databaseString(const std::string& name) const;

    // Ends the server at once, as a crash or a power cut would; the
    // connections of clients break.
    void kill();
    // Starts it again on the same port and waits until it accepts connections.
    void start();
    bool running() const { return pid_ > 0; }

private:
    void writeRoot(const std::string& udrModule);
    void createSecurityDatabase();

    std::string folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace fbserver
