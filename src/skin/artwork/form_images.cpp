/*
 * Finds the compiled image-collection files under the ":/skin" resources and loads them into
 * collections. It chooses the "@2x" file for screens above ratio 1.25 and falls back to the normal
 * file when that one is absent.
 */
#include "skin/artwork/form_images.h"

#include <QDir>
#include <QFile>

namespace skin {

namespace {

QByteArray readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}  // namespace

QByteArray FormImagesData(const QString& Name, qreal DevicePixelRatio, qreal* Ratio) {
    // Ratio 1.5 with no "@2x" file falls through to the normal file and reports 1.
    if (DevicePixelRatio > 1.25) {
        QByteArray bytes = readResource(QStringLiteral(":/skin/%1@2x.imgc").arg(Name));
        if (!bytes.isEmpty()) {
            if (Ratio)
                *Ratio = 2;
            return bytes;
        }
    }
    if (Ratio)
        *Ratio = 1;
    return readResource(QStringLiteral(":/skin/%1.imgc").arg(Name));
}

bool LoadFormImages(TImageCollection& Collection, const QString& Name, qreal DevicePixelRatio) {
    qreal ratio = 1;
    const QByteArray bytes = FormImagesData(Name, DevicePixelRatio, &ratio);
    if (bytes.isEmpty())
        return false;
    Collection.SetPixelRatio(ratio);
    Collection.ReadStoredForm(bytes);
    return true;
}

QStringList FormImageCollections() {
    QStringList names;
    const QStringList files = QDir(QStringLiteral(":/skin")).entryList({QStringLiteral("*.imgc")}, QDir::Files);
    // Double-size files are skipped so each name appears once; chopped(5) drops ".imgc", giving
    // "Decor" from "Decor.imgc".
    for (const QString& file : files)
        if (!file.contains(u'@'))
            names << file.chopped(5);
    return names;
}

}  // namespace skin
