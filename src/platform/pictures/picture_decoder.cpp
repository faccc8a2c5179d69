/*
 * Decodes picture bytes into a QImage within the limits of picture_decoder.h. A format is taken
 * from the extension, or from the signature when the extension is empty. Either way it passes
 * through qtFormat, so only its six names ever reach a reader. Metafiles go to the SVG path of
 * metafile.h; the other formats go to a QImageReader bound to that one format and to the side and
 * memory limits.
 */
#include "platform/pictures/picture_decoder.h"

#include "platform/pictures/metafile.h"

#include <QBuffer>
#include <QImageReader>

namespace pictures {

namespace {

// Maps an extension to a Qt format name, ignoring letter case and dropping one leading dot, so
// ".JPG" becomes "jpeg". Any other text gives an empty result, which DecodePicture treats as not a
// picture.
QByteArray qtFormat(QStringView extension) {
    QString e = extension.toString().toLower();
    if (e.startsWith(u'.'))
        e.remove(0, 1);
    if (e == u"png")
        return "png";
    if (e == u"jpg" || e == u"jpeg")
        return "jpeg";
    if (e == u"gif")
        return "gif";
    if (e == u"bmp")
        return "bmp";
    if (e == u"wmf")
        return "wmf";
    if (e == u"emf")
        return "emf";
    return {};
}

}  // namespace

bool IsPictureExtension(QStringView Extension) {
    return !qtFormat(Extension).isEmpty();
}

QString PictureFormat(QByteArrayView Bytes) {
    if (Bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (Bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpeg");
    if (Bytes.startsWith("GIF87a") || Bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (Bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    if (LooksLikeWmf(Bytes))
        return QStringLiteral("wmf");
    if (LooksLikeEmf(Bytes))
        return QStringLiteral("emf");
    return {};
}

QImage DecodePicture(QByteArrayView Bytes, QStringView Extension) {
    if (Bytes.isEmpty() || Bytes.size() > MaxPictureBytes)
        return {};
    // Recognised formats are ours only: Qt's SVG reader, say, would follow
    // references to files.
    const QByteArray format = qtFormat(Extension.isEmpty() ? QStringView(PictureFormat(Bytes)) : Extension);
    if (format.isEmpty())
        return {};
    if (format == "wmf")
        return RenderSvg(WmfToSvg(Bytes));
    if (format == "emf")
        return RenderSvg(EmfToSvg(Bytes));

    // fromRawData does not copy; Bytes outlives the buffer and the reader, since both end with
    // this call.
    QByteArray data = QByteArray::fromRawData(Bytes.data(), Bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // This keeps the reader on the format chosen above instead of letting it follow what the
    // content looks like.
    reader.setDecideFormatFromContent(false);
    // The limit is in megabytes: 4 × 64 MiB gives 256.
    reader.setAllocationLimit(static_cast<int>(MaxPictureAllocation / (1024 * 1024)));
    // The header size lets an oversized picture be refused before its pixels are decoded. An
    // invalid size, from a header that gives none, leaves the check until after reading.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide))
        return {};
    QImage image = reader.read();
    // A failed read gives a null image of width 0, which passes this check and is returned null.
    if (image.width() > MaxPictureSide || image.height() > MaxPictureSide)
        return {};
    return image;
}

}  // namespace pictures
