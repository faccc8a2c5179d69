/*
 * Builds a catalog folder: a Firebird database of topics, companies, keywords, images and
 * selections, with the catalog's other files written beside it. CatalogWriter creates the database
 * and its batched inserts at construction. It takes topics in tree order through beginTopic,
 * addEntry and endTopic, numbering the nodes with L and R counters, and companies through
 * addCompany. finish commits the batches and creates the indexes; when precomputed is set, it also
 * writes the field table, the topics pack and the keywords pack from data gathered along the way.
 * For those builds, each company's value for every path named in the definition files goes into a
 * dictionary per path. finish must come last, and a second call returns at once.
 */
#include "builder.h"

#include "catalog/collation.h"
#include "catalog/hfgsd_stream.h"
#include "catalog/precomputed.h"
#include "catalog/scramble.h"
#include "catalog/stream.h"
#include "catalog/trim.h"
#include "platform/fb/fb.h"
#include "platform/xml/xml.h"
#include "superselect_ddl.h"
#include "superselect_scan.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace fs = std::filesystem;

namespace makecatalog {
namespace {

// Text columns are WIN1251 so that UPPER folds Cyrillic letters.
const char* const Schema[] = {
    "CREATE TABLE Topics0 (TopicID INTEGER NOT NULL PRIMARY KEY,"
    " TopicName VARCHAR(255) CHARACTER SET WIN1251, L INTEGER NOT NULL, R INTEGER NOT NULL,"
    " CompanyID INTEGER, Property INTEGER)",
    "CREATE TABLE Companies (CompanyID INTEGER NOT NULL PRIMARY KEY, XML BLOB SUB_TYPE 0)",
    "CREATE TABLE Images (CompanyID INTEGER NOT NULL, ImageName VARCHAR(255) CHARACTER SET WIN1251,"
    " ImageType INTEGER, Comp INTEGER, Thumb BLOB SUB_TYPE 0, Data BLOB SUB_TYPE 0, DataSize INTEGER)",
    "CREATE TABLE Keywords (CompanyID INTEGER NOT NULL, Keyword VARCHAR(100) CHARACTER SET WIN1251)",
    "CREATE TABLE Selections (SelectionID INTEGER NOT NULL, CompanyID INTEGER NOT NULL)",
    "CREATE TABLE SelectionNames (SelectionID INTEGER NOT NULL PRIMARY KEY,"
    " SelectionName VARCHAR(255) CHARACTER SET WIN1251,"
    " SelectionConditions BLOB SUB_TYPE TEXT CHARACTER SET WIN1251)",
    "CREATE TABLE NOTES (CompanyID INTEGER NOT NULL, Note BLOB SUB_TYPE TEXT CHARACTER SET WIN1251)",
    // Each attachment has rows of its own, kept until it ends: users of a
    // catalog on a server never see each other's keyword matches.
    "CREATE GLOBAL TEMPORARY TABLE SEARCH_TEMP (CompanyID INTEGER NOT NULL) ON COMMIT PRESERVE ROWS",
    // Ids of new selections, never the same for two users.
    "CREATE SEQUENCE SELECTION_IDS",
};

// Created after the rows are in, which is much faster than maintaining them.
const char* const Indexes[] = {
    "CREATE INDEX Topics0_L ON Topics0 (L)",
    "CREATE INDEX Topics0_R ON Topics0 (R)",
    "CREATE INDEX Topics0_Company ON Topics0 (CompanyID)",
    "CREATE INDEX Images_Company ON Images (CompanyID)",
    "CREATE INDEX Images_Name ON Images (ImageName, ImageType)",
    "CREATE INDEX Keywords_Company ON Keywords (CompanyID)",
    // The keyword search tests UPPER(Keyword) STARTING WITH the word's prefix.
    "CREATE INDEX Keywords_Upper ON Keywords COMPUTED BY (UPPER(Keyword))",
    "CREATE INDEX Selections_ID ON Selections (SelectionID)",
    "CREATE INDEX Selections_Company ON Selections (CompanyID)",
    // One note per company, also when two users write the first one at once.
    "CREATE UNIQUE INDEX Notes_Company ON NOTES (CompanyID)",
    "CREATE INDEX Search_Temp_Company ON SEARCH_TEMP (CompanyID)",
};

// F1, F2, ...: the column of the K-th covered path (from 0).
std::string fieldColumn(std::size_t k) {
    // Example: k = 0 gives "F1" and k = 11 gives "F12".
    std::string column = "F";
    column.append(std::to_string(k + 1));
    return column;
}

// A record is at most 64 KB; the field table keeps well below.
constexpr std::size_t MaxFieldRow = 60000;

// Lists show TopicName as HTML, so markup characters travel as references.
std::string htmlEscape(const std::string& plain) {
    // Only &, ", < and > are replaced; every other byte, including non-ASCII WIN1251 letters,
    // passes through. Example: a<b & "c" becomes a&lt;b &amp; &quot;c&quot;.
    std::string out;
    out.reserve(plain.size());
    for (char ch : plain) {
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

std::string deflate(const std::string& bytes) {
    // compressBound gives the largest possible output, so compress2 has enough room; size then
    // holds the real length, and the string is cut to it.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    out.resize(size);
    return out;
}

// Writes the bytes through the scrambling stream into memory and returns what reached memory.
std::string scrambleStream(const std::string& bytes) {
    catalog::TMemoryStream memory;
    catalog::THfgsdStream scrambler(memory);
    scrambler.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return memory.TakeBytes();
}

// A picture blob as stored for the given storage flags.
std::string storedPicture(const std::string& bytes, int32_t storage) {
    // The low 16 bits of storage ask for zlib and the high bits for scrambling. Compression comes
    // first, so the scrambled bytes are the compressed ones; for example, 0x10001 deflates and
    // then scrambles, while 0x10000 scrambles the raw bytes.
    std::string out = (storage & 0xFFFF) ? deflate(bytes) : bytes;
    return (storage >> 16) ? scrambleStream(out) : out;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // Parent folders are created, so file names may include subfolders.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("Cannot write " + path.string());
}

// The bytes of a top-level file, its name compared without letter case as
// the viewer looks it up.
const std::string* topLevelFile(const std::map<std::string, std::string>& files, const std::string& name) {
    // A linear scan; when two names differ only in case, the first in map order wins.
    for (const auto& [path, bytes] : files)
        if (catalog::SameText1251(path, name))
            return &bytes;
    return nullptr;
}

// Depth-first over all elements, including the children of an Entity. Each Entity's trimmed text
// is kept when CoverablePath accepts it and it is not already listed, so the paths stay in
// first-seen order.
void collectEntities(const xml::XmlNode& node, std::vector<std::string>& paths) {
    for (const xml::XmlNode& child : node.childElements()) {
        if (child.hasName("Entity")) {
            std::string path = catalog::Trim(child.text());
            if (catalog::CoverablePath(path) && std::find(paths.begin(), paths.end(), path) == paths.end())
                paths.push_back(std::move(path));
        }
        collectEntities(child, paths);
    }
}

// The values of one covered path: each distinct value once, in the order
// the companies first have it, and the value of every company.
struct PathDictionary {
    std::string path;
    // Maps each distinct value to its number. values points at this map's keys, which stay at the
    // same address because an unordered_map never moves its elements on rehash.
    std::unordered_map<std::string, int32_t> index;
    std::vector<const std::string*> values;
    std::vector<int32_t> valueOf;  // per company, in the order they came
    // The longest distinct value in bytes, which later sizes the path's column.
    std::size_t maxLength = 0;

    // A missing value is recorded as -1, and a new value gets the next number. Example: "A", none,
    // "B", "A" give valueOf 0, -1, 1, 0 and values "A", "B".
    void add(const std::optional<std::string>& value) {
        if (!value) {
            valueOf.push_back(-1);
            return;
        }
        const auto [it, added] = index.try_emplace(*value, static_cast<int32_t>(values.size()));
        if (added) {
            values.push_back(&it->first);
            maxLength = std::max(maxLength, value->size());
        }
        valueOf.push_back(it->second);
    }
};

}  // namespace

// Files that fail to parse add nothing. Paths from all files share one list without duplicates, in
// the order they are first met.
std::vector<std::string> definitionPaths(const std::vector<std::string>& definitionFiles) {
    std::vector<std::string> paths;
    for (const std::string& bytes : definitionFiles) {
        try {
            const xml::XmlDocument document = xml::XmlDocument::fromBytes(bytes);
            collectEntities(document.documentNode(), paths);
        } catch (const std::exception&) {
            // The viewer reports a broken definition file when it is used.
        }
    }
    return paths;
}

// --- CatalogWriter ------------------------------------------------------------------------

struct CatalogWriter::Impl {
    fs::path folder;
    std::string database;
    std::map<std::string, std::string> files;
    BuildOptions options;

    fb::Connection db;
    // The batched inserts, alive until finish commits and resets them.
    std::unique_ptr<fb::Batch> topics, companies, keywords, images;

    // Topic numbering: TopicID in document order from 1, L and R counted.
    struct OpenTopic {
        int32_t id;
        int32_t left;
        std::string storedName;
    };
    // Topics begun and not yet ended, innermost last; a topic's row is written only at endTopic,
    // once its R is known.
    std::vector<OpenTopic> open;
    // nextId numbers the rows in the order they are begun or added; counter supplies every L and R
    // from one sequence.
    int32_t nextId = 1;
    int32_t counter = 0;
    catalog::TTopicRows topicRows;  // for TOPICSPACK, sorted by L at the end

    std::vector<std::string> fieldPaths;
    std::vector<PathDictionary> dictionaries;
    // Company ids in addCompany order; position c matches position c of every dictionary's
    // valueOf.
    std::vector<int32_t> companyOrder;
    // For KEYWORDSPACK: each distinct keyword, with the companies having it.
    std::unordered_map<std::string, std::vector<int32_t>> keywordCompanies;
    bool finished = false;

    // Escaping comes before scrambling, so a scrambled name is the scrambled escaped text.
    std::string storedTopicName(const std::string& name, bool scramble) const {
        const std::string escaped = htmlEscape(name);
        return scramble ? catalog::ScrambleText(escaped) : escaped;
    }

    // Company entries store their id and property; topic rows store NULL and property 0. With
    // precomputed set, the same row is also kept for the topics pack.
    void writeTopicRow(int32_t id, const std::string& storedName, int32_t left, int32_t right,
                       std::optional<int32_t> companyId, int32_t property) {
        topics->add({fb::Param::integer(id), fb::Param::text(storedName), fb::Param::integer(left),
                     fb::Param::integer(right), companyId ? fb::Param::integer(*companyId) : fb::Param::null(),
                     fb::Param::integer(companyId ? property : 0)});
        if (!options.precomputed)
            return;
        catalog::TTopicRow row;
        row.TopicID = id;
        row.L = left;
        row.R = right;
        row.CompanyNull = !companyId;
        row.CompanyID = companyId.value_or(0);
        row.Property = companyId ? property : 0;
        topicRows.Add(row, storedName);
    }

    void writeFieldTable();
    void writeTopicsPack();
    void writeKeywordsPack();
};

// Any old database file is removed so that create starts from scratch; the schema, the SUPERSELECT
// declaration and the batches follow. With precomputed set, the top-level Indexes.xml and
// Search.xml, matched without case, supply the paths, one dictionary per path.
CatalogWriter::CatalogWriter(const std::string& outFolder, std::map<std::string, std::string> files,
                             BuildOptions options)
    : d(std::make_unique<Impl>()) {
    d->folder = fs::path(outFolder);
    d->files = std::move(files);
    d->options = options;
    fs::create_directories(d->folder);
    d->database = (d->folder / "tolvik.gdb").string();
    fs::remove(d->database);

    d->db.create(d->database);
    for (const char* ddl : Schema)
        d->db.execute(ddl);
    d->db.execute(superselect::SuperselectDeclaration);
    d->topics = d->db.batch("INSERT INTO Topics0 (TopicID, TopicName, L, R, CompanyID, Property)"
                            " VALUES (?, ?, ?, ?, ?, ?)");
    d->companies = d->db.batch("INSERT INTO Companies (CompanyID, XML) VALUES (?, ?)");
    d->keywords = d->db.batch("INSERT INTO Keywords (CompanyID, Keyword) VALUES (?, ?)");
    d->images = d->db.batch("INSERT INTO Images (CompanyID, ImageName, ImageType, Comp, Thumb,"
                            " Data, DataSize) VALUES (?, ?, ?, ?, ?, ?, ?)");

    if (d->options.precomputed) {
        std::vector<std::string> definitions;
        for (const char* name : {"Indexes.xml", "Search.xml"})
            if (const std::string* bytes = topLevelFile(d->files, name))
                definitions.push_back(*bytes);
        d->fieldPaths = definitionPaths(definitions);
        for (const std::string& path : d->fieldPaths)
            d->dictionaries.push_back(PathDictionary{path, {}, {}, {}, 0});
    }
}

CatalogWriter::~CatalogWriter() = default;

const std::vector<std::string>& CatalogWriter::fieldPaths() const { return d->fieldPaths; }

void CatalogWriter::addFile(const std::string& name, std::string bytes) { d->files[name] = std::move(bytes); }

void CatalogWriter::addCompany(const CompanySource& company) {
    // What SUPERSELECT gives for each path, read from the plain record.
    for (PathDictionary& dictionary : d->dictionaries) {
        // The value is read from the record as given, before the unscrambling below; values longer
        // than MaxFieldValue are cut. Every dictionary gets exactly one entry per company, missing
        // ones included, which keeps positions aligned with companyOrder.
        std::optional<std::string> value = superselect::FindText(company.record, dictionary.path);
        if (value && value->size() > catalog::MaxFieldValue)
            value->resize(catalog::MaxFieldValue);
        dictionary.add(value);
    }
    if (d->options.precomputed)
        d->companyOrder.push_back(company.id);

    std::string record = company.record;
    // The database stores the unscrambled record, made from a copy.
    catalog::UnscrambleRecord(record);
    d->companies->add({fb::Param::integer(company.id), fb::Param::blob(std::move(record))});
    for (const std::string& word : company.keywords) {
        d->keywords->add({fb::Param::integer(company.id), fb::Param::text(word)});
        if (d->options.precomputed)
            d->keywordCompanies[word].push_back(company.id);
    }
    for (const ImageSource& image : company.images) {
        // Thumb is NULL when empty, and DataSize is the size of the data before compression or
        // scrambling.
        d->images->add({fb::Param::integer(company.id), fb::Param::text(image.name), fb::Param::integer(image.type),
                        fb::Param::integer(image.storage),
                        image.thumb.empty() ? fb::Param::null()
                                            : fb::Param::blob(storedPicture(image.thumb, image.storage)),
                        fb::Param::blob(storedPicture(image.data, image.storage)),
                        fb::Param::integer(static_cast<int32_t>(image.data.size()))});
    }
}

void CatalogWriter::beginTopic(const std::string& name, bool scramble) {
    // The id and L are taken now; R waits for endTopic.
    const int32_t id = d->nextId++;
    const int32_t left = ++d->counter;
    d->open.push_back({id, left, d->storedTopicName(name, scramble)});
}

void CatalogWriter::addEntry(const std::string& name, int32_t companyId, int32_t property, bool scramble) {
    // A negative id marks a topic in addTopics, so an entry needs 0 or more.
    if (companyId < 0)
        throw std::runtime_error("A company entry needs a company id of 0 or more");
    const int32_t id = d->nextId++;
    const int32_t left = ++d->counter;
    // An entry is a leaf, so its L and R are consecutive. Example: inside a topic begun with L=1,
    // the first entry gets L=2 and R=3, and endTopic then gives the topic R=4.
    const int32_t right = ++d->counter;
    d->writeTopicRow(id, d->storedTopicName(name, scramble), left, right, companyId, property);
}

void CatalogWriter::endTopic() {
    if (d->open.empty())
        throw std::runtime_error("endTopic without beginTopic");
    Impl::OpenTopic topic = std::move(d->open.back());
    d->open.pop_back();
    const int32_t right = ++d->counter;
    // The innermost open topic gets its R and its row, with no company.
    d->writeTopicRow(topic.id, topic.storedName, topic.left, right, std::nullopt, 0);
}

void CatalogWriter::addTopics(const std::vector<TopicNode>& roots) {
    for (const TopicNode& node : roots) {
        // A node with a company id of 0 or more is an entry and must have no children; any other
        // node is a topic, whose children are added between beginTopic and endTopic.
        if (node.companyId >= 0) {
            if (!node.children.empty())
                throw std::runtime_error("Company entry " + std::to_string(node.companyId) + " has children");
            addEntry(node.name, node.companyId, node.property, node.scrambleName);
            continue;
        }
        beginTopic(node.name, node.scrambleName);
        addTopics(node.children);
        endTopic();
    }
}

void CatalogWriter::Impl::writeFieldTable() {
    // Columns sized to the longest value, so that scans move short records;
    // paths whose values would not fit one record stay with SUPERSELECT.
    std::vector<std::size_t> chosen(dictionaries.size());
    // Starts with every path and drops the one with the longest values until the row size fits.
    // Example: maximum lengths 40000, 30000 and 10 give 4+40002+30002+12 = 70020 > 60000; dropping
    // the first leaves 30018, which fits.
    std::iota(chosen.begin(), chosen.end(), std::size_t{0});
    const auto rowSize = [&] {
        // 4 for CompanyID, then per column its length (at least 1) plus 2.
        std::size_t size = 4;
        for (std::size_t i : chosen)
            size += std::max<std::size_t>(1, dictionaries[i].maxLength) + 2;
        return size;
    };
    while (!chosen.empty() && rowSize() > MaxFieldRow) {
        const auto longest = std::max_element(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) {
            return dictionaries[a].maxLength < dictionaries[b].maxLength;
        });
        chosen.erase(longest);
    }

    std::string create = "CREATE TABLE RECORDFIELDS (CompanyID INTEGER NOT NULL";
    std::string insert = "INSERT INTO RECORDFIELDS (CompanyID";
    std::string marks = "?";
    // Column numbers count only the chosen paths, so they run F1, F2, ... without gaps.
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const std::string column = fieldColumn(k);
        // Appended piece by piece (GCC 12 warns falsely on "x" + temporary).
        create.append(", ").append(column).append(" VARCHAR(")
            .append(std::to_string(std::max<std::size_t>(1, dictionaries[chosen[k]].maxLength)))
            .append(") CHARACTER SET WIN1251");
        insert.append(", ").append(column);
        marks.append(", ?");
    }
    // The same columns upper-cased by the engine itself, so that searches
    // compare exactly what UPPER would give without folding every value.
    const std::string upperCreate =
        "CREATE TABLE " + std::string(catalog::UpperFieldsTable) +
        create.substr(create.find(" (CompanyID"));
    // Copies every row with UPPER applied to each column.
    std::string upperInsert = "INSERT INTO " + std::string(catalog::UpperFieldsTable) + " SELECT CompanyID";
    for (std::size_t k = 0; k < chosen.size(); ++k)
        upperInsert.append(", UPPER(").append(fieldColumn(k)).append(")");
    upperInsert.append(" FROM RECORDFIELDS");
    db.execute(create + ")");
    db.execute(upperCreate + ")");
    db.execute("CREATE TABLE RECORDFIELDPATHS (Path VARCHAR(255) CHARACTER SET NONE NOT NULL,"
               " ColumnName VARCHAR(31) CHARACTER SET NONE NOT NULL, CompanyValues BLOB SUB_TYPE 0)");

