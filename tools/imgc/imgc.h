// imgc: the build tool of image-collection files. It packs a folder of
// artwork into a collection (the image ID is the file name without its
// extension), lists a collection, extracts one image, and renders an SVG
// drawing (or scales a raster one) into the PNG or 32-bit BMP that is packed.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace imgc {

// Every picture file of Dir, in name order, into the collection file Out.
// A 32-bit bitmap with transparent pixels is stored for per-pixel alpha
// blending (premultiplied when every colour byte is at most its alpha).
void Pack(const QString& Dir, const QString& Out, bool Zlib);

// One line per entry: ID, extension, width x height, record size, "zlib"
// for compressed records.
QStringList List(const QString& File);

// Writes the image ID of File in its own format to Out.
void Extract(const QString& File, const QString& ID, const QString& Out);

// An SVG drawn at Scale times its stated size, or a raster picture scaled by
// Scale, saved as PNG or as BMP (32-bit with premultiplied alpha when it has
// transparent pixels, else 24-bit) by Out's extension.
void Render(const QString& Source, const QString& Out, double Scale);

// The command line; returns the exit code.
int Run(const QStringList& Arguments, QTextStream& Out, QTextStream& Err);

}  // namespace imgc
