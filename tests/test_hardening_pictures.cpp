// Damaged and hostile pictures without a database: the picture-stream key,
// bounded inflating, reading a picture blob, the decoder's limits and
// metafiles.
#include "hardening_bomb.h"

#include "catalog/dazi_data.h"
#include "catalog/hfgsd_stream.h"
#include "demo_logos.h"
#include "metafile_writer.h"
#include "platform/pictures/bounded_inflate.h"
#include "platform/pictures/metafile.h"
#include "platform/pictures/picture_decoder.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <optional>
#include <string>

using namespace catalog;

namespace {

// zlib compression at the default level; compressBound sizes the buffer, and compress2 updates
// size to the real length before the resize.
std::string deflated(const std::string& data) {
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size(),
              Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

// Writes through THfgsdStream into a memory stream, giving the form the tests store with the
// 0x10000 storage flag.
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

// The view wraps the caller's bytes without copying them; the extension is passed as the name
// hint, and the metafile test also passes an empty one.
QImage decode(const std::string& bytes, const char* extension) {
    return pictures::DecodePicture(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QString::fromLatin1(extension));
}

// A blob stream that holds fewer bytes than its row says, or fails outright
// (as the client library does for a damaged blob).
class FaultyStream : public TMemoryStream {
public:
    // When fails is set, every Read throws, as the client library does for a damaged blob;
    // otherwise reads come from the given bytes.
    FaultyStream(std::string bytes, bool fails) : TMemoryStream(std::move(bytes)), fails_(fails) {}
    int64_t Read(void* buffer, int64_t count) override {
        ++reads;
        if (fails_)
            throw std::runtime_error("invalid BLOB ID");
        return TMemoryStream::Read(buffer, count);
    }
    // Counts Read calls, including failing ones, so a test can prove that a blob was never read at
    // all.
    int reads = 0;

private:
    bool fails_;
};

// A null stream becomes nullopt; a returned stream must already be rewound to position 0.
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
    // 83 zero bytes cover the key three full times plus five bytes, so the wrap back to the key's
    // first byte is checked too.
    TMemoryStream zeros(std::string(26 * 3 + 5, '\0'));
    THfgsdStream stream(zeros);
    std::string out(26 * 3 + 5, '\0');
    stream.ReadBuffer(out.data(), static_cast<int64_t>(out.size()));
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(out[i]), key[i % 26]) << "byte " << i;
}

// --- Bounded inflating ----------------------------------------------------------------

TEST(BoundedInflate, HonoursTheLimitExactly) {
    // 100000 identical bytes pack into a small stream; the limit is inclusive, so a limit of
    // exactly 100000 passes and 99999 throws.
    const std::string data(100000, 'x');
    const std::string packed = deflated(data);
    EXPECT_EQ(pictures::InflateToEnd(packed, 100000), data);
    EXPECT_EQ(pictures::InflateToEnd(packed, 1 << 30), data);
    EXPECT_THROW(pictures::InflateToEnd(packed, 99999), pictures::InflateError);
    // Empty data inflates to an empty string even with a limit of zero.
    EXPECT_EQ(pictures::InflateToEnd(deflated(""), 0), "");
    // A stream cut in half throws rather than returning partial output, as does input that is not
    // zlib at all.
    EXPECT_THROW(pictures::InflateToEnd(packed.substr(0, packed.size() / 2), 1 << 20), pictures::InflateError);
    EXPECT_THROW(pictures::InflateToEnd("not zlib data at all", 1 << 20), pictures::InflateError);

    // InflateExactly returns a prefix when fewer bytes are asked for; it throws when the data ends
    // before the count (100001) or when the count exceeds the limit (11 over 10).
    EXPECT_EQ(pictures::InflateExactly(packed, 10, 10), std::string(10, 'x'));
    EXPECT_EQ(pictures::InflateExactly(packed, 100000, 100000), data);
    EXPECT_THROW(pictures::InflateExactly(packed, 100001, 1 << 20), pictures::InflateError);
    EXPECT_THROW(pictures::InflateExactly(packed, 11, 10), pictures::InflateError);
}

TEST(BoundedInflate, AStreamOfGigabytesStopsAtTheLimit) {
    // Four GiB of zeros pack into less than 8 MiB, so a small blob can claim a huge output.
    const std::string bomb = hardening::zeroBomb(4ull << 30);
    ASSERT_LT(bomb.size(), 8u << 20);
    EXPECT_THROW(pictures::InflateToEnd(bomb, pictures::MaxPictureBytes), pictures::InflateError);
    TMemoryStream source(bomb);
    // The stream-level inflater must stop as well: CopyToEnd throws EZDecompressionError, and out
    // never grows beyond MaxPictureBytes.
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
    // The low 16 bits of Comp select decompression and the high 16 bits select unscrambling; when
    // both are set, data is stored scrambled after compression, so reading undoes the scrambling
    // first.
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
        // DataSize 0 is passed in every case, so no expected inflated size is given.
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
    // A size of 0 means the stored length (see below); "short" cases claim 100 bytes where only 13
    // exist, and fails makes every Read throw, which must still give no picture.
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
        // Substitutes the real length when the case gives no size.
        const int64_t size = c.size ? c.size : static_cast<int64_t>(c.stored.size());
        EXPECT_EQ(picture(blob, size, c.comp, c.dataSize), std::nullopt) << c.what;
    }
}

