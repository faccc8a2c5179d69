// Company logos of the demo catalogs kept as vector drawings in a Windows
// metafile (one WMF and one EMF per catalog), so that catalogs exercise the
// metafile path of the picture loader. The design: a ringed emblem with the
// initials, the name and trade beside it, a chevron ribbon under them.
#include "demo_logos.h"
#include "demo_drawing.h"

#include "demo_rng.h"
#include "metafile_writer.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace makecatalog::demo {
namespace {

// The drawing's own size; the thumbnail is rendered from the same shapes at ThumbWidth by
// ThumbHeight.
constexpr int Width = 400, Height = 260;
constexpr int ThumbWidth = 96, ThumbHeight = 64;
const QString Family = QStringLiteral("Liberation Sans");

// An empty or malformed colour string gives an invalid QColor, so the fallback is used.
QColor colourOf(const std::string& hex, const QColor& fallback) {
    const QColor c(QString::fromStdString(hex));
    return c.isValid() ? c : fallback;
}

// Metafiles hold plain colours only: no alpha, no gradients.
QColor opaque(QColor c) {
    c.setAlpha(255);
    return c;
}

// The largest size (from Max down to Min pixels) at which Text fits Width.
int fittedPixels(const QString& text, double width, int maxPx, int minPx, bool bold) {
    // Steps down one pixel at a time and returns the first size that fits; if none above minPx
    // fits, minPx is returned even when the text is still wider.
    for (int px = maxPx; px > minPx; --px) {
        QFont f(Family);
        f.setPixelSize(px);
        f.setBold(bold);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width)
            return px;
    }
    return minPx;
}

MetaShape ellipse(const QRect& box, const QColor& fill, const QColor& pen = {}, int penWidth = 1) {
    MetaShape s;
    s.kind = MetaShape::Kind::Ellipse;
    s.box = box;
    s.fill = fill;
    s.pen = pen;
    s.penWidth = penWidth;
    return s;
}

MetaShape polygon(std::vector<QPoint> points, const QColor& fill) {
    MetaShape s;
    s.kind = MetaShape::Kind::Polygon;
    s.points = std::move(points);
    s.fill = fill;
    return s;
}

MetaShape text(const QString& t, QPoint anchor, int pixels, bool bold, const QColor& colour) {
    MetaShape s;
    s.kind = MetaShape::Kind::Text;
    s.text = t;
    s.anchor = anchor;
    s.pixels = pixels;
    s.bold = bold;
    s.fill = colour;
    return s;
}

// A star of Points points around Centre.
std::vector<QPoint> star(QPointF centre, double outer, double inner, int points, double turn) {
    // Makes 2 x points corners alternating outer and inner radius, pi/points apart, starting turn
    // radians clockwise from straight up since y grows downward; with 5 points they lie 36 degrees
    // apart.
    std::vector<QPoint> corners;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = turn + i * std::numbers::pi / points;
        corners.emplace_back(static_cast<int>(std::lround(centre.x() + r * std::sin(a))),
                             static_cast<int>(std::lround(centre.y() - r * std::cos(a))));
    }
    return corners;
}

