// The stored "Images" of the windows' image collections: collection files
// built from data/skin/ and compiled into the program's resources, one per
// collection name, each in normal and double size.
#pragma once

#include "skin/image_collection.h"

#include <QString>
#include <QStringList>

namespace skin {

// The collection file's bytes for a screen of the given pixel ratio: the
// double-size file above 1.25, else the normal one; empty when there is none.
// Ratio receives the ratio of the file chosen.
QByteArray FormImagesData(const QString& Name, qreal DevicePixelRatio, qreal* Ratio = nullptr);

// Loads Collection as its window's stored form does: through its
// StorageType from the collection file Name. False when there is no such
// file; stream errors propagate.
bool LoadFormImages(TImageCollection& Collection, const QString& Name, qreal DevicePixelRatio = 1);

// The names of the compiled collections.
QStringList FormImageCollections();

}  // namespace skin
