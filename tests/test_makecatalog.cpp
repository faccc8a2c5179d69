// The catalog builder: source folder round trip and what lands in the database.
#include "builder.h"
#include "demo.h"

#include "catalog/hfgsd_stream.h"
#include "catalog/scramble.h"
#include "platform/fb/fb.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace makecatalog;

namespace {

// Each TopicNode is {name, companyId, property, scramble flag, children}. A companyId of -1 marks
// a topic that is not a company. The names carry quotes, an ampersand and angle brackets so that
// the tests can check escaping in the database.
CatalogSource smallSource() {
    CatalogSource s;
    TopicNode medicine{"\xcc\xe5\xe4\xe8\xf6\xe8\xed\xe0", -1, 0, true, {}};  // "Медицина"
    TopicNode dentists{"Dentists", -1, 0, false, {}};
    dentists.children.push_back({"OOO \"Smile\" & Co", 1, 2, true, {}});
    medicine.children.push_back(dentists);
    medicine.children.push_back({"Clinic <One>", 2, 0, false, {}});
    s.topics.push_back(medicine);
    s.topics.push_back({"Empty", -1, 0, false, {}});

    CompanySource one{1, "<company><name>Smile</name></company>", {"teeth", "smile"}, {}};
    // The thumb and data are placeholder bytes. Tests that read a source folder replace them with
    // real encoded pictures first.
    one.images.push_back({"logo1.png", 1, StoreCompressedScrambled, "thumb-bytes", std::string(5000, 'p')});
    one.images.push_back({"photo1.jpg", 2, StorePlain, "", "jpeg-bytes"});
    s.companies.push_back(one);
    s.companies.push_back({2, "<company><name>One</name></company>", {}, {}});
    s.files["tolvik.xml"] = "<databaseInfo/>";
    s.files["Partners/p.png"] = "png";
    return s;
}

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This is called before each test, ahead of any attach or build in that test.
        fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
        // The folder name holds the process id and the test name so that concurrent runs and
        // separate tests never share a directory. The remove_all below clears leftovers from an
        // earlier run that did not reach TearDown.
        dir_ = fs::temp_directory_path() /
               ("makecatalog-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Real picture files: a source folder is checked when it is read.
std::string encodedPicture(const char* format) {
    // This is a small solid-colour image, so the encoded bytes stay short. The format string
    // selects the encoder, for example "PNG" or "JPEG".
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

TEST_F(BuilderTest, SourceFolderRoundTrip) {
    CatalogSource original = smallSource();
    // The placeholder bytes from smallSource are swapped for encoded pictures, because the folder
    // is checked when it is read back.
    original.companies[0].images[0].thumb = encodedPicture("PNG");
    original.companies[0].images[0].data = encodedPicture("PNG") + std::string(5000, 'p');
    original.companies[0].images[1].data = encodedPicture("JPEG");
    writeSourceFolder(original, (dir_ / "src").string());
    const CatalogSource back = readSourceFolder((dir_ / "src").string());

    ASSERT_EQ(back.topics.size(), 2u);
    const TopicNode& medicine = back.topics[0];
    EXPECT_EQ(medicine.name, original.topics[0].name);
    EXPECT_TRUE(medicine.scrambleName);
    ASSERT_EQ(medicine.children.size(), 2u);
    EXPECT_EQ(medicine.children[0].children[0].name, "OOO \"Smile\" & Co");
    EXPECT_EQ(medicine.children[0].children[0].companyId, 1);
    EXPECT_EQ(medicine.children[0].children[0].property, 2);
    ASSERT_EQ(back.companies.size(), 2u);
    // Records and keywords must come back byte for byte, so writing and reading a folder leaves
    // the stored single-byte text unchanged.
    EXPECT_EQ(back.companies[0].record, original.companies[0].record);
    EXPECT_EQ(back.companies[0].keywords, original.companies[0].keywords);
    ASSERT_EQ(back.companies[0].images.size(), 2u);
    EXPECT_EQ(back.companies[0].images[0].storage, StoreCompressedScrambled);
    EXPECT_EQ(back.companies[0].images[0].thumb, original.companies[0].images[0].thumb);
    EXPECT_EQ(back.companies[0].images[1].data, original.companies[0].images[1].data);
    // An empty thumb stays empty after the round trip rather than becoming some placeholder.
    EXPECT_EQ(back.companies[0].images[1].thumb, "");
    EXPECT_EQ(back.files, original.files);
}

TEST_F(BuilderTest, RecordsInUtf8AreStoredAsCp1251AndPathsStayInside) {
    fs::create_directories(dir_ / "src" / "records");
    // This builds a minimal source folder by hand. The record path in companies.xml is relative to
    // the folder root.
    std::ofstream(dir_ / "src" / "topics.xml") << "<topics><company id='1' name='x'/></topics>";
    std::ofstream(dir_ / "src" / "companies.xml") << "<companies><company id='1' record='records/1.xml'/></companies>";
    std::ofstream(dir_ / "src" / "records" / "1.xml") << "<?xml version='1.0' encoding='UTF-8'?>\n<company><name>\xd0\x9c</name></company>";
    // The record declares UTF-8. The two-byte sequence must come back as one byte, and the XML
    // declaration is dropped from the stored record.
    EXPECT_EQ(readSourceFolder((dir_ / "src").string()).companies[0].record,
              "<company><name>\xcc</name></company>");

    // The default ofstream mode truncates, so this replaces companies.xml. A record path that
    // climbs out of the source folder with .. must make the read throw.
    std::ofstream(dir_ / "src" / "companies.xml") << "<companies><company id='1' record='../secret.xml'/></companies>";
    EXPECT_THROW(readSourceFolder((dir_ / "src").string()), std::runtime_error);
}

TEST_F(BuilderTest, DatabaseHoldsNestedSetsScrambledDataAndFiles) {
    // Entries of the files map land under the output folder, and subfolders are created as needed.
    buildCatalog(smallSource(), (dir_ / "out").string());
    EXPECT_TRUE(fs::exists(dir_ / "out" / "Partners" / "p.png"));

    fb::Connection db;
    db.attach((dir_ / "out" / "tolvik.gdb").string());
    struct Row {
        int id, l, r;
        bool company;
        std::string name;
    };
    // Nested-set numbering follows a depth-first walk that counts each entry and exit. Medicine
    // opens at 1, Dentists at 2, the Smile leaf takes 3–4, Dentists closes at 5, Clinic takes 6–7,
    // and Medicine closes at 8. The childless Empty takes 9–10. Names are XML-escaped.
    const std::vector<Row> expected = {
        {1, 1, 8, false, "\xcc\xe5\xe4\xe8\xf6\xe8\xed\xe0"},
        {2, 2, 5, false, "Dentists"},
        {3, 3, 4, true, "OOO &quot;Smile&quot; &amp; Co"},
        {4, 6, 7, true, "Clinic &lt;One&gt;"},
        {5, 9, 10, false, "Empty"},
    };
    auto rs = db.open("SELECT * FROM Topics0 ORDER BY L");
    for (const Row& row : expected) {
        ASSERT_TRUE(rs->next());
        EXPECT_EQ(rs->getInt("TopicID"), row.id);
        EXPECT_EQ(rs->getInt("L"), row.l);
        EXPECT_EQ(rs->getInt("R"), row.r);
        // CompanyID is NULL exactly for the topics whose companyId was -1.
        EXPECT_EQ(rs->isNull("CompanyID"), !row.company);
        // Comparing after UnscrambleText covers scrambled and plain names alike. The second check
        // below tells the two apart.
        EXPECT_EQ(catalog::UnscrambleText(rs->getText("TopicName")), row.name);
    }
    EXPECT_FALSE(rs->next());

    // Names marked for it are stored scrambled, the others plain.
    rs = db.open("SELECT TopicName FROM Topics0 WHERE TopicID IN (1, 2) ORDER BY TopicID");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(static_cast<unsigned char>(rs->getText(0)[0]), 0x7F);
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getText(0), "Dentists");

    rs = db.open("SELECT XML FROM Companies WHERE CompanyID = 1");
    ASSERT_TRUE(rs->next());
    std::string record = rs->getBlob(0);
    // The stored record differs from the source, and UnscrambleRecord restores it in place.
    EXPECT_NE(record, smallSource().companies[0].record);
    catalog::UnscrambleRecord(record);
    EXPECT_EQ(record, smallSource().companies[0].record);

    // A compressed and scrambled picture: unscramble, then inflate.
    rs = db.open("SELECT Comp, Data, DataSize, Thumb FROM Images WHERE ImageName = 'logo1.png'");
    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->getInt("Comp"), 0x10001);
    // DataSize holds the uncompressed length. That length sizes the output buffer for uncompress
    // below.
    EXPECT_EQ(rs->getInt("DataSize"), 5000);
    // The whole stored blob is read back through the unscrambling stream, Size() bytes in all. The
    // result is the zlib stream.
    catalog::TMemoryStream stored(rs->getBlob("Data"));
    catalog::THfgsdStream unscrambler(stored);
    std::string compressed(static_cast<size_t>(stored.Size()), '\0');
    unscrambler.ReadBuffer(compressed.data(), stored.Size());
    std::string data(5000, '\0');
    // On input, size is the buffer capacity. On output, uncompress sets it to the number of bytes
    // it produced.
    uLongf size = data.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(data.data()), &size,
                         reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
              Z_OK);
    EXPECT_EQ(data, std::string(5000, 'p'));

