// Synthetic catalogs of any size for benchmarks: the main demo tree with its
// busiest topics split into "Минск" and "Регионы" (about 300 topics),
// records of the demo shape padded to about 2 KB with longer descriptions,
// a few tiny pictures, no fonts needed, and the demo's index and search
// definitions.
#include "demo.h"

#include "builder.h"
#include "demo_assembly.h"
#include "demo_files.h"
#include "demo_logos.h"
#include "platform/text/cp1251.h"

#include <functional>

namespace makecatalog {
namespace {

using namespace demo;

// Leaves at least this heavy get the two regional subtopics.
constexpr int SplitWeight = 6;

// The holds and filters vectors run parallel to tree.topics and are indexed by topic index;
// filters is 'M' or 'R' for a regional subtopic and 0 everywhere else.
struct SyntheticTree {
    TopicTree tree;
    std::vector<char> holds;
    std::vector<char> filters;
};

const SyntheticTree& syntheticTree() {
    // The tree is built only once, on the first call, as a function-local static; every later call
    // returns the same object.
    static const SyntheticTree result = [] {
        const TopicTree& base = belarusTopics();
        SyntheticTree s;
        // Rebuilt in pre-order so that subtopics follow their parent.
        std::function<void(int, int)> copy = [&](int from, int parent) {
            // The topic is copied with its children cleared, because the new indices only exist
            // once each child has been copied and appended.
            TopicDef t = base.topics[static_cast<std::size_t>(from)];
            const std::vector<int> children = t.children;
            t.children.clear();
            t.parent = parent;
            // The topic's index in the new tree is the current size, since it is pushed next.
            const int index = static_cast<int>(s.tree.topics.size());
            if (parent < 0)
                s.tree.roots.push_back(index);
            else
                s.tree.topics[static_cast<std::size_t>(parent)].children.push_back(index);
            // Only leaves that have activities and a weight of at least SplitWeight are split.
            const bool split = children.empty() && !t.activities.empty() && t.weight >= SplitWeight;
            s.tree.topics.push_back(std::move(t));
            // A split leaf holds no companies itself, because its two regional subtopics take
            // them. Any other topic holds companies if it has activities or is a leaf.
            s.holds.push_back(!split && (!s.tree.topics.back().activities.empty() || children.empty()));
            s.filters.push_back(0);
            // For a split topic, children is empty, so this loop does nothing and the regional
            // subtopics directly follow their parent.
            for (int child : children)
                copy(child, index);
            if (split) {
                const int weight = s.tree.topics[static_cast<std::size_t>(index)].weight;
                for (const auto& [name, filter] :
                     {std::pair<Phrase, char>{{"Минск", "Minsk"}, 'M'}, {{"Регионы", "Regions"}, 'R'}}) {
                    TopicDef region;
                    region.name = name;
                    region.depth = s.tree.topics[static_cast<std::size_t>(index)].depth + 1;
                    region.parent = index;
                    // Minsk gets half the weight plus one, and Regions gets the rest. For example,
                    // weight 7 gives 7/2+1 = 4 and 7-3 = 4, and weight 6 gives 4 and 3.
                    region.weight = filter == 'M' ? weight / 2 + 1 : weight - weight / 2;
                    // The parent is looked up again by index rather than through a reference,
                    // because push_back may reallocate the topics vector.
                    s.tree.topics[static_cast<std::size_t>(index)].children.push_back(
                        static_cast<int>(s.tree.topics.size()));
                    s.tree.topics.push_back(std::move(region));
                    s.holds.push_back(1);
                    s.filters.push_back(filter);
                }
            }
        };
        for (int root : base.roots)
            copy(root, -1);
        return s;
    }();
    return result;
}

// Descriptions are always generated, their length set between 29 and 39. Names are not made
// unique, and there is no English text. Adding the caller's seed to a fixed base gives each seed
// its own assembly seed.
AssemblyOptions syntheticOptions(const SyntheticTree& s, int companies, unsigned seed) {
    AssemblyOptions options;
    options.tree = &s.tree;
    options.holdsCompanies = s.holds;
    options.settlementFilter = s.filters;
    options.generator.english = false;
    options.generator.uniqueNames = false;
    options.generator.descriptionChance = 100;
    options.generator.descriptionMin = 29;
    options.generator.descriptionMax = 39;
    options.generator.activitiesMax = 6;
    options.companies = companies;
    options.seed = 0x5EED0000ull + seed;
    options.pictures = Pictures::Tiny;
    return options;
}

CatalogTexts syntheticTexts(int companies) {
    CatalogTexts texts;
    // The company count appears in the name and the description, which tells catalogs of different
    // sizes apart.
    texts.name = "Синтетический каталог (" + std::to_string(companies) + ")";
    texts.description = "Каталог для измерения скорости: " + std::to_string(companies) + " компаний";
    texts.order = 0;
    texts.region = "Республики Беларусь";
    return texts;
}

// Everything but the start page, which counts the companies of each section.
std::map<std::string, std::string> syntheticFiles(const CatalogTexts& texts) {
    // Text files are converted from UTF-8 to cp1251, and the picture bytes are stored as they are.
    std::map<std::string, std::string> files;
    files["tolvik.xml"] = text::utf8ToCp1251(databaseInfoFile(texts));
    files["Org.xsl"] = text::utf8ToCp1251(cardStyleSheet(false));
    files["Indexes.xml"] = text::utf8ToCp1251(indexDefinition(false));
    files["Search.xml"] = text::utf8ToCp1251(searchDefinition(false));
    files["TablePrintStyle.css"] = text::utf8ToCp1251(tablePrintStyle());
    files["empty.png"] = emptyPicture();
    return files;
}

std::string syntheticWelcome(const CatalogTexts& texts, const SyntheticTree& s, const Assembled& assembled,
                             int companies) {
    // The welcome page needs the topic count and the per-section company counts, so it can only be
    // built after assembly.
    return text::utf8ToCp1251(welcomePage(texts, false, companies, static_cast<int>(s.tree.topics.size()),
                                          sectionCounts(assembled, s.tree, false)));
}

// The writer as a topic sink.
class WriterTopics final : public TopicSink {
public:
    // Each call is forwarded unchanged to the referenced writer, which must outlive this object.
    explicit WriterTopics(CatalogWriter& writer) : writer_(writer) {}
    void beginTopic(const std::string& name, bool scramble) override { writer_.beginTopic(name, scramble); }
    void addEntry(const std::string& name, int32_t companyId, int32_t property, bool scramble) override {
        writer_.addEntry(name, companyId, property, scramble);
    }
    void endTopic() override { writer_.endTopic(); }

private:
    CatalogWriter& writer_;
};

}  // namespace

CatalogSource makeSyntheticCatalog(int companies, unsigned seed) {
    const SyntheticTree& s = syntheticTree();
    // Everything is assembled in memory first, the welcome page is then added to the files, and
    // the result is handed over whole.
    Assembled assembled = assemble(syntheticOptions(s, companies, seed));
    const CatalogTexts texts = syntheticTexts(companies);
    std::map<std::string, std::string> files = syntheticFiles(texts);
    files["Welcome.htm"] = syntheticWelcome(texts, s, assembled, companies);
    return toCatalogSource(std::move(assembled), s.tree, false, std::move(files));
}

void buildSyntheticCatalog(int companies, const std::string& outFolder, unsigned seed, BuildOptions build) {
    const SyntheticTree& s = syntheticTree();
    const CatalogTexts texts = syntheticTexts(companies);
    // The writer gets every file except the welcome page at the start, since that page depends on
    // the assembled counts.
    CatalogWriter writer(outFolder, syntheticFiles(texts), build);
    AssemblyOptions options = syntheticOptions(s, companies, seed);
    // Each company is written as soon as it is assembled. The lambda holds the writer by
    // reference, and assemble runs entirely within this function.
    options.stream = [&writer](DemoCompany&& company, std::vector<ImageSource>&& images) {
        writer.addCompany(companySource(company, false, std::move(images)));
    };
    const Assembled assembled = assemble(options);
    WriterTopics topics(writer);
    // Topics are emitted after all companies have been streamed. The welcome page follows, and
    // finish comes last.
    emitTopics(assembled, s.tree, false, topics);
    writer.addFile("Welcome.htm", syntheticWelcome(texts, s, assembled, companies));
    writer.finish();
}

}  // namespace makecatalog