TEST(ReadPictureBlob, PicturesBeyondTheLimitAreNotRead) {
    FaultyStream plain("x", false);
    // A claimed size one byte past the limit is refused before any Read, which reads == 0 proves.
    EXPECT_EQ(picture(plain, pictures::MaxPictureBytes + 1, 0, 0), std::nullopt);
    EXPECT_EQ(plain.reads, 0);
    FaultyStream compressed(deflated("x"), false);
    // A DataSize of 2000000000 is refused even though the compressed data is tiny.
    EXPECT_EQ(picture(compressed, 10, 1, int64_t{2000000000}), std::nullopt);

    // With no DataSize, a 1 GiB bomb must be stopped while inflating.
    TMemoryStream bomb(hardening::zeroBomb(1ull << 30));
    EXPECT_EQ(picture(bomb, bomb.Size(), 1, 0), std::nullopt);
}

// --- Decoder limits --------------------------------------------------------------------

TEST(DecodePicture, SizeLimits) {
    // 16384 pixels on a side decodes, 16385 in either direction does not; Mono keeps these PNGs
    // small.
    EXPECT_EQ(decode(pngOf(QImage(16384, 1, QImage::Format_Mono)), "png").size(), QSize(16384, 1));
    EXPECT_TRUE(decode(pngOf(QImage(16385, 1, QImage::Format_Mono)), "png").isNull());
    EXPECT_TRUE(decode(pngOf(QImage(1, 16385, QImage::Format_Mono)), "png").isNull());
    std::string big = pngOf(QImage(2, 2, QImage::Format_RGB32));
    // Padding a valid 2 by 2 PNG past MaxPictureBytes makes it undecodable on size alone.
    big.resize(pictures::MaxPictureBytes + 1, '\0');
    EXPECT_TRUE(decode(big, "png").isNull());
}

// --- Metafiles -------------------------------------------------------------------------

namespace {

// The strings are Cyrillic, and the title holds &, < and >; colour1 is the colour expected at the
// ring and ribbon pixels below.
makecatalog::demo::LogoSpec logoSpec() {
    makecatalog::demo::LogoSpec spec;
    spec.initials = "МФ";
    spec.title = "Метафайл & Co <Ltd>";
    spec.subtitle = "Векторная графика";
    spec.colour1 = "#1d4e89";
    spec.colour2 = "#55a3e8";
    spec.seed = 42;
    return spec;
}

// Each channel may differ by at most 39, which leaves room for smoothed edges.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

}  // namespace

TEST(Metafiles, DemoLogosDecodeAtTheirOwnSize) {
    for (const bool emf : {false, true}) {
        const makecatalog::demo::PictureFiles files = makecatalog::demo::drawMetafileLogo(logoSpec(), emf);
        const char* extension = emf ? "EMF" : "wmf";
        // Each logo must decode both with its extension, given in upper case for EMF, and with no
        // extension at all.
        for (const QImage& image : {decode(files.data, extension), decode(files.data, "")}) {
            ASSERT_FALSE(image.isNull()) << extension;
            // Decoded at the drawing's own size of 400 by 260, within 2 pixels.
            EXPECT_NEAR(image.width(), 400, 2) << extension;
            EXPECT_NEAR(image.height(), 260, 2) << extension;
            // White page, the emblem's outer ring, the ribbon.
            EXPECT_TRUE(near(image.pixelColor(4, 4), Qt::white)) << extension;
            EXPECT_TRUE(near(image.pixelColor(100, 112 - 66), QColor("#1d4e89"))) << extension;
            EXPECT_TRUE(near(image.pixelColor(200, 203), QColor("#1d4e89"))) << extension;
        }
        // The thumbnail drawn alongside the metafile must decode as PNG.
        EXPECT_FALSE(decode(files.thumb, "png").isNull());
    }
}

