// A small writer of Windows metafiles for the demo catalogs: a drawing made
// of rectangles, ellipses, polygons and single-line texts, written as a
// placeable WMF (96 units per inch) or an EMF of the same size in pixels,
// and painted with QPainter for the thumbnail that goes with it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

namespace makecatalog {

struct MetaShape {
    enum class Kind { Rectangle, Ellipse, Polygon, Text };
    Kind kind = Kind::Rectangle;
    QRect box;                  // rectangle and ellipse: the bounding box (right and bottom excluded)
    std::vector<QPoint> points; // polygon corners
    QColor fill;                // invalid: not filled; text: the text colour
    QColor pen;                 // invalid: no outline
    int penWidth = 1;
    // Text: one line centred on Anchor.x with its baseline at Anchor.y.
    QString text;
    QPoint anchor;
    QString family = QStringLiteral("Liberation Sans");
    int pixels = 16;            // character height (em)
    bool bold = false;
};

struct MetaDrawing {
    QSize size;                 // pixels
    std::vector<MetaShape> shapes;  // painted in order
};

// Texts of a WMF are stored in code page 1251 (Russian character set);
// characters it lacks become "?". An EMF stores them as UTF-16.
std::string writeWmf(const MetaDrawing& drawing);
std::string writeEmf(const MetaDrawing& drawing);

// The drawing painted into an image of Size (scaled), on white. Texts need a
// QGuiApplication.
QImage paintMetaDrawing(const MetaDrawing& drawing, QSize size);

}  // namespace makecatalog
