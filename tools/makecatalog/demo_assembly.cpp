/*
 * Places generated companies under the topics of a tree and turns the result into one catalog
 * model per language. assemble spreads the requested number of companies over the topics that hold
 * them by weight. It gives some companies extra entries under related or sibling topics and plans
 * their logos and photos. It either keeps the companies or hands each one to the stream callback,
 * while listings and per-topic entries are always kept. toCatalogSource then builds company
 * records, keywords and a topic tree, the tree through emitTopics, which feeds any TopicSink depth
 * first. The random draws come from Rng values seeded from the options' seed, so the order of
 * draws and of picture drawing fixes the output.
 */
#include "demo_assembly.h"

#include "demo_logos.h"
#include "demo_records.h"
#include "demo_text.h"
#include "platform/text/cp1251.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <set>

namespace makecatalog::demo {
namespace {

// Storage modes handed out in turn to pictures in creation order, logos and photos counted
// together: the first picture of the catalog is plain, the second compressed, and so on.
constexpr int32_t StorageCycle[] = {StorePlain, StoreCompressed, StoreScrambled, StoreCompressedScrambled};

// Each company gets its own generator built from the seed and its id, so the draws for one company
// do not shift when another company draws more or fewer numbers.
Rng companyRng(uint64_t seed, int id) { return Rng(seed * 0x100000001B3ull + static_cast<uint64_t>(id) * 7919u); }

// Default for AssemblyOptions::holdsCompanies: a topic holds companies when it has activities of
// its own or has no children. An inner topic without activities only groups others.
std::vector<char> defaultHolds(const TopicTree& tree) {
    std::vector<char> holds(tree.topics.size(), 0);
    for (std::size_t i = 0; i < tree.topics.size(); ++i)
        holds[i] = !tree.topics[i].activities.empty() || tree.topics[i].children.empty();
    return holds;
}

// Follows parent links until a topic whose parent is below zero, which is the top-level topic of
// the section.
int rootOf(const TopicTree& tree, int topic) {
    while (tree.topics[static_cast<std::size_t>(topic)].parent >= 0)
        topic = tree.topics[static_cast<std::size_t>(topic)].parent;
    return topic;
}

// Company counts per topic: proportional to the weights, a little shaken,
// adding up to Total exactly.
std::vector<int> spreadCounts(const std::vector<double>& raw, int total) {
    double sum = 0;
    int holding = 0;
    for (double r : raw) {
        sum += r;
        holding += r > 0;
    }
    std::vector<int> counts(raw.size(), 0);
    // With no positive weight or no companies, every count stays zero.
    if (sum <= 0 || total <= 0)
        return counts;
    // Each holding topic first gets one company when there are at least four per holding topic, so
    // none is left empty; the rest is shared by weight. Example: weights {2, 1, 0, 1} and total 20
    // give holding 3, base 1 and rest 17. The exact shares are 8.5, 4.25 and 4.25, so the counts
    // 9, 5, 0, 5 make 19, and the largest fraction gives topic 0 the last one: 10, 5, 0, 5.
    const int base = total >= holding * 4 ? 1 : 0;
    const int rest = total - base * holding;
    std::vector<std::pair<double, int>> fractions;
    int given = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] <= 0)
            continue;
        const double exact = raw[i] / sum * rest;
        counts[i] = base + static_cast<int>(exact);
        given += counts[i];
        fractions.push_back({exact - static_cast<int>(exact), static_cast<int>(i)});
    }
    // Largest remainders come first; the stable sort keeps topic order among equal fractions,
    // which keeps the result repeatable.
    std::stable_sort(fractions.begin(), fractions.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Hands out the remainder one at a time down the sorted fractions, wrapping around if needed,
    // until the counts add up to total.
    for (std::size_t k = 0; given < total && !fractions.empty(); k = (k + 1) % fractions.size(), ++given)
        ++counts[static_cast<std::size_t>(fractions[k].second)];
    return counts;
}

