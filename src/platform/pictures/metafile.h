// Windows metafiles (WMF, EMF) as pictures: converted to SVG by libwmf and
// libemf2svg, then drawn by Qt Svg. Used by DecodePicture only.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace pictures {

// The SVG text of a metafile; empty when it does not convert. Text of a WMF
// is read as code page 1251, the catalog's code page.
QByteArray WmfToSvg(QByteArrayView Bytes);
QByteArray EmfToSvg(QByteArrayView Bytes);

// The SVG drawn at its own size on white; a null image when it does not
// parse, refers to anything but its own data (a file, a URL) or is larger
// than the picture limits. Needs a QGuiApplication (text needs fonts): null
// without one.
QImage RenderSvg(const QByteArray& Svg);

// What the first bytes say: a placeable or plain WMF, or an EMF.
bool LooksLikeWmf(QByteArrayView Bytes);
bool LooksLikeEmf(QByteArrayView Bytes);

}  // namespace pictures
