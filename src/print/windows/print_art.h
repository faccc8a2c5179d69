// The pictures of the print and export windows: toolbar and button icons,
// the header pictures and the zoom cursors, drawn from data/print-ui/*.svg at
// build time (normal and double size) into the program's resources.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace print {

// The icon of a picture by its file name without extension ("print", "next").
QIcon ArtIcon(const QString& Name);
// The picture for a screen of the application's pixel ratio.
QPixmap ArtPixmap(const QString& Name);

// The program's cursor table: the cursors loaded into it by number, like the
// cursor resources of a program. The preview's zoom cursors are numbers 10
// (zoom in) and 11 (zoom out).
constexpr int crZoomIn = 10;
constexpr int crZoomOut = 11;
void LoadZoomCursors();
// The cursor of a number; the arrow when none is loaded under it.
QCursor ScreenCursor(int Number);
bool HasScreenCursor(int Number);

}  // namespace print
