/*
 * Implements the four commands of the image-collection tool. Run checks the number and words of
 * the arguments, then calls Pack, List, Extract or Render; any std::exception becomes a message on
 * err with exit code 1, and bad usage gives code 2. Pack loads each picture of a folder into a
 * collection and, for 32-bit bitmaps, scans the pixels with alphaUse to set the alpha-blending
 * flags. Render uses the same scan to choose between a 32-bit and a 24-bit BMP. List reads the
 * collection file record by record without loading the images.
 */
#include "imgc.h"

#include "skin/alpha_bitmap.h"
#include "skin/bmp_codec.h"
#include "skin/collection_stream.h"
#include "skin/graphic_registry.h"
#include "skin/image_collection.h"
#include "skin/skin_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <stdexcept>

namespace imgc {

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

// The result of one pass over the pixels: transparent once any alpha is below 255, and
// premultiplied only while every colour byte is at most its pixel's alpha.
struct AlphaUse {
    bool transparent = false;
    bool premultiplied = true;
};

// Reads four bytes per pixel with alpha at byte 3, the memory layout of ARGB32 on little-endian
// machines. Example: bytes 40, 10, 10, 32 set transparent, and since 40 > 32 they clear
// premultiplied. An empty image gives not transparent and premultiplied.
AlphaUse alphaUse(const QImage& image) {
    AlphaUse use;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* p = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            if (p[3] != 255)
                use.transparent = true;
            if (p[0] > p[3] || p[1] > p[3] || p[2] > p[3])
                use.premultiplied = false;
        }
    }
    return use;
}

// Throws when the file cannot be opened or fewer bytes are written than given.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("Cannot write \"" + utf8(path) + "\": " + utf8(file.errorString()));
}

}  // namespace

void Pack(const QString& Dir, const QString& Out, bool Zlib) {
    const QDir dir(Dir);
    if (!dir.exists())
        throw std::runtime_error("No such folder: " + utf8(Dir));
    skin::TImageCollection collection;
    collection.ZlibCompForBitmaps = Zlib;
    // Plain files only, sorted by name, which fixes the order of the collection.
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // Files whose suffix maps to no graphic class are skipped.
        if (!skin::GraphicClassForExtension(file.suffix()))
            continue;  // not a picture
        // completeBaseName drops only the last suffix, so "arrow.hover.bmp" gets the ID
        // "arrow.hover".
        const QString id = file.completeBaseName();
        collection.LoadImageFromFile(id, file.absoluteFilePath());
        auto* bitmap = dynamic_cast<skin::TAlphaBitmap*>(collection.GetImage(id));
        // Only 32-bit alpha bitmaps are examined; fully opaque ones keep the flags they were
        // loaded with.
        if (bitmap && bitmap->PixelFormat() == skin::TPixelFormat::pf32bit) {
            const AlphaUse use = alphaUse(bitmap->Image());
            if (use.transparent) {
                bitmap->SetAlphaBlendEnabled(true);
                bitmap->SetUsePerPixelAlpha(true);
                bitmap->SetPerPixelAlphaPremultiplied(use.premultiplied);
            }
        }
    }
    collection.SaveToFile(QFileInfo(Out).absoluteFilePath());
}

QStringList List(const QString& File) {
    QFile file(File);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open \"" + utf8(File) + "\": " + utf8(file.errorString()));
    // The file holds a signature, an entry count, and for each entry a short-string ID and a
    // record size followed by that many bytes.
    skin::TStreamReader reader(file);
    skin::ReadCollectionSignature(reader);
    QStringList lines;
    const std::int32_t count = reader.ReadI32();
    for (std::int32_t i = 0; i < count; ++i) {
        const QString id = skin::ReadShortString(reader);
        const std::int32_t size = reader.ReadI32();
        // A zero-size entry has no image; it is listed with "-" as its extension and a size of
        // 0x0.
        if (size == 0) {
            lines << id + QStringLiteral("\t-\t0x0\t0");
            continue;
        }
        const skin::TImageRecord record = skin::ParseImageRecord(reader.Read(size));
        // Tab-separated fields; a record whose compression is 1 gets a fifth field, "zlib".
        lines << QStringLiteral("%1\t%2\t%3x%4\t%5%6")
                     .arg(id, record.Extension)
                     .arg(record.Header.Width)
                     .arg(record.Header.Height)
                     .arg(size)
                     .arg(record.Header.Compression == 1 ? QStringLiteral("\tzlib") : QString());
    }
    return lines;
}

