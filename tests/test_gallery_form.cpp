// The gallery window on a catalog built by the catalog builder: the pictures
// of a topic range and of a subtree, read on the loader's thread, the
// advertisement fall-back and the click hand-over.
#include "builder.h"
#include "catalog/dazi_data.h"
#include "catalog/entities.h"
#include "catalog/topic_tree_model.h"
#include "gallery/picture_gallery.h"
#include "gallery/picture_gallery_form.h"
#include "platform/fb/fb.h"
#include "platform/text/cp1251.h"
#include "skin/image_collection.h"
#include "skin/markup_text.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <filesystem>

using namespace gallery;
using makecatalog::CatalogSource;
using makecatalog::CompanySource;
using makecatalog::ImageSource;
using makecatalog::TopicNode;

namespace {

// Names are stored in CP1251, as SetUp's fromCp1251 on TopicName shows, so UTF-8 literals are
// converted before they go to the builder.
std::string cp(const char* utf8) { return text::utf8ToCp1251(utf8); }

// Builds a solid picture of the given size and colour and saves it in memory in the given format,
// returning the raw bytes for catalog sources and advertisement files.
std::string encode(QSize size, QColor colour, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

TopicNode topic(const char* name, std::vector<TopicNode> children) {
    TopicNode node;
    node.name = cp(name);
    node.children = std::move(children);
    return node;
}

// A leaf naming a company by id, with its property flags; the tests use 2 for companies whose
// pictures are shown.
TopicNode entry(const char* name, int id, int property) {
    TopicNode node;
    node.name = cp(name);
    node.companyId = id;
    node.property = property;
    return node;
}

// The full data defaults to the same bytes as the thumbnail; the no-thumbnail entry replaces data
// afterwards.
ImageSource picture(const char* name, int type, std::string thumb, int storage = makecatalog::StorePlain) {
    ImageSource image;
    image.name = name;
    image.type = type;
    image.storage = storage;
    image.thumb = std::move(thumb);
    image.data = image.thumb;
    return image;
}

// Медицина: 1 Клиника (a PNG thumbnail), 2 Аптека (a JPEG thumbnail and a
//   compressed, scrambled PNG one), 3 Полоса (a 500 x 40 thumbnail, too
//   wide, and a 400 x 40 one), 4 Сломанная (a thumbnail that is no picture),
//   5 Без миниатюры (no thumbnail).
// Транспорт: 1 Клиника again, 6 Автобаза (no pictures).
// Пусто: 6 Автобаза only.
CatalogSource source() {
    CatalogSource s;
    s.topics = {
        topic("Медицина", {entry("Клиника «Альфа»", 1, 2), entry("Аптека <Бета> & Co", 2, 2),
                           entry("Полоса", 3, 2), entry("Сломанная", 4, 2), entry("Без миниатюры", 5, 2)}),
        topic("Транспорт", {entry("Клиника «Альфа»", 1, 2), entry("Автобаза", 6, 0)}),
        topic("Пусто", {entry("Автобаза", 6, 0)}),
    };
    // Companies 1..6 sit at indexes 0..5, so companies[id - 1] is company id.
    for (int id = 1; id <= 6; ++id) {
        CompanySource company;
        company.id = id;
        company.record = "<company><name>c" + std::to_string(id) + "</name></company>";
        s.companies.push_back(company);
    }
    s.companies[0].images = {picture("logo.png", 1, encode({60, 40}, Qt::red, "PNG"))};
    s.companies[1].images = {picture("photo.jpg", 2, encode({48, 32}, Qt::green, "JPEG")),
                             picture("scheme.png", 3, encode({30, 30}, Qt::blue, "PNG"),
                                     makecatalog::StoreCompressedScrambled)};
    // The range test expects only edge.png from this company; wide.png, at 500 x 40, is left out.
    s.companies[2].images = {picture("wide.png", 1, encode({500, 40}, Qt::gray, "PNG")),
                             picture("edge.png", 2, encode({400, 40}, Qt::gray, "PNG"))};
    s.companies[3].images = {picture("broken.png", 1, "this is not a picture")};
    // Company 5 has full picture data but an empty thumbnail, and the range test expects nothing
    // from it.
    ImageSource noThumb = picture("big.png", 1, {});
    noThumb.data = encode({20, 20}, Qt::white, "PNG");
    s.companies[4].images = {noThumb};
    return s;
}

class GalleryFormTest : public ::testing::Test {
protected:
    // The catalog is built once for the whole suite into a temporary folder, after the database
    // root and the entity tables are set up; each test then connects a fresh data module to it.
    static void SetUpTestSuite() {
        fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
        catalog::InitEntityArray();
        catalog::InitEntityList();
        folder = new QTemporaryDir;
        makecatalog::buildCatalog(source(), (folder->path() + "/catalog").toStdString());
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    // The advertisement folder lies in this test's own scratch directory and is not created until
    // writeAdvert, so a test that writes no advertisement has no such folder.
    void SetUp() override {
        catalog::DaziData = std::make_unique<catalog::TDaziData>();
        catalog::DaziData->Connect({}, (folder->path() + "/catalog/tolvik.gdb").toStdString());
        topics = std::make_unique<catalog::TTopicTreeModel>();
        form = std::make_unique<TPictureGalleryForm>();
        form->resize(600, 110);
        adverts = QDir(scratch.path()).filePath(QStringLiteral("Advertisement/Small/"));
        form->AdvertFolder = adverts;
        catalog::DaziData->OpenTopics();
        fb::ResultSet& ds = catalog::DaziData->DataSet();
        // Each topic's L and R are stored under its decoded UTF-8 name, so tests can pick a range
        // by topic name.
        while (ds.next())
            ranges[text::fromCp1251(ds.getText("TopicName"))] = {ds.getInt("L"), ds.getInt("R")};
        catalog::DaziData->CloseDataSet();
    }

    void TearDown() override {
        // The form is released before the data module.
        form.reset();
        catalog::DaziData.reset();
    }

    // Creates the folder on first use. The folder path ends in '/', so the file name is simply
    // appended.
    void writeAdvert(const QString& name, const std::string& bytes) {
        QDir().mkpath(adverts);
        QFile file(adverts + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qsizetype(bytes.size()));
    }

    // Fails the test if the loader does not deliver before the wait ends.
    void showTopic(const char* name) {
        const auto [l, r] = ranges.at(QString::fromUtf8(name));
        form->ShowRangePictures(l, r);
        ASSERT_TRUE(form->WaitForPictures());
    }

    // What an item shows: its image id, its caption with entities decoded, its Data (the company
    // id, or -1 for an advertisement) and that image's size in the form's collection. PrintTo
    // makes failure messages readable.
    struct Shown {
        QString image, caption;
        int data;
        QSize size;
        friend bool operator==(const Shown&, const Shown&) = default;
        friend void PrintTo(const Shown& s, std::ostream* out) {
            *out << s.image.toStdString() << " \"" << s.caption.toStdString() << "\" " << s.data << " "
                 << s.size.width() << "x" << s.size.height();
        }
    };
    std::vector<Shown> shown() {
        std::vector<Shown> out;
        TPictureGalleryItems& items = form->PictureGallery->Pictures();
        for (int i = 0; i < items.Count(); ++i) {
            const QString id = items[i]->Image();
            // Captions are stored as markup, so decoding lets "Аптека <Бета> & Co" compare as
            // plain text.
            out.push_back({id, skin::DecodeEntities(items[i]->Text()), items[i]->Data,
                           QSize(form->ImageCollection->GetImageWidth(id), form->ImageCollection->GetImageHeight(id))});
        }
        return out;
    }

    static QTemporaryDir* folder;
    QTemporaryDir scratch;
    QString adverts;
    std::map<QString, std::pair<int, int>> ranges;
    std::unique_ptr<catalog::TTopicTreeModel> topics;
    std::unique_ptr<TPictureGalleryForm> form;
};

QTemporaryDir* GalleryFormTest::folder = nullptr;

}  // namespace

// Company pictures exist in this range, so the advertisement written first must not appear.
TEST_F(GalleryFormTest, ARangeShowsEachCompanyPictureOnceCaptionedWithItsName) {
    writeAdvert(QStringLiteral("bank.jpg"), encode({40, 30}, Qt::yellow, "JPEG"));
    form->ShowRangePictures(ranges.at(QStringLiteral("Медицина")).first, ranges.at(QStringLiteral("Медицина")).second);
    // Read on the loader's thread: nothing is there before the event loop runs.
    EXPECT_TRUE(form->Loading());
    // Right after the request nothing is loaded; the pictures arrive only when WaitForPictures
    // runs the event loop.
    EXPECT_EQ(form->PictureGallery->Pictures().Count(), 0);
    ASSERT_TRUE(form->WaitForPictures());
    EXPECT_TRUE(form->PictureGallery->Active());

    std::vector<Shown> pictures = shown();
    // In the order of the query (by name), a company's own pictures in any order.
    ASSERT_EQ(pictures.size(), 4u);
    // Only the first two entries, company 2's pair, come in no fixed order, so just they are
    // sorted. Ids follow company_type_name, so type 3 scheme.png becomes "2_3_scheme.png", even
    // though it was stored compressed and scrambled.
    std::sort(pictures.begin(), pictures.begin() + 2, [](const Shown& a, const Shown& b) { return a.image < b.image; });
    const std::vector<Shown> expected = {
        {"2_2_photo.jpg", "Аптека <Бета> & Co", 2, {48, 32}},  // a JPEG thumbnail
        {"2_3_scheme.png", "Аптека <Бета> & Co", 2, {30, 30}},
        {"1_1_logo.png", "Клиника «Альфа»", 1, {60, 40}},
        {"3_2_edge.png", "Полоса", 3, {400, 40}},  // 10 times wider than high: still shown
    };
    EXPECT_EQ(pictures, expected);
}

TEST_F(GalleryFormTest, ACompanyUnderTwoTopicsOfTheRangeIsShownOnce) {
    catalog::DaziData->OpenTopics();
    int top = 0;
    while (catalog::DaziData->DataSet().next())
        top = std::max(top, catalog::DaziData->DataSet().getInt("R"));
    catalog::DaziData->CloseDataSet();
    // The range 0..top + 1 covers every topic. Company 1 sits under both Медицина and Транспорт,
    // yet its logo appears once and the total stays 4.
    form->ShowRangePictures(0, top + 1);
    ASSERT_TRUE(form->WaitForPictures());
    int logos = 0;
    for (const Shown& s : shown())
        logos += s.image == QLatin1String("1_1_logo.png");
    EXPECT_EQ(logos, 1);
    EXPECT_EQ(shown().size(), 4u);
}

// Пусто holds only company 6, which has no pictures, so the advertisement files are shown instead.
// notes.jpg does not decode and other.png is not a JPEG, so both are left out, while shop.JPG is
// kept. Each advertisement is captioned "РЕКЛАМА", has Data -1 and is identified by its full path.
TEST_F(GalleryFormTest, ABranchWithoutPicturesShowsTheAdvertisements) {
    writeAdvert(QStringLiteral("bank.jpg"), encode({40, 30}, Qt::yellow, "JPEG"));
    writeAdvert(QStringLiteral("shop.JPG"), encode({60, 30}, Qt::cyan, "JPEG"));
    writeAdvert(QStringLiteral("travel.jpg"), encode({20, 30}, Qt::magenta, "JPEG"));
    writeAdvert(QStringLiteral("notes.jpg"), "plain text, not a picture");
    writeAdvert(QStringLiteral("other.png"), encode({20, 30}, Qt::magenta, "PNG"));
    showTopic("Пусто");
    std::vector<Shown> pictures = shown();
    std::sort(pictures.begin(), pictures.end(), [](const Shown& a, const Shown& b) { return a.image < b.image; });
    const std::vector<Shown> expected = {
        {adverts + "bank.jpg", "РЕКЛАМА", -1, {40, 30}},
        {adverts + "shop.JPG", "РЕКЛАМА", -1, {60, 30}},
        {adverts + "travel.jpg", "РЕКЛАМА", -1, {20, 30}},
    };
    EXPECT_EQ(pictures, expected);
    EXPECT_TRUE(form->PictureGallery->Active());

    // Company pictures leave the advertisements out.
    showTopic("Транспорт");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].image, QStringLiteral("1_1_logo.png"));
}

