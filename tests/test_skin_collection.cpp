// Image collections: the stream byte for byte, IDs without regard to case,
// deferred images, files, clients, and hostile streams.
#include "skin/alpha_bitmap.h"
#include "skin/bmp_codec.h"
#include "skin/graphic_registry.h"
#include "skin/image_collection.h"
#include "skin/picture_graphics.h"
#include "skin/skin_errors.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

using namespace skin;

namespace {

// Encodes a solid w×h ARGB image as PNG through Qt's writer into memory. Later tests compare saved
// files with a fresh call, so the same input must give the same bytes each time.
QByteArray pngBytes(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return bytes;
}

// A PNG grown to exactly Size bytes by a text chunk before its end.
QByteArray pngOfSize(int w, int h, qsizetype size) {
    QByteArray png = pngBytes(w, h, qRgba(10, 200, 30, 255));
    const qsizetype pad = size - png.size() - 12;  // chunk length, type, CRC
    EXPECT_GE(pad, 2);
    // The tEXt data is the one-byte keyword "c", its NUL separator and pad−2 filler bytes, so it
    // is exactly pad bytes long; pad must be at least 2 to hold keyword and separator.
    QByteArray data = "c" + QByteArray(1, '\0') + QByteArray(pad - 2, 'x');
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
    const QByteArray typed = "tEXt" + data;
    chunk += typed;
    QByteArray crc(4, '\0');
    // The PNG chunk CRC covers the chunk type and data but not the length field, and it is stored
    // big-endian like the length.
    qToBigEndian<quint32>(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())),
                          crc.data());
    chunk += crc;
    // The last 12 bytes of a PNG are the empty IEND chunk. Inserting there puts the text chunk
    // just before the end, so the file grows by pad + 12 and reaches exactly Size; for a 370
    // target that is 370 bytes.
    png.insert(png.size() - 12, chunk);
    return png;
}

// Serialises the collection into an in-memory buffer so a test can inspect the stream byte by
// byte.
QByteArray streamOf(TImageCollection& c) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    c.SaveToStream(buffer);
    return bytes;
}

// Takes the bytes by value because QBuffer wraps a non-const QByteArray; the caller's array is
// never touched.
void load(TImageCollection& c, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    c.LoadFromStream(buffer);
}

// Little-endian reads at a byte offset with no bounds check, so callers must pass an offset at
// least four bytes (two for the 16-bit read) before the end.
qint32 i32At(const QByteArray& b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }
quint16 u16At(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// A stream built by hand: one entry with the given record.
QByteArray oneEntry(const QByteArray& id, const QByteArray& record, bool withSize = true) {
    // Layout built here: the four-byte magic, version byte 1, an int32 entry count of 1, a u16 ID
    // length and the ID bytes, an int32 record size, then the record. With withSize false the
    // caller's bytes stand in place of the size field, so a test can write a size that disagrees
    // with what follows.
    QByteArray s = "IMGC";
    s += char(1);
    s += QByteArray("\x01\x00\x00\x00", 4);
    QByteArray len(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(id.size()), len.data());
    s += len + id;
    if (withSize) {
        QByteArray size(4, '\0');
        qToLittleEndian<qint32>(static_cast<qint32>(record.size()), size.data());
        s += size;
    }
    return s + record;
}

// Header size, header bytes, extension, payload.
QByteArray record(const QByteArray& header, const QByteArray& extension, const QByteArray& payload) {
    // Record layout: a u16 header size, the header, a u16 extension length, the extension text,
    // then the picture payload. For a 32-byte header and "png" that is 2 + 32 + 2 + 3 = 39 bytes
    // before the payload.
    QByteArray r(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(header.size()), r.data());
    r += header;
    QByteArray e(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(extension.size()), e.data());
    return r + e + extension + payload;
}

// Fills a 32-byte header. The uncompressed payload size is at 0 and the compression byte at 4,
// with bytes 5 to 7 left zero. Width, height and point X and Y are int32 values at 8, 12, 16 and
// 20. Flag bytes start at 24, and the tests read the third one as the constant alpha.
QByteArray header32(quint32 size, char compression, qint32 w, qint32 h, qint32 x, qint32 y, QByteArray flags) {
    QByteArray b(32, '\0');
    qToLittleEndian<quint32>(size, b.data());
    b[4] = compression;
    qToLittleEndian<qint32>(w, b.data() + 8);
    qToLittleEndian<qint32>(h, b.data() + 12);
    qToLittleEndian<qint32>(x, b.data() + 16);
    qToLittleEndian<qint32>(y, b.data() + 20);
    for (int i = 0; i < flags.size(); ++i)
        b[24 + i] = flags[i];
    return b;
}

// Records each ID it is told about, in arrival order, so tests can check which notifications fired
// and how often.
struct TRecordingClient : IImageSourceClient {
    std::vector<QString> ids;
    void ImageChanged(TImageSource*, const QString& id) override { ids.push_back(id); }
};

}  // namespace

