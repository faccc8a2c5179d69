// libFuzzer target of the tolvik.server reader: any bytes as the file. It
// either names a database on a server (one line, no control characters,
// which the client library is then given as is) or is refused with
// ECatalogLocation; nothing else may happen.
#include "catalog/catalog_location.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::string database = catalog::ParseServerLocation(text);
        if (database.empty() || !catalog::IsServerDatabase(database) ||
            database.find('\n') != std::string::npos || database.front() == '#')
            std::abort();
    } catch (const catalog::ECatalogLocation&) {
    }
    return 0;
}
