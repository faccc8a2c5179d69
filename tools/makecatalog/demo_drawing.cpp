/*
 * Shared drawing helpers: encoding a QImage into PNG or JPEG file bytes in memory, and choosing
 * the font for drawn text. Encoding failures become std::runtime_error.
 */
#include "demo_drawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetricsF>

#include <algorithm>
#include <stdexcept>

namespace makecatalog::demo {

namespace {

std::string encode(const QImage& image, const char* format, int quality, const char* failure) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        throw std::runtime_error(failure);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

// Quality -1 leaves the level to Qt's default.
std::string EncodePng(const QImage& Image) { return encode(Image, "PNG", -1, "cannot encode a PNG picture"); }

std::string EncodeJpeg(const QImage& Image, int Quality) {
    return encode(Image, "JPEG", Quality, "cannot encode a JPEG picture (is the Qt JPEG plugin installed?)");
}

QFont DemoFont(double Pixels, bool Bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    // Rounds to the nearest whole pixel, at least 1.
    f.setPixelSize(std::max(1, static_cast<int>(Pixels + 0.5)));
    f.setBold(Bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont FittedFont(const QString& Text, double Width, double MaxPixels, double MinPixels, bool Bold, double Step) {
    // Shrinks by Step, which must be positive, while above MinPixels. Example: 20, 10, step 2
    // tries 20 down to 12, then returns 10 regardless of fit.
    for (double px = MaxPixels; px > MinPixels; px -= Step) {
        const QFont f = DemoFont(px, Bold);
        if (QFontMetricsF(f).horizontalAdvance(Text) <= Width)
            return f;
    }
    return DemoFont(MinPixels, Bold);
}

}  // namespace makecatalog::demo