    rs = db.open("SELECT Thumb, Data FROM Images WHERE ImageName = 'photo1.jpg'");
    ASSERT_TRUE(rs->next());
    // An empty thumb is stored as NULL, and plain storage keeps the data bytes unaltered.
    EXPECT_TRUE(rs->isNull("Thumb"));
    EXPECT_EQ(rs->getBlob("Data"), "jpeg-bytes");

    rs = db.open("SELECT COUNT(*) FROM Keywords WHERE CompanyID = 1");
    ASSERT_TRUE(rs->next());
    // Each keyword becomes its own row, so the two keywords give a count of 2.
    EXPECT_EQ(rs->getInt(0), 2);
}

// Every row of a statement, columns joined.
std::vector<std::string> rows(fb::Connection& db, const std::string& sql) {
    // Each row becomes one string, with every column followed by "|". Row lists from two databases
    // can then be compared with ==.
    std::vector<std::string> out;
    auto rs = db.open(sql);
    while (rs->next()) {
        std::string row;
        for (int c = 0; c < rs->columnCount(); ++c)
            row += (rs->isNull(c) ? std::string("<null>") : rs->getText(c)) + "|";
        out.push_back(std::move(row));
    }
    return out;
}

// The synthetic catalog streamed through the writer as its companies are
// made is the one built from the whole source held in memory.
TEST_F(BuilderTest, StreamedSyntheticCatalogIsTheCatalogBuiltWhole) {
    // The streamed build and the in-memory build use the same count, so both should produce
    // identical tables.
    buildSyntheticCatalog(120, (dir_ / "streamed").string());
    buildCatalog(makeSyntheticCatalog(120), (dir_ / "whole").string());
    fb::Connection streamed, whole;
    streamed.attach((dir_ / "streamed" / "tolvik.gdb").string());
    whole.attach((dir_ / "whole" / "tolvik.gdb").string());
    for (const char* sql : {
             "SELECT * FROM Topics0 ORDER BY TopicID",
             "SELECT CompanyID, XML FROM Companies ORDER BY CompanyID",
             "SELECT CompanyID, Keyword FROM Keywords ORDER BY CompanyID, Keyword",
             "SELECT CompanyID, ImageName, ImageType, Comp, Thumb, Data, DataSize FROM Images ORDER BY ImageName",
             "SELECT * FROM RECORDFIELDS ORDER BY CompanyID",
             "SELECT Path, ColumnName, CompanyValues FROM RECORDFIELDPATHS ORDER BY ColumnName",
             "SELECT Content FROM TOPICSPACK",
         }) {
        const std::vector<std::string> a = rows(streamed, sql), b = rows(whole, sql);
        // This guard keeps two empty tables from passing the equality check vacuously.
        EXPECT_FALSE(a.empty()) << sql;
        EXPECT_TRUE(a == b) << sql;
    }
    // The index and search definitions name ten record paths.
    EXPECT_EQ(rows(streamed, "SELECT Path FROM RECORDFIELDPATHS").size(), 10u);
    // Besides the database, the synthetic build writes these support files.
    for (const char* file : {"Indexes.xml", "Search.xml", "Welcome.htm", "Org.xsl"})
        EXPECT_TRUE(fs::exists(dir_ / "streamed" / file)) << file;
}