// With no advertisement folder the form loads nothing at all, not even into its image collection.
TEST_F(GalleryFormTest, WithoutAnAdvertisementFolderABranchWithoutPicturesStaysEmpty) {
    showTopic("Пусто");
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(form->ImageCollection->Count(), 0);
}

TEST_F(GalleryFormTest, ASubtreeShowsItsCompanyNodesWithTheirNodeNames) {
    // Index trees carry no topic range: the gallery walks the nodes.
    QStandardItemModel tree;
    // Nodes carry L = -2 and R = -1 instead of a real range, and each node's caption is its own
    // TopicName.
    const auto node = [](const char* name, int company, int property) {
        auto* item = new QStandardItem(QString::fromUtf8(name));
        catalog::TreeDataRec data;
        data.TopicName = cp(name);
        data.CompanyID = company;
        data.Property = property;
        data.L = -2;
        data.R = -1;
        item->setData(QVariant::fromValue(data), catalog::TTopicTreeModel::TreeDataRole);
        return item;
    };
    auto* group = node("Группа", -1, 0);
    // "&amp;" in the node name is decoded to "&" in the caption.
    group->appendRow(node("Полоса &amp; партнёры", 3, 2));
    group->appendRow(node("Автобаза", 6, 4));  // no pictures
    tree.appendRow(group);
    tree.appendRow(node("Клиника", 1, 2));
    tree.appendRow(node("Аптека без флага", 2, 9));  // bits 1 and 2 (values 2 and 4) clear: not asked

    form->ShowSubtreePictures(tree, QModelIndex());
    ASSERT_TRUE(form->WaitForPictures());
    // A subtree request leaves no range recorded.
    EXPECT_FALSE(form->ShownRange());
    const std::vector<Shown> expected = {
        {"3_2_edge.png", "Полоса & партнёры", 3, {400, 40}},
        {"1_1_logo.png", "Клиника", 1, {60, 40}},
    };
    EXPECT_EQ(shown(), expected);
}

