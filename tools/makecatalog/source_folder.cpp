// The catalog source folder (docs/catalog-format.md):
//   topics.xml            the topic tree with the company entries
//   companies.xml         per company: record file, keywords, pictures
//   records/ID.xml        one company record each
//   pictures/...          picture files named by companies.xml
//   files/...             companion files copied into the catalog folder
// XML files are read with libxml2 in the encoding they declare (through
// platform/xml: no external entity or DTD is loaded); every text in the
// model is code page 1251.
//
// A publisher's source is checked while it is read: a record that is not
// well-formed XML or whose root is not company, and a picture that does not
// decode in the format its file name says, stop the build with the file,
// line and reason before anything is written.
#include "builder.h"

#include "platform/pictures/picture_decoder.h"
#include "platform/text/cp1251.h"
#include "platform/xml/xml.h"

#include <QByteArrayView>
#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace makecatalog {
namespace {


std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("Cannot write " + path.string());
}

// "file:line: reason" of a parse error.
[[noreturn]] void throwSourceError(const fs::path& path, const xml::XmlError& e) {
    std::string where = path.string();
    if (e.line() > 0)
        where += ":" + std::to_string(e.line());
    throw std::runtime_error(where + ": " + e.reason());
}

xml::XmlDocument parse(const fs::path& path, const std::string& bytes) {
    try {
        xml::XmlDocument doc = xml::XmlDocument::fromBytes(bytes);
        if (!doc.documentElement())
            throw xml::XmlError("the document has no root element");
        return doc;
    } catch (const xml::XmlError& e) {
        throwSourceError(path, e);
    }
}

xml::XmlDocument parse(const fs::path& path) { return parse(path, readFile(path)); }

xmlNode* rootOf(const xml::XmlDocument& doc) { return xmlDocGetRootElement(doc.raw()); }

// A company record: well-formed, its root the company element.
void checkRecord(const fs::path& path, const std::string& bytes) {
    const xml::XmlDocument doc = parse(path, bytes);
    const xml::XmlNode root = doc.documentElement();
    if (root.name() != "company")
        throw std::runtime_error(path.string() + ":" + std::to_string(xmlGetLineNo(root.raw())) +
                                 ": the root element is " + root.name() + ", not company");
}

std::string extensionOf(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return fileName.substr(dot + 1);
}

// A picture must decode in the format its file name says; names the viewer
// does not decode are stored as they are.
void checkPicture(const fs::path& path, const std::string& bytes) {
    const QString extension = QString::fromStdString(extensionOf(path.filename().string()));
    if (!pictures::IsPictureExtension(extension))
        return;
    if (pictures::DecodePicture(QByteArrayView(bytes.data(), qsizetype(bytes.size())), extension).isNull())
        throw std::runtime_error(path.string() + ": not a readable " + extension.toUpper().toStdString() +
                                 " picture");
}

std::string readPicture(const fs::path& path) {
    std::string bytes = readFile(path);
    checkPicture(path, bytes);
    return bytes;
}

bool isElement(const xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST name) == 0;
}

// An attribute in code page 1251; empty when absent.
std::string attr(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, BAD_CAST name);
    if (!v)
        return {};
    std::string s = text::utf8ToCp1251(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

int32_t intAttr(const xmlNode* n, const char* name, int32_t fallback) {
    const std::string v = attr(n, name);
    if (v.empty())
        return fallback;
    try {
        return static_cast<int32_t>(std::stol(v, nullptr, 0));
    } catch (const std::exception&) {
        throw std::runtime_error("Attribute " + std::string(name) + " is not a number: " + v);
    }
}

std::string content(const xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string s = v ? text::utf8ToCp1251(reinterpret_cast<const char*>(v)) : std::string();
    xmlFree(v);
    return s;
}

// A source path must stay inside the source folder.
fs::path inside(const fs::path& folder, const std::string& relative) {
    const fs::path p = fs::path(relative).lexically_normal();
    if (relative.empty() || p.is_absolute() || *p.begin() == "..")
        throw std::runtime_error("Path leaves the source folder: " + relative);
    return folder / p;
}

TopicNode readTopic(const xmlNode* n) {
    TopicNode node;
    node.name = attr(n, "name");
    node.scrambleName = intAttr(n, "scramble", 0) != 0;
    if (isElement(n, "company")) {
        node.companyId = intAttr(n, "id", -1);
        if (node.companyId < 0)
            throw std::runtime_error("Company entry without an id: " + node.name);
        node.property = intAttr(n, "property", 0);
        return node;
    }
    for (const xmlNode* c = n->children; c; c = c->next)
        if (isElement(c, "topic") || isElement(c, "company"))
            node.children.push_back(readTopic(c));
    return node;
}

// Records are stored in code page 1251 without a declaration. A record file
// that declares windows-1251 is taken as it is; any other (or none, which
// means UTF-8 in XML) is converted from UTF-8.
std::string storedRecord(std::string record) {
    bool cp1251 = false;
    if (record.rfind("<?xml", 0) == 0) {
        const size_t end = record.find("?>");
        if (end == std::string::npos)
            throw std::runtime_error("Unterminated XML declaration in a record");
        std::string declaration = record.substr(0, end);
        for (char& ch : declaration)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        cp1251 = declaration.find("windows-1251") != std::string::npos ||
                 declaration.find("cp1251") != std::string::npos;
        size_t from = end + 2;
        while (from < record.size() && static_cast<unsigned char>(record[from]) <= ' ')
            ++from;
        record.erase(0, from);
    }
    return cp1251 ? record : text::utf8ToCp1251(record);
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += ch;
        }
    }
    return out;
}