// The name as a logo writes it: the brand, the quoted part of the name, or
// the owner of a sole trader.
std::string logoTitle(const DemoCompany& c) {
    if (!c.brand.empty())
        return c.brand;
    if (c.soleTrader)
        return c.listRu.substr(c.listRu.find(' ') + 1);
    const std::size_t first = c.nameRu.find('"');
    const std::size_t last = c.nameRu.rfind('"');
    // Needs two separate quote marks; a single quote or none falls back to the full name.
    if (first != std::string::npos && last > first)
        return c.nameRu.substr(first + 1, last - first - 1);
    return c.nameRu;
}

enum class Vector { None, Wmf, Emf };

// A picture to be drawn later, holding what pictureFiles needs to render it and what pictureSource
// needs to describe it.
struct PictureJob {
    int company;  // id
    DemoImage image;
    LogoSpec spec;
    bool jpeg;
    Vector vector = Vector::None;
    Pictures pictures = Pictures::None;
};

PictureFiles pictureFiles(const PictureJob& job) {
    if (job.pictures == Pictures::Tiny) {
        // Twelve swatches made once on first use and shared by company id modulo 12.
        static const std::vector<PictureFiles> swatches = [] {
            std::vector<PictureFiles> out;
            for (uint64_t k = 0; k < 12; ++k)
                out.push_back(tinyPicture(k));
            return out;
        }();
        return swatches[static_cast<std::size_t>(job.company % 12)];
    }
    // A metafile logo wins over the image kind. Otherwise kind 1 is drawn as a logo and any other
    // kind as a photo, each as JPEG or PNG by the job's flag.
    if (job.vector != Vector::None)
        return drawMetafileLogo(job.spec, job.vector == Vector::Emf);
    if (job.image.kind == 1)
        return drawLogo(job.spec, job.jpeg);
    return drawPhoto(job.spec, job.jpeg);
}

ImageSource pictureSource(const PictureJob& job, PictureFiles files) {
    ImageSource source;
    source.name = job.image.name;
    source.type = job.image.kind;
    source.storage = job.image.storage;
    // The drawn bytes are moved in, so the files passed in are left empty.
    source.thumb = std::move(files.thumb);
    source.data = std::move(files.data);
    return source;
}

}  // namespace

