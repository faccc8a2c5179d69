#include "app/banner_tools.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {

void DiagonalWipe(const QImage& From, const QImage& To, QImage& Result, int Percent) {
    if (From.format() != QImage::Format_RGB32 || To.format() != QImage::Format_RGB32 || From.size() != To.size())
        return;
    Result = From.copy();
    Result.setDevicePixelRatio(From.devicePixelRatio());
    const int width = From.width(), height = From.height();
    const int d = static_cast<int>(std::nearbyint(Percent * static_cast<double>(width + height) / 100));
    for (int r = 0; r < height; ++r) {
        const int columns = std::min(d - r + 1, width);
        if (columns <= 0)
            break;  // every later row starts further right still
        auto* target = reinterpret_cast<QRgb*>(Result.scanLine(r));
        const auto* source = reinterpret_cast<const QRgb*>(To.constScanLine(r));
        // The three colour bytes; the fourth byte of a 24-bit bitmap means nothing.
        for (int c = 0; c < columns; ++c)
            target[c] = (target[c] & 0xFF000000u) | (source[c] & 0x00FFFFFFu);
    }
}

}  // namespace app