TEST(SkinCollection, PngRecordOf409Bytes) {
    const QByteArray png = pngOfSize(15, 15, 370);
    ASSERT_EQ(png.size(), 370);
    TPngGraphic graphic;
    graphic.LoadFromBytes(png);
    TImageCollection c;
    c.AddImage("close", &graphic);
    c.SetImagePoint("close", QPoint(3, -4));
    const QByteArray s = streamOf(c);

    EXPECT_EQ(s.left(5), QByteArray("IMGC\x01"));
    EXPECT_EQ(i32At(s, 5), 1);
    EXPECT_EQ(u16At(s, 9), 5);
    EXPECT_EQ(s.mid(11, 5), "close");
    // The record size follows 4 bytes of magic, the version byte, the 4-byte count, the 2-byte ID
    // length and the 5-byte ID: 4 + 1 + 4 + 2 + 5 = 16.
    const qsizetype r = 16;
    EXPECT_EQ(i32At(s, r), 409);  // 36 + 3 + 370
    // The 36 counted in the record size is this 2-byte header size, the 32-byte header and the
    // 2-byte extension length.
    EXPECT_EQ(u16At(s, r + 4), 32);
    const qsizetype h = r + 6;
    EXPECT_EQ(i32At(s, h + 0), 370);         // uncompressed size
    EXPECT_EQ(s[h + 4], '\0');               // no compression
    EXPECT_EQ(i32At(s, h + 8), 15);          // width
    EXPECT_EQ(i32At(s, h + 12), 15);         // height
    EXPECT_EQ(i32At(s, h + 16), 3);          // point
    EXPECT_EQ(i32At(s, h + 20), -4);
    EXPECT_EQ(s.mid(h + 24, 5), QByteArray("\x00\x00\xFF\x00\x00", 5));  // not an alpha bitmap: 0, 255, 0, 0
    EXPECT_EQ(u16At(s, h + 32), 3);
    EXPECT_EQ(s.mid(h + 34, 3), "png");
    EXPECT_EQ(s.mid(h + 37), png);
    // The stream is the 16 bytes before the record size, the 4-byte size itself and the 409-byte
    // record: 429 bytes in all.
    EXPECT_EQ(s.size(), 16 + 4 + 409);

    TImageCollection back;
    load(back, s);
    // Lookup after a load ignores letter case, so the upper-case ID finds the entry saved as
    // "close".
    ASSERT_TRUE(back.GetImage("CLOSE"));
    EXPECT_EQ(back.GetImage("close")->SaveToBytes(), png);
    EXPECT_EQ(back.GetImagePoint("close"), QPoint(3, -4));
    EXPECT_EQ(streamOf(back), s);  // byte for byte again
}

