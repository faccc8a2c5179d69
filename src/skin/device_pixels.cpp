/*
 * Works out when a QPainter draws straight onto a 32-bit QImage through a transform that only
 * scales and moves. It then records the image, that transform and the clip in device pixels. Map
 * turns a logical rectangle into the device rectangle it covers, so pixel code can address the
 * image directly.
 */
#include "skin/device_pixels.h"

#include <QPaintDevice>

#include <cmath>

namespace skin {

bool IsDirect32(const QImage& Image) {
    switch (Image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

QRect TDevicePixels::Map(const QRect& Logical) const {
    // Each edge is rounded on its own, and the width comes from the rounded edges. For example,
    // logical (1, 1, 3, 3) at scale 1.5 maps to 1.5..6.0; lround gives left 2 and right 6, so the
    // width is 4.
    const QRectF mapped = Transform.mapRect(QRectF(Logical.x(), Logical.y(), Logical.width(), Logical.height()));
    const int left = static_cast<int>(std::lround(mapped.left()));
    const int top = static_cast<int>(std::lround(mapped.top()));
    const int right = static_cast<int>(std::lround(mapped.right()));
    const int bottom = static_cast<int>(std::lround(mapped.bottom()));
    return QRect(left, top, right - left, bottom - top);
}

bool FindDevicePixels(QPainter& Painter, TDevicePixels& Out) {
    QPaintDevice* device = Painter.device();
    if (!Painter.isActive() || !device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    if (!IsDirect32(*image))
        return false;
    const QTransform transform = Painter.deviceTransform();
    // This rejects rotation, shear and projection, as well as mirrored or zero scales. Mapped
    // rectangles therefore keep left below right and top below bottom.
    if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0)
        return false;
    Out.Image = image;
    Out.Transform = transform;
    Out.Clipped = Painter.hasClipping();
    // The clip is mapped through the same transform, so Clip and Map results share one pixel
    // space.
    Out.Clip = Out.Clipped ? transform.map(Painter.clipRegion()) : QRegion();
    return true;
}

}  // namespace skin
