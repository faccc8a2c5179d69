// Search.xml of a catalog: the fields of the search dialog, and the SQL
// parts their value lists are queried with.
#include "catalog/data_mediator.h"
#include "catalog/paths.h"
#include "platform/xml/xml.h"

#include "fuzz_support.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    // Through a file, as TDataMediator::LoadSearchDefinition reads it.
    const QString file = fuzz::WriteScratchFile(QStringLiteral("Search.xml"), fuzz::AsText(Data, Size));
    xml::XmlDocument definition;
    try {
        definition.loadFile(QFile::encodeName(file).toStdString());
    } catch (const xml::XmlError&) {
        return 0;
    }
    for (const catalog::TSearchEntity& entity : catalog::SearchEntities(definition)) {
        catalog::PathExpression(entity.Path);
        if (!entity.Index.empty()) {
            catalog::PathExpression(entity.Index);
            catalog::PathTablesFrom({entity.Index});
        }
    }
    return 0;
}