Assembled assemble(const AssemblyOptions& o) {
    if (o.stream && o.pictures == Pictures::Artwork)
        throw std::logic_error("Companies with drawn pictures cannot be streamed");
    const TopicTree& tree = *o.tree;
    const int topicCount = static_cast<int>(tree.topics.size());
    // holds and filterOf are indexed by topic, so a non-empty holdsCompanies or settlementFilter
    // must have one element per topic.
    const std::vector<char> holds = o.holdsCompanies.empty() ? defaultHolds(tree) : o.holdsCompanies;
    auto filterOf = [&](int topic) -> char {
        return o.settlementFilter.empty() ? 0 : o.settlementFilter[static_cast<std::size_t>(topic)];
    };
    CompanyFactory factory(tree, o.generator);

    // A generator apart from the per-company ones draws one value per holding topic, in topic
    // order. Topics that hold no companies keep zero weight and get no companies.
    Rng shake(o.seed ^ 0xC0FFEEull);
    std::vector<double> raw(static_cast<std::size_t>(topicCount), 0.0);
    for (int i = 0; i < topicCount; ++i) {
        if (holds[static_cast<std::size_t>(i)])
            raw[static_cast<std::size_t>(i)] = factory.profile(i).weight * (0.75 + 0.5 * shake.unit());
    }
    const std::vector<int> counts = spreadCounts(raw, o.companies);

    // Topics where a company of a topic may be listed too: the related ones
    // the tree names, a parent or child with activities of its own, and the
    // siblings. A regional subtopic takes its parent's and goes to the
    // subtopic of the same region of each.
    auto regionalTarget = [&](int candidate, char filter) -> int {
        // A holding candidate is kept when it has no filter or the same filter as the source
        // topic. Otherwise, for a filtered source, its first child with the same filter stands in.
        // An unfiltered source never descends, and -1 drops the candidate.
        if (holds[static_cast<std::size_t>(candidate)])
            return filterOf(candidate) == 0 || filterOf(candidate) == filter ? candidate : -1;
        for (int child : tree.topics[static_cast<std::size_t>(candidate)].children) {
            if (filter != 0 && filterOf(child) == filter)
                return child;
        }
        return -1;
    };
    std::vector<std::vector<int>> related(static_cast<std::size_t>(topicCount)),
        siblings(static_cast<std::size_t>(topicCount));
    for (int i = 0; i < topicCount; ++i) {
        if (!holds[static_cast<std::size_t>(i)])
            continue;
        const char filter = filterOf(i);
        // A filtered (regional) topic borrows its parent's relations and siblings, which
        // regionalTarget then maps back to the matching regional subtopics.
        const int base = filter != 0 ? tree.topics[static_cast<std::size_t>(i)].parent : i;
        const TopicDef& t = tree.topics[static_cast<std::size_t>(base)];
        std::vector<int> rel, sib;
        for (const std::string& name : t.related) {
            const int r = tree.find(name);
            // Related names the tree cannot find are skipped.
            if (r >= 0)
                rel.push_back(r);
        }
        if (t.parent >= 0 && !t.activities.empty())
            rel.push_back(t.parent);
        for (int child : t.children) {
            if (!tree.topics[static_cast<std::size_t>(child)].activities.empty())
                rel.push_back(child);
        }
        // Top-level topics count the other roots as their siblings.
        const std::vector<int>& near = t.parent >= 0 ? tree.topics[static_cast<std::size_t>(t.parent)].children : tree.roots;
        for (int n : near) {
            if (n != base)
                sib.push_back(n);
        }
        // Both lists go through the same mapping. A target equal to the topic itself is dropped,
        // so a company never gets an extra entry under its own topic.
        for (const auto& [from, to] : {std::pair{&rel, &related}, std::pair{&sib, &siblings}}) {
            for (int candidate : *from) {
                const int target = regionalTarget(candidate, filter);
                if (target >= 0 && target != i)
                    (*to)[static_cast<std::size_t>(i)].push_back(target);
            }
        }
    }

    Assembled a;
    // Every topic gets an entry list, empty ones included, because emitTopics and sectionCounts
    // index the lists by topic.
    a.entries.resize(static_cast<std::size_t>(topicCount));
    if (!o.stream)
        a.companies.reserve(static_cast<std::size_t>(o.companies));
    a.listings.reserve(static_cast<std::size_t>(o.companies));
    // Ids run from 1 in topic order, so a company's listing index is its id minus one.
    int id = 1;
    int imageCounter = 0;
    std::vector<PictureJob> pictureJobs;  // logos and photos, in record order
    int photoCount = 0;
    // Two logos of a catalog with artwork are metafiles, one of each kind.
    int logoCount = 0;
    // Zero-based positions among Artwork logos: the fourth logo becomes a WMF and the ninth an
    // EMF.
    constexpr int WmfLogo = 3, EmfLogo = 8;
    for (int topic = 0; topic < topicCount; ++topic) {
        for (int k = 0; k < counts[static_cast<std::size_t>(topic)]; ++k, ++id) {
            Rng rng = companyRng(o.seed, id);
            DemoCompany c = factory.make(id, topic, rng, filterOf(topic));

            // Further entries; state bodies only under the topics the tree relates.
            const int roll = rng.below(100);
            // Rolls under 6 give two tries and rolls from 6 to 29 give one. A try can still come
            // to nothing in the checks below.
            const int extras = roll < 6 ? 2 : roll < 30 ? 1 : 0;
            const bool minsk = settlements()[static_cast<std::size_t>(c.address.settlement)].region == 'M';
            for (int e = 0; e < extras; ++e) {
                const std::vector<int>& rel = related[static_cast<std::size_t>(topic)];
                const std::vector<int>& sib = siblings[static_cast<std::size_t>(topic)];
                const std::vector<int>* pool = nullptr;
                // Institutions only take related topics. Others take a related topic with a 55%
                // chance when siblings exist too, else whichever list is non-empty. A topic with
                // neither list gets no extras.
                if (!rel.empty() && (c.institution || sib.empty() || rng.chance(55)))
                    pool = &rel;
                else if (!sib.empty() && !c.institution)
                    pool = &sib;
                if (!pool)
                    continue;
                const int target = rng.pick(*pool);
                const char f = filterOf(target);
                // A regional target must match the company's place: 'M' subtopics take only
                // Minsk-region companies, 'R' subtopics only the others.
                if ((f == 'M' && !minsk) || (f == 'R' && minsk))
                    continue;
                // A target chosen already is skipped, so each extra topic appears once per
                // company.
                if (std::find(c.extraTopics.begin(), c.extraTopics.end(), target) != c.extraTopics.end())
                    continue;
                c.extraTopics.push_back(target);
                factory.addTopicActivities(c, target, rng);
            }

            // Pictures.
            const TopicProfile& profile = factory.profile(topic);
            bool logo = false, photo = false;
            if (o.pictures == Pictures::Artwork) {
                // The order of rng calls here and below is part of the output: adding or moving a
                // draw changes every later value for this company.
                logo = rng.chance(c.soleTrader ? 18 : c.institution ? 25 : 52);
                photo = rng.chance(16);
            } else if (o.pictures == Pictures::Tiny) {
                logo = rng.chance(6);
            }
            LogoSpec spec;
            if (logo || photo) {
                spec.initials = c.initials;
                spec.title = logoTitle(c);
                // The trade line: the main activity when it is short, else the topic.
                spec.subtitle = tree.topics[static_cast<std::size_t>(topic)].name.ru;
                // Length is counted in UTF-16 units through QString rather than in UTF-8 bytes, so
                // Cyrillic text is measured by characters.
                if (!c.activities.empty() && QString::fromStdString(c.activities.front()->ru).size() <= 24)
                    spec.subtitle = c.activities.front()->ru;
                spec.colour1 = profile.palette[0];
                spec.colour2 = profile.palette[1];
                spec.mark = profile.mark.empty() ? "star" : profile.mark;
                // The picture seed comes from the catalog seed and id through stableHash, apart
                // from the rng draws.
                spec.seed = stableHash(std::to_string(o.seed) + "/" + std::to_string(id));
            }
            if (logo) {
                // JPEG logos occur only in Artwork catalogs, at 30%; Tiny logos always get the
                // .png name.
                const bool jpeg = o.pictures == Pictures::Artwork && rng.chance(30);
                Vector vector = Vector::None;
                if (o.pictures == Pictures::Artwork) {
                    // Only Artwork logos are counted, so the metafile positions follow record
                    // order.
                    const int n = logoCount++;
                    vector = n == WmfLogo ? Vector::Wmf : n == EmfLogo ? Vector::Emf : Vector::None;
                }
                DemoImage image;
                image.kind = 1;
                image.cardKind = 1;
                image.name = "logo" + std::to_string(id) +
                             (vector == Vector::Wmf ? ".wmf" : vector == Vector::Emf ? ".emf" : jpeg ? ".jpg" : ".png");
                // One counter serves logos and photos, so the storage cycle runs across both.
                image.storage = StorageCycle[imageCounter++ % 4];
                c.images.push_back(image);
                pictureJobs.push_back({id, image, spec, jpeg, vector, o.pictures});
            }
            if (photo) {
                const bool jpeg = rng.chance(80);
                DemoImage image;
                image.kind = 2;
                // Every fifth photo (the 5th, 10th and so on) gets card kind 3.
                image.cardKind = photoCount++ % 5 == 4 ? 3 : 2;
                image.name = "photo" + std::to_string(id) + (jpeg ? ".jpg" : ".png");
                image.storage = StorageCycle[imageCounter++ % 4];
                c.images.push_back(image);
                pictureJobs.push_back({id, image, spec, jpeg, Vector::None, o.pictures});
            }

            // Flag bits: 2 for a logo and 4 for a photo, with 1 and 8 drawn at 10% and 8%. Both
            // draws happen for every company.
            c.property = (logo ? 2 : 0) | (photo ? 4 : 0) | (rng.chance(10) ? 1 : 0) | (rng.chance(8) ? 8 : 0);
            const int index = static_cast<int>(a.listings.size());
            a.entries[static_cast<std::size_t>(topic)].push_back({index, false, c.property});
            // The same flags under every topic: the plain list groups a company's
            // entries by name and flags, and should list it once.
            for (int target : c.extraTopics) {
                const int property = c.property;
                const Settlement& place = settlements()[static_cast<std::size_t>(c.address.settlement)];
                // The chance is drawn first, so the rng advances the same way whatever the name
                // holds. The settlement is appended only when the list name does not already
                // contain it.
                const bool alternate = rng.chance(10) && c.listRu.find(place.name) == std::string::npos;
                a.entries[static_cast<std::size_t>(target)].push_back({index, alternate, property});
            }
            a.listings.push_back({c.id, c.listRu, c.listEn, c.address.settlement});
            // When streaming, pictureJobs holds only this company's jobs, which are drawn now and
            // cleared before the company is handed over.
            if (o.stream) {
                std::vector<ImageSource> images;
                for (const PictureJob& job : pictureJobs)
                    images.push_back(pictureSource(job, pictureFiles(job)));
                pictureJobs.clear();
                o.stream(std::move(c), std::move(images));
            } else {
                a.companies.push_back(std::move(c));
            }
        }
    }
    // Extra entries are appended when their company is made, out of order with a topic's own
    // companies; sorting by index puts each list in id order.
    for (std::vector<Entry>& list : a.entries)
        std::stable_sort(list.begin(), list.end(), [](const Entry& x, const Entry& y) { return x.company < y.company; });

    // Picture files.
    for (const PictureJob& job : pictureJobs)
        a.images[job.company].push_back(pictureSource(job, pictureFiles(job)));
    return a;
}