    {
        auto rows = db.batch(insert + ") VALUES (" + marks + ")");
        // One parameter list, refilled for each company.
        fb::Params params(chosen.size() + 1, fb::Param::null());
        for (std::size_t c = 0; c < companyOrder.size(); ++c) {
            params[0] = fb::Param::integer(companyOrder[c]);
            for (std::size_t k = 0; k < chosen.size(); ++k) {
                const PathDictionary& dictionary = dictionaries[chosen[k]];
                const int32_t value = dictionary.valueOf[c];
                // -1 marks a company without a value for this path and becomes NULL.
                params[k + 1] = value < 0 ? fb::Param::null()
                                          : fb::Param::text(*dictionary.values[static_cast<std::size_t>(value)]);
            }
            rows->add(params);
        }
        // Committed before the UPPER copy below, which reads these rows.
        rows->commit();
    }
    db.execute(upperInsert);

    // The packs list the companies by id.
    std::vector<std::size_t> byId(companyOrder.size());
    std::iota(byId.begin(), byId.end(), std::size_t{0});
    // Sorting positions rather than ids lets valueOf be read through the same positions; stable,
    // so equal ids keep their addCompany order.
    std::stable_sort(byId.begin(), byId.end(),
                     [&](std::size_t a, std::size_t b) { return companyOrder[a] < companyOrder[b]; });
    auto paths = db.batch("INSERT INTO RECORDFIELDPATHS (Path, ColumnName, CompanyValues) VALUES (?, ?, ?)");
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        PathDictionary& dictionary = dictionaries[chosen[k]];
        catalog::TPathValues values;
        values.Values.reserve(dictionary.values.size());
        for (const std::string* value : dictionary.values)
            values.Values.push_back(*value);
        values.Companies.reserve(byId.size());
        values.ValueOf.reserve(byId.size());
        for (std::size_t c : byId) {
            values.Companies.push_back(companyOrder[c]);
            values.ValueOf.push_back(dictionary.valueOf[c]);
        }
        // Dictionaries go as soon as they are packed.
        std::vector<const std::string*>().swap(dictionary.values);
        std::vector<int32_t>().swap(dictionary.valueOf);
        // Swapping with empty containers frees their memory, which clear alone would not do.
        PathDictionary().index.swap(dictionary.index);
        // One row per chosen path: the path, its column name, and a blob of its distinct values
        // with each company's value number.
        paths->add({fb::Param::text(dictionary.path), fb::Param::text(fieldColumn(k)),
                     fb::Param::blob(catalog::PackPathValues(values))});
    }
    paths->commit();
    // Primary keys are added only after the tables are filled.
    db.execute("ALTER TABLE RECORDFIELDS ADD CONSTRAINT RecordFields_Key PRIMARY KEY (CompanyID)");
    db.execute("ALTER TABLE " + std::string(catalog::UpperFieldsTable) +
               " ADD CONSTRAINT RecordFieldsUpper_Key PRIMARY KEY (CompanyID)");
}