void Extract(const QString& File, const QString& ID, const QString& Out) {
    skin::TImageCollection collection;
    collection.LoadFromFile(QFileInfo(File).absoluteFilePath());
    // The ID is checked before saving, so a missing image gives a plain message.
    if (!collection.GetImage(ID))
        throw std::runtime_error("No image \"" + utf8(ID) + "\" in " + utf8(File));
    collection.SaveImageToFile(ID, Out);
}

void Render(const QString& Source, const QString& Out, double Scale) {
    QImage image;
    if (Source.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(Source);
        if (!renderer.isValid())
            throw std::runtime_error("Not a readable SVG drawing: " + utf8(Source));
        // The output size is the drawing's default size times Scale, rounded; for example, 24x24
        // at scale 1.5 gives 36x36.
        const QSize size(static_cast<int>(std::lround(renderer.defaultSize().width() * Scale)),
                         static_cast<int>(std::lround(renderer.defaultSize().height() * Scale)));
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // Filled with transparent pixels first, so anything the drawing does not paint keeps alpha
        // 0.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    } else {
        std::unique_ptr<skin::TGraphic> graphic = skin::LoadGraphicFromFile(Source);
        // Raster sources are converted to premultiplied ARGB32, so both branches hand the same
        // format to the writers below; they are scaled only when Scale is not 1.
        image = graphic->ToImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (Scale != 1)
            image = image.scaled(static_cast<int>(std::lround(image.width() * Scale)),
                                 static_cast<int>(std::lround(image.height() * Scale)), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    }
    if (Out.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        // PNG keeps straight alpha, so the premultiplied image is converted before it is saved.
        if (!image.convertToFormat(QImage::Format_ARGB32).save(Out, "PNG"))
            throw std::runtime_error("Cannot write \"" + utf8(Out) + "\"");
    } else if (Out.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
        // The premultiplied bytes go into the file as they are.
        QImage bytes = image;
        // reinterpretAsFormat relabels the format without touching the bytes, so alphaUse checks
        // the premultiplied values and WriteBmp writes them unchanged; an opaque image goes out as
        // RGB32 without alpha.
        bytes.reinterpretAsFormat(QImage::Format_ARGB32);
        const bool transparent = alphaUse(bytes).transparent;
        writeFile(Out, skin::WriteBmp(transparent ? bytes : bytes.convertToFormat(QImage::Format_RGB32), transparent));
    } else {
        throw std::runtime_error("Rendering makes .png or .bmp files, not " + utf8(Out));
    }
}

int Run(const QStringList& a, QTextStream& out, QTextStream& err) {
    const QString usage = QStringLiteral(
        "usage: imgc pack DIR OUT.imgc [--zlib]\n"
        "       imgc list FILE.imgc\n"
        "       imgc extract FILE.imgc ID OUT\n"
        "       imgc render SOURCE.svg|png OUT.png|bmp [--scale N]\n");
    try {
        // pack takes exactly DIR and OUT, optionally followed by --zlib as the fourth word.
        if (a.size() >= 3 && a[0] == u"pack" && (a.size() == 3 || (a.size() == 4 && a[3] == u"--zlib"))) {
            Pack(a[1], a[2], a.size() == 4);
            return 0;
        }
        if (a.size() == 2 && a[0] == u"list") {
            for (const QString& line : List(a[1]))
                out << line << '\n';
            return 0;
        }
        if (a.size() == 4 && a[0] == u"extract") {
            Extract(a[1], a[2], a[3]);
            return 0;
        }
        // render takes SOURCE and OUT, optionally followed by --scale N; N must parse as a number
        // greater than 0 and at most 16.
        if ((a.size() == 3 || (a.size() == 5 && a[3] == u"--scale")) && a[0] == u"render") {
            bool ok = true;
            const double scale = a.size() == 5 ? a[4].toDouble(&ok) : 1.0;
            if (!ok || scale <= 0 || scale > 16)
                throw std::runtime_error("The scale is a number from 0 to 16");
            Render(a[1], a[2], scale);
            return 0;
        }
        // Any other argument list prints the usage and returns 2.
        err << usage;
        return 2;
    } catch (const std::exception& e) {
        err << "imgc: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}

}  // namespace imgc