CompanySource companySource(const DemoCompany& c, bool english, std::vector<ImageSource> images) {
    CompanySource cs;
    cs.id = c.id;
    cs.record = text::utf8ToCp1251(companyRecord(c, english));
    // Keywords keep the order of their first occurrence, and empty or repeated words in the chosen
    // language are dropped before conversion to CP1251. The brand keyword is appended after them
    // without that check.
    std::set<std::string> seen;
    for (const Phrase* k : c.keywords) {
        const std::string& word = english ? k->en : k->ru;
        if (!word.empty() && seen.insert(word).second)
            cs.keywords.push_back(text::utf8ToCp1251(word));
    }
    if (c.brandKeyword)
        cs.keywords.push_back(text::utf8ToCp1251(english ? translitBrand(c.brand) : c.brand));
    cs.images = std::move(images);
    return cs;
}

void emitTopics(const Assembled& a, const TopicTree& tree, bool english, TopicSink& sink) {
    int nodeCounter = 0;
    // One counter covers topics and entries in emission order, and counter values 1, 4, 7 and so
    // on get scrambled names. The pattern therefore depends on the whole walk and shifts if the
    // order changes.
    auto scrambled = [&nodeCounter] { return nodeCounter++ % 3 == 1; };
    std::function<void(int)> visit = [&](int topic) {
        const TopicDef& t = tree.topics[static_cast<std::size_t>(topic)];
        sink.beginTopic(text::utf8ToCp1251(english ? t.name.en : t.name.ru), scrambled());
        // Subtopics are emitted before the topic's own entries.
        for (int child : t.children)
            visit(child);
        for (const Entry& e : a.entries[static_cast<std::size_t>(topic)]) {
            const Listing& c = a.listings[static_cast<std::size_t>(e.company)];
            std::string name = english ? c.listEn : c.listRu;
            if (e.alternateName) {
                const Settlement& place = settlements()[static_cast<std::size_t>(c.settlement)];
                name += " (" + (english ? place.nameEn() : place.name) + ")";
            }
            sink.addEntry(text::utf8ToCp1251(name), c.id, e.property, scrambled());
        }
        sink.endTopic();
    };
    for (int root : tree.roots)
        visit(root);
}

