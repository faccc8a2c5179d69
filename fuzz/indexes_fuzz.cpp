// Indexes.xml of a catalog: the index definitions behind the index buttons,
// and the SQL parts the index tree is then queried with.
#include "app/index_definitions.h"
#include "catalog/paths.h"
#include "platform/xml/xml.h"

#include "fuzz_support.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    // Through a file, as the main window reads it.
    const QString file = fuzz::WriteScratchFile(QStringLiteral("Indexes.xml"), fuzz::AsText(Data, Size));
    xml::XmlDocument definitions;
    try {
        definitions = xml::XmlDocument::fromFile(QFile::encodeName(file).toStdString());
    } catch (const xml::XmlError&) {
        return 0;
    }
    // The index buttons ask for ids 1 to 4; an unknown id takes the last Field.
    for (const int id : {0, 1, 2, 4, -1}) {
        try {
            const std::vector<std::string> entities = app::IndexEntities(definitions, id);
            for (const std::string& path : entities)
                catalog::PathExpression(path);
            catalog::PathTablesFrom(entities);
            catalog::PathTablesJoin(entities);
        } catch (const app::EIndexFormatError&) {
        } catch (const app::ENoIndexDefinitions&) {
        }
    }
    return 0;
}
