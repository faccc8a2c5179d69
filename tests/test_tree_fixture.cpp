/*
 * Builds the small test catalogs from in-memory sources and gives each caller a private copy of
 * the resulting database file. The topic, entry and company helpers convert UTF-8 literals to code
 * page 1251 before storing them, so every name and record in a CatalogSource is in the database's
 * single-byte encoding. Catalogs is a process-wide singleton. It builds each named catalog at most
 * once into a template folder under a per-process temporary root, then copies that database file
 * into a new numbered folder for every request. The root is removed when the singleton is
 * destroyed at exit. The remaining helpers read tree nodes and selection rows back, converting
 * names to UTF-8 so tests can compare them with literals.
 */
#include "test_tree_fixture.h"

#include "builder.h"
#include "platform/fb/fb.h"
#include "platform/text/cp1251.h"

#include <unistd.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using makecatalog::CatalogSource;
using makecatalog::CompanySource;
using makecatalog::TopicNode;

namespace tree_test {
namespace {

// Makes a topic node that owns the given children. The name is converted to code page 1251, and
// scrambled asks the builder to store the name scrambled.
TopicNode topic(std::string_view name, std::vector<TopicNode> children, bool scrambled = false) {
    TopicNode node;
    node.name = cp(name);
    node.children = std::move(children);
    node.scrambleName = scrambled;
    return node;
}

// Makes a leaf node that points at a company. It has no children, and property is stored in the
// node as given.
TopicNode entry(std::string_view name, int company, int property, bool scrambled = false) {
    TopicNode node;
    node.name = cp(name);
    node.companyId = company;
    node.property = property;
    node.scrambleName = scrambled;
    return node;
}

// The record is an XML fragment with name and address elements. Name and address are pasted in
// without escaping, so address may itself carry markup, which is how address() output is used.
CompanySource company(int id, std::string_view name, std::string_view address) {
    CompanySource c;
    c.id = id;
    c.record = cp("<company><name>" + std::string(name) + "</name><address>" + std::string(address) +
                  "</address></company>");
    return c;
}

// Produces region and district elements followed by city exactly as passed. The caller therefore
// decides whether the city element is present, empty or absent; for example, passing "" as city
// gives region and district only.
std::string address(std::string_view region, std::string_view district, std::string_view city) {
    return "<region>" + std::string(region) + "</region><district>" + std::string(district) +
           "</district>" + std::string(city);
}

// Each catalog is built once per process into a temporary folder.
class Catalogs {
public:
    // A function-local static is created on first use and destroyed at program exit, and its
    // destructor removes the temporary root.
    static Catalogs& instance() {
        static Catalogs catalogs;
        return catalogs;
    }
    ~Catalogs() {
        // Errors are swallowed so that cleanup at exit never throws.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // On the first request for a name, the catalog is built into template-<name> and its file is
    // remembered in built_; later requests reuse that template. Every call then copies the file
    // into a new copyN folder, so no two callers share one database file.
    std::string copy(const std::string& name) {
        auto built = built_.find(name);
        if (built == built_.end()) {
            const fs::path folder = root_ / ("template-" + name);
            // fields-plain uses the same source as fields but passes BuildOptions{false}. Any name
            // other than fields, fields-plain and nested builds the tree catalog.
            if (name == "fields")
                makecatalog::buildCatalog(fieldsCatalog(), folder.string());
            else if (name == "fields-plain")
                makecatalog::buildCatalog(fieldsCatalog(), folder.string(), makecatalog::BuildOptions{false});
            else
                makecatalog::buildCatalog(name == "nested" ? nestedCatalog() : treeCatalog(), folder.string());
            // Storing the path here makes the build run only once per name.
            built = built_.emplace(name, folder / "tolvik.gdb").first;
        }
        // The counter is pre-incremented, so the first copy lands in copy1 and each later call
        // gets a folder that does not exist yet.
        const fs::path folder = root_ / ("copy" + std::to_string(++copies_));
        fs::create_directories(folder);
        // copy_file with default options fails if the target exists; the fresh numbered folder
        // rules that out.
        fs::copy_file(built->second, folder / "tolvik.gdb");
        return (folder / "tolvik.gdb").string();
    }

private:
    // The process id in the root name keeps concurrent test processes apart. The Firebird root is
    // set here, before any build can happen, and a leftover folder of the same name is wiped
    // first.
    Catalogs() : root_(fs::temp_directory_path() / ("marvenic-tree-" + std::to_string(::getpid()))) {
        fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
        fs::remove_all(root_);
        fs::create_directories(root_);
    }

    fs::path root_;
    // Maps a catalog name to its template database file.
    std::map<std::string, fs::path> built_;
    // The number of copies handed out so far; it names the copy folders.
    int copies_ = 0;
};

}  // namespace

std::string cp(std::string_view text) { return text::utf8ToCp1251(text); }
std::string utf8(std::string_view bytes) { return text::cp1251ToUtf8(bytes); }

// The source for the catalog laid out in the header. The companies vector is in id order from 10,
// which the image assignments at the end rely on.
CatalogSource treeCatalog() {
    CatalogSource source;
    source.topics = {
        topic("Медицина",
              {topic("Клиники", {entry("Медицинский центр", 10, 2), entry("Аптека Здоровье", 11, 1, true)},
                     true),
               entry("Больница", 12, 0), topic("Пустой раздел", {})}),
        topic("Транспорт", {entry("Автобаза", 13, 4), entry("Медицинский центр", 10, 2),
                            entry("Гараж №1", 13, 4), entry("Больница", 12, 1)}),
        entry("Кафе \"Уют\"", 14, 8),
        entry("apple store", 15, 6),
        entry("24 часа", 16, 0),
    };
    source.companies = {
        company(10, "Медицинский центр", address("Минская", "Ленинский", "<city>Минск</city>")),
        company(11, "Аптека Здоровье", address("Минская", "Ленинский", "<city>Минск</city>")),
        company(12, "Больница", address("Брестская", "Ленинский", "<city></city>")),
        company(13, "Автобаза", address("Брестская", "Московский", "<city>Брест</city>")),
        company(14, "Кафе", address("Минская", "Ленинский", "")),
        company(15, "apple store", address("Гродненская", "Ленинский", "<city>Гродно</city>")),
        company(16, "24 часа", address("Гродненская", "Ленинский", "<city>Гродно</city>")),
    };
    // One image source is reused for two companies. push_back stores a copy, so renaming it
    // afterwards leaves company 10 (index 0) with logo.png and gives company 13 (index 3) map.png.
    makecatalog::ImageSource logo;
    logo.name = "logo.png";
    logo.type = 1;
    logo.data = "not decoded here";
    source.companies[0].images.push_back(logo);
    logo.name = "map.png";
    source.companies[3].images.push_back(logo);
    return source;
}

// One branch three topics deep plus a single company, giving the nested L/R bounds listed in the
// header.
CatalogSource nestedCatalog() {
    CatalogSource source;
    source.topics = {topic("Север", {topic("Лес", {topic("Поляна", {})}), entry("Лесхоз", 20, 6)})};
    source.companies = {company(20, "Лесхоз", address("Минская", "Ленинский", ""))};
    return source;
}

// Extends the tree catalog. It appends a scrambled topic whose entries point at companies 17 to
// 22, with some names repeated under another Property. It then adds companies 17 to 23 and the two
// definition files.
CatalogSource fieldsCatalog() {
    CatalogSource source = treeCatalog();
    std::vector<TopicNode> more = {
        entry("МИНСКИЙ ЗАВОД", 17, 0),  entry("Медтехника", 18, 1),    entry("Без адреса", 19, 2),
        entry("Орёл-сервис", 20, 4),    entry("Орёл (Брест)", 20, 4), entry("Длинное описание", 21, 0),
        entry("ёжик", 22, 8),           entry("Орёл-сервис", 20, 4),  entry("Без адреса", 19, 1),
    };
    source.topics.push_back(topic("Разное", std::move(more), true));
    // Adds a company whose record is the name followed by the given trailing markup. Keywords are
    // converted to code page 1251 and kept as given, so duplicates such as company 17's repeated
    // word stay duplicated.
    const auto add = [&](int id, std::string_view name, std::string_view rest, std::vector<std::string> keywords = {}) {
        CompanySource c;
        c.id = id;
        c.record = cp("<company><name>" + std::string(name) + "</name>" + std::string(rest) + "</company>");
        for (const std::string& word : keywords)
            c.keywords.push_back(cp(word));
        source.companies.push_back(std::move(c));
    };
    add(17, "МИНСКИЙ ЗАВОД", "<address>" + address("МИНСКАЯ", "Ленинский", "<city>МИНСК</city>") + "</address>",
        {"завод", "металл", "металл"});
    add(18, "ООО <b>Мед</b>техника &amp; Ко",
        "<address>" + address("Минская", "ленинский", "<city>Минск </city>") + "</address>", {"медтехника"});
    add(19, "Без адреса", "");
    add(20, "Орёл-сервис", "<address>" + address("орловская", "	Ленинский", "<city>	Брест</city>") + "</address>",
        {"Металл", "сервис "});
    // The description is 4500 'a' bytes plus a short tail, so it is longer than 4,000 bytes.
    add(21, "Длинное описание",
        "<address>" + address("Минская", "Ленинский", "<city>Минск</city>") + "</address><description>" +
            std::string(4500, 'a') + "хвост</description>",
        {"металлолом", "МЕТАЛЛ"});
    add(22, "ёжик", "<address>" + address("Гродненская", "Ленинский", "<city>Ёлки</city>") + "</address>",
        {"ёж"});
    // In no topic: searches find it, trees do not show it.
    add(23, "Вне рубрик", "<address>" + address("Минская", "Ленинский", "<city>Минск</city>") + "</address>",
        {"металл", "ёж"});

    // Each Field maps a field id and name to one or more record paths or db: table paths. One
    // Entity has blanks around its path, and one Field mixes a record path with a table path.
    source.files["Indexes.xml"] = cp(R"(<?xml version="1.0" encoding="windows-1251"?>
<Fields>
  <Field id="2" Name="Город"><Entity>address/city</Entity></Field>
  <Field id="3" Name="Регион"><Entity>address/region</Entity><Entity> address/district </Entity></Field>
  <Field id="4" Name="Название"><Entity>name</Entity></Field>
  <Field id="5" Name="Смесь"><Entity>address/city</Entity><Entity>db:Images/ImageName</Entity></Field>
  <Field id="6" Name="Слова"><Entity>db:keywords/keyword</Entity></Field>
</Fields>
)");
    // Search labels over record paths, a table path, and a path containing an apostrophe.
    source.files["Search.xml"] = cp(R"(<?xml version="1.0" encoding="windows-1251"?>
<Search>
  <Entity Name="Название">name</Entity>
  <Entity Name="Город">address/city</Entity>
  <Entity Name="Описание">description</Entity>
  <Entity Name="Ключевое слово">db:keywords/keyword</Entity>
  <Entity Name="Кавычка">it's</Entity>
</Search>
)");
    return source;
}

std::string catalogCopy(const std::string& name) { return Catalogs::instance().copy(name); }

// Walks the direct children of node by row and converts each TopicName to UTF-8.
std::vector<std::string> childNames(const catalog::TTopicTreeModel& tree, int node) {
    std::vector<std::string> names;
    for (int row = 0; row < tree.childCount(node); ++row)
        names.push_back(utf8(tree.nodeData(tree.childNode(node, row)).TopicName));
    return names;
}

// A linear scan in row order, so when names are duplicated the lowest row wins.
int childNamed(const catalog::TTopicTreeModel& tree, int node, std::string_view name) {
    for (int row = 0; row < tree.childCount(node); ++row) {
        const int child = tree.childNode(node, row);
        if (utf8(tree.nodeData(child).TopicName) == name)
            return child;
    }
    return catalog::TTopicTreeModel::NoNode;
}

// The query sorts by CompanyID, so the result is ascending. id is formatted as an integer, and the
// data set is closed after all rows are read.
std::vector<int> selectionMembers(catalog::TDaziData& module, int id) {
    std::vector<int> companies;
    fb::ResultSet& rows =
        module.OpenSQL("SELECT CompanyID FROM Selections WHERE SelectionID = " + std::to_string(id) + " ORDER BY 1");
    while (rows.next())
        companies.push_back(rows.getInt(0));
    module.CloseDataSet();
    return companies;
}

}  // namespace tree_test
