// Damaged and hostile pictures without a database: the picture-stream key,
// bounded inflating, reading a picture blob, the decoder's limits.
#include "hardening_bomb.h"

#include "catalog/dazi_data.h"
#include "catalog/hfgsd_stream.h"
#include "platform/pictures/bounded_inflate.h"
#include "platform/pictures/picture_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <optional>
#include <string>

using namespace catalog;

namespace {

std::string deflated(const std::string& data) {
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size(),
              Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

std::string scrambled(const std::string& data) {
    TMemoryStream out;
    THfgsdStream scrambler(out);
    scrambler.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    return out.Bytes();
}

std::string pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QImage decode(const std::string& bytes, const char* extension) {
    return pictures::DecodePicture(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QString::fromLatin1(extension));
}

// A blob stream that holds fewer bytes than its row says, or fails outright
// (as the client library does for a damaged blob).
class FaultyStream : public TMemoryStream {
public:
    FaultyStream(std::string bytes, bool fails) : TMemoryStream(std::move(bytes)), fails_(fails) {}
    int64_t Read(void* buffer, int64_t count) override {
        ++reads;
        if (fails_)
            throw std::runtime_error("invalid BLOB ID");
        return TMemoryStream::Read(buffer, count);
    }
    int reads = 0;

private:
    bool fails_;
};

std::optional<std::string> picture(TStream& blob, int64_t size, int comp, int64_t dataSize) {
    const std::unique_ptr<TMemoryStream> s = ReadPictureBlob(blob, size, comp, dataSize);
    if (!s)
        return std::nullopt;
    EXPECT_EQ(s->Position(), 0);
    return s->Bytes();
}

}  // namespace

// The key written out, not taken from the constant: reading zeros through the
// stream gives the key itself, over and over.
TEST(PictureStreamKey, IsTheTwentySixBytesOfTheFormat) {
    const unsigned char key[26] = {0x89, 'R', 'T', '4', '8', '2', 'p', 'm', ')', '*', '!', '~', 'q',
                                   'b',  'w', 'n', 'G', 'X', 'E', 'v', '+', '-', '?', '=', 'k', 'c'};
    TMemoryStream zeros(std::string(26 * 3 + 5, '\0'));
    THfgsdStream stream(zeros);
    std::string out(26 * 3 + 5, '\0');
    stream.ReadBuffer(out.data(), static_cast<int64_t>(out.size()));
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(out[i]), key[i % 26]) << "byte " << i;
}

// --- Bounded inflating ----------------------------------------------------------------

TEST(BoundedInflate, HonoursTheLimitExactly) {
    const std::string data(100000, 'x');
    const std::string packed = deflated(data);
    EXPECT_EQ(pictures::InflateToEnd(packed, 100000), data);
    EXPECT_EQ(pictures::InflateToEnd(packed, 1 << 30), data);
    EXPECT_THROW(pictures::InflateToEnd(packed, 99999), pictures::InflateError);
    EXPECT_EQ(pictures::InflateToEnd(deflated(""), 0), "");
    EXPECT_THROW(pictures::InflateToEnd(packed.substr(0, packed.size() / 2), 1 << 20), pictures::InflateError);
    EXPECT_THROW(pictures::InflateToEnd("not zlib data at all", 1 << 20), pictures::InflateError);

    EXPECT_EQ(pictures::InflateExactly(packed, 10, 10), std::string(10, 'x'));
    EXPECT_EQ(pictures::InflateExactly(packed, 100000, 100000), data);
    EXPECT_THROW(pictures::InflateExactly(packed, 100001, 1 << 20), pictures::InflateError);
    EXPECT_THROW(pictures::InflateExactly(packed, 11, 10), pictures::InflateError);
}

