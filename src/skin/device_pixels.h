// The pixels behind a painter, when the skin can write them itself: a 32-bit
// QImage drawn on with a transform that only scales and moves. The exact
// software blend and copies work there in device pixels; other devices
// (windows, printers, pictures) are drawn on through Qt.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>

namespace skin {

struct TDevicePixels {
    QImage* Image = nullptr;
    QTransform Transform;  // logical -> device pixels
    QRegion Clip;          // device pixels; meaningful when Clipped
    bool Clipped = false;

    // The device rectangle covered by a logical rectangle (edges rounded).
    QRect Map(const QRect& Logical) const;
};

// True, with Out filled, when Painter draws on a 32-bit image the skin can
// address directly.
bool FindDevicePixels(QPainter& Painter, TDevicePixels& Out);

// True for the 32-bit layouts the skin reads and writes byte by byte.
bool IsDirect32(const QImage& Image);

}  // namespace skin
