// The transition between two banners of the main window: the new banner
// covers the old one from the top-left corner along a diagonal edge.
#pragma once

#include <QImage>

namespace app {

// Result becomes From with the pixels (c, r) for which c + r <= D taken from
// To, where D = Percent x (width + height) / 100 rounded (halves to even):
// at 0 the top-left pixel alone, at 100 the whole of To. Nothing happens
// when From or To is not a 24-bit bitmap (Format_RGB32) or their sizes
// differ. Result keeps From's pixel ratio.
void DiagonalWipe(const QImage& From, const QImage& To, QImage& Result, int Percent);

}  // namespace app
