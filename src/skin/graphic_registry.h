// The registry of graphic classes by file extension: what a stored graphic's
// extension, or a file's, decodes as. "bmp" is the alpha bitmap, "wmf" and
// "emf" the metafile graphic, "ico" the icon; any other extension is looked
// up among the registered formats, the most recent registration winning.
#pragma once

#include "skin/graphic.h"

#include <QString>
#include <QStringView>

namespace skin {

// Registers Class for Extension (without the dot, letter case ignored).
void RegisterFileFormat(QStringView Extension, const QString& Description, const TGraphicClass& Class);
// Removes every registration of Class.
void UnregisterGraphicClass(const TGraphicClass& Class);

// The class for a stored or file extension, or nullptr when none is known.
const TGraphicClass* GraphicClassForExtension(QStringView Extension);

// A new empty graphic for the extension, or nullptr.
std::unique_ptr<TGraphic> CreateGraphicForExtension(QStringView Extension);

// Loads a picture file, choosing the class by the file's extension;
// EInvalidGraphic for unknown extensions or unreadable files.
std::unique_ptr<TGraphic> LoadGraphicFromFile(const QString& FileName);

}  // namespace skin