TEST(SkinCollection, CompressedBitmapRecord) {
    // 62 x 52 at 32 bits: a 12950-byte bitmap file.
    QImage pixels(62, 52, QImage::Format_ARGB32);
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 62; ++x)
            pixels.setPixel(x, y, qRgba(x * 4, y * 4, (x ^ y) & 0xFF, 128 + (x & 63)));
    const TAlphaBitmap bitmap(pixels);
    ASSERT_EQ(bitmap.SaveToBytes().size(), 12950);
    TImageCollection c;
    // Only bitmap entries are compressed when this is set; the PNG added next must be stored as it
    // is.
    c.ZlibCompForBitmaps = true;
    c.AddImage("panel", &bitmap);
    const QByteArray png = pngBytes(4, 4, qRgb(1, 2, 3));
    TPngGraphic picture;
    picture.LoadFromBytes(png);
    c.AddImage("logo", &picture);
    const QByteArray s = streamOf(c);

    // Entries in ID order: "logo" (PNG, stored as it is), then "panel".
    const qsizetype logo = 9 + 2 + 4;
    EXPECT_EQ(s.mid(11, 4), "logo");
    // Offset of the compression byte: skip the record size (4), the header-size field (2) and the
    // uncompressed size (4). The value 0 means the PNG was stored unchanged.
    EXPECT_EQ(s[logo + 4 + 2 + 4], '\0');
    // Skip the logo's record size field and its whole record, then the ID length (2) and the
    // 5-byte ID "panel", to land on the panel's record size.
    const qsizetype panel = logo + 4 + i32At(s, logo) + 2 + 5;
    EXPECT_EQ(s.mid(panel - 5, 5), "panel");
    const qint32 recordSize = i32At(s, panel);
    EXPECT_EQ(i32At(s, panel + 6), 12950);  // size before compression
    // Byte 1 marks the bitmap payload as zlib-compressed.
    EXPECT_EQ(s[panel + 6 + 4], '\x01');
    // The payload starts after the 4-byte record size and the 36 + 3 bytes of header fields and
    // "bmp"; its length is the record size minus those 39.
    const QByteArray payload = s.mid(panel + 4 + 36 + 3, recordSize - 39);
    EXPECT_EQ(recordSize, 36 + 3 + payload.size());
    // The stored payload must be smaller than the 12950-byte file it declares, so compression
    // really shrank it.
    EXPECT_LT(payload.size(), 12950);

    TImageCollection back;
    load(back, s);
    // Reading back inflates the payload and restores an alpha bitmap with identical pixels and the
    // 32-bit pixel format.
    auto* read = dynamic_cast<TAlphaBitmap*>(back.GetImage("panel"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Image(), bitmap.Image());
    EXPECT_EQ(read->PixelFormat(), TPixelFormat::pf32bit);
}

TEST(SkinCollection, IdsIgnoreLetterCaseAndKeepSortedOrder) {
    TImageCollection c;
    const QImage pixels(2, 2, QImage::Format_RGB32);
    c.AddImage("close", pixels);
    c.AddImage("Бумага", pixels);
    c.AddImage("BarBottom", pixels);
    try {
        // IDs compare without regard to case, so "Close" collides with "close". The message quotes
        // the rejected ID as given, and the count stays at three.
        c.AddImage("Close", pixels);
        FAIL() << "a duplicate was added";
    } catch (const EImageCollectionError& e) {
        EXPECT_STREQ(e.what(), "Image ID already exists: Close");
    }
    EXPECT_EQ(c.Count(), 3);
    EXPECT_TRUE(c.ImageExists("CLOSE"));
    EXPECT_TRUE(c.ImageExists("бумага"));
    QStringList ids;
    // IDs come back in their stored spelling and in sorted order, the Cyrillic ID after both Latin
    // ones.
    c.GetImageIDs(ids);
    EXPECT_EQ(ids, (QStringList{"BarBottom", "close", "Бумага"}));
    // IDs are code page 1251 in the stream.
    const QByteArray s = streamOf(c);
    EXPECT_TRUE(s.contains(QByteArray("\xC1\xF3\xEC\xE0\xE3\xE0")));
}

TEST(SkinCollection, PlainBitmapBecomesAlphaBitmap) {
    TImageCollection c;
    QImage pixels(3, 2, QImage::Format_RGB888);
    pixels.fill(qRgb(9, 8, 7));
    // A plain QImage is wrapped as an alpha bitmap whose settings mean no blending: constant alpha
    // 255 and no per-pixel alpha. A 24-bit source keeps pf24bit.
    c.AddImage("plain", pixels);
    auto* bitmap = dynamic_cast<TAlphaBitmap*>(c.GetImage("plain"));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(c.GetImageClass("plain"), &TAlphaBitmap::ClassInfo);
    EXPECT_EQ(c.GetImagePixelFormat("plain"), TPixelFormat::pf24bit);
    EXPECT_FALSE(bitmap->AlphaBlendEnabled());
    EXPECT_EQ(bitmap->ConstantAlpha(), 255);
    EXPECT_FALSE(bitmap->UsePerPixelAlpha());
    EXPECT_FALSE(bitmap->PerPixelAlphaPremultiplied());
    EXPECT_EQ(c.GetImageWidth("plain"), 3);
    EXPECT_EQ(c.GetImageHeight("plain"), 2);
}