TEST(Metafiles, DamagedOrMislabelledMetafilesAreUnreadable) {
    const std::string wmf = makecatalog::demo::drawMetafileLogo(logoSpec(), false).data;
    const std::string emf = makecatalog::demo::drawMetafileLogo(logoSpec(), true).data;
    // The header's largest record made gigabytes: libwmf would allocate that much.
    auto hugeRecord = [](std::string s) {
        // The overwritten field sits at offset 12, or 22 bytes further in when the data starts
        // with the four-byte prefix, so the same field is hit in either layout.
        const std::size_t at = (s.compare(0, 4, "\xd7\xcd\xc6\x9a") == 0 ? 22 : 0) + 12;
        s.replace(at, 4, "\x1c\x00\x70\x74");
        return s;
    };
    // XORs every seventh byte with 0x5A from the given offset on; starting past the header (40 for
    // WMF, 88 for EMF) leaves the header intact, so parsing of the records is what must fail.
    auto flipped = [](std::string s, std::size_t from) {
        for (std::size_t i = from; i < s.size(); i += 7)
            s[i] = static_cast<char>(s[i] ^ 0x5A);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* extension;
    };
    // The mislabelled cases pass valid data under another format's extension; when an extension is
    // given, decoding must not fall back to detecting the format from content.
    const Case cases[] = {
        {"WMF header only", wmf.substr(0, 40), "wmf"},
        {"WMF cut in half", wmf.substr(0, wmf.size() / 2), "wmf"},
        {"WMF records garbled", flipped(wmf, 40), "wmf"},
        {"WMF header names a record of gigabytes", hugeRecord(wmf), "wmf"},
        {"EMF header only", emf.substr(0, 88), "emf"},
        {"EMF cut in half", emf.substr(0, emf.size() / 2), "emf"},
        {"EMF records garbled", flipped(emf, 88), "emf"},
        {"EMF named .wmf", emf, "wmf"},
        {"WMF named .emf", wmf, "emf"},
        {"PNG named .wmf", pngOf(QImage(4, 4, QImage::Format_RGB32)), "wmf"},
        {"text", "not a metafile", "emf"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(decode(c.bytes, c.extension).isNull()) << c.what;
}

TEST(Metafiles, LargerThanTheLimitIsUnreadable) {
    // A 20000 by 100 drawing filled by one red box is refused in both formats; the same drawing at
    // 2000 by 100 decodes in both.
    makecatalog::MetaDrawing d;
    d.size = QSize(20000, 100);
    makecatalog::MetaShape all;
    all.box = QRect(0, 0, 20000, 100);
    all.fill = Qt::red;
    d.shapes.push_back(all);
    EXPECT_TRUE(decode(makecatalog::writeWmf(d), "wmf").isNull());
    EXPECT_TRUE(decode(makecatalog::writeEmf(d), "emf").isNull());
    d.size = QSize(2000, 100);
    d.shapes[0].box = QRect(0, 0, 2000, 100);
    EXPECT_FALSE(decode(makecatalog::writeWmf(d), "wmf").isNull());
    EXPECT_FALSE(decode(makecatalog::writeEmf(d), "emf").isNull());
}

// A converted metafile draws nothing from outside itself.
TEST(Metafiles, SvgReferringToFilesIsRefused) {
    const QByteArray head = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10">)";
    // An inline base64 PNG as a data URL is drawn; a plain path or a file URL makes the whole
    // render fail.
    const QByteArray pixel =
        "data:image/png;base64," + QByteArray::fromStdString(pngOf(QImage(1, 1, QImage::Format_RGB32))).toBase64();
    EXPECT_FALSE(pictures::RenderSvg(head + R"(<image width="10" height="10" xlink:href=")" + pixel + R"("/></svg>)").isNull());
    EXPECT_TRUE(pictures::RenderSvg(head + R"(<image width="10" height="10" xlink:href="/etc/passwd"/></svg>)").isNull());
    EXPECT_TRUE(pictures::RenderSvg(head + R"(<image width="10" height="10" href="file:///tmp/x.png"/></svg>)").isNull());
    // An SVG whose rect is never closed also gives a null picture.
    EXPECT_TRUE(pictures::RenderSvg(head + R"(<rect width="10" height="10"></svg>)").isNull());
}

// A text record whose font libemf2svg looks up through fontconfig, while the
// program holds a font of its own: no abort, and the program's fonts keep
// working after the picture.
TEST(Metafiles, TextRecordsLeaveTheProgramsFontsWorking) {
    // Loads a stored fuzz input that contains an EMF text record.
    QFile file(QStringLiteral(MARVENIC_FUZZ_REGRESSIONS "/gallery_picture/emf-text-record"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string emf = file.readAll().mid(1).toStdString();  // the fuzz input's first byte is not the picture's
    // Draws Cyrillic text in a Qt font onto a white image and reports whether any pixel changed,
    // so it tells whether the program's font rendering still works.
    const auto drawsText = [] {
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 20));
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Марвеник"));
        painter.end();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != QColor(Qt::white).rgb())
                    return true;
        return false;
    };
    ASSERT_TRUE(drawsText());
    // Keeps a fontconfig match for the same family alive across the decodes, so the program holds
    // a font while the text record's font lookup runs; it is released only afterwards.
    FcPattern* const wanted = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* const held = FcFontMatch(nullptr, wanted, &result);
    // Results are ignored; decoding three times checks that state left by one decode does not
    // break the next one or the program's fonts.
    for (int i = 0; i < 3; ++i)
        decode(emf, "emf");
    FcPatternDestroy(held);
    FcPatternDestroy(wanted);
    EXPECT_TRUE(drawsText());
}

// The offscreen platform lets QImage, QPainter and fonts work without a display; the
// QGuiApplication must exist before the tests run.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