TEST(BoundedInflate, AStreamOfGigabytesStopsAtTheLimit) {
    const std::string bomb = hardening::zeroBomb(4ull << 30);
    ASSERT_LT(bomb.size(), 8u << 20);
    EXPECT_THROW(pictures::InflateToEnd(bomb, pictures::MaxPictureBytes), pictures::InflateError);
    TMemoryStream source(bomb);
    TZDecompressionStream inflater(source);
    TMemoryStream out;
    EXPECT_THROW(out.CopyToEnd(inflater), EZDecompressionError);
    EXPECT_LE(out.Size(), pictures::MaxPictureBytes);
    // The helper makes a valid stream: small ones inflate completely.
    EXPECT_EQ(pictures::InflateToEnd(hardening::zeroBomb(3 << 20), 3 << 20), std::string(3 << 20, '\0'));
}

// --- Reading a picture blob ------------------------------------------------------------

TEST(ReadPictureBlob, StorageFlagsByHalves) {
    const std::string data = "picture bytes";
    struct Case {
        int comp;
        std::string stored;
    };
    const Case cases[] = {
        {0, data},
        {1, deflated(data)},
        {2, deflated(data)},              // any non-zero low half compresses
        {0x10000, scrambled(data)},
        {0x20000, scrambled(data)},       // any non-zero high half scrambles
        {0x10001, scrambled(deflated(data))},
        {-1, scrambled(deflated(data))},  // 0xFFFFFFFF: both
        {-65536, scrambled(data)},        // 0xFFFF0000: scrambled only
    };
    for (const Case& c : cases) {
        TMemoryStream blob(c.stored);
        EXPECT_EQ(picture(blob, blob.Size(), c.comp, 0), data) << c.comp;
    }
}

TEST(ReadPictureBlob, EveryFailureGivesNoPicture) {
    const std::string data = "picture bytes";
    struct Case {
        const char* what;
        std::string stored;
        int64_t size;
        int comp;
        int64_t dataSize;
        bool fails;
    };
    const Case cases[] = {
        {"short plain blob", data, 100, 0, 0, false},
        {"short scrambled blob", scrambled(data), 100, 0x10000, 0, false},
        {"damaged plain blob", data, 13, 0, 0, true},
        {"damaged compressed blob", deflated(data), 20, 1, 13, true},
        {"damaged scrambled blob", scrambled(data), 13, 0x10000, 0, true},
        {"compressed, DataSize past the data", deflated(data), 0, 1, 14, false},
        {"not zlib data", data, 13, 1, 0, false},
        {"empty", "", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        FaultyStream blob(c.stored, c.fails);
        const int64_t size = c.size ? c.size : static_cast<int64_t>(c.stored.size());
        EXPECT_EQ(picture(blob, size, c.comp, c.dataSize), std::nullopt) << c.what;
    }
}

TEST(ReadPictureBlob, PicturesBeyondTheLimitAreNotRead) {
    FaultyStream plain("x", false);
    EXPECT_EQ(picture(plain, pictures::MaxPictureBytes + 1, 0, 0), std::nullopt);
    EXPECT_EQ(plain.reads, 0);
    FaultyStream compressed(deflated("x"), false);
    EXPECT_EQ(picture(compressed, 10, 1, int64_t{2000000000}), std::nullopt);

    TMemoryStream bomb(hardening::zeroBomb(1ull << 30));
    EXPECT_EQ(picture(bomb, bomb.Size(), 1, 0), std::nullopt);
}

// --- Decoder limits --------------------------------------------------------------------

TEST(DecodePicture, SizeLimits) {
    EXPECT_EQ(decode(pngOf(QImage(16384, 1, QImage::Format_Mono)), "png").size(), QSize(16384, 1));
    EXPECT_TRUE(decode(pngOf(QImage(16385, 1, QImage::Format_Mono)), "png").isNull());
    EXPECT_TRUE(decode(pngOf(QImage(1, 16385, QImage::Format_Mono)), "png").isNull());
    std::string big = pngOf(QImage(2, 2, QImage::Format_RGB32));
    big.resize(pictures::MaxPictureBytes + 1, '\0');
    EXPECT_TRUE(decode(big, "png").isNull());
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
