#include "skin/collection_stream.h"

#include "platform/pictures/picture_decoder.h"
#include "platform/text/cp1251.h"
#include "skin/skin_errors.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace skin {

QByteArray TStreamReader::Read(qint64 Count) {
    if (Count < 0 || Count > Remaining())
        throw EReadError();
    QByteArray bytes = m_device.read(Count);
    if (bytes.size() != Count)
        throw EReadError();
    return bytes;
}

std::uint8_t TStreamReader::ReadU8() {
    return static_cast<std::uint8_t>(Read(1)[0]);
}

std::uint16_t TStreamReader::ReadU16() {
    return qFromLittleEndian<quint16>(Read(2).constData());
}

std::int32_t TStreamReader::ReadI32() {
    return qFromLittleEndian<qint32>(Read(4).constData());
}

void TStreamReader::Skip(qint64 Count) {
    if (Count < 0 || Count > Remaining() || !m_device.seek(m_device.pos() + Count))
        throw EReadError();
}

qint64 TStreamReader::Remaining() const {
    if (m_device.isSequential())
        return m_device.bytesAvailable();
    return m_device.size() - m_device.pos();
}

void WriteBytes(QIODevice& Device, QByteArrayView Bytes) {
    if (Device.write(Bytes.data(), Bytes.size()) != Bytes.size())
        throw EImageCollectionError("Stream write error");
}

void WriteU8(QIODevice& Device, std::uint8_t Value) {
    const char c = static_cast<char>(Value);
    WriteBytes(Device, QByteArrayView(&c, 1));
}

void WriteU16(QIODevice& Device, std::uint16_t Value) {
    char b[2];
    qToLittleEndian<quint16>(Value, b);
    WriteBytes(Device, QByteArrayView(b, 2));
}

void WriteI32(QIODevice& Device, std::int32_t Value) {
    char b[4];
    qToLittleEndian<qint32>(Value, b);
    WriteBytes(Device, QByteArrayView(b, 4));
}

void ReadCollectionSignature(TStreamReader& Reader) {
    const QByteArray magic = Reader.Remaining() >= 4 ? Reader.Read(4) : QByteArray();
    if (magic != QByteArrayView(ImageCollectionMagic, 4))
        throw EImageCollectionError("Data file is not in ImageCollection format");
    const int version = Reader.ReadU8();
    if (version != ImageCollectionVersion)
        throw EImageCollectionError("Couldn't read ImageCollection data. Invalid version: " + std::to_string(version));
}

QString ReadShortString(TStreamReader& Reader) {
    const std::uint16_t length = Reader.ReadU16();
    const QByteArray bytes = Reader.Read(length);
    return text::fromCp1251(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QByteArray ShortStringBytes(const QString& Text) {
    const std::string bytes = text::toCp1251(Text);
    if (bytes.size() > 0xFFFF)
        throw EImageCollectionError("Image ID is too long");
    QByteArray out(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(bytes.size()), out.data());
    out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return out;
}

TImageHeader ParseImageHeader(QByteArrayView stored) {
    char bytes[ImageHeaderSize] = {};
    if (!stored.isEmpty())
        std::memcpy(bytes, stored.data(), static_cast<std::size_t>(std::min<qsizetype>(stored.size(), ImageHeaderSize)));
    TImageHeader h;
    h.UncompressedSize = qFromLittleEndian<quint32>(bytes + 0);
    h.Compression = static_cast<std::uint8_t>(bytes[4]);
    h.Width = qFromLittleEndian<qint32>(bytes + 8);
    h.Height = qFromLittleEndian<qint32>(bytes + 12);
    h.PointX = qFromLittleEndian<qint32>(bytes + 16);
    h.PointY = qFromLittleEndian<qint32>(bytes + 20);
    h.Transparent = static_cast<std::uint8_t>(bytes[24]);
    h.AlphaBlendEnabled = static_cast<std::uint8_t>(bytes[25]);
    h.ConstantAlpha = static_cast<std::uint8_t>(bytes[26]);
    h.UsePerPixelAlpha = static_cast<std::uint8_t>(bytes[27]);
    h.PerPixelAlphaPremultiplied = static_cast<std::uint8_t>(bytes[28]);
    return h;
}

TImageRecord ParseImageRecord(QByteArrayView record) {
    qsizetype at = 0;
    auto need = [&](qsizetype count) {
        if (count < 0 || count > record.size() - at)
            throw EReadError();
    };
    need(2);
    const qsizetype headerSize = qFromLittleEndian<quint16>(record.data());
    at += 2;
    need(headerSize);
    TImageRecord r;
    r.Header = ParseImageHeader(record.sliced(at, headerSize));
    at += headerSize;
    need(2);
    const qsizetype extensionSize = qFromLittleEndian<quint16>(record.data() + at);
    at += 2;
    need(extensionSize);
    const QByteArrayView extension = record.sliced(at, extensionSize);
    r.Extension = text::fromCp1251(std::string_view(extension.data(), static_cast<std::size_t>(extension.size())));
    at += extensionSize;
    r.Payload = record.sliced(at);
    return r;
}

QByteArray BuildImageRecord(const TImageHeader& h, const QString& Extension, QByteArrayView Payload) {
    const std::string extension = text::toCp1251(Extension);
    QByteArray out(2 + ImageHeaderSize, '\0');
    char* p = out.data();
    qToLittleEndian<quint16>(ImageHeaderSize, p);
    p += 2;
    qToLittleEndian<quint32>(h.UncompressedSize, p + 0);
    p[4] = static_cast<char>(h.Compression);
    qToLittleEndian<qint32>(h.Width, p + 8);
    qToLittleEndian<qint32>(h.Height, p + 12);
    qToLittleEndian<qint32>(h.PointX, p + 16);
    qToLittleEndian<qint32>(h.PointY, p + 20);
    p[24] = static_cast<char>(h.Transparent);
    p[25] = static_cast<char>(h.AlphaBlendEnabled);
    p[26] = static_cast<char>(h.ConstantAlpha);
    p[27] = static_cast<char>(h.UsePerPixelAlpha);
    p[28] = static_cast<char>(h.PerPixelAlphaPremultiplied);
    char length[2];
    qToLittleEndian<quint16>(static_cast<quint16>(extension.size()), length);
    out.append(length, 2);
    out.append(extension.data(), static_cast<qsizetype>(extension.size()));
    out.append(Payload.data(), Payload.size());
    return out;
}

QByteArray InflateExactly(QByteArrayView Compressed, std::uint32_t Size) {
    if (Size > static_cast<quint64>(pictures::MaxPictureBytes))
        throw EInvalidGraphic("Compressed image is too large");
    QByteArray out(static_cast<qsizetype>(Size), Qt::Uninitialized);
    if (Size == 0)
        return out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EInvalidGraphic("zlib error");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Compressed.data()));
    z.avail_in = static_cast<uInt>(Compressed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(Size);
    int status = Z_OK;
    while (z.avail_out > 0 && status == Z_OK)
        status = inflate(&z, Z_NO_FLUSH);
    const bool complete = z.avail_out == 0;
    inflateEnd(&z);
    // Inflation stops once Size bytes are out: a zlib bomb costs no more.
    if (!complete)
        throw EInvalidGraphic("Compressed image data is damaged");
    return out;
}

QByteArray Deflate(QByteArrayView Bytes) {
    uLongf length = compressBound(static_cast<uLong>(Bytes.size()));
    QByteArray out(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(Bytes.data()),
                  static_cast<uLong>(Bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EImageCollectionError("zlib error");
    out.truncate(static_cast<qsizetype>(length));
    return out;
}

}  // namespace skin
