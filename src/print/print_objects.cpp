#include "print_objects.h"

#include "print_values.h"

#include "platform/text/cp1251.h"

#include <algorithm>
#include <cmath>

namespace print {
namespace {

int intKey(const TPrintPattern& pattern, const char* key, int defaultValue = 0) {
    return StrToIntDef(pattern.GetValue(key), defaultValue);
}

bool boolKey(const TPrintPattern& pattern, const char* key) { return IsTrue(pattern.GetValue(key)); }

QColor colorKey(const TPrintPattern& pattern, const char* key) {
    const std::string value = pattern.GetValue(key);
    return value.empty() ? QColor(Qt::black) : ParseColor(value);
}

// Coordinates far off any sheet are pulled in to this bound, so the paint
// engines' arithmetic stays in range; what lies on a sheet is unchanged.
constexpr double Far = 1e6;

// Restores the canvas when Draw ends, also by an exception.
class CanvasGuard {
public:
    CanvasGuard(TPrintObjectBase& object, QPainter& canvas) : object_(object), canvas_(canvas) {
        object_.SaveCanvas(canvas_);
    }
    ~CanvasGuard() { object_.RestoreCanvas(canvas_); }
    CanvasGuard(const CanvasGuard&) = delete;
    CanvasGuard& operator=(const CanvasGuard&) = delete;

private:
    TPrintObjectBase& object_;
    QPainter& canvas_;
};

// Cuts the segment A-B to the square of half-width Far (Liang-Barsky);
// false when nothing of it is inside.
bool clipSegment(QPointF& a, QPointF& b) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() + Far, Far - a.x(), a.y() + Far, Far - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

double clampFar(qint64 v) { return std::clamp(static_cast<double>(v), -Far, Far); }

int clampInt(qint64 v) { return static_cast<int>(std::clamp<qint64>(v, -1000000000LL, 1000000000LL)); }

}  // namespace

void TPrintObjectBase::SaveCanvas(const QPainter& canvas) {
    SavedPen = canvas.pen();
    SavedFont = canvas.font();
    SavedBrush = canvas.brush();
}

void TPrintObjectBase::RestoreCanvas(QPainter& canvas) const {
    canvas.setPen(SavedPen);
    canvas.setFont(SavedFont);
    canvas.setBrush(SavedBrush);
}

TTextLayout LayoutPrintText(const TPrintPattern& pattern, const QRect& cellRect, const QString& text,
                            TCanvasFont& font) {
    TTextLayout out;
    // The box, then its part inside the cell (right and bottom exclusive).
    const qint64 cellLeft = cellRect.left(), cellTop = cellRect.top();
    const qint64 cellRight = cellLeft + cellRect.width(), cellBottom = cellTop + cellRect.height();
    const qint64 width = intKey(pattern, "Width"), height = intKey(pattern, "Height");
    const qint64 left = cellLeft + intKey(pattern, "X");
    const qint64 top = cellTop + intKey(pattern, "Y");
    const qint64 right = width > 0 ? left + width : cellRight;
    const qint64 bottom = height > 0 ? top + height : cellBottom;
    const qint64 l = std::max(left, cellLeft), t = std::max(top, cellTop);
    const qint64 r = std::min(right, cellRight), b = std::min(bottom, cellBottom);
    if (r > l && b > t)
        out.Box = QRect(clampInt(l), clampInt(t), clampInt(r - l), clampInt(b - t));
    else  // empty: only an unclipped text shows, at the box's place
        out.Box = QRect(clampInt(left), clampInt(top), 0, 0);

    const std::string align = pattern.GetValue("Align");
    out.Format = SameText(align, "Center") ? DT_CENTER : SameText(align, "Right") ? DT_RIGHT : DT_LEFT;
    if (boolKey(pattern, "WordWrap"))
        out.Format |= DT_WORDBREAK;
    if (boolKey(pattern, "NoClip"))
        out.Format |= DT_NOCLIP;

    // Shrink to fit in steps of 2 down to a height below 5. Every line of a
    // text is as high as the font's cell, so heights above the box cannot
    // fit: they are stepped over without measuring.
    qint64 h = font.Height;
    const qint64 boxWidth = out.Box.width(), boxHeight = out.Box.height();
    if (!text.isEmpty() && h > boxHeight && h >= 5) {
        const qint64 toFit = (h - boxHeight + 1) / 2;
        const qint64 toLimit = (h - 5) / 2 + 1;
        h -= 2 * std::min(toFit, toLimit);
    }
    for (;;) {
        font.Height = static_cast<int>(h);
        const QSize measured = MeasureText(font, text, out.Box.width(), out.Format);
        if (measured.width() <= boxWidth && measured.height() <= boxHeight)
            break;
        if (h < 5)
            break;
        h -= 2;
    }
    out.FontHeight = font.Height;
    return out;
}

void TPrintText::Draw(QPainter& canvas, const TPrintPattern& pattern, const QRect& cellRect, const std::string& text) {
    CanvasGuard guard(*this, canvas);
    TCanvasFont font;
    const std::string name = pattern.GetValue("FontName");
    if (!name.empty())
        font.Name = text::fromCp1251(name);
    font.Height = intKey(pattern, "FontSize", 8);
    font.Bold = boolKey(pattern, "FontBold");
    font.Italic = boolKey(pattern, "FontItalic");
    font.Underline = boolKey(pattern, "FontUnderline");
    font.Color = colorKey(pattern, "FontColor");

    const QString string = text::fromCp1251(text + pattern.GetValue("Text"));
    // A white solid brush: the text stands on an opaque white background.
    canvas.setBrush(QBrush(Qt::white));
    const TTextLayout layout = LayoutPrintText(pattern, cellRect, string, font);
    if (layout.Box.isEmpty() && !(layout.Format & DT_NOCLIP))
        return;
    QRect box = layout.Box;
    DrawText(canvas, font, string, box, layout.Format);
}

namespace {

// The two corners a line or rectangle pattern names, on the sheet (64-bit:
// positions come from the template unchecked).
struct CellPoints {
    qint64 x1, y1, x2, y2;
};

CellPoints cellPoints(const TPrintPattern& pattern, const QRect& cellRect) {
    return {cellRect.left() + qint64(intKey(pattern, "X1Pos")), cellRect.top() + qint64(intKey(pattern, "Y1Pos")),
            cellRect.left() + qint64(intKey(pattern, "X2Pos")), cellRect.top() + qint64(intKey(pattern, "Y2Pos"))};
}

// The canvas pen in the pattern's colour, solid.
QPen solidPen(const QPainter& canvas, const TPrintPattern& pattern) {
    QPen pen = canvas.pen();
    pen.setColor(colorKey(pattern, "Color"));
    pen.setStyle(Qt::SolidLine);
    return pen;
}

}  // namespace

void TPrintLine::Draw(QPainter& canvas, const TPrintPattern& pattern, const QRect& cellRect, const std::string&) {
    CanvasGuard guard(*this, canvas);
    const auto [x1, y1, x2, y2] = cellPoints(pattern, cellRect);
    QPen pen = solidPen(canvas, pattern);
    pen.setCapStyle(Qt::FlatCap);
    canvas.setPen(pen);
    if (x1 == x2 && y1 == y2)
        return;
    // Unit cells: the ink of point (x, y) is the square from (x, y) to
    // (x + 1, y + 1). The line runs through the middle of its first cell and
    // stops where its end point's cell begins.
    const bool alongX = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    const double back = 0.5 * (alongX ? (x2 > x1 ? 1 : -1) : (y2 > y1 ? 1 : -1));
    const double sx = alongX ? 0.5 - back : 0.5, sy = alongX ? 0.5 : 0.5 - back;
    QPointF a(static_cast<double>(x1) + sx, static_cast<double>(y1) + sy);
    QPointF b(static_cast<double>(x2) + sx, static_cast<double>(y2) + sy);
    if (clipSegment(a, b))
        canvas.drawLine(a, b);
}

void TPrintRectangle::Draw(QPainter& canvas, const TPrintPattern& pattern, const QRect& cellRect,
                           const std::string&) {
    CanvasGuard guard(*this, canvas);
    const auto [x1, y1, x2, y2] = cellPoints(pattern, cellRect);
    QPen pen = solidPen(canvas, pattern);
    canvas.setPen(pen);
    const std::string fill = pattern.GetValue("FillColor");
    canvas.setBrush(fill.empty() ? QBrush(Qt::NoBrush) : QBrush(ParseColor(fill)));
    DrawGdiRectangle(canvas, x1, y1, x2, y2);
}

void DrawGdiRectangle(QPainter& canvas, qint64 left, qint64 top, qint64 right, qint64 bottom) {
    const double l = clampFar(std::min(left, right)), r = clampFar(std::max(left, right));
    const double t = clampFar(std::min(top, bottom)), b = clampFar(std::max(top, bottom));
    if (r <= l || b <= t)
        return;
    const QPen pen = canvas.pen();
    const QBrush brush = canvas.brush();
    const bool outline = pen.style() != Qt::NoPen;
    const double w = outline ? (pen.widthF() > 0 ? pen.widthF() : 1.0) : 0.0;
    if (brush.style() != Qt::NoBrush)
        canvas.fillRect(QRectF(l, t, r - l, b - t), brush);
    if (!outline)
        return;
    if (r - l <= 2 * w || b - t <= 2 * w) {
        canvas.fillRect(QRectF(l, t, r - l, b - t), pen.color());
        return;
    }
    QPen frame = pen;
    frame.setJoinStyle(Qt::MiterJoin);
    frame.setWidthF(w);
    canvas.save();
    canvas.setPen(frame);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRectF(l + w / 2, t + w / 2, r - l - w, b - t - w));
    canvas.restore();
}

}  // namespace print