TEST(SkinCollection, HeaderSizesOtherThan32) {
    const QByteArray bmp = WriteBmp(QImage(2, 2, QImage::Format_RGB32), false);
    // Header size 20: point Y and the flags are missing and read as 0.
    const QByteArray shortHeader = header32(bmp.size(), 0, 2, 2, 7, 9, "\x01\x01\x80").left(20);
    TImageCollection c;
    load(c, oneEntry("a", record(shortHeader, "bmp", bmp)));
    ASSERT_TRUE(c.GetImage("a"));
    EXPECT_EQ(c.GetImagePoint("a"), QPoint(7, 0));
    auto* bitmap = dynamic_cast<TAlphaBitmap*>(c.GetImage("a"));
    // With the flag bytes absent, the constant alpha reads as 0, not the 255 a newly added bitmap
    // gets.
    EXPECT_EQ(bitmap->ConstantAlpha(), 0);
    EXPECT_FALSE(bitmap->Transparent());

    // Header size 40: the eight extra bytes are skipped.
    const QByteArray longHeader = header32(bmp.size(), 0, 2, 2, 7, 9, QByteArray("\x01\x01\x80\x01\x01", 5)) +
                                  QByteArray(8, '\x55');
    load(c, oneEntry("b", record(longHeader, "bmp", bmp)));
    bitmap = dynamic_cast<TAlphaBitmap*>(c.GetImage("b"));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(c.GetImagePoint("b"), QPoint(7, 9));
    EXPECT_TRUE(bitmap->Transparent());
    EXPECT_TRUE(bitmap->AlphaBlendEnabled());
    EXPECT_EQ(bitmap->ConstantAlpha(), 128);
    EXPECT_TRUE(bitmap->UsePerPixelAlpha());
    EXPECT_TRUE(bitmap->PerPixelAlphaPremultiplied());
    EXPECT_FALSE(c.ImageExists("a"));  // a load replaces the content

    // Header size 0: every field 0, the picture still reads.
    load(c, oneEntry("c", record(QByteArray(), "bmp", bmp)));
    ASSERT_TRUE(c.GetImage("c"));
    // The width comes from the header, which is all zeros here. The graphic's own pixel width
    // comes from the decoded BMP.
    EXPECT_EQ(c.GetImageWidth("c"), 0);
    EXPECT_EQ(c.GetImage("c")->PixelWidth(), 2);
}

TEST(SkinCollection, EntryWithoutGraphicAndEmptyCollection) {
    TImageCollection c;
    TRecordingClient client;
    c.AddClient(&client);
    c.AddClient(&client);  // a second registration is ignored
    // With withSize false, the four zero bytes are the record size itself, so the entry has ID
    // "empty" and no record at all.
    load(c, oneEntry("empty", QByteArray(4, '\0'), false));
    EXPECT_TRUE(c.ImageExists("empty"));
    EXPECT_EQ(c.GetImage("empty"), nullptr);
    EXPECT_EQ(c.GetImageWidth("empty"), 0);
    EXPECT_EQ(c.GetImagePixelFormat("empty"), TPixelFormat::pfCustom);
    // A load sends one notification with an empty ID rather than one per entry. Despite the double
    // registration the client hears it only once.
    EXPECT_EQ(client.ids, std::vector<QString>{QString()});
    // 9 + 2 + 5 is the record size offset: magic, version and count, then the ID length and the
    // 5-byte ID.
    EXPECT_EQ(i32At(streamOf(c), 9 + 2 + 5), 0);  // written back with record size 0

    client.ids.clear();
    // Magic, version 1 and a zero count form a valid empty stream. Loading it clears the
    // collection and again notifies once with an empty ID.
    load(c, QByteArray("IMGC\x01\x00\x00\x00\x00", 9));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(client.ids, std::vector<QString>{QString()});
    EXPECT_TRUE(c.WriteStoredForm().isEmpty());  // no "Images" property for no images
    c.RemoveClient(&client);
}