MetaDrawing design(const LogoSpec& spec) {
    // The seed is mixed with a constant so this design draws its own sequence from it.
    Rng rng(spec.seed ^ 0x6d657461u);
    const QColor main = opaque(colourOf(spec.colour1, QColor(0x1d, 0x4e, 0x89)));
    const QColor second = opaque(colourOf(spec.colour2, QColor(0x55, 0xa3, 0xe8)));
    // darker(150) divides the brightness by 1.5 and lighter(170) multiplies it by 1.7.
    const QColor dark = main.darker(150);
    const QColor light = second.lighter(170);

    MetaDrawing d;
    d.size = QSize(Width, Height);
    MetaShape page;
    page.kind = MetaShape::Kind::Rectangle;
    page.box = QRect(0, 0, Width, Height);
    page.fill = Qt::white;
    d.shapes.push_back(page);
    MetaShape frame;
    frame.kind = MetaShape::Kind::Rectangle;
    frame.box = QRect(8, 8, Width - 16, Height - 16);
    frame.pen = light;
    frame.penWidth = 3;
    d.shapes.push_back(frame);

    // The emblem: rings, a star behind the initials.
    const QPoint c(100, 112);
    // Discs of radius 72, 61 and 54; stacked in this order they leave an 11-pixel main ring and a
    // 7-pixel white ring.
    d.shapes.push_back(ellipse(QRect(c.x() - 72, c.y() - 72, 144, 144), main));
    d.shapes.push_back(ellipse(QRect(c.x() - 61, c.y() - 61, 122, 122), Qt::white));
    d.shapes.push_back(ellipse(QRect(c.x() - 54, c.y() - 54, 108, 108), light, second, 2));
    const int points = 5 + rng.below(4);
    d.shapes.push_back(polygon(star(c, 50, 33, points, rng.unit()), second.lighter(130)));
    const QString initials = QString::fromStdString(spec.initials);
    const int initialsPx = fittedPixels(initials, 84, 52, 20, true);
    // The anchor sits below the centre by 36 per cent of the size in integer arithmetic: at 52
    // pixels, 52 * 36 / 100 = 18, so y = 130.
    d.shapes.push_back(text(initials, QPoint(c.x(), c.y() + initialsPx * 36 / 100), initialsPx, true, dark));

    // The name on one or two lines, the trade under it.
    const QString title = QString::fromStdString(spec.title);
    const double textWidth = 200;
    const int centreX = 290;
    QStringList lines{title};
    int titlePx = fittedPixels(title, textWidth, 34, 12, true);
    // A title that only fits below 22 pixels is split at the space nearest its middle, the earlier
    // one on a tie: 10 characters with spaces at 3 and 7 split at 3. Both lines take the smaller
    // of their fitted sizes.
    if (titlePx < 22 && title.contains(' ')) {
        const int middle = title.size() / 2;
        int best = -1;
        for (int i = 0; i < title.size(); ++i)
            if (title[i] == ' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
                best = i;
        lines = {title.left(best), title.mid(best + 1)};
        titlePx = std::min(fittedPixels(lines[0], textWidth, 30, 12, true), fittedPixels(lines[1], textWidth, 30, 12, true));
    }
    // Each next line drops titlePx + 6: two 20-pixel lines sit at 96 and 122, and the trade at 148
    // + 8 = 156.
    int baseline = lines.size() == 1 ? 112 : 96;
    for (const QString& line : lines) {
        d.shapes.push_back(text(line, QPoint(centreX, baseline), titlePx, true, dark));
        baseline += titlePx + 6;
    }
    const QString trade = QString::fromStdString(spec.subtitle).toUpper();
    // An empty subtitle adds no text.
    if (!trade.isEmpty())
        d.shapes.push_back(text(trade, QPoint(centreX, baseline + 8), fittedPixels(trade, textWidth, 14, 7, false), false,
                                second.darker(130)));

    // The ribbon.
    d.shapes.push_back(polygon({{24, 200}, {376, 200}, {392, 217}, {376, 234}, {24, 234}, {8, 217}}, main));
    // The inner band (x 40 to 360, y 209 to 225) lies inside the outer ribbon (8 to 392, 200 to
    // 234), both pointed at y 217.
    d.shapes.push_back(polygon({{40, 209}, {360, 209}, {368, 217}, {360, 225}, {40, 225}, {32, 217}}, second));
    return d;
}

}  // namespace

PictureFiles drawMetafileLogo(const LogoSpec& spec, bool emf) {
    // fittedPixels measures fonts, which needs the QGuiApplication; without one this throws
    // std::logic_error before any drawing.
    requireGuiApplication();
    const MetaDrawing d = design(spec);
    PictureFiles files;
    files.thumb = EncodePng(paintMetaDrawing(d, QSize(ThumbWidth, ThumbHeight)));
    // Only the full picture is a metafile, EMF when emf is true, otherwise WMF.
    files.data = emf ? writeEmf(d) : writeWmf(d);
    return files;
}

}  // namespace makecatalog::demo
