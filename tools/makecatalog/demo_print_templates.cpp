/*
 * Loads the print templates built in as Qt resources and converts each from UTF-8 to code page
 * 1251; printTemplateFiles runs every template through encodeTemplate, so one character the code
 * page lacks stops the build.
 */
#include "demo_print_templates.h"

#include "platform/text/cp1251.h"

#include <QDirIterator>
#include <QFile>

#include <stdexcept>

namespace makecatalog::demo {

std::string encodeTemplate(std::string_view name, std::string_view utf8) {
    const std::string bytes = text::utf8ToCp1251(utf8);
    // A character the code page lacks comes back changed.
    if (text::cp1251ToUtf8(bytes) == utf8)
        return bytes;
    // Name the first line that does not survive the round trip.
    std::size_t start = 0;
    // Lines count from 1; the condition also checks the piece after the last newline, even an
    // empty one.
    for (int line = 1; start <= utf8.size(); ++line) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos)
            end = utf8.size();
        const std::string_view piece = utf8.substr(start, end - start);
        if (text::cp1251ToUtf8(text::utf8ToCp1251(piece)) != piece)
            throw std::runtime_error(std::string(name) + ":" + std::to_string(line) +
                                     ": not representable in code page 1251: " + std::string(piece));
        start = end + 1;
    }
    // Reached when each line converts alone but the whole text did not.
    throw std::runtime_error(std::string(name) + ": not representable in code page 1251");
}

std::map<std::string, std::string> printTemplateFiles(bool english) {
    // The sources are compiled in as resources under :/print-templates/<Language>/<Kind>/.
    const QString root = QStringLiteral(":/print-templates/") + (english ? "English" : "Russian");
    std::map<std::string, std::string> files;
    for (const char* kind : {"Envelopes", "Labels"}) {
        QDirIterator it(root + "/" + kind, {QStringLiteral("*.ptp")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + path.toStdString());
            const QByteArray utf8 = file.readAll();
            // The key is the path inside the catalog; the error message gets the resource path.
            const std::string name = std::string("PrintTemplates/") + kind + "/" + it.fileName().toStdString();
            files[name] = encodeTemplate(path.toStdString(), std::string_view(utf8.constData(), utf8.size()));
        }
    }
    // No *.ptp file under either kind for this language.
    if (files.empty())
        throw std::runtime_error("the print templates are missing from the builder");
    return files;
}

}  // namespace makecatalog::demo
