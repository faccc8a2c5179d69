/*
 * Turns a MetaDrawing into the bytes of a placeable WMF or of an EMF, and paints the same drawing
 * into a QImage with QPainter. Each writer appends its records to a little-endian Bytes buffer
 * through WmfRecords or EmfRecords. These track the largest record or the record count that the
 * header needs, so the header (and, for WMF, the placeable head) is built last and put in front.
 * For each shape, a brush and pen (or a font) are created, selected, used by one drawing record
 * and then deleted. As a result, at most two WMF objects or three EMF handles exist at any time.
 * Texts are centred on anchor.x by the Qt width of the text in every output.
 */
#include "metafile_writer.h"

#include "platform/text/cp1251.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace makecatalog {
namespace {

// Little-endian record bytes.
class Bytes {
public:
    // u16 and u32 are built from u8, low byte first: u32(0x11223344) appends 44 33 22 11.
    void u8(unsigned v) { s_.push_back(static_cast<char>(v & 0xFF)); }
    void u16(unsigned v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    // Throws rather than wrapping: 40000 is refused, -32768 and 32767 pass. The writers do not
    // catch it, so the whole write fails.
    void i16(int v) {
        if (v < INT16_MIN || v > INT16_MAX)
            throw std::invalid_argument("a metafile coordinate is out of range");
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // Stores the IEEE bits of the float, so 1.0f (0x3F800000) appends 00 00 80 3F.
    void f32(float v) {
        uint32_t bits;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void raw(const std::string& b) { s_ += b; }
    // Appends zero bytes until the size is a multiple: a size of 7 with pad(4) gains one byte, and
    // a size of 8 gains none.
    void pad(std::size_t multiple) {
        while (s_.size() % multiple)
            u8(0);
    }
    std::size_t size() const { return s_.size(); }
    const std::string& str() const { return s_; }
    void patch32(std::size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            s_[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    }

private:
    std::string s_;
};

// COLORREF: 0x00BBGGRR.
uint32_t colorRef(const QColor& c) {
    // Alpha is dropped, and blue goes highest: opaque red gives 0x000000FF.
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

constexpr unsigned BS_SOLID = 0, BS_NULL = 1;
constexpr unsigned PS_SOLID = 0, PS_NULL = 5;
// Centre (6) and baseline (24) are flag bits that combine; left alignment is the zero value, so
// left-baseline is the baseline bit alone.
constexpr unsigned TA_CENTER_BASELINE = 6 | 24, TA_LEFT_BASELINE = 24;
constexpr unsigned RUSSIAN_CHARSET = 204, DEFAULT_CHARSET = 1;
constexpr unsigned ALTERNATE = 1;
constexpr int FW_NORMAL = 400, FW_BOLD = 700;

// The pixel size is clamped to at least 1, so a zero or negative s.pixels still gives a font that
// can be measured.
QFont qtFont(const MetaShape& s) {
    QFont f(s.family);
    f.setPixelSize(std::max(1, s.pixels));
    f.setBold(s.bold);
    return f;
}

// --- WMF ---------------------------------------------------------------------------

class WmfRecords {
public:
    // A record: size in 16-bit words (with its 6-byte head), function, parameters.
    void add(unsigned function, const Bytes& params) {
        Bytes r;
        // The head is 3 words (4-byte size, 2-byte function). The parameters are always an even
        // number of bytes here: a 2-byte SELECTOBJECT parameter gives 4 words, or 8 bytes.
        const std::size_t words = 3 + params.size() / 2;
        r.u32(static_cast<uint32_t>(words));
        r.u16(function);
        r.raw(params.str());
        body_.raw(r.str());
        // The largest record in words goes into META_HEADER.
        maxRecord_ = std::max(maxRecord_, words);
    }
    const Bytes& body() const { return body_; }
    std::size_t maxRecord() const { return maxRecord_; }

private:
    Bytes body_;
    std::size_t maxRecord_ = 0;
};

// A WMF object takes the lowest free slot. Every shape deletes its objects before the next shape
// starts, so the brush always lands in slot 0 and the pen in slot 1. An invalid colour gives a
// null brush or pen with colour 0.
void wmfBrushAndPen(WmfRecords& w, const MetaShape& s) {
    Bytes brush;  // META_CREATEBRUSHINDIRECT: style, colour, hatch
    brush.u16(s.fill.isValid() ? BS_SOLID : BS_NULL);
    brush.u32(s.fill.isValid() ? colorRef(s.fill) : 0);
    brush.u16(0);
    w.add(0x02FC, brush);  // object 0
    Bytes pen;  // META_CREATEPENINDIRECT: style, width (x, y), colour
    pen.u16(s.pen.isValid() ? PS_SOLID : PS_NULL);
    // penWidth goes through i16, so a width beyond 32767 makes the write throw.
    pen.i16(s.pen.isValid() ? s.penWidth : 0);
    pen.i16(0);
    pen.u32(s.pen.isValid() ? colorRef(s.pen) : 0);
    w.add(0x02FA, pen);  // object 1
    for (unsigned index : {0u, 1u}) {
        Bytes b;
        b.u16(index);
        w.add(0x012D, b);  // META_SELECTOBJECT
    }
}

void wmfDelete(WmfRecords& w, std::initializer_list<unsigned> objects) {
    for (unsigned index : objects) {
        Bytes b;
        b.u16(index);
        w.add(0x01F0, b);  // META_DELETEOBJECT
    }
}

// With QRect(10, 20, 30, 40), the record gets 60, 40, 20, 10. Right and bottom are x+width and
// y+height, excluded as GDI takes them.
void wmfBox(Bytes& b, const QRect& r) {  // bottom, right, top, left
    b.i16(r.y() + r.height());
    b.i16(r.x() + r.width());
    b.i16(r.y());
    b.i16(r.x());
}

void wmfText(WmfRecords& w, const MetaShape& s) {
    Bytes font;  // META_CREATEFONTINDIRECT: a LOGFONT with a 32-byte face name
    // A negative height asks for the character height (em) rather than the cell height, which
    // matches the pixel size qtFont uses.
    font.i16(-s.pixels);
    font.i16(0);
    font.i16(0);
    font.i16(0);
    font.i16(s.bold ? FW_BOLD : FW_NORMAL);
    font.u8(0);
    font.u8(0);
    font.u8(0);
    font.u8(RUSSIAN_CHARSET);
    font.u8(0);
    font.u8(0);
    font.u8(4);  // antialiased quality
    font.u8(0x20);  // variable pitch, Swiss family
    // The name is cut to 31 Latin-1 bytes and padded to 32 with NULs, so the face is always
    // terminated.
    std::string face = s.family.toLatin1().toStdString().substr(0, 31);
    face.resize(32, '\0');
    font.raw(face);
    // Slot 0 is free here because a text shape creates no brush or pen.
    w.add(0x02FB, font);  // object 0
    Bytes select;
    select.u16(0);
    w.add(0x012D, select);
    Bytes colour;
    colour.u32(colorRef(s.fill.isValid() ? s.fill : QColor(Qt::black)));
    w.add(0x0209, colour);  // META_SETTEXTCOLOR
    // Placed from the left: readers differ in how they centre a text.
    Bytes align;
    align.u16(TA_LEFT_BASELINE);
    w.add(0x012E, align);  // META_SETTEXTALIGN
    const std::string text = text::utf8ToCp1251(s.text.toStdString());
    const double width = QFontMetricsF(qtFont(s)).horizontalAdvance(s.text);
    Bytes out;  // META_TEXTOUT: length, string (even), y, x
    // The length counts code page 1251 bytes. The string is padded to an even size so that y and x
    // stay on a word boundary.
    out.i16(static_cast<int>(text.size()));
    out.raw(text);
    out.pad(2);
    out.i16(s.anchor.y());
    // Left alignment with x computed here: an anchor.x of 100 and a width of 41 give 79.5, which
    // lround makes 80.
    out.i16(static_cast<int>(std::lround(s.anchor.x() - width / 2)));
    w.add(0x0521, out);
    // This frees slot 0 for the next shape.
    wmfDelete(w, {0});
}

// --- EMF ---------------------------------------------------------------------------

class EmfRecords {
public:
    // The size field counts the 8-byte head and the body. Every body built in this file is a whole
    // number of 4-byte units, so pad(4) adds nothing to it. The count goes into the header.
    void add(uint32_t type, const Bytes& body) {
        Bytes r;
        r.u32(type);
        r.u32(static_cast<uint32_t>(8 + body.size()));
        r.raw(body.str());
        r.pad(4);
        body_.raw(r.str());
        ++count_;
    }
    const Bytes& body() const { return body_; }
    uint32_t count() const { return count_; }

private:
    Bytes body_;
    uint32_t count_ = 0;
};

// QRect::right() is x+width-1, so QRect(0, 0, w, h) is written as 0, 0, w-1, h-1.
void emfRect(Bytes& b, const QRect& r) {  // RectL, right and bottom included
    b.i32(r.left());
    b.i32(r.top());
    b.i32(r.right());
    b.i32(r.bottom());
}

// Unlike emfRect, this writes x+width and y+height.
void emfBox(Bytes& b, const QRect& r) {  // a shape's box: right and bottom excluded, as GDI takes it
    b.i32(r.x());
    b.i32(r.y());
    b.i32(r.x() + r.width());
    b.i32(r.y() + r.height());
}

void emfSelect(EmfRecords& e, uint32_t handle) {
    Bytes b;
    b.u32(handle);
    e.add(37, b);  // EMR_SELECTOBJECT
}

void emfDelete(EmfRecords& e, uint32_t handle) {
    Bytes b;
    b.u32(handle);
    e.add(40, b);  // EMR_DELETEOBJECT
}

// EMF handles are given explicitly: brush 1, pen 2, and font 3 in emfText. Handle 0 belongs to the
// metafile, which is why the header declares 4 handles.
void emfBrushAndPen(EmfRecords& e, const MetaShape& s) {
    Bytes brush;  // EMR_CREATEBRUSHINDIRECT: handle, style, colour, hatch
    brush.u32(1);
    brush.u32(s.fill.isValid() ? BS_SOLID : BS_NULL);
    brush.u32(s.fill.isValid() ? colorRef(s.fill) : 0);
    brush.u32(0);
    e.add(39, brush);
    Bytes pen;  // EMR_CREATEPEN: handle, style, width (x, y), colour
    pen.u32(2);
    pen.u32(s.pen.isValid() ? PS_SOLID : PS_NULL);
    pen.i32(s.pen.isValid() ? s.penWidth : 0);
    pen.i32(0);
    pen.u32(s.pen.isValid() ? colorRef(s.pen) : 0);
    e.add(38, pen);
    emfSelect(e, 1);
    emfSelect(e, 2);
}

void emfText(EmfRecords& e, const MetaShape& s) {
    Bytes font;  // EMR_EXTCREATEFONTINDIRECTW: handle, LogFontPanose (320 bytes)
    font.u32(3);
    font.i32(-s.pixels);
    font.i32(0);
    font.i32(0);
    font.i32(0);
    font.i32(s.bold ? FW_BOLD : FW_NORMAL);
    font.u8(0);
    font.u8(0);
    font.u8(0);
    font.u8(DEFAULT_CHARSET);
    font.u8(0);
    font.u8(0);
    font.u8(4);
    font.u8(0x20);
    // Up to 31 UTF-16 units followed by zeros, so the 32-unit face name is always terminated.
    const QString face = s.family.left(31);
    for (int i = 0; i < 32; ++i)
        font.u16(i < face.size() ? face[i].unicode() : 0);
    for (int i = 0; i < 64 + 32; ++i)  // full name, style
        font.u16(0);
    for (int i = 0; i < 6; ++i)  // version, style size, match, reserved, vendor, culture
        font.u32(0);
    for (int i = 0; i < 12; ++i)  // PANOSE and padding
        font.u8(0);
    e.add(82, font);
    emfSelect(e, 3);
    Bytes colour;
    colour.u32(colorRef(s.fill.isValid() ? s.fill : QColor(Qt::black)));
    e.add(24, colour);  // EMR_SETTEXTCOLOR
    Bytes align;
    align.u32(TA_CENTER_BASELINE);
    e.add(22, align);  // EMR_SETTEXTALIGN

    // EMR_EXTTEXTOUTW: bounds, graphics mode, scales, then the EmrText with
    // the UTF-16 string and one advance per character after it.
    const QFontMetricsF metrics(qtFont(s));
    const double width = metrics.horizontalAdvance(s.text);
    // The text's bounds are estimated from Qt metrics: left at anchor.x minus half the width, top
    // at the baseline minus the ascent.
    const QRect bounds(static_cast<int>(s.anchor.x() - width / 2), static_cast<int>(s.anchor.y() - metrics.ascent()),
                       static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height())));
    const auto chars = static_cast<uint32_t>(s.text.size());
    // The offset from the record start: 8 head + 16 bounds + 4 mode + 8 scales + 40 bytes of
    // EmrText fields = 76.
    const uint32_t offString = 76;
    // The string is rounded up to 4 bytes: 3 characters take 6 bytes, padded to 8, so offDx is 84.
    // This matches out.pad(4), because out starts 8 bytes into the record.
    const uint32_t offDx = offString + ((chars * 2 + 3) / 4) * 4;
    Bytes out;
    emfRect(out, bounds);
    out.u32(1);  // GM_COMPATIBLE
    out.f32(1.0f);
    out.f32(1.0f);
    out.i32(s.anchor.x());
    out.i32(s.anchor.y());
    out.u32(chars);
    out.u32(offString);
    out.u32(0);  // options
    emfRect(out, QRect(0, 0, 0, 0));
    out.u32(offDx);
    for (QChar c : s.text)
        out.u16(c.unicode());
    out.pad(4);
    for (QChar c : s.text)
        out.u32(static_cast<uint32_t>(std::lround(metrics.horizontalAdvance(c))));
    e.add(84, out);
    // The stock font is selected first, so the font being deleted is not the one in use.
    emfSelect(e, 0x80000000u | 13);  // the stock system font, so that ours can go
    emfDelete(e, 3);
}

}  // namespace

// Sizes are capped at 32767 because the placeable head and the window extent are 16-bit. Records
// are gathered before the header, because the header holds the total size and the largest record.
std::string writeWmf(const MetaDrawing& drawing) {
    const int w = drawing.size.width(), h = drawing.size.height();
    if (w <= 0 || h <= 0 || w > INT16_MAX || h > INT16_MAX)
        throw std::invalid_argument("a metafile needs a size up to 32767 pixels");
    WmfRecords records;
    Bytes origin;  // y, x
    origin.i16(0);
    origin.i16(0);
    // Window origin 0,0 and extent h,w make one logical unit one pixel of the drawing.
    records.add(0x020B, origin);
    Bytes extent;
    extent.i16(h);
    extent.i16(w);
    records.add(0x020C, extent);
    Bytes fillMode;
    fillMode.u16(ALTERNATE);
    records.add(0x0106, fillMode);  // META_SETPOLYFILLMODE
    for (const MetaShape& s : drawing.shapes) {
        Bytes p;
        switch (s.kind) {
        case MetaShape::Kind::Rectangle:
            wmfBrushAndPen(records, s);
            wmfBox(p, s.box);
            records.add(0x041B, p);
            wmfDelete(records, {0, 1});
            break;
        case MetaShape::Kind::Ellipse:
            wmfBrushAndPen(records, s);
            wmfBox(p, s.box);
            records.add(0x0418, p);
            wmfDelete(records, {0, 1});
            break;
        case MetaShape::Kind::Polygon:
            wmfBrushAndPen(records, s);
            // The point count is followed by x,y pairs. Each value passes through i16, so an
            // out-of-range corner throws.
            p.i16(static_cast<int>(s.points.size()));
            for (const QPoint& pt : s.points) {
                p.i16(pt.x());
                p.i16(pt.y());
            }
            records.add(0x0324, p);
            wmfDelete(records, {0, 1});
            break;
        case MetaShape::Kind::Text:
            wmfText(records, s);
            break;
        }
    }
    // The end record is 3 words and also counts towards maxRecord.
    records.add(0x0000, Bytes());  // META_EOF

    Bytes header;  // META_HEADER
    header.u16(1);  // in memory
    header.u16(9);  // header words
    header.u16(0x0300);
    // The file size in words covers the 9-word (18-byte) header and the records, but not the
    // placeable head.
    header.u32(static_cast<uint32_t>((18 + records.body().size()) / 2));
    header.u16(2);  // objects at once: a brush and a pen, or a font
    header.u32(static_cast<uint32_t>(records.maxRecord()));
    header.u16(0);

    Bytes placeable;
    // The placeable head: key, handle 0, box 0,0,w,h, units per inch and a reserved value. The
    // checksum is the XOR of its first ten 16-bit words (20 bytes).
    placeable.u32(0x9AC6CDD7u);
    placeable.u16(0);
    placeable.i16(0);
    placeable.i16(0);
    placeable.i16(w);
    placeable.i16(h);
    placeable.u16(96);  // units per inch: one unit is one pixel
    placeable.u32(0);
    unsigned checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<unsigned char>(placeable.str()[i]) |
                    static_cast<unsigned char>(placeable.str()[i + 1]) << 8;
    placeable.u16(checksum);
    return placeable.str() + header.str() + records.body().str();
}

std::string writeEmf(const MetaDrawing& drawing) {
    const int w = drawing.size.width(), h = drawing.size.height();
    // EMF coordinates are 32-bit, so only a size of zero or less is refused.
    if (w <= 0 || h <= 0)
        throw std::invalid_argument("a metafile needs a size");
    EmfRecords records;
    Bytes fillMode;
    fillMode.u32(ALTERNATE);
    records.add(19, fillMode);  // EMR_SETPOLYFILLMODE
    Bytes bkMode;
    // Transparent background mode keeps text from painting its cell background.
    bkMode.u32(1);  // TRANSPARENT
    records.add(18, bkMode);
    for (const MetaShape& s : drawing.shapes) {
        Bytes p;
        switch (s.kind) {
        case MetaShape::Kind::Rectangle:
        case MetaShape::Kind::Ellipse:
            emfBrushAndPen(records, s);
            emfBox(p, s.box);
            records.add(s.kind == MetaShape::Kind::Rectangle ? 43 : 42, p);
            // The stock null brush and pen are selected so that handles 1 and 2 are not in use
            // when they are deleted.
            emfSelect(records, 0x80000000u | 5);  // NULL_BRUSH
            emfSelect(records, 0x80000000u | 8);  // NULL_PEN
            emfDelete(records, 1);
            emfDelete(records, 2);
            break;
        case MetaShape::Kind::Polygon: {
            emfBrushAndPen(records, s);
            // The polygon's bounds are the inclusive rectangle of its corners.
            emfRect(p, QPolygon(QList<QPoint>(s.points.begin(), s.points.end())).boundingRect());
            p.u32(static_cast<uint32_t>(s.points.size()));
            for (const QPoint& pt : s.points) {
                p.i32(pt.x());
                p.i32(pt.y());
            }
            records.add(3, p);  // EMR_POLYGON
            emfSelect(records, 0x80000000u | 5);
            emfSelect(records, 0x80000000u | 8);
            emfDelete(records, 1);
            emfDelete(records, 2);
            break;
        }
        case MetaShape::Kind::Text:
            emfText(records, s);
            break;
        }
    }
    // The record has no palette entries, the palette offset is 16, and the size is last: 8 head +
    // 12 body = 20.
    Bytes eof;  // EMR_EOF: no palette; the size of this record last
    eof.u32(0);
    eof.u32(16);
    eof.u32(20);
    records.add(14, eof);

    // EMR_HEADER: bounds in pixels, frame in 0.01 mm at 96 pixels per inch
    // on a reference device of 960 pixels per 254 mm.
    Bytes header;
    header.u32(1);
    header.u32(88);
    emfRect(header, QRect(0, 0, w, h));
    header.i32(0);
    header.i32(0);
    // The frame is in 0.01 mm at 96 pixels per inch: w = 97 gives 96 × 2540 / 96 = 2540, one inch.
    header.i32(static_cast<int32_t>(std::lround((w - 1) * 2540.0 / 96.0)));
    header.i32(static_cast<int32_t>(std::lround((h - 1) * 2540.0 / 96.0)));
    header.u32(0x464D4520u);  // " EMF"
    header.u32(0x10000);
    // The whole file size: the 88-byte header plus all the records.
    header.u32(static_cast<uint32_t>(88 + records.body().size()));
    // The count adds one for the header record itself.
    header.u32(records.count() + 1);
    header.u16(4);  // handles: index 0 and the brush, pen and font
    header.u16(0);
    header.u32(0);  // no description
    header.u32(0);
    header.u32(0);  // no palette
    // 960 pixels over 254 mm (10 inches) is 96 pixels per inch, the same rate used for the frame.
    header.i32(960);
    header.i32(960);
    header.i32(254);
    header.i32(254);
    return header.str() + records.body().str();
}

// Scaling maps drawing coordinates onto the image size. Text is drawn from the baseline with its
// left at anchor.x minus half the width, the same placement as the WMF. The default branch is only
// reached by polygons, because text continues earlier.
QImage paintMetaDrawing(const MetaDrawing& drawing, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(double(size.width()) / drawing.size.width(), double(size.height()) / drawing.size.height());
    for (const MetaShape& s : drawing.shapes) {
        if (s.kind == MetaShape::Kind::Text) {
            p.setFont(qtFont(s));
            p.setPen(s.fill.isValid() ? s.fill : QColor(Qt::black));
            const double width = QFontMetricsF(p.font()).horizontalAdvance(s.text);
            p.drawText(QPointF(s.anchor.x() - width / 2, s.anchor.y()), s.text);
            continue;
        }
        p.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
        p.setPen(s.pen.isValid() ? QPen(s.pen, s.penWidth) : QPen(Qt::NoPen));
        const QRectF box(s.box);
        switch (s.kind) {
        case MetaShape::Kind::Rectangle:
            p.drawRect(box);
            break;
        case MetaShape::Kind::Ellipse:
            p.drawEllipse(box);
            break;
        default:
            p.drawPolygon(QPolygon(QList<QPoint>(s.points.begin(), s.points.end())));
            break;
        }
    }
    // Ending the painter finishes painting before the image is returned.
    p.end();
    return image;
}

}  // namespace makecatalog
