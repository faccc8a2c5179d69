// Puts generated companies into a topic tree and turns the result into the
// catalog model: companies spread over the topics by weight, second and third
// entries under related topics, entry flags, scrambled names, pictures.
#pragma once

#include "catalog_source.h"
#include "demo_companies.h"
#include "demo_topics.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace makecatalog::demo {

enum class Pictures { None, Tiny, Artwork };

struct AssemblyOptions {
    const TopicTree* tree = nullptr;
    std::vector<char> holdsCompanies;  // per topic; empty: topics with activities of their own, and leaves
    std::vector<char> settlementFilter;  // per topic (0, 'M', 'R'); empty: none
    GeneratorOptions generator;
    int companies = 0;
    uint64_t seed = 1;
    Pictures pictures = Pictures::None;
    // When set, each company is handed over as soon as it is made, with its
    // pictures, and not kept (Assembled::companies stays empty): catalogs of
    // any size in bounded memory. Not with Pictures::Artwork, whose pictures
    // are drawn at the end in a fixed order.
    std::function<void(DemoCompany&&, std::vector<ImageSource>&&)> stream;
};

// One line of a topic's list of companies.
struct Entry {
    int company = 0;       // index into Assembled::companies
    bool alternateName = false;  // shown as "name (settlement)"
    int property = 0;
};

// What the topic lists need of a company.
struct Listing {
    int id = 0;
    std::string listRu, listEn;
    int settlement = 0;
};

struct Assembled {
    std::vector<DemoCompany> companies;           // ids 1..n in order (none when streamed)
    std::vector<Listing> listings;                // ids 1..n in order, always
    std::vector<std::vector<Entry>> entries;      // per topic
    std::map<int, std::vector<ImageSource>> images;  // by company id; shared by both languages
};

Assembled assemble(const AssemblyOptions& options);

// The catalog in one language; Files are copied in as they are.
CatalogSource toCatalogSource(const Assembled& assembled, const TopicTree& tree, bool english,
                              std::map<std::string, std::string> files);
// The same, using up the assembled companies as it goes (less memory for
// large catalogs).
CatalogSource toCatalogSource(Assembled&& assembled, const TopicTree& tree, bool english,
                              std::map<std::string, std::string> files);

// The catalog record, keywords and pictures of a company in one language.
CompanySource companySource(const DemoCompany& company, bool english, std::vector<ImageSource> images);

// Receives the topic tree depth first (CatalogWriter takes it so).
class TopicSink {
public:
    virtual ~TopicSink() = default;
    virtual void beginTopic(const std::string& name, bool scramble) = 0;
    virtual void addEntry(const std::string& name, int32_t companyId, int32_t property, bool scramble) = 0;
    virtual void endTopic() = 0;
};
// The topics in one language, with their entries, as toCatalogSource lists them.
void emitTopics(const Assembled& assembled, const TopicTree& tree, bool english, TopicSink& sink);

// Top-level topics with the number of distinct companies below each.
std::vector<std::pair<std::string, int>> sectionCounts(const Assembled& assembled, const TopicTree& tree,
                                                       bool english);

}  // namespace makecatalog::demo