TEST_F(BuilderTest, AWriterTakesCompaniesAndTopicsInAnyOrder) {
    CatalogSource source = smallSource();
    // The Entity texts cover three cases: surrounding spaces, a db: prefix and a quote. The writer
    // below is expected to keep only the trimmed "name" as a field path.
    source.files["Search.xml"] =
        "<Search><Entity Name='n'> name </Entity><Entity>db:keywords/keyword</Entity><Entity>a'b</Entity></Search>";
    buildCatalog(source, (dir_ / "whole").string());
    {
        // The block ends the writer's lifetime before either database is attached.
        CatalogWriter writer((dir_ / "written").string(), source.files);
        EXPECT_EQ(writer.fieldPaths(), std::vector<std::string>{"name"});
        // Companies go in before topics here. The tables must still match those built by
        // buildCatalog.
        for (const CompanySource& company : source.companies)
            writer.addCompany(company);
        writer.addTopics(source.topics);
        writer.finish();
    }
    fb::Connection written, whole;
    written.attach((dir_ / "written" / "tolvik.gdb").string());
    whole.attach((dir_ / "whole" / "tolvik.gdb").string());
    for (const char* sql : {"SELECT * FROM Topics0 ORDER BY TopicID", "SELECT * FROM RECORDFIELDS ORDER BY CompanyID",
                            "SELECT Content FROM TOPICSPACK"})
        EXPECT_TRUE(rows(written, sql) == rows(whole, sql)) << sql;
    // RECORDFIELDS holds one column per field path, filled from each record, here the name.
    EXPECT_EQ(rows(written, "SELECT * FROM RECORDFIELDS ORDER BY CompanyID"),
              (std::vector<std::string>{"1|Smile|", "2|One|"}));

    // A topic left open is an error, not a catalog.
    CatalogWriter open((dir_ / "open").string(), {});
    // The topic is begun and never ended, so finish must throw instead of producing a catalog.
    open.beginTopic("x", false);
    EXPECT_THROW(open.finish(), std::runtime_error);
}

}  // namespace
