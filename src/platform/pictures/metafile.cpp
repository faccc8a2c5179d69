#include "platform/pictures/metafile.h"

#include "platform/pictures/picture_decoder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSizeF>
#include <QStringDecoder>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
#include <libwmf/svg.h>

#include <emf2svg.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace pictures {

namespace {

quint32 le32(QByteArrayView b, qsizetype at) {
    if (b.size() < at + 4)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(QByteArrayView b, qsizetype at) {
    if (b.size() < at + 2)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return quint16(p[0] | p[1] << 8);
}

// --- WMF through libwmf ------------------------------------------------------------

// libwmf measures text with FreeType fonts found through a font map; the
// Liberation fonts stand in for the PostScript faces it asks for.
char FontDirectory[] = "/usr/share/fonts/truetype/liberation";
char* FontDirectories[] = {FontDirectory, nullptr};

wmfFontMap WmfFonts[] = {
    {const_cast<char*>("Arial"), const_cast<char*>("Helvetica"), const_cast<char*>("Helvetica-Oblique"),
     const_cast<char*>("Helvetica-Bold"), const_cast<char*>("Helvetica-BoldOblique")},
    {const_cast<char*>("Liberation Sans"), const_cast<char*>("Helvetica"), const_cast<char*>("Helvetica-Oblique"),
     const_cast<char*>("Helvetica-Bold"), const_cast<char*>("Helvetica-BoldOblique")},
    {const_cast<char*>("Times New Roman"), const_cast<char*>("Times-Roman"), const_cast<char*>("Times-Italic"),
     const_cast<char*>("Times-Bold"), const_cast<char*>("Times-BoldItalic")},
    {const_cast<char*>("Courier New"), const_cast<char*>("Courier"), const_cast<char*>("Courier-Oblique"),
     const_cast<char*>("Courier-Bold"), const_cast<char*>("Courier-BoldOblique")},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

wmfMapping mapping(const char* name, const char* file) {
    return {const_cast<char*>(name), const_cast<char*>(file), FT_ENCODING_NONE};
}

wmfMapping PsFonts[] = {
    mapping("Helvetica", "LiberationSans-Regular.ttf"),
    mapping("Helvetica-Oblique", "LiberationSans-Italic.ttf"),
    mapping("Helvetica-Bold", "LiberationSans-Bold.ttf"),
    mapping("Helvetica-BoldOblique", "LiberationSans-BoldItalic.ttf"),
    mapping("Times-Roman", "LiberationSerif-Regular.ttf"),
    mapping("Times-Italic", "LiberationSerif-Italic.ttf"),
    mapping("Times-Bold", "LiberationSerif-Bold.ttf"),
    mapping("Times-BoldItalic", "LiberationSerif-BoldItalic.ttf"),
    mapping("Courier", "LiberationMono-Regular.ttf"),
    mapping("Courier-Oblique", "LiberationMono-Italic.ttf"),
    mapping("Courier-Bold", "LiberationMono-Bold.ttf"),
    mapping("Courier-BoldOblique", "LiberationMono-BoldItalic.ttf"),
    mapping(nullptr, nullptr),
};

wmfMapping NoSubstitutes[] = {mapping(nullptr, nullptr)};

// libwmf's SVG device has three faults this layer mends around it: it
// writes a text as it finds it (code page bytes, and a "<" or "&" that ends
// the element), it names every colour by the nearest of the SVG colour
// keywords, and it never writes bitmaps into the document unless asked.
// Each drawing call of the device is wrapped: texts go in as escaped UTF-8,
// and the colours the call wrote are put back as the exact brush, pen and
// text colours of the device context.
struct SvgDevice {
    wmfFunctionReference original{};
    std::string text;  // the SVG written so far
};
thread_local SvgDevice* device = nullptr;

int putString(char* s, void* context) {
    static_cast<std::string*>(context)->append(s ? s : "");
    return 0;
}

int resetString(void* context) {
    static_cast<std::string*>(context)->clear();
    return 0;
}

std::string hex(const wmfRGB& c) {
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", c.r, c.g, c.b);
    return out;
}

// Replaces the colour keyword after each Property ("fill:", "stroke:") in
// Text from From on; "none" and references stay.
void replaceColours(std::string& text, std::size_t from, const char* property, const std::string& colour) {
    const std::size_t length = std::strlen(property);
    for (std::size_t at = text.find(property, from); at != std::string::npos; at = text.find(property, at + 1)) {
        // "fill:" must not be the end of "-fill:"; "stroke:" not of "xstroke:".
        if (at > 0 && (std::isalpha(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '-'))
            continue;
        const std::size_t start = at + length;
        std::size_t end = start;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string_view name(text.data() + start, end - start);
        if (name.empty() || name == "none")
            continue;
        text.replace(start, end - start, colour);
    }
}

enum class Paint { Shape, Text };

template <typename T, void (*wmfFunctionReference::*Slot)(wmfAPI*, T*), Paint Kind = Paint::Shape>
void exactColours(wmfAPI* api, T* draw) {
    if (!device || !(device->original.*Slot))
        return;
    const std::size_t from = device->text.size();
    (device->original.*Slot)(api, draw);
    if (!draw || !draw->dc)
        return;
    const wmfDC* dc = draw->dc;
    if (Kind == Paint::Text) {
        replaceColours(device->text, from, "fill:", hex(dc->textcolor));
        return;
    }
    if (dc->brush)
        replaceColours(device->text, from, "fill:", hex(*WMF_BRUSH_COLOR(dc->brush)));
    if (dc->pen)
        replaceColours(device->text, from, "stroke:", hex(*WMF_PEN_COLOR(dc->pen)));
}

std::string escapedUtf8(const char* cp1251) {
    QStringDecoder decode("Windows-1251");
    const QString text = decode(QByteArrayView(cp1251));
    return text.toHtmlEscaped().toStdString();
}

void drawText(wmfAPI* api, wmfDrawText_t* text) {
    if (!text || !text->str)
        return;
    std::string escaped = escapedUtf8(text->str);
    char* original = text->str;
    text->str = escaped.data();
    exactColours<wmfDrawText_t, &wmfFunctionReference::draw_text, Paint::Text>(api, text);
    text->str = original;
}

void wrapDevice(wmfFunctionReference& f) {
    using R = wmfFunctionReference;
    f.draw_pie = exactColours<wmfDrawArc_t, &R::draw_pie>;
    f.draw_chord = exactColours<wmfDrawArc_t, &R::draw_chord>;
    f.draw_arc = exactColours<wmfDrawArc_t, &R::draw_arc>;
    f.draw_ellipse = exactColours<wmfDrawArc_t, &R::draw_ellipse>;
    f.draw_line = exactColours<wmfDrawLine_t, &R::draw_line>;
    f.poly_line = exactColours<wmfPolyLine_t, &R::poly_line>;
    f.draw_polygon = exactColours<wmfPolyLine_t, &R::draw_polygon>;
    f.draw_polypolygon = exactColours<wmfPolyPoly_t, &R::draw_polypolygon>;
    f.draw_rectangle = exactColours<wmfDrawRectangle_t, &R::draw_rectangle>;
    f.region_frame = exactColours<wmfPolyRectangle_t, &R::region_frame>;
    f.region_paint = exactColours<wmfPolyRectangle_t, &R::region_paint>;
    f.draw_text = drawText;
}

// Without WMF_SVG_INLINE_IMAGES the device would write bitmaps to files.
constexpr unsigned long SvgFlags = WMF_SVG_INLINE_IMAGES;

// The size a placeable metafile gives itself, in pixels at 96 per inch.
QSizeF placeableSize(QByteArrayView b) {
    if (le32(b, 0) != 0x9AC6CDD7u || b.size() < 22)
        return {};
    const auto left = static_cast<qint16>(le16(b, 6)), top = static_cast<qint16>(le16(b, 8));
    const auto right = static_cast<qint16>(le16(b, 10)), bottom = static_cast<qint16>(le16(b, 12));
    const quint16 inch = le16(b, 14);
    if (inch == 0 || right <= left || bottom <= top)
        return {};
    return QSizeF((right - left) * 96.0 / inch, (bottom - top) * 96.0 / inch);
}

// libwmf believes the header: a largest record of gigabytes there makes it
// allocate gigabytes. Only a metafile whose records lie within its bytes goes
// to it.
bool recordsFit(QByteArrayView b) {
    const qsizetype start = le32(b, 0) == 0x9AC6CDD7u ? 22 : 0;
    const qsizetype size = b.size() - start;
    if (size < 18 || le16(b, start + 2) != 9 || qint64(le32(b, start + 12)) * 2 > size)
        return false;
    for (qsizetype at = start + 18; at + 6 <= b.size();) {
        const qint64 record = qint64(le32(b, at)) * 2;
        if (record < 6 || at + record > b.size())
            return false;
        if (le16(b, at + 4) == 0)  // the end record
            break;
        at += record;
    }
    return true;
}

struct WmfApi {
    wmfAPI* api = nullptr;
    ~WmfApi() {
        if (api)
            wmf_api_destroy(api);
    }
};

}  // namespace

bool LooksLikeWmf(QByteArrayView Bytes) {
    if (le32(Bytes, 0) == 0x9AC6CDD7u)
        return true;
    // A plain metafile: memory or disk type, a 9-word header, version 1 or 3.
    const quint16 type = le16(Bytes, 0), words = le16(Bytes, 2), version = le16(Bytes, 4);
    return Bytes.size() >= 18 && (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

bool LooksLikeEmf(QByteArrayView Bytes) { return le32(Bytes, 0) == 1 && le32(Bytes, 40) == 0x464D4520u; }

QByteArray WmfToSvg(QByteArrayView Bytes) {
    if (Bytes.isEmpty() || Bytes.size() > MaxPictureBytes || !LooksLikeWmf(Bytes) || !recordsFit(Bytes))
        return {};
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    options.fontdirs = FontDirectories;
    options.font.wmf = WmfFonts;
    options.font.sub = NoSubstitutes;
    options.font.ps = PsFonts;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP |
                                WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    // libwmf reads from a buffer it does not change; it only lacks const.
    QByteArray copy(Bytes.data(), Bytes.size());
    SvgDevice svg;
    wmfStream out{&svg.text, putString, resetString};
    WmfApi w;
    if (wmf_api_create(&w.api, flags, &options) != wmf_E_None || !w.api)
        return {};
    auto* data = WMF_SVG_GetData(w.api);
    auto* functions = static_cast<wmfFunctionReference*>(w.api->function_reference);
    if (!data || !functions)
        return {};
    svg.original = *functions;
    wrapDevice(*functions);
    const struct Current {
        explicit Current(SvgDevice* d) { device = d; }
        ~Current() { device = nullptr; }
    } current(&svg);

    if (wmf_mem_open(w.api, reinterpret_cast<unsigned char*>(copy.data()), static_cast<long>(copy.size())) !=
        wmf_E_None)
        return {};
    wmfD_Rect box{};
    if (wmf_scan(w.api, 0, &box) != wmf_E_None)
        return {};
    // The box of what is drawn, in points. The picture keeps its shape, at
    // the size a placeable metafile names or else at 96 pixels per inch.
    const double boxWidth = box.BR.x - box.TL.x, boxHeight = box.BR.y - box.TL.y;
    if (!(boxWidth > 0 && boxHeight > 0))
        return {};
    QSizeF size(boxWidth * 96.0 / 72.0, boxHeight * 96.0 / 72.0);
    const QSizeF frame = placeableSize(Bytes);
    if (!frame.isEmpty())
        size.scale(frame, Qt::KeepAspectRatio);
    const double width = std::round(size.width()), height = std::round(size.height());
    if (!(width >= 1 && height >= 1 && width <= MaxPictureSide && height <= MaxPictureSide))
        return {};
    data->out = &out;
    data->bbox = box;
    data->width = static_cast<unsigned int>(width);
    data->height = static_cast<unsigned int>(height);
    data->flags |= SvgFlags;
    data->image.context = nullptr;
    data->image.name = nullptr;
    const wmf_error_t played = wmf_play(w.api, 0, &box);
    data->out = nullptr;
    if (played != wmf_E_None || svg.text.empty())
        return {};
    return QByteArray::fromStdString(svg.text);
}

QByteArray EmfToSvg(QByteArrayView Bytes) {
    if (Bytes.isEmpty() || Bytes.size() > MaxPictureBytes || !LooksLikeEmf(Bytes))
        return {};
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    QByteArray copy(Bytes.data(), Bytes.size());
    char* svg = nullptr;
    size_t length = 0;
    const int ok = emf2svg(copy.data(), static_cast<size_t>(copy.size()), &svg, &length, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(svg, &std::free);
    if (ok != 1 || !svg || length == 0)
        return {};
    return QByteArray(svg, static_cast<qsizetype>(length));
}

namespace {

// Qt Svg would load the file or URL an image or a use element names; a
// converted metafile refers to nothing outside itself.
bool selfContained(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& a : reader.attributes()) {
            if (a.name() != u"href")
                continue;
            const QStringView value = a.value().trimmed();
            if (!value.startsWith(u'#') && !value.startsWith(u"data:", Qt::CaseInsensitive))
                return false;
        }
    }
    return !reader.hasError();
}

}  // namespace

QImage RenderSvg(const QByteArray& Svg) {
    if (Svg.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !selfContained(Svg))
        return {};
    QSvgRenderer renderer(Svg);
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    if (size.isEmpty() || size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
        qint64(size.width()) * size.height() * 4 > MaxPictureAllocation)
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

}  // namespace pictures

// libemf2svg finalises fontconfig after looking up the font of a text record.
// That frees the configuration and caches the program's own fonts (Qt) still
// use, and fontconfig aborts on the next cleanup or font query. The program
// keeps fontconfig for its whole life, so finalising it is a no-op here; the
// definition in the program takes precedence over the library's for every
// module, libemf2svg included.
extern "C" void FcFini() {}
