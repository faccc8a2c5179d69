// Our own reader and writer of BMP files, so that stored bitmaps keep their
// exact bytes: 24- and 32-bit pixels, rows bottom-up or top-down, the fourth
// byte of 32-bit pixels kept as alpha. Palette, 16-bit and RLE bitmaps are
// decoded by the program's picture decoder and come back as 24-bit.
#pragma once

#include "skin/graphic.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace skin {

struct TBmpPicture {
    QImage Image;  // Format_ARGB32 for 32-bit, Format_RGB32 for everything else
    TPixelFormat Format = TPixelFormat::pf24bit;
};

// The bitmap in Bytes; EInvalidGraphic when they are not a readable bitmap
// within the picture limits. Empty bytes give an empty bitmap.
TBmpPicture ReadBmp(QByteArrayView Bytes);

// A bitmap file: 14-byte file header, 40-byte information header, rows
// bottom-up. 32-bit pixels as they are with ThirtyTwoBit, else 24-bit rows
// padded to four bytes. An empty image gives no bytes.
QByteArray WriteBmp(const QImage& Image, bool ThirtyTwoBit);

}  // namespace skin