void CatalogWriter::Impl::writeTopicsPack() {
    // Rows were collected in write order, in which a topic follows its children because its row
    // waits for endTopic; sorting by L restores tree order. Example: an entry with L=2 was written
    // before its topic with L=1, and the sort puts the topic first.
    std::vector<std::size_t> order(topicRows.Rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return topicRows.Rows[a].L < topicRows.Rows[b].L; });
    catalog::TTopicRows sorted;
    sorted.Rows.reserve(order.size());
    sorted.Names.reserve(topicRows.Names.size());
    for (std::size_t i : order)
        sorted.Add(topicRows.Rows[i], topicRows.StoredName(i));
    // Releases the unsorted rows once the sorted copy exists.
    topicRows = catalog::TTopicRows();
    db.execute("CREATE TABLE TOPICSPACK (Content BLOB SUB_TYPE 0)");
    db.execute("INSERT INTO TOPICSPACK (Content) VALUES (?)", {fb::Param::blob(catalog::PackTopics(sorted))});
}

void CatalogWriter::Impl::writeKeywordsPack() {
    std::vector<const std::string*> words;
    words.reserve(keywordCompanies.size());
    for (const auto& entry : keywordCompanies)
        words.push_back(&entry.first);
    // Words are sorted by plain byte comparison, which makes the pack's order independent of the
    // hash map's order.
    std::sort(words.begin(), words.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    catalog::TKeywordValues keywords;
    for (const std::string* word : words) {
        std::vector<int32_t>& companies = keywordCompanies[*word];
        std::sort(companies.begin(), companies.end());  // a company once per row
        keywords.Add(*word, companies);
    }
    keywordCompanies.clear();
    db.execute("CREATE TABLE " + std::string(catalog::KeywordsPackTable) + " (Content BLOB SUB_TYPE 0)");
    db.execute("INSERT INTO " + std::string(catalog::KeywordsPackTable) + " (Content) VALUES (?)",
               {fb::Param::blob(catalog::PackKeywords(keywords))});
}

// Batches are committed before the indexes are created. The database is detached before forced
// writes are set on its file, and the other files are written last; finished is set only after
// every step succeeds.
void CatalogWriter::finish() {
    if (d->finished)
        return;
    // Every beginTopic needs its endTopic before the rows are complete.
    if (!d->open.empty())
        throw std::runtime_error("A topic was begun and not ended");
    d->topics->commit();
    d->companies->commit();
    d->keywords->commit();
    d->images->commit();
    d->topics.reset();
    d->companies.reset();
    d->keywords.reset();
    d->images.reset();

    for (const char* ddl : Indexes)
        d->db.execute(ddl);
    if (d->options.precomputed) {
        d->writeFieldTable();
        d->writeTopicsPack();
        d->writeKeywordsPack();
    }
    d->db.detach();
    fb::Connection::setForcedWrites(d->database, true);

    for (const auto& [name, bytes] : d->files)
        writeFile(d->folder / name, bytes);
    d->finished = true;
}

// --- Whole sources ---------------------------------------------------------------------------

void buildCatalog(const CatalogSource& source, const std::string& outFolder, BuildOptions options) {
    // Topics go in before companies; finish runs once all are added.
    CatalogWriter writer(outFolder, source.files, options);
    writer.addTopics(source.topics);
    for (const CompanySource& company : source.companies)
        writer.addCompany(company);
    writer.finish();
}

void buildCatalogFolder(const CatalogFolderSource& source, const std::string& dataFolder) {
    // One catalog per language, in the Russian and English subfolders of the source's folder.
    const fs::path folder = fs::path(dataFolder) / source.folderName;
    buildCatalog(source.russian, (folder / "Russian").string());
    buildCatalog(source.english, (folder / "English").string());
}

}  // namespace makecatalog
