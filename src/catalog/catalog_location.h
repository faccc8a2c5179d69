// Where a catalog folder's database is. Normally the file tolvik.gdb of the
// folder, opened by the embedded engine. A folder may instead hold a small
// text file, tolvik.server, naming a database on a Firebird server; the
// program then attaches to it over TCP (same user, password and dialect) and
// still reads every other catalog file from the folder.
//
// tolvik.server: the first line that is neither blank nor a comment ("#"
// first) is the database, as Firebird writes it: host (a name of two
// characters or more, an address, or an IPv6 address in brackets),
// optionally "/" and a port (or service name), ":", then the database alias
// or its path on the server; or the URL forms inet://host[:port]/database,
// inet4://, inet6://.
// The file is code page 1251 or UTF-8; an alias is best kept to ASCII.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace catalog {

inline constexpr std::string_view ServerFileName = "tolvik.server";

// A tolvik.server whose text names no database on a server.
class ECatalogLocation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database named by the text of a tolvik.server file, trimmed. Throws
// ECatalogLocation when there is no such line, when it does not have the
// form of a server database (a local path, an empty host or database, a bad
// port), or when it holds control characters. Any other lines are ignored.
std::string ParseServerLocation(std::string_view FileText);

// Whether Database has the form of a database on a server rather than a
// local file.
bool IsServerDatabase(std::string_view Database);

// Reads FileName (at most 64 KiB are looked at) and parses it. Throws
// ECatalogLocation naming the file when it cannot be read or parsed.
std::string ReadServerLocation(const std::string& FileName);

}  // namespace catalog
