// Small pieces the demo artwork generators share: encoding a drawn picture
// into file bytes, and the fonts their texts are set in.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <string>

namespace makecatalog::demo {

// Image encoded as a PNG file.
std::string EncodePng(const QImage& Image);
// Image encoded as a JPEG file of the given quality.
std::string EncodeJpeg(const QImage& Image, int Quality);

// Liberation Sans at Pixels (rounded, at least 1), anti-aliased, unhinted.
QFont DemoFont(double Pixels, bool Bold);
// The largest DemoFont from MaxPixels down to MinPixels, in steps of Step,
// in which Text fits Width; MinPixels when none does.
QFont FittedFont(const QString& Text, double Width, double MaxPixels, double MinPixels, bool Bold, double Step);

}  // namespace makecatalog::demo
