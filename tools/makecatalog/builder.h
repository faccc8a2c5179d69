// Compiles catalog sources into catalog folders with their database.
#pragma once

#include "catalog_source.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace makecatalog {

struct BuildOptions {
    // The precomputed tables of large catalogs (docs/catalog-format.md): the
    // field table of the record paths that Indexes.xml and Search.xml name,
    // and the packed topic rows and path values. Off writes a catalog as
    // builders before them did; the viewer reads both the same.
    bool precomputed = true;
};

// Writes one language folder as the companies come, so that a catalog of
// any size is built in bounded memory: creates OUT/tolvik.gdb (dialect 1,
// the catalog tables, SUPERSELECT declared), takes companies and the topic
// tree in any order, and finish() adds the indexes and precomputed tables
// and writes the companion files. An existing database in OUT is replaced.
// Without finish() the folder holds an unfinished database.
class CatalogWriter {
public:
    // Files: the companion files (relative path -> bytes). Indexes.xml and
    // Search.xml among them name the paths of the field table; more files
    // may come with addFile.
    CatalogWriter(const std::string& outFolder, std::map<std::string, std::string> files,
                  BuildOptions options = {});
    ~CatalogWriter();
    CatalogWriter(const CatalogWriter&) = delete;
    CatalogWriter& operator=(const CatalogWriter&) = delete;

    void addFile(const std::string& name, std::string bytes);
    void addCompany(const CompanySource& company);

    // The topic tree depth first: a topic's entries and subtopics between
    // its begin and end. Names are plain text (escaped and, with Scramble,
    // scrambled as topics.xml describes).
    void beginTopic(const std::string& name, bool scramble);
    void addEntry(const std::string& name, int32_t companyId, int32_t property, bool scramble);
    void endTopic();
    void addTopics(const std::vector<TopicNode>& roots);

    void finish();

    // The record paths the field table covers, in column order (F1, F2, ...).
    const std::vector<std::string>& fieldPaths() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Writes one language folder from a source held in memory.
void buildCatalog(const CatalogSource& source, const std::string& outFolder, BuildOptions options = {});

// Writes dataFolder/folderName/Russian and .../English.
void buildCatalogFolder(const CatalogFolderSource& source, const std::string& dataFolder);

// The record paths the Entity elements of Indexes.xml and Search.xml name
// (texts trimmed, in document order, each once), left to right over the
// files given; table paths and paths SUPERSELECT cannot take are left out.
// A file that does not parse names none.
std::vector<std::string> definitionPaths(const std::vector<std::string>& definitionFiles);

// The source folder format (docs/catalog-format.md). Throws
// std::runtime_error "file:line: reason" for a record that is not
// well-formed XML or whose root is not company, and "file: reason" for a
// picture or thumbnail that does not decode in the format its name says.
// No external entity or DTD of any file is loaded.
CatalogSource readSourceFolder(const std::string& folder);

// makecatalog build: SOURCE is a language source folder, or a folder of such
// sources named Russian and English (then OUT/Russian and OUT/English are
// written). Every source is read and checked before anything is built.
void buildFromSources(const std::string& sourceFolder, const std::string& outFolder);
void writeSourceFolder(const CatalogSource& source, const std::string& folder);

}  // namespace makecatalog