namespace {

// Builds TopicNode trees from the sink's calls.
class TopicNodeSink final : public TopicSink {
public:
    std::vector<TopicNode> roots;

    // Opens a node on the stack; entries and subtopics attach to the top node until endTopic.
    void beginTopic(const std::string& name, bool scramble) override {
        TopicNode node;
        node.name = name;
        node.scrambleName = scramble;
        open_.push_back(std::move(node));
    }
    // Must come between beginTopic and endTopic, since it appends to the top open node.
    void addEntry(const std::string& name, int32_t companyId, int32_t property, bool scramble) override {
        TopicNode leaf;
        leaf.name = name;
        leaf.companyId = companyId;
        leaf.property = property;
        leaf.scrambleName = scramble;
        open_.back().children.push_back(std::move(leaf));
    }
    // Closes the top node and attaches it to its parent, or to roots when it was the outermost
    // node.
    void endTopic() override {
        TopicNode node = std::move(open_.back());
        open_.pop_back();
        (open_.empty() ? roots : open_.back().children).push_back(std::move(node));
    }

private:
    std::vector<TopicNode> open_;
};

// Owned: the same Assembled, when its texts may be released once used.
CatalogSource buildSource(const Assembled& a, const TopicTree& tree, bool english,
                          std::map<std::string, std::string> files, Assembled* owned) {
    CatalogSource source;
    source.files = std::move(files);
    source.companies.reserve(a.companies.size());
    for (std::size_t index = 0; index < a.companies.size(); ++index) {
        const DemoCompany& c = a.companies[index];
        std::vector<ImageSource> images;
        const auto found = a.images.find(c.id);
        if (found != a.images.end())
            images = owned ? std::move(owned->images[c.id]) : found->second;
        source.companies.push_back(companySource(c, english, std::move(images)));
        // The texts are released only after companySource has read them for this company.
        if (owned) {
            // Swapped out, not assigned: an assignment keeps the capacity.
            DemoCompany& used = owned->companies[index];
            std::string().swap(used.description.ru);
            std::string().swap(used.description.en);
            std::vector<std::string>().swap(used.emails);
            std::vector<Phone>().swap(used.phones);
            std::vector<Phone>().swap(used.faxes);
        }
    }
    TopicNodeSink topics;
    emitTopics(a, tree, english, topics);
    source.topics = std::move(topics.roots);
    return source;
}

}  // namespace

