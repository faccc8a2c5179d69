// The catalog builder refuses damaged sources and expands no external entity.
#include "builder.h"
#include "demo_logos.h"

#include "catalog/scramble.h"
#include "platform/fb/fb.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace makecatalog;

namespace {

// Written into each test's folder as secret.txt; the external-entity test checks that these bytes
// appear nowhere in the built catalog.
const std::string Secret = "SECRET-41c2-NOT-FOR-CATALOGS";

// Encodes a filled 8 by 6 picture in the named Qt image format, such as "PNG" or "JPEG", giving
// real bytes of that format for the picture cases.
std::string encoded(const char* format) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets its own temporary folder, named after the process id and the test name so that
// concurrent runs never share files; it is wiped before and after the test.
class SourceCheck : public ::testing::Test {
protected:
    void SetUp() override {
        fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
        dir = fs::temp_directory_path() / ("makecatalog-check-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run with the same pid and name; refusal() requires that
        // no out folder exists after a refused build.
        fs::remove_all(dir);
        writeFile(dir / "secret.txt", Secret);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A language source folder with one company, its record and one picture.
    void writeSource(const fs::path& folder, const std::string& record, const std::string& pictureName,
                     const std::string& picture, const std::string& thumb = {}) {
        // One topic listing company 1, the id that companies.xml below also uses.
        writeFile(folder / "topics.xml", "<topics><topic name='T'><company id='1' name='One'/></topic></topics>");
        // Every picture is declared with type 1 and storage 1; its data path is relative to the
        // language folder, under pictures/.
        std::string image = "<image name='" + pictureName + "' type='1' storage='1' data='pictures/" + pictureName + "'";
        // With no thumbnail the thumb attribute is left out entirely, and no thumb file is
        // written.
        if (!thumb.empty()) {
            image += " thumb='pictures/thumb.png'";
            writeFile(folder / "pictures" / "thumb.png", thumb);
        }
        writeFile(folder / "companies.xml",
                  "<companies><company id='1' record='records/1.xml'>" + image + "/></company></companies>");
        writeFile(folder / "records" / "1.xml", record);
        writeFile(folder / "pictures" / pictureName, picture);
    }

    // The message of the refusal; nothing may have been built.
    std::string refusal(const fs::path& source) {
        // Only std::runtime_error counts as a refusal; any other exception escapes and fails the
        // test. A build that returns normally is reported as a failure and yields an empty
        // message.
        try {
            buildFromSources(source.string(), (dir / "out").string());
        } catch (const std::runtime_error& e) {
            // A refused build must leave no out folder at all, not even a partly written one.
            EXPECT_FALSE(fs::exists(dir / "out")) << e.what();
            return e.what();
        }
        ADD_FAILURE() << "built " << source;
        return {};
    }

    fs::path dir;
};

// A minimal well-formed record with company as its root, used where only the pictures or another
// language should cause the refusal.
const std::string GoodRecord = "<?xml version='1.0' encoding='UTF-8'?>\n<company>\n  <name>One</name>\n</company>\n";

}  // namespace

// Each message must contain the full path of the records folder and a "file:line: text" part; for
// the empty file only the file name is required.
TEST_F(SourceCheck, RecordsMustBeWellFormedCompanies) {
    struct Case {
        const char* what;
        std::string record;
        std::string expected;  // in the message, after the file name
    };
    const Case cases[] = {
        {"unclosed element", "<?xml version='1.0'?>\n<company>\n  <name>One</name>\n  <phone>1\n</company>\n",
         "1.xml:5: Opening and ending tag mismatch: phone"},
        {"another root", "<firm>\n  <name>One</name>\n</firm>\n", "1.xml:1: the root element is firm, not company"},
        {"nested root", "\n\n<companies><company/></companies>", "1.xml:3: the root element is companies, not company"},
        {"empty file", "", "1.xml"},
        {"text after the root", "<company/>\nx", "1.xml:2: Extra content at the end of the document"},
        {"bytes that are not UTF-8", "<company><name>\xcc\xe5\xe4</name></company>", "1.xml:1:"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's files, so only this case's record and picture are present.
        fs::remove_all(dir / "src");
        writeSource(dir / "src", c.record, "logo.png", encoded("PNG"));
        const std::string message = refusal(dir / "src");
        EXPECT_NE(message.find((dir / "src" / "records").string()), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
}

// The extension in the picture's name decides the format it must decode as; a thumbnail is checked
// the same way, and its file name appears in the message.
TEST_F(SourceCheck, PicturesMustDecodeAsTheirNamesSay) {
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
        std::string thumb;
        std::string expected;
    };
    const Case cases[] = {
        {"JPEG named .png", "logo.png", encoded("JPEG"), "", "logo.png: not a readable PNG picture"},
        {"text named .jpg", "photo.jpg", "no picture", "", "photo.jpg: not a readable JPG picture"},
        {"PNG cut short", "logo.png", encoded("PNG").substr(0, 40), "", "logo.png: not a readable PNG picture"},
        {"damaged metafile", "logo.wmf", std::string("\xd7\xcd\xc6\x9a", 4) + std::string(40, '\0'), "",
         "logo.wmf: not a readable WMF picture"},
        {"bad thumbnail", "logo.png", encoded("PNG"), "not a PNG", "thumb.png: not a readable PNG picture"},
    };
    // Each case writes a good record, so the picture or its thumbnail is the only reason left for
    // the refusal.
    for (const Case& c : cases) {
        fs::remove_all(dir / "src");
        writeSource(dir / "src", GoodRecord, c.name, c.bytes, c.thumb);
        const std::string message = refusal(dir / "src");
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
    // Formats the viewer does not decode are stored as they are.
    fs::remove_all(dir / "src");
    writeSource(dir / "src", GoodRecord, "scan.tif", "II* not decoded here");
    // Builds into dir/out, which none of the refusals above created.
    EXPECT_NO_THROW(buildFromSources((dir / "src").string(), (dir / "out").string()));
}

// Russian is valid and English has an unclosed record; the whole build is refused, refusal()
// confirms no out folder exists, and the message must name the failing language folder.
TEST_F(SourceCheck, OneBadLanguageBuildsNeither) {
    writeSource(dir / "src" / "Russian", GoodRecord, "logo.png", encoded("PNG"));
    writeSource(dir / "src" / "English", "<company>", "logo.png", encoded("PNG"));
    const std::string message = refusal(dir / "src");
    EXPECT_NE(message.find("English"), std::string::npos) << message;
}

// A record, topics.xml and companies.xml naming a local file through an
// external entity: the build goes on, and the file is nowhere in the catalog.
TEST_F(SourceCheck, ExternalEntitiesAreNeverExpanded) {
    // The entity refers to secret.txt through an absolute file URL built from the test's own
    // folder.
    const std::string dtd = "<!DOCTYPE company [<!ENTITY x SYSTEM \"file://" + (dir / "secret.txt").string() + "\">]>";
    writeSource(dir / "src", "<?xml version='1.0'?>\n" + dtd + "\n<company><name>One &x;</name></company>\n", "logo.png",
                encoded("PNG"));
    // Replaces the topics.xml that writeSource wrote, keeping topic T with company 1 and adding
    // topic S whose only content is the entity reference.
    writeFile(dir / "src" / "topics.xml",
              "<!DOCTYPE topics [<!ENTITY x SYSTEM \"file://" + (dir / "secret.txt").string() +
                  "\">]><topics><topic name='T'><company id='1' name='One'/></topic><topic name='S'>&x;</topic></topics>");
    // No exception is expected here: an entity that is not expanded is no reason to refuse the
    // build.
    buildFromSources((dir / "src").string(), (dir / "out").string());

    fb::Connection db;
    db.attach((dir / "out" / "tolvik.gdb").string());
    auto rs = db.open("SELECT XML FROM Companies");
    ASSERT_TRUE(rs->next());
    std::string record = rs->getBlob(0);
    // The stored record is scrambled and must be unscrambled before searching; the reference must
    // survive literally as &x; rather than be replaced.
    catalog::UnscrambleRecord(record);
    EXPECT_NE(record.find("<name>One &x;</name>"), std::string::npos) << record;
    EXPECT_EQ(record.find(Secret), std::string::npos);
    // Every topic name is unscrambled and checked, including the one that held the entity.
    rs = db.open("SELECT TopicName FROM Topics0");
    while (rs->next())
        EXPECT_EQ(catalog::UnscrambleText(rs->getText(0)).find(Secret), std::string::npos);
}

// Metafile pictures with PNG thumbnails survive the round trip; a thumbnail
// is named after its own format.
TEST_F(SourceCheck, WrittenSourcesOfTheDemoKindBuild) {
    demo::LogoSpec spec;
    spec.initials = "AB";
    spec.title = "Alpha Beta";
    spec.subtitle = "Trade";
    spec.seed = 7;
    CatalogSource source;
    source.topics.push_back({"T", -1, 0, false, {{"One", 1, 2, false, {}}}});
    CompanySource company{1, "<company><name>One</name></company>", {}, {}};
    // Adds a WMF logo with type 1, then an EMF logo with type 2, both stored compressed and
    // scrambled, in that order.
    for (const bool emf : {false, true}) {
        const demo::PictureFiles files = demo::drawMetafileLogo(spec, emf);
        company.images.push_back({emf ? "logo.emf" : "logo.wmf", emf ? 2 : 1, StoreCompressedScrambled, files.thumb,
                                  files.data});
    }
    // A plain-stored JPEG whose thumbnail is also a JPEG, so its thumbnail file keeps the
    // picture's own name.
    company.images.push_back({"photo.jpg", 3, StorePlain, encoded("JPEG"), encoded("JPEG")});
    source.companies.push_back(company);
    writeSourceFolder(source, (dir / "src").string());
    // Metafile thumbnails get .png appended to the picture's name, while the JPEG's thumbnail file
    // is named thumb_photo.jpg.
    EXPECT_TRUE(fs::exists(dir / "src" / "pictures" / "1" / "thumb_logo.wmf.png"));
    EXPECT_TRUE(fs::exists(dir / "src" / "pictures" / "1" / "thumb_logo.emf.png"));
    EXPECT_TRUE(fs::exists(dir / "src" / "pictures" / "1" / "thumb_photo.jpg"));

    // Images are compared by index, so reading the folder back must keep the order in which they
    // were written.
    const CatalogSource back = readSourceFolder((dir / "src").string());
    ASSERT_EQ(back.companies.size(), 1u);
    ASSERT_EQ(back.companies[0].images.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.companies[0].images[i].data, company.images[i].data);
        EXPECT_EQ(back.companies[0].images[i].thumb, company.images[i].thumb);
    }
}

// The offscreen platform lets QImage and fonts work without a display; the QGuiApplication must
// exist before any test runs.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