// The second request is made before the first one's results are awaited. Only Транспорт's pictures
// appear, and the recorded range is Транспорт's.
TEST_F(GalleryFormTest, ANewRequestReplacesTheOneThatRuns) {
    writeAdvert(QStringLiteral("bank.jpg"), encode({40, 30}, Qt::yellow, "JPEG"));
    form->ShowRangePictures(ranges.at(QStringLiteral("Медицина")).first, ranges.at(QStringLiteral("Медицина")).second);
    showTopic("Транспорт");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].image, QStringLiteral("1_1_logo.png"));
    EXPECT_EQ(form->ShownRange(), ranges.at(QStringLiteral("Транспорт")));
}

TEST_F(GalleryFormTest, AClickHandsThePictureAndItsCompanyToTheMainWindow) {
    writeAdvert(QStringLiteral("bank.jpg"), encode({40, 30}, Qt::yellow, "JPEG"));
    std::vector<std::pair<QString, int>> clicks;
    form->OnPictureClick = [&](const QString& image, int company) { clicks.push_back({image, company}); };
    showTopic("Транспорт");
    // A click on a picture hands over its image id and Data. Index -1 and an index past the last
    // item (5) hand over nothing, and an advertisement passes company -1.
    form->PictureGalleryClickGallery(form->PictureGallery, 0);
    form->PictureGalleryClickGallery(form->PictureGallery, -1);  // empty space: nothing
    showTopic("Пусто");
    form->PictureGalleryClickGallery(form->PictureGallery, 0);
    form->PictureGalleryClickGallery(form->PictureGallery, 5);  // no such picture
    EXPECT_EQ(clicks, (std::vector<std::pair<QString, int>>{{"1_1_logo.png", 1}, {adverts + "bank.jpg", -1}}));
}

TEST_F(GalleryFormTest, ADatabaseThatCannotBeReadLeavesTheAdvertisements) {
    writeAdvert(QStringLiteral("bank.jpg"), encode({40, 30}, Qt::yellow, "JPEG"));
    // With the database pointed at a file that does not exist, the request still finishes, and the
    // advertisements are shown as when no company pictures are found.
    catalog::DaziData->UseDatabase((scratch.path() + "/missing.gdb").toStdString());
    form->ShowRangePictures(0, 1000);
    ASSERT_TRUE(form->WaitForPictures());
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].caption, QStringLiteral("РЕКЛАМА"));
}