CatalogSource toCatalogSource(const Assembled& a, const TopicTree& tree, bool english,
                              std::map<std::string, std::string> files) {
    return buildSource(a, tree, english, std::move(files), nullptr);
}

CatalogSource toCatalogSource(Assembled&& a, const TopicTree& tree, bool english,
                              std::map<std::string, std::string> files) {
    // The same object serves as the read source and as the owner whose pictures and texts are used
    // up.
    return buildSource(a, tree, english, std::move(files), &a);
}

std::vector<std::pair<std::string, int>> sectionCounts(const Assembled& a, const TopicTree& tree, bool english) {
    std::vector<std::pair<std::string, int>> out;
    for (int root : tree.roots) {
        // A set, because a company with several entries in one section is counted once.
        std::set<int> ids;
        for (std::size_t i = 0; i < tree.topics.size(); ++i) {
            // Each topic is walked up to its root once for every root.
            if (rootOf(tree, static_cast<int>(i)) != root)
                continue;
            for (const Entry& e : a.entries[i])
                ids.insert(e.company);
        }
        const TopicDef& t = tree.topics[static_cast<std::size_t>(root)];
        out.push_back({english ? t.name.en : t.name.ru, static_cast<int>(ids.size())});
    }
    return out;
}

}  // namespace makecatalog::demo
