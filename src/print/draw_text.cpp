#include "draw_text.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace print {
namespace {

// Text is drawn with fonts this many times larger than the logical units,
// under a matching scale: font pixel sizes are whole numbers, and a tenth
// of a millimetre is too coarse a step for them.
constexpr double SubUnits = 16.0;

// Faces are measured once, at this pixel size; without hinting and kerning
// advances grow in proportion to the size, so every size is a scale of it.
constexpr int ReferencePixels = 2048;

QFont baseFont(const QString& family, bool bold, bool italic) {
    QFont font(family);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

struct Face {
    QFont font;
    QFontMetricsF metrics{QFont()};  // at ReferencePixels
    double cellRatio = 1;            // (ascent + descent) / em
};

const Face& face(const TCanvasFont& f) {
    using Key = std::tuple<QString, bool, bool>;
    static std::map<Key, Face> cache;
    const Key key(f.Name, f.Bold, f.Italic);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    if (cache.size() > 64)  // templates name few faces; keep odd input from piling up
        cache.clear();
    Face face;
    face.font = baseFont(ResolveFontFamily(f.Name), f.Bold, f.Italic);
    face.font.setPixelSize(ReferencePixels);
    face.metrics = QFontMetricsF(face.font);
    const double ratio = (face.metrics.ascent() + face.metrics.descent()) / ReferencePixels;
    face.cellRatio = ratio > 0.1 && ratio < 10 ? ratio : 1.0;
    return cache.emplace(key, std::move(face)).first->second;
}

// One font at one height, in logical units.
struct Resolved {
    const Face* face = nullptr;
    int pixelSize = 1;      // sub-units
    double scale = 0;       // logical units per reference pixel
    double ascent = 0;
    double lineHeight = 0;
};

Resolved resolve(const TCanvasFont& f) {
    Resolved r;
    r.face = &face(f);
    const int height = f.Height == 0 ? 8 : std::clamp(f.Height, -MaxFontHeight, MaxFontHeight);
    const double em = height > 0 ? height / r.face->cellRatio : -height;
    r.pixelSize = std::max(1, static_cast<int>(std::lround(em * SubUnits)));
    r.scale = r.pixelSize / SubUnits / ReferencePixels;
    r.ascent = r.face->metrics.ascent() * r.scale;
    r.lineHeight = height > 0 ? height : em * r.face->cellRatio;
    return r;
}

double width(const Resolved& r, const QString& s) {
    return s.isEmpty() ? 0.0 : r.face->metrics.horizontalAdvance(s) * r.scale;
}

// The paragraphs of a text: a line break is CR LF, CR or LF; a break at the
// very end starts no further line.
QStringList paragraphs(const QString& text) {
    QStringList out;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out.push_back(current);
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty() || out.isEmpty())
        out.push_back(current);
    return out;
}

// Greedy breaking at blanks: a word that does not fit starts a new line
// (blanks at the break are dropped); a single word wider than the box
// stays whole and overflows.
void breakParagraph(const Resolved& r, const QString& p, double boxWidth, QStringList& lines) {
    struct Piece {
        QString blanks, word;
    };
    std::vector<Piece> pieces;
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype b = i;
        while (i < n && p[i] == u' ')
            ++i;
        const qsizetype w = i;
        while (i < n && p[i] != u' ')
            ++i;
        pieces.push_back({p.mid(b, w - b), p.mid(w, i - w)});
    }
    if (pieces.empty()) {
        lines.push_back(QString());
        return;
    }
    QString line = pieces[0].blanks + pieces[0].word;
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        if (pieces[k].word.isEmpty())
            continue;  // blanks at the end of the paragraph
        QString joined = line + pieces[k].blanks + pieces[k].word;
        if (width(r, joined) > boxWidth) {
            lines.push_back(line);
            line = pieces[k].word;
        } else {
            line = std::move(joined);
        }
    }
    lines.push_back(line);
}

}  // namespace

QString ResolveFontFamily(const QString& name) {
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}

double FontCellHeight(const TCanvasFont& font) { return resolve(font).lineHeight; }

namespace {

struct Layout {
    QStringList lines;
    std::vector<double> widths;
    double widest = 0;
    int height = 0;  // whole logical units
};

Layout layout(const Resolved& r, const QString& text, int boxWidth, unsigned format) {
    Layout out;
    if (text.isEmpty())
        return out;
    for (const QString& paragraph : paragraphs(text)) {
        if (format & DT_WORDBREAK)
            breakParagraph(r, paragraph, boxWidth, out.lines);
        else
            out.lines.push_back(paragraph);
    }
    out.widths.reserve(static_cast<std::size_t>(out.lines.size()));
    for (const QString& line : out.lines) {
        out.widths.push_back(width(r, line));
        out.widest = std::max(out.widest, out.widths.back());
    }
    out.height = static_cast<int>(std::ceil(r.lineHeight * static_cast<double>(out.lines.size()) - 1e-9));
    return out;
}

}  // namespace

QSize MeasureText(const TCanvasFont& font, const QString& text, int boxWidth, unsigned format) {
    const Layout l = layout(resolve(font), text, boxWidth, format);
    return QSize(static_cast<int>(std::ceil(l.widest - 1e-9)), l.height);
}

int DrawText(QPainter& canvas, const TCanvasFont& font, const QString& text, QRect& rect, unsigned format) {
    const Resolved r = resolve(font);
    const Layout l = layout(r, text, rect.width(), format);
    const QStringList& lines = l.lines;
    const std::vector<double>& widths = l.widths;
    const int result = l.height;
    if (format & DT_CALCRECT) {
        rect.setWidth(static_cast<int>(std::ceil(l.widest - 1e-9)));
        rect.setHeight(result);
        return result;
    }
    if (lines.isEmpty())
        return result;

    const bool opaque = canvas.brush().style() == Qt::SolidPattern;
    const QColor background = canvas.brush().color();
    canvas.save();
    if (!(format & DT_NOCLIP))
        canvas.setClipRect(QRectF(rect.left(), rect.top(), rect.width(), rect.height()), Qt::IntersectClip);
    canvas.scale(1.0 / SubUnits, 1.0 / SubUnits);
    QFont drawn = r.face->font;
    drawn.setPixelSize(r.pixelSize);
    drawn.setUnderline(font.Underline);
    canvas.setFont(drawn);
    canvas.setPen(QPen(font.Color));
    canvas.setBrush(Qt::NoBrush);
    const double left = rect.left(), right = left + rect.width();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double w = widths[static_cast<std::size_t>(i)];
        double x = left;
        if (format & DT_CENTER)
            x = left + (rect.width() - w) / 2;
        else if (format & DT_RIGHT)
            x = right - w;
        const double y = rect.top() + r.lineHeight * static_cast<double>(i);
        if (opaque && w > 0)
            canvas.fillRect(QRectF(x * SubUnits, y * SubUnits, w * SubUnits, r.lineHeight * SubUnits), background);
        if (!lines[i].isEmpty())
            canvas.drawText(QPointF(x * SubUnits, (y + r.ascent) * SubUnits), lines[i]);
    }
    canvas.restore();
    return result;
}

}  // namespace print
