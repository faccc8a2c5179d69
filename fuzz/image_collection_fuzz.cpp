// libFuzzer target: the image-collection stream reader. Any input must end in
// a collection or a clean error: no crash, no unbounded memory. What was read
// is drawn and written back, so the graphics' own readers run too.
#include "skin/image_collection.h"
#include "skin/skin_errors.h"

#include "fuzz_support.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool indexOnly : {false, true}) {
        skin::TImageCollection collection;
        if (indexOnly) {
            collection.StorageType = skin::TStorageType::stFile;
            collection.LoadOnRequest = true;
            collection.FileName = QStringLiteral("/nonexistent/skin-fuzz.imgc");
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        try {
            collection.LoadFromStream(buffer);
        } catch (const std::exception&) {
            continue;
        }
        if (indexOnly) {
            for (int i = 0; i < collection.Count(); ++i)
                (void)collection.GetImageWidth(collection.ImageID(i));
            continue;
        }
        QImage canvas(64, 64, QImage::Format_ARGB32);
        canvas.fill(0);
        QPainter painter(&canvas);
        for (int i = 0; i < collection.Count(); ++i) {
            const QString id = collection.ImageID(i);
            collection.DrawImage(id, painter, QRect(0, 0, 64, 64));
            collection.BitBltImage(painter, 0, 0, 32, 32, id, 1, 1);
        }
        painter.end();
        QByteArray out;
        QBuffer written(&out);
        written.open(QIODevice::WriteOnly);
        try {
            collection.SaveToStream(written);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