TEST(SkinCollection, ClientsAreToldInOrderThenTheEvent) {
    TImageCollection c;
    std::vector<QString> order;
    struct Client : IImageSourceClient {
        std::vector<QString>* order;
        QString name;
        void ImageChanged(TImageSource*, const QString& id) override { order->push_back(name + ":" + id); }
    } first, second;
    first.order = second.order = &order;
    first.name = "1";
    second.name = "2";
    c.AddClient(&first);
    c.AddClient(&second);
    c.OnImageChanged = [&](TImageCollection*, const QString& id) { order.push_back("event:" + id); };
    c.AddImage("x", QImage(1, 1, QImage::Format_RGB32));
    c.SetImagePoint("unknown", QPoint(1, 1));  // still notifies
    c.DeleteImage("X");
    c.DeleteImage("nothing");  // unknown: ignored
    // Each change reaches the clients in the order they were added, then the OnImageChanged
    // callback. DeleteImage passes on the ID as the caller spelled it, "X", although the entry was
    // added as "x".
    EXPECT_EQ(order, (std::vector<QString>{"1:x", "2:x", "event:x", "1:unknown", "2:unknown", "event:unknown",
                                           "1:X", "2:X", "event:X"}));
    order.clear();
    c.RemoveClient(&first);
    c.Clear();
    // Clear notifies with an empty ID, and the client removed just before is no longer told.
    EXPECT_EQ(order, (std::vector<QString>{"2:", "event:"}));
    c.RemoveClient(&second);
}

TEST(SkinCollection, ZlibOnlyForBitmaps) {
    TImageCollection c;
    c.ZlibCompForBitmaps = true;
    c.AddImage("bmp", QImage(8, 8, QImage::Format_RGB32));
    TPngGraphic png;
    png.LoadFromBytes(pngBytes(8, 8, qRgb(1, 1, 1)));
    c.AddImage("png", &png);
    const QByteArray s = streamOf(c);
    // IDs are written sorted, so "bmp" is the first entry; its record size sits after the 9-byte
    // prefix, the ID length and the 3-byte ID.
    const qsizetype first = 9 + 2 + 3;
    // The first header's compression byte is 1: the bitmap was deflated.
    EXPECT_EQ(s[first + 4 + 2 + 4], '\x01');
    const qsizetype second = first + 4 + i32At(s, first) + 2 + 3;
    EXPECT_EQ(s.mid(second - 3, 3), "png");
    // The PNG entry keeps compression byte 0 even though compression is on.
    EXPECT_EQ(s[second + 4 + 2 + 4], '\x00');
}

TEST(SkinCollection, SaveToFileReplacesTheFileAndTheStaleTemp) {
    QTemporaryDir dir;
    const QString path = dir.filePath("images.imgc");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'o'));
    old.close();
    // Both existing files are larger than the new stream, so a save that left old bytes past its
    // end would show up in the comparison below.
    QFile stale(path + ".temp");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(9000, 's'));
    stale.close();

    TImageCollection c;
    c.AddImage("one", QImage(2, 2, QImage::Format_RGB32));
    c.SaveToFile(path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), streamOf(c));
    // After SaveToFile no temporary file is left next to the target.
    EXPECT_FALSE(QFile::exists(path + ".temp"));

    TImageCollection back;
    back.LoadOnRequest = true;
    back.StorageType = TStorageType::stFile;
    back.LoadFromFile(path);  // a file load is complete even on request
    EXPECT_TRUE(back.Item(0)->Graphic());
    // LoadFromFile does not clear the flag, even though it loaded every graphic.
    EXPECT_TRUE(back.LoadOnRequest);
}

