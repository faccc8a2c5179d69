#include "platform/pictures/picture_decoder.h"

#include "platform/pictures/metafile.h"

#include <QBuffer>
#include <QImageReader>

namespace pictures {

namespace {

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

QImage DecodePicture(QByteArrayView Bytes, QStringView Extension) {
    if (Bytes.isEmpty() || Bytes.size() > MaxPictureBytes)
        return {};
    QByteArray format;
    if (!Extension.isEmpty()) {
        format = qtFormat(Extension);
        if (format.isEmpty())
            return {};
    } else if (LooksLikeWmf(Bytes)) {
        format = "wmf";
    } else if (LooksLikeEmf(Bytes)) {
        format = "emf";
    }
    if (format == "wmf")
        return RenderSvg(WmfToSvg(Bytes));
    if (format == "emf")
        return RenderSvg(EmfToSvg(Bytes));

    QByteArray data = QByteArray::fromRawData(Bytes.data(), Bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(static_cast<int>(MaxPictureAllocation / (1024 * 1024)));
    // Recognised formats are ours only: Qt's SVG reader, say, would follow
    // references to files.
    if (format.isEmpty() && !IsPictureExtension(QString::fromLatin1(reader.format())))
        return {};
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide))
        return {};
    QImage image = reader.read();
    if (image.width() > MaxPictureSide || image.height() > MaxPictureSide)
        return {};
    return image;
}

}  // namespace pictures
