// Damaged and hostile rows of a fixture catalog: decompression bombs,
// storage flags, picture blobs that cannot be read, long search values.
#include "catalog_fixture.h"
#include "hardening_bomb.h"

#include "catalog/hfgsd_stream.h"
#include "catalog/search_sql.h"
#include "platform/pictures/picture_decoder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <optional>

using namespace catalog;
using namespace catalog_test;

namespace {

std::optional<std::string> bytesOf(const std::unique_ptr<TMemoryStream>& stream) {
    if (!stream)
        return std::nullopt;
    return stream->Bytes();
}

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string scrambled(const std::string& data) {
    TMemoryStream out;
    THfgsdStream scrambler(out);
    scrambler.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    return out.Bytes();
}

}  // namespace

// A blob of two megabytes that inflates to 2 GiB, as picture and as
// thumbnail, compressed and compressed+scrambled, with a DataSize near 2 GiB
// or none: every reader gives up at the picture limit.
TEST_F(CatalogTest, DecompressionBombsAreUnreadablePictures) {
    const std::string bomb = hardening::zeroBomb(2ull << 30);
    const long before = peakMemoryKb();
    for (const int comp : {1, 0x10001}) {
        const std::string stored = comp == 1 ? bomb : scrambled(bomb);
        direct().execute("UPDATE Images SET Comp = ?, Data = ?, Thumb = ? WHERE ImageName = 'photo.Jpg'",
                         {fb::Param::integer(comp), fb::Param::blob(stored), fb::Param::blob(stored)});
        for (const int32_t dataSize : {2000000000, 0}) {
            direct().execute("UPDATE Images SET DataSize = ? WHERE ImageName = 'photo.Jpg'",
                             {fb::Param::integer(dataSize)});
            EXPECT_EQ(bytesOf(data.GetImageStream("IMAGES", "photo.Jpg", false, 2)), std::nullopt) << comp;
            EXPECT_EQ(bytesOf(data.GetImageStream("IMAGES", "photo.Jpg", true, 2)), std::nullopt) << comp;
            QImage picture(2, 2, QImage::Format_RGB32);
            data.LoadPicture("photo.Jpg", 2, picture);
            EXPECT_TRUE(picture.isNull());
        }
        data.OpenCompanyImages(10);
        while (data.DataSet().next()) {
            if (data.DataSet().getText("ImageName") == "photo.Jpg") {
                EXPECT_EQ(bytesOf(data.ReadImageBlob("Thumb", data.DataSet().getInt("Comp"))), std::nullopt);
            }
        }
    }
    // Nothing near the inflated size was ever held: at most the limit, twice
    // over (AddressSanitizer's shadow and quarantine make memory figures meaningless).
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peakMemoryKb() - before, 3 * pictures::MaxPictureBytes / 1024);
#else
    (void)before;
#endif
}

// Only the halves of Comp count: 2 compresses like 1, 0x20000 scrambles like
// 0x10000, and a negative value has both halves set.
TEST_F(CatalogTest, StorageFlagsCountByHalves) {
    struct Case {
        const char* name;
        int type;
        int comp;
        std::string data;
    };
    const Case cases[] = {
        {"photo.Jpg", 2, 2, jpegBytes(fullPicture())},      // stored compressed (1)
        {"scheme.bmp", 3, 0x20000, bmpBytes(fullPicture())}, // stored scrambled (0x10000)
        {"map.gif", 4, -1, gifBytes()},                      // stored both (0x10001)
        {"map.gif", 4, 0x7FFF0001, gifBytes()},
    };
    for (const Case& c : cases) {
        direct().execute("UPDATE Images SET Comp = ? WHERE ImageName = ?",
                         {fb::Param::integer(c.comp), fb::Param::text(c.name)});
        EXPECT_EQ(bytesOf(data.GetImageStream("IMAGES", c.name, false, c.type)), c.data) << c.comp;
        EXPECT_EQ(bytesOf(data.GetImageStream("IMAGES", c.name, true, c.type)), pngBytes(thumbPicture())) << c.comp;
        QImage picture;
        data.LoadPicture(c.name, c.type, picture);
        EXPECT_FALSE(picture.isNull()) << c.comp;
    }
}

// Failures while building the stream never escape ReadImageBlob: a column
// the result lacks, a result that is gone.
TEST_F(CatalogTest, ReadImageBlobCatchesEveryFailure) {
    data.OpenCompanyImages(10);
    ASSERT_TRUE(data.DataSet().next());
    EXPECT_EQ(data.ReadImageBlob("NoSuchColumn", 0), nullptr);
    EXPECT_EQ(data.ReadImageBlob("ImageName", 0), nullptr);  // not a blob
    EXPECT_NE(data.ReadImageBlob("Thumb", data.DataSet().getInt("Comp")), nullptr);
    data.CloseDataSet();
    EXPECT_EQ(data.ReadImageBlob("Thumb", 0), nullptr);
}

// --- Long search values -------------------------------------------------------------

TEST_F(CatalogTest, SearchValuesLongerThanTheFieldFindNothing) {
    const auto search = [&](const TQueryConditions& conditions) {
        CreateSelection(data, 60, conditions, true);
        std::vector<int> found;
        auto rs = direct().open("SELECT CompanyID FROM Selections WHERE SelectionID = 60 ORDER BY 1");
        while (rs->next())
            found.push_back(rs->getInt(0));
        direct().execute("DELETE FROM Selections WHERE SelectionID = 60");
        return found;
    };
    const std::string longValue(300, 'a');
    EXPECT_EQ(search({{"db:Images/ImageName", longValue, false}}), std::vector<int>{});
    EXPECT_EQ(search({{"db:Images/ImageName", std::string(5000, 'z'), false}}), std::vector<int>{});
    EXPECT_EQ(search({{"name", std::string(5000, 'a'), false}}), std::vector<int>{});
    EXPECT_EQ(search({{"db:Images/ImageName", longValue, true}}),
              (std::vector<int>{10, 11, 12, 13}));
    // Short values still match as before.
    EXPECT_EQ(search({{"db:Images/ImageName", "png", false}}), (std::vector<int>{10, 11, 12, 13}));
}