TEST(SkinCollection, DeferredImagesAreReadOnFirstUse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("deferred.imgc");
    {
        TImageCollection c;
        c.AddImage("a", QImage(3, 4, QImage::Format_RGB32));
        c.AddImage("b", QImage(5, 6, QImage::Format_ARGB32));
        c.SetImagePoint("b", QPoint(1, 2));
        c.SaveToFile(path);
    }
    TImageCollection c;
    c.StorageType = TStorageType::stFile;
    c.LoadOnRequest = true;
    c.FileName = path;
    TRecordingClient client;
    c.AddClient(&client);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // With file storage, load on request and a file name set, LoadFromStream reads only the index
    // of IDs and headers and leaves each graphic null.
    c.LoadFromStream(file);
    EXPECT_TRUE(client.ids.empty());  // an index read tells nobody
    EXPECT_EQ(c.Item(1)->Graphic(), nullptr);
    EXPECT_EQ(c.GetImageWidth("b"), 5);  // from the header
    EXPECT_EQ(c.GetImagePoint("b"), QPoint(1, 2));
    // The first GetImage of a deferred entry reads its picture from the file; the ID is matched
    // without regard to case.
    TGraphic* b = c.GetImage("B");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Height(), 6);
    EXPECT_EQ(c.Item(0)->Graphic(), nullptr);  // the other stays deferred
    // Saving reads what is still deferred, so nothing is lost.
    const QByteArray saved = streamOf(c);
    file.seek(0);
    EXPECT_EQ(saved, file.readAll());
    c.RemoveClient(&client);
}

TEST(SkinCollection, StoredFormFallsBackFromAMissingFile) {
    TImageCollection source;
    source.AddImage("x", QImage(1, 1, QImage::Format_RGB32));
    const QByteArray images = source.WriteStoredForm();
    ASSERT_FALSE(images.isEmpty());

    TImageCollection c;
    c.StorageType = TStorageType::stFile;
    c.FileName = "no/such/folder/images.imgc";
    // FileName points into a folder that does not exist, so the collection switches to stDFM and
    // takes its images from the stored form.
    c.ReadStoredForm(images);
    EXPECT_EQ(c.StorageType, TStorageType::stDFM);
    EXPECT_TRUE(c.ImageExists("x"));
}

TEST(SkinCollection, DrawImageAtOriginCoversTheImage) {
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    TImageCollection c;
    c.AddImage("LobbyRussian", picture);
    QImage canvas(700, 500, QImage::Format_ARGB32);
    canvas.fill(0);
    {
        QPainter p(&canvas);
        // The ID is matched without regard to case. An unknown ID draws nothing and does not
        // throw.
        c.DrawImageAtOrigin("lobbyrussian", p);
        c.DrawImageAtOrigin("nothing", p);
    }
    EXPECT_EQ(canvas.pixel(639, 479), qRgb(200, 10, 10));
    // (640, 0) and (0, 480) lie just past the 640×480 image on the 700×500 canvas, so they keep
    // the cleared value 0.
    EXPECT_EQ(canvas.pixel(640, 0), 0u);
    EXPECT_EQ(canvas.pixel(0, 480), 0u);

    QImage copy;
    c.CopyImageToBitmap("LobbyRussian", copy);
    EXPECT_EQ(copy.size(), QSize(640, 480));
    EXPECT_EQ(copy.pixel(10, 10), qRgb(200, 10, 10));
}