// The picture's name, with the extension of the thumbnail's own format
// added when that differs (a PNG thumbnail of logo.wmf: logo.wmf.png).
std::string thumbName(const ImageSource& image) {
    const QString format =
        pictures::PictureFormat(QByteArrayView(image.thumb.data(), qsizetype(image.thumb.size())));
    const std::string extension = extensionOf(image.name);
    QString own = QString::fromStdString(extension).toLower();
    if (own == u"jpg")
        own = QStringLiteral("jpeg");
    if (format.isEmpty() || own == format)
        return image.name;
    return image.name + "." + (format == u"jpeg" ? std::string("jpg") : format.toStdString());
}

const char* const Declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

void writeTopic(std::string& out, const TopicNode& node, int depth) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    if (node.companyId >= 0) {
        out += "<company id=\"" + std::to_string(node.companyId) + "\" name=\"" + xmlEscape(node.name) + "\"";
        if (node.property)
            out += " property=\"" + std::to_string(node.property) + "\"";
        if (node.scrambleName)
            out += " scramble=\"1\"";
        out += "/>\n";
        return;
    }
    out += "<topic name=\"" + xmlEscape(node.name) + "\"";
    if (node.scrambleName)
        out += " scramble=\"1\"";
    out += ">\n";
    for (const TopicNode& c : node.children)
        writeTopic(out, c, depth + 1);
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += "</topic>\n";
}

}  // namespace

CatalogSource readSourceFolder(const std::string& folderName) {
    const fs::path folder(folderName);
    CatalogSource source;

    const xml::XmlDocument topics = parse(folder / "topics.xml");
    for (const xmlNode* n = rootOf(topics)->children; n; n = n->next)
        if (isElement(n, "topic") || isElement(n, "company"))
            source.topics.push_back(readTopic(n));

    const xml::XmlDocument companies = parse(folder / "companies.xml");
    for (const xmlNode* n = rootOf(companies)->children; n; n = n->next) {
        if (!isElement(n, "company"))
            continue;
        CompanySource company;
        company.id = intAttr(n, "id", -1);
        if (company.id < 0)
            throw std::runtime_error("companies.xml: a company without an id");
        const fs::path recordPath = inside(folder, attr(n, "record"));
        const std::string record = readFile(recordPath);
        checkRecord(recordPath, record);
        company.record = storedRecord(record);
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (isElement(c, "keyword")) {
                company.keywords.push_back(content(c));
            } else if (isElement(c, "image")) {
                ImageSource image;
                image.name = attr(c, "name");
                image.type = intAttr(c, "type", 0);
                image.storage = intAttr(c, "storage", StorePlain);
                image.data = readPicture(inside(folder, attr(c, "data")));
                if (!attr(c, "thumb").empty())
                    image.thumb = readPicture(inside(folder, attr(c, "thumb")));
                company.images.push_back(std::move(image));
            }
        }
        source.companies.push_back(std::move(company));
    }

    const fs::path files = folder / "files";
    if (fs::is_directory(files))
        for (const auto& entry : fs::recursive_directory_iterator(files))
            if (entry.is_regular_file())
                source.files[fs::relative(entry.path(), files).generic_string()] = readFile(entry.path());
    return source;
}

void writeSourceFolder(const CatalogSource& source, const std::string& folderName) {
    const fs::path folder(folderName);
    std::string topics = std::string(Declaration) + "<topics>\n";
    for (const TopicNode& node : source.topics)
        writeTopic(topics, node, 1);
    topics += "</topics>\n";
    writeFile(folder / "topics.xml", topics);

    std::string companies = std::string(Declaration) + "<companies>\n";
    for (const CompanySource& c : source.companies) {
        const std::string id = std::to_string(c.id);
        const std::string record = "records/" + id + ".xml";
        writeFile(folder / record, Declaration + c.record);
        companies += "  <company id=\"" + id + "\" record=\"" + record + "\">\n";
        for (const std::string& word : c.keywords)
            companies += "    <keyword>" + xmlEscape(word) + "</keyword>\n";
        for (const ImageSource& image : c.images) {
            const std::string data = "pictures/" + id + "/" + image.name;
            writeFile(folder / data, image.data);
            companies += "    <image name=\"" + xmlEscape(image.name) + "\" type=\"" +
                         std::to_string(image.type) + "\" storage=\"" + std::to_string(image.storage) +
                         "\" data=\"" + xmlEscape(data) + "\"";
            if (!image.thumb.empty()) {
                // Named after its own format, which may differ from the picture's.
                const std::string thumb = "pictures/" + id + "/thumb_" + thumbName(image);
                writeFile(folder / thumb, image.thumb);
                companies += " thumb=\"" + xmlEscape(thumb) + "\"";
            }
            companies += "/>\n";
        }
        companies += "  </company>\n";
    }
    companies += "</companies>\n";
    writeFile(folder / "companies.xml", companies);

    for (const auto& [name, bytes] : source.files)
        writeFile(inside(folder / "files", name), bytes);
}

void buildFromSources(const std::string& sourceFolder, const std::string& outFolder) {
    const fs::path source(sourceFolder);
    if (fs::exists(source / "topics.xml")) {
        buildCatalog(readSourceFolder(source.string()), outFolder);
        return;
    }
    // Both languages are read (and checked) before either is built.
    std::vector<std::pair<CatalogSource, fs::path>> catalogs;
    for (const char* language : {"Russian", "English"})
        if (fs::exists(source / language / "topics.xml"))
            catalogs.emplace_back(readSourceFolder((source / language).string()), fs::path(outFolder) / language);
    if (catalogs.empty())
        throw std::runtime_error(source.string() + " holds no catalog source (topics.xml)");
    for (const auto& [catalog, out] : catalogs)
        buildCatalog(catalog, out.string());
}

}  // namespace makecatalog
