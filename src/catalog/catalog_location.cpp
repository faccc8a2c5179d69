/*
 * Decides whether a database string names a database on a server, in the classic form
 * "host[/port]:path" or the URL form "inet[4|6]://host[:port]/path", and reads such a string from
 * a text file. ReadServerLocation reads the file and hands its text to ParseServerLocation. That
 * function takes the first line that is not blank and not a "#" comment, and checks it with
 * IsServerDatabase. Both forms share the host and port checks. Every failure throws
 * ECatalogLocation, with the file name prefixed when the text came from a file.
 */
#include "catalog/catalog_location.h"

#include "catalog/trim.h"

#include <cctype>
#include <fstream>

namespace catalog {
namespace {

bool hostCharacter(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '_';
}

bool portCharacter(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_'; }

// "host" or "[IPv6 address]" at the start of text; its length, 0 when none.
std::size_t hostLength(std::string_view text) {
    // A bracketed host must hold at least one character, all hex digits, ':' or '.'; the length
    // includes both brackets, so "[::1]:db" gives 5 and "[]" gives 0.
    if (!text.empty() && text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos || close == 1)
            return 0;
        for (std::size_t i = 1; i < close; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(text[i])) && text[i] != ':' && text[i] != '.')
                return 0;
        return close + 1;
    }
    std::size_t n = 0;
    while (n < text.size() && hostCharacter(text[n]))
        ++n;
    // A single letter before ":" is a drive ("C:\\catalog.gdb"), not a host.
    return n == 1 ? 0 : n;
}

// A port is 1 to 32 letters, digits, '-' or '_'. If it is all digits it must be 1..65535, so
// "3050" passes and "0" fails; otherwise it is taken as a service name, as in "gds_db".
bool validPort(std::string_view port) {
    if (port.empty() || port.size() > 32)
        return false;
    for (char ch : port)
        if (!portCharacter(ch))
            return false;
    bool digits = true;
    for (char ch : port)
        digits = digits && std::isdigit(static_cast<unsigned char>(ch));
    if (!digits)
        return true;  // a service name
    // Capping numeric ports at five digits keeps std::stoi within int range.
    if (port.size() > 5)
        return false;
    const int value = std::stoi(std::string(port));
    return value > 0 && value < 65536;
}

// host[/port]:database
bool classicForm(std::string_view text) {
    const std::size_t host = hostLength(text);
    // host >= size means nothing follows the host. For "srv/3050:C:\\db.gdb", host is 3 and '/'
    // sits at 3. The first ':' after it is at 8, and "3050" is checked as the port. A path must
    // still follow that colon.
    if (host == 0 || host >= text.size())
        return false;
    std::size_t at = host;
    if (text[at] == '/') {
        const std::size_t colon = text.find(':', at + 1);
        if (colon == std::string_view::npos || !validPort(text.substr(at + 1, colon - at - 1)))
            return false;
        at = colon;
    }
    return text[at] == ':' && at + 1 < text.size();
}

// inet[4|6]://host[:port]/database
bool urlForm(std::string_view text) {
    std::string_view rest;
    // rest stays empty when no scheme matches or nothing follows it, and the text is then
    // rejected.
    for (std::string_view scheme : {"inet://", "inet4://", "inet6://"})
        if (text.size() > scheme.size() && text.substr(0, scheme.size()) == scheme)
            rest = text.substr(scheme.size());
    if (rest.empty())
        return false;
    const std::size_t host = hostLength(rest);
    if (host == 0 || host >= rest.size())
        return false;
    std::size_t at = host;
    if (rest[at] == ':') {
        const std::size_t slash = rest.find('/', at + 1);
        if (slash == std::string_view::npos || !validPort(rest.substr(at + 1, slash - at - 1)))
            return false;
        at = slash;
    }
    return rest[at] == '/' && at + 1 < rest.size();
}

}  // namespace

bool IsServerDatabase(std::string_view Database) {
    // A control character anywhere, including a line break, rules the string out.
    for (char ch : Database)
        if (static_cast<unsigned char>(ch) < 32 || ch == 127)
            return false;
    // "scheme://..." is a URL and nothing else, never host "scheme".
    if (Database.find("://") != std::string_view::npos)
        return urlForm(Database);
    return classicForm(Database);
}

std::string ParseServerLocation(std::string_view FileText) {
    // A UTF-8 byte order mark is not part of the first line.
    if (FileText.substr(0, 3) == "\xEF\xBB\xBF")
        FileText.remove_prefix(3);
    std::size_t start = 0;
    // Using <= lets a last line without a newline be read. When the text ends in '\n', one extra
    // empty line is looked at and skipped.
    while (start <= FileText.size()) {
        std::size_t end = FileText.find('\n', start);
        if (end == std::string_view::npos)
            end = FileText.size();
        const std::string line = Trim(FileText.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        // Only the first meaningful line counts; a local path there throws instead of the search
        // going on to later lines.
        if (!IsServerDatabase(line))
            throw ECatalogLocation("Not a database on a server: \"" + line + "\"");
        return line;
    }
    throw ECatalogLocation("No database named");
}

std::string ReadServerLocation(const std::string& FileName) {
    // At most 64 KiB is read, and anything beyond is ignored. gcount gives the number of bytes
    // actually read, so a shorter file's text is cut down to its real size.
    constexpr std::size_t Limit = 64 * 1024;
    std::ifstream in(FileName, std::ios::binary);
    if (!in)
        throw ECatalogLocation(FileName + ": cannot be read");
    std::string text(Limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(Limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
    try {
        return ParseServerLocation(text);
    } catch (const ECatalogLocation& e) {
        throw ECatalogLocation(FileName + ": " + e.what());
    }
}

}  // namespace catalog
