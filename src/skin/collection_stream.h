// The byte layout of image-collection streams (docs/image-collections.md):
// little-endian integers, length-prefixed code page 1251 strings, image
// records with a header of any size. Reading is bounded by the stream: a
// count, length or record size that runs past the end is a read error, and
// zlib payloads never inflate beyond the declared size or the picture limit.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <cstdint>

namespace skin {

inline constexpr char ImageCollectionMagic[4] = {'I', 'M', 'G', 'C'};
inline constexpr std::uint8_t ImageCollectionVersion = 1;
inline constexpr std::uint16_t ImageHeaderSize = 32;

// The 32-byte image header; missing fields of a shorter stored header are 0.
struct TImageHeader {
    std::uint32_t UncompressedSize = 0;
    std::uint8_t Compression = 0;  // 0 none, 1 zlib
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t PointX = 0;
    std::int32_t PointY = 0;
    std::uint8_t Transparent = 0;
    std::uint8_t AlphaBlendEnabled = 0;
    std::uint8_t ConstantAlpha = 0;
    std::uint8_t UsePerPixelAlpha = 0;
    std::uint8_t PerPixelAlphaPremultiplied = 0;
};

// One image record split into its parts; Payload points into the record.
struct TImageRecord {
    TImageHeader Header;
    QString Extension;
    QByteArrayView Payload;
};

// Exact reads from a device; EReadError when the device has fewer bytes.
class TStreamReader {
public:
    explicit TStreamReader(QIODevice& Device) : m_device(Device) {}
    QByteArray Read(qint64 Count);
    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::int32_t ReadI32();
    void Skip(qint64 Count);
    qint64 Remaining() const;
    QIODevice& Device() { return m_device; }

private:
    QIODevice& m_device;
};

void WriteBytes(QIODevice& Device, QByteArrayView Bytes);
void WriteU8(QIODevice& Device, std::uint8_t Value);
void WriteU16(QIODevice& Device, std::uint16_t Value);
void WriteI32(QIODevice& Device, std::int32_t Value);

// Reads "IMGC" and the version; EImageCollectionError with the collection's
// messages when either is wrong.
void ReadCollectionSignature(TStreamReader& Reader);

// A length-prefixed string (16-bit length, code page 1251 bytes).
QString ReadShortString(TStreamReader& Reader);
QByteArray ShortStringBytes(const QString& Text);

// The header of a record: header size, header, then the extension.
// Consumed counts the bytes read from the record.
TImageHeader ParseImageHeader(QByteArrayView HeaderBytes);
TImageRecord ParseImageRecord(QByteArrayView Record);
// Header size 32, the header, the extension, the payload.
QByteArray BuildImageRecord(const TImageHeader& Header, const QString& Extension, QByteArrayView Payload);

// Inflates exactly Size bytes; EInvalidGraphic when the data is not zlib,
// ends early, or Size exceeds the picture limit.
QByteArray InflateExactly(QByteArrayView Compressed, std::uint32_t Size);
// zlib at the default level.
QByteArray Deflate(QByteArrayView Bytes);

}  // namespace skin
