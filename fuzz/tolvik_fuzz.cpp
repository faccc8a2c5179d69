// tolvik.xml beside a catalog: its name, description and order in the list
// of catalogs, and the sort of that list.
#include "app/catalogue_discovery.h"
#include "platform/xml/xml.h"

#include "fuzz_support.h"

#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QString file = fuzz::WriteScratchFile(QStringLiteral("tolvik.xml"), fuzz::AsText(Data, Size));
    app::TDatabaseInfo info;
    info.Language = QStringLiteral("Russian");
    info.Name = "Demo (Russian)";
    try {
        app::ApplyDatabaseInfoFile(file, info);
    } catch (const xml::XmlError&) {
        return 0;
    }
    // The catalog among others of both languages, with the same and other orders.
    std::vector<app::TDatabaseInfo> list(5, info);
    list[1].Language = QStringLiteral("English");
    list[2].Order = 0;
    list[3].Name = "Другой";
    list[4].Order = list[4].Order < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    app::SortDatabases(list);
    return 0;
}