TEST(SkinCollection, LoadImageFromFileReplacesAndSaveImageWritesTheFormat) {
    QTemporaryDir dir;
    const QString png = dir.filePath("pic.png");
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pngBytes(7, 5, qRgb(1, 2, 3)));
    f.close();
    TImageCollection c;
    c.AddImage("pic", QImage(1, 1, QImage::Format_RGB32));
    TRecordingClient client;
    c.AddClient(&client);
    // Loading from a file replaces the existing bitmap with a graphic of the class registered for
    // the extension, here PNG. It notifies once, with the ID as passed.
    c.LoadImageFromFile("PIC", png);
    EXPECT_EQ(c.GetImageWidth("pic"), 7);
    EXPECT_EQ(c.GetImageClass("pic"), &TPngGraphic::ClassInfo);
    EXPECT_EQ(client.ids, std::vector<QString>{"PIC"});
    c.SaveImageToFile("pic", dir.filePath("out.png"));
    QFile out(dir.filePath("out.png"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The written file equals a fresh encoding of the same 7×5 image.
    EXPECT_EQ(out.readAll(), pngBytes(7, 5, qRgb(1, 2, 3)));
    // No class is registered for "tga", so the load throws EInvalidGraphic.
    EXPECT_THROW(c.LoadImageFromFile("x", dir.filePath("x.tga")), EInvalidGraphic);
    c.RemoveClient(&client);
}

TEST(SkinCollection, GraphicClassesByExtension) {
    EXPECT_EQ(GraphicClassForExtension(u"BMP"), &TAlphaBitmap::ClassInfo);
    EXPECT_EQ(GraphicClassForExtension(u"jpeg"), &TJpegGraphic::ClassInfo);
    EXPECT_EQ(GraphicClassForExtension(u"jpg"), &TJpegGraphic::ClassInfo);
    EXPECT_EQ(GraphicClassForExtension(u"gif"), &TGifGraphic::ClassInfo);
    EXPECT_EQ(GraphicClassForExtension(u"emf"), &TMetafileGraphic::ClassInfo);
    EXPECT_EQ(GraphicClassForExtension(u"ico"), &TIconGraphic::ClassInfo);
    EXPECT_EQ(GraphicClassForExtension(u"tga"), nullptr);
    // The most recent registration wins; "bmp" is always the alpha bitmap.
    RegisterFileFormat(u"png", "Another PNG", TGifGraphic::ClassInfo);
    RegisterFileFormat(u"bmp", "Another bitmap", TGifGraphic::ClassInfo);
    EXPECT_EQ(GraphicClassForExtension(u"png"), &TGifGraphic::ClassInfo);
    EXPECT_EQ(GraphicClassForExtension(u"bmp"), &TAlphaBitmap::ClassInfo);
    UnregisterGraphicClass(TGifGraphic::ClassInfo);
    // Unregistering a class drops every extension mapped to it. "png" falls back to its earlier
    // PNG registration and "gif" is left with none.
    EXPECT_EQ(GraphicClassForExtension(u"png"), &TPngGraphic::ClassInfo);
    EXPECT_EQ(GraphicClassForExtension(u"gif"), nullptr);
    // The registry is global to the process, so gif is registered with its class again to keep it
    // usable after this test.
    RegisterFileFormat(u"gif", "CompuServe GIF Image", TGifGraphic::ClassInfo);
}

TEST(SkinCollection, BadStreamsFailCleanly) {
    TImageCollection c;
    // Runs one load and returns the exception text, or an empty string on success. Every call
    // reuses the same collection.
    auto message = [&](const QByteArray& bytes) -> std::string {
        try {
            load(c, bytes);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(message("IMGX\x01"), "Data file is not in ImageCollection format");
    // Two bytes are too short for the magic and give the same format error, not a read error.
    EXPECT_EQ(message("IM"), "Data file is not in ImageCollection format");
    EXPECT_EQ(message(QByteArray("IMGC\x02\x00\x00\x00\x00", 9)),
              "Couldn't read ImageCollection data. Invalid version: 2");
    EXPECT_EQ(message(QByteArray("IMGC\x01\xFF\xFF\xFF\x7F", 9)), "Stream read error");  // a huge count
    EXPECT_EQ(message(oneEntry("a", QByteArray("\x00\x00\x00\x80", 4), false)), "Stream read error");  // negative
    // A record size far beyond the three bytes that follow gives a read error.
    EXPECT_EQ(message(oneEntry("a", QByteArray("\xFF\xFF\xFF\x7F", 4) + "abc", false)), "Stream read error");
    // Cutting the record to 30 bytes makes oneEntry store 30 as the record size, while the
    // header-size field still claims 32.
    EXPECT_EQ(message(oneEntry("a", record(QByteArray(32, '\0'), QByteArray(9, 'e'), {}).left(30))),
              "Stream read error");  // the header runs past the record
    EXPECT_EQ(c.Count(), 1);  // the entry read before the fault stays

    // Two entries with the same ID.
    QByteArray twice = oneEntry("a", QByteArray(4, '\0'), false);
    // Byte 5 is the low byte of the entry count, so the stream now declares two entries.
    twice[5] = 2;
    // The second entry has ID length 1, ID "A" and record size 0. It collides with "a" because IDs
    // ignore case.
    twice += QByteArray("\x01\x00" "A" "\x00\x00\x00\x00", 7);
    EXPECT_EQ(message(twice), "Image ID already exists: A");
}

TEST(SkinCollection, UnreadablePicturesLeaveTheEntryWithoutGraphic) {
    TImageCollection c;
    const QByteArray goodBmp = WriteBmp(QImage(2, 2, QImage::Format_RGB32), false);
    QByteArray s = "IMGC\x01";
    s += QByteArray("\x05\x00\x00\x00", 4);
    // Appends one entry (ID length, ID, record size and record) to the stream whose count says
    // five.
    auto entry = [&](const QByteArray& id, const QByteArray& r) {
        QByteArray e(2, '\0');
        qToLittleEndian<quint16>(static_cast<quint16>(id.size()), e.data());
        QByteArray size(4, '\0');
        qToLittleEndian<qint32>(static_cast<qint32>(r.size()), size.data());
        s += e + id + size + r;
    };
    // A zlib bomb: 64 MiB of zeros declared as 100 bytes, and a declared size beyond the limit.
    QByteArray bomb(64 * 1024 * 1024, '\0');
    uLongf length = compressBound(bomb.size());
    QByteArray deflated(static_cast<qsizetype>(length), '\0');
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &length, reinterpret_cast<const Bytef*>(bomb.constData()),
              bomb.size(), 9);
    deflated.truncate(static_cast<qsizetype>(length));
    // Compression byte 1 with a declared size of 100, while the payload inflates to 64 MiB. The
    // reader leaves this entry without a graphic instead of failing the whole load.
    entry("bomb", record(header32(100, 1, 2, 2, 0, 0, {}), "bmp", deflated));
    entry("huge", record(header32(0xFFFFFFFFu, 1, 2, 2, 0, 0, {}), "bmp", deflated));
    // An extension with no registered class.
    entry("unknown", record(header32(4, 0, 2, 2, 0, 0, {}), "xyz", "abcd"));
    // A registered extension whose payload is not a readable PNG.
    entry("broken", record(header32(4, 0, 2, 2, 0, 0, {}), "png", "abcd"));
    entry("good", record(header32(goodBmp.size(), 0, 2, 2, 0, 0, {}), "bmp", goodBmp));
    load(c, s);
    // None of the four unreadable pictures aborts the load. All five entries exist, and only
    // "good" has a graphic.
    EXPECT_EQ(c.Count(), 5);
    for (const char* id : {"bomb", "huge", "unknown", "broken"}) {
        EXPECT_TRUE(c.ImageExists(id)) << id;
        EXPECT_EQ(c.GetImage(id), nullptr) << id;
    }
    EXPECT_EQ(c.GetImageWidth("unknown"), 2);  // the header still speaks for it
    EXPECT_TRUE(c.GetImage("good"));
}

TEST(SkinCollection, DeferredEntriesFromAHostileIndex) {
    TImageCollection c;
    c.StorageType = TStorageType::stFile;
    c.LoadOnRequest = true;
    // Returns true only when the load throws EReadError; any other exception escapes the lambda.
    auto fails = [&](const QByteArray& bytes) {
        try {
            load(c, bytes);
        } catch (const EReadError&) {
            return true;
        }
        return false;
    };
    // Even when pictures are deferred, the index reader checks each header against its record.
    // Here a record size of 1 holds only "x", too short for the two-byte header-size field.
    EXPECT_TRUE(fails(oneEntry("a", QByteArray("\x01\x00\x00\x00", 4) + "x", false)));
    // The record claims a 40-byte header but is cut to 20 bytes.
    EXPECT_TRUE(fails(oneEntry("a", record(QByteArray(40, '\0'), "bmp", {}).left(20))));
    // A 16-byte record whose header-size field reads 0xFFFF, far past its end.
    EXPECT_TRUE(fails(oneEntry("a", QByteArray("\x10\x00\x00\x00\xFF\xFF", 6) + QByteArray(14, '\0'), false)));
}
