// Pictures of the demo catalog folders, drawn with QPainter: the lobby
// buttons, the partners' banners and posters, the missing-image picture.
#include "demo_files.h"
#include "demo_drawing.h"

#include "demo_logos.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <stdexcept>

namespace makecatalog::demo {
namespace {

// The lobby window's background colour: the buttons' corners take it, since
// the lobby draws the pictures onto an opaque bitmap.
const QColor LobbyColour(0xEF, 0x9A, 0x48);
// Navy is the end colour of the hot button's fill, and the emblem and text colour of the idle
// button.
const QColor Navy(0x1D, 0x4E, 0x89);
// Orange has the same value as LobbyColour; the hot button's emblem is filled with it.
const QColor Orange(0xEF, 0x9A, 0x48);


// Converts UTF-8 text from the partner table and CatalogTexts into a QString for measuring and
// drawing.
QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Smooth edges on shapes and glyphs, and filtered scaling of transformed pixmaps; each picture
// with text turns all three on.
void setUp(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// One advertiser, with each text given in Russian and in English; the drawing functions pick one
// side by their english flag.
struct PartnerDef {
    const char* nameRu;
    const char* nameEn;
    const char* kindRu;  // the banner's small line over the brand
    const char* kindEn;
    const char* brand[2];  // Russian, English
    const char* sloganRu;
    const char* sloganEn;
    const char* pointsRu[3];
    const char* pointsEn[3];
    // Ends of the gradient behind the banner and the poster; from also fills the poster's ticks
    // and, darkened, the banner's frame.
    QColor from, to;
    // Chooses the branch of drawMark that draws the partner's pictogram.
    enum Mark { Sheets, Arrow, Pavilion, Chart } mark;
};

// Invented advertisers of the demonstration catalogs.
const PartnerDef& partnerDef(int index) {
    // Built on first call; the references handed out point into this static table and stay valid
    // for the program's life.
    static const PartnerDef defs[] = {
        {"Типография «Литера»", "Litera Print House", "Типография", "Print house", {"Литера", "Litera"},
         "Визитки, каталоги, упаковка",
         "Business cards, catalogues, packaging",
         {"Офсетная и цифровая печать", "Дизайн и вёрстка", "Тиражи от 50 экземпляров"},
         {"Offset and digital printing", "Design and layout", "Runs from 50 copies"},
         QColor(0x6A, 0x2C, 0x91), QColor(0xB0, 0x45, 0x9B), PartnerDef::Sheets},
        {"Курьерская служба «Стрела»", "Strela Courier", "Курьерская служба", "Courier service",
         {"Стрела", "Strela"}, "Доставка по всей Беларуси за сутки",
         "Next-day delivery across Belarus",
         {"Документы и посылки", "Забор груза от двери", "Отслеживание отправлений"},
         {"Documents and parcels", "Door-to-door pickup", "Parcel tracking"},
         QColor(0xB8, 0x2E, 0x22), QColor(0xE6, 0x7E, 0x22), PartnerDef::Arrow},
        {"Выставочный центр «Нёман-Экспо»", "Neman Expo Centre", "Выставочный центр", "Exhibition centre",
         {"Нёман-Экспо", "Neman Expo"}, "Выставки и ярмарки круглый год",
         "Exhibitions and fairs all year round",
         {"Залы от 100 до 5000 м²", "Конференции и форумы", "Застройка стендов"},
         {"Halls from 100 to 5,000 m²", "Conferences and forums", "Stand construction"},
         QColor(0x0B, 0x6E, 0x6D), QColor(0x1A, 0xA5, 0x89), PartnerDef::Pavilion},
        {"Бизнес-школа «Вектор»", "Vector Business School", "Бизнес-школа", "Business school",
         {"Вектор", "Vector"}, "Обучение для руководителей и команд",
         "Training for managers and teams",
         {"Менеджмент и финансы", "Продажи и маркетинг", "Корпоративные программы"},
         {"Management and finance", "Sales and marketing", "Corporate programmes"},
         QColor(0x16, 0x3F, 0x73), QColor(0x2E, 0x86, 0xC1), PartnerDef::Chart},
    };
    // Any index outside 0..3 throws, so partnerBanner and partnerPoster fail before drawing
    // anything.
    if (index < 0 || index >= static_cast<int>(std::size(defs)))
        throw std::out_of_range("no such partner");
    return defs[index];
}

// Must equal the table's size: partners() loops up to it, so a larger table would leave partners
// out and a smaller one would make partnerDef throw.
constexpr int PartnerCount = 4;

// A partner's mark in Colour inside the square R.
void drawMark(QPainter& p, PartnerDef::Mark mark, const QRectF& r, const QColor& colour) {
    // save and restore keep the pens and brushes set here from leaking into the caller's later
    // drawing.
    p.save();
    // All coordinates are fractions of the side s, so the mark scales with R; a 52 px square gives
    // a 3.12 px stroke.
    const double s = r.width();
    QPen pen(colour, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (mark) {
    case PartnerDef::Sheets: {
        // Three sheets fanned out, the front one with lines of type.
        for (int k = 2; k >= 0; --k) {
            // k runs from 2 down to 0, so the pale back sheets are painted first and the opaque
            // front sheet last; k = 2 starts 0.34 s from the left and 0.06 s from the top, k = 0
            // at 0.14 s and 0.22 s.
            const QRectF sheet(r.left() + s * (0.14 + 0.1 * k), r.top() + s * (0.22 - 0.08 * k), s * 0.5, s * 0.62);
            QColor fill = colour;
            // Back sheets are translucent: k = 2 gives alpha 0.35, k = 1 gives 0.45; the front
            // sheet is opaque.
            fill.setAlphaF(k == 0 ? 1.0f : 0.35f + 0.1f * static_cast<float>(2 - k));
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(sheet, s * 0.05, s * 0.05);
            if (k == 0) {
                p.setPen(Qt::NoPen);
                // Contrasts with the mark: on a light mark (lightness over 128, as with the white
                // both callers pass) the type lines are translucent black, otherwise translucent
                // white.
                QColor ink = colour.lightness() > 128 ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 150);
                p.setBrush(ink);
                for (int line = 0; line < 4; ++line) {
                    // The last of the four lines is shorter, like a paragraph's end; lines lie
                    // 0.11 s apart from 0.12 s below the sheet's top.
                    const double w = line == 3 ? 0.22 : 0.34;
                    p.drawRoundedRect(QRectF(sheet.left() + s * 0.08, sheet.top() + s * (0.12 + 0.11 * line),
                                             s * w, s * 0.045),
                                      s * 0.02, s * 0.02);
                }
            }
        }
        break;
    }
    case PartnerDef::Arrow: {
        QPainterPath arrow;
        // Seven points: the shaft from 0.34 s to 0.62 s, then the head, whose tip at 0.92 s sits
        // on the square's vertical middle.
        arrow.moveTo(r.left() + s * 0.34, r.top() + s * 0.38);
        arrow.lineTo(r.left() + s * 0.62, r.top() + s * 0.38);
        arrow.lineTo(r.left() + s * 0.62, r.top() + s * 0.22);
        arrow.lineTo(r.left() + s * 0.92, r.top() + s * 0.5);
        arrow.lineTo(r.left() + s * 0.62, r.top() + s * 0.78);
        arrow.lineTo(r.left() + s * 0.62, r.top() + s * 0.62);
        arrow.lineTo(r.left() + s * 0.34, r.top() + s * 0.62);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(arrow);
        // Speed lines behind it.
        p.setPen(pen);
        for (int k = 0; k < 3; ++k) {
            // Lines at 0.36 s, 0.50 s and 0.64 s down; the middle one starts 0.05 s further right,
            // and all end at 0.24 s, short of the shaft.
            const double y = r.top() + s * (0.36 + 0.14 * k);
            const double x0 = r.left() + s * (0.08 + 0.05 * (k % 2));
            p.drawLine(QPointF(x0, y), QPointF(r.left() + s * 0.24, y));
        }
        break;
    }
    case PartnerDef::Pavilion: {
        // A hall with a vaulted roof over the river waves.
        QPainterPath roof;
        // The curve rises from 0.58 s and comes back to the same height; closeSubpath joins its
        // ends along that baseline, so the filled shape is a dome.
        roof.moveTo(r.left() + s * 0.1, r.top() + s * 0.58);
        roof.cubicTo(r.left() + s * 0.2, r.top() + s * 0.1, r.left() + s * 0.8, r.top() + s * 0.1,
                     r.left() + s * 0.9, r.top() + s * 0.58);
        roof.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(roof);
        // Same contrast rule as the type lines: the window cut-outs are dark on a light mark and
        // light on a dark one.
        QColor cut = colour.lightness() > 128 ? QColor(0, 0, 0, 70) : QColor(255, 255, 255, 120);
        p.setBrush(cut);
        for (int k = 0; k < 3; ++k)
            p.drawRect(QRectF(r.left() + s * (0.3 + 0.15 * k), r.top() + s * 0.38, s * 0.07, s * 0.2));
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
        for (int k = 0; k < 2; ++k) {
            QPainterPath wave;
            const double y = r.top() + s * (0.72 + 0.13 * k);
            wave.moveTo(r.left() + s * 0.1, y);
            // Four cubic segments 0.2 s wide carry each wave from 0.1 s to 0.9 s, swinging 0.06 s
            // above and below its base line.
            for (int i = 0; i < 4; ++i) {
                const double x = r.left() + s * (0.1 + 0.2 * i);
                wave.cubicTo(x + s * 0.05, y - s * 0.06, x + s * 0.15, y + s * 0.06, x + s * 0.2, y);
            }
            p.drawPath(wave);
        }
        break;
    }
    case PartnerDef::Chart: {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (int k = 0; k < 3; ++k) {
            // Bars grow from left to right, 0.22 s, 0.40 s and 0.58 s high, all standing 0.1 s
            // above the square's bottom.
            const double h = s * (0.22 + 0.18 * k);
            p.drawRoundedRect(QRectF(r.left() + s * (0.14 + 0.22 * k), r.bottom() - s * 0.1 - h, s * 0.15, h),
                              s * 0.03, s * 0.03);
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QPointF a(r.left() + s * 0.1, r.top() + s * 0.5), b(r.left() + s * 0.42, r.top() + s * 0.3),
            c(r.left() + s * 0.56, r.top() + s * 0.38), d(r.left() + s * 0.86, r.top() + s * 0.12);
        p.drawPolyline(QList<QPointF>{a, b, c, d});
        // A triangle with corners just past d, left of d and below d, so it points up and right
        // along the line's last leg.
        QPainterPath head;
        head.moveTo(d + QPointF(s * 0.02, -s * 0.02));
        head.lineTo(d + QPointF(-s * 0.14, s * 0.0));
        head.lineTo(d + QPointF(s * 0.0, s * 0.14));
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(head);
        break;
    }
    }
    p.restore();
}

// Soft light circles over a gradient, as in printed advertisements.
void drawGlow(QPainter& p, const QRectF& area, const QPointF& centre, double radius) {
    // Translucent white at the centre fading to transparent at the radius; the whole area is
    // filled, so only the part of the circle inside it shows, and the centre may lie outside.
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(area);
}

}  // namespace

std::vector<Partner> partners(bool english) {
    std::vector<Partner> out;
    // Names are 1-based: partner 0 gets banner1.png and poster1.png.
    for (int i = 0; i < PartnerCount; ++i) {
        const PartnerDef& d = partnerDef(i);
        out.push_back({"banner" + std::to_string(i + 1) + ".png", "poster" + std::to_string(i + 1) + ".png",
                       english ? d.nameEn : d.nameRu});
    }
    return out;
}

std::string lobbyButton(const CatalogTexts& texts, bool english, bool hot) {
    requireGuiApplication();
    // An opaque format; the fill below gives every pixel outside the rounded body the lobby's
    // colour.
    constexpr int W = 280, H = 40;
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(LobbyColour);
    {
        QPainter p(&image);
        setUp(p);
        // Inset 1.5 px at the sides and top, and 4 px shorter in all, leaving room for the shadow
        // drawn 1.5 px lower.
        const QRectF body(1.5, 1.5, W - 3, H - 4);
        // A soft shadow under the button.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9C, 0x55, 0x1A, 110));
        // The shadow is the body's shape moved down and drawn first, so the body covers all but
        // its lower edge.
        p.drawRoundedRect(body.translated(0, 1.5), 9, 9);

        QLinearGradient fill(body.topLeft(), body.bottomLeft());
        // hot gives a blue-to-navy fill with white text; otherwise a white-to-cream fill with navy
        // text.
        if (hot) {
            fill.setColorAt(0, QColor(0x2F, 0x6E, 0xB8));
            fill.setColorAt(1, Navy);
        } else {
            fill.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
            fill.setColorAt(1, QColor(0xF4, 0xEE, 0xE6));
        }
        p.setBrush(fill);
        p.setPen(QPen(hot ? QColor(0x12, 0x35, 0x60) : QColor(0xC0, 0x68, 0x22), 1.2));
        p.drawRoundedRect(body, 9, 9);

        // The emblem: a little directory page.
        const QRectF emblem(10, 8, 24, 24);
        p.setPen(Qt::NoPen);
        p.setBrush(hot ? Orange : Navy);
        p.drawRoundedRect(emblem, 5, 5);
        p.setBrush(QColor(255, 255, 255));
        for (int k = 0; k < 3; ++k)
            p.drawRoundedRect(QRectF(emblem.left() + 6, emblem.top() + 6.5 + 4.5 * k, k == 2 ? 8 : 12, 2.2), 1, 1);

        // The language badge at the right end.
        const QString language = english ? QStringLiteral("EN") : QStringLiteral("RU");
        const QFont badgeFont = DemoFont(10, true);
        // The badge is the two letters' width in the 10 px bold font plus 6 px padding each side,
        // placed 12 px from the right edge.
        const double badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(language) + 12;
        const QRectF badge(W - 12 - badgeWidth, 11, badgeWidth, 17);
        const QColor badgeColour = hot ? QColor(255, 255, 255, 210) : QColor(0xC0, 0x68, 0x22);
        p.setPen(QPen(badgeColour, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(badge, 8.5, 8.5);
        p.setFont(badgeFont);
        p.drawText(badge, Qt::AlignCenter, language);

        // The catalog's name.
        const QString name = q(texts.name);
        // The name takes the space from x = 44 (the emblem ends at 34) to 8 px before the badge.
        const double left = emblem.right() + 10, right = badge.left() - 8;
        const QRectF text(left, 0, right - left, H - 1);
        // Shrinks the name from 16 px towards 10 px in 1 px steps until it fits.
        p.setFont(FittedFont(name, text.width(), 16, 10, true, 1));
        p.setPen(hot ? QColor(255, 255, 255) : Navy);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    // The painter's block has closed, so the painter has ended before the image is encoded.
    return EncodePng(image);
}

std::string partnerBanner(int index, bool english) {
    requireGuiApplication();
    const PartnerDef& d = partnerDef(index);
    constexpr int W = 288, H = 72;
    QImage image(W, H, QImage::Format_RGB32);
    {
        QPainter p(&image);
        setUp(p);
        const QRectF all(0, 0, W, H);
        QLinearGradient fill(all.topLeft(), all.topRight());
        fill.setColorAt(0, d.from);
        fill.setColorAt(1, d.to);
        p.fillRect(all, fill);
        // The glow's centre lies above the banner (y = -28.8) with radius 115.2, so only its lower
        // part lights the top right.
        drawGlow(p, all, QPointF(W * 0.8, -H * 0.4), H * 1.6);
        // Diagonal light stripes at the right end.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 22));
        for (int k = 0; k < 3; ++k) {
            // Stripes start at x = 218, 240 and 262; each is a 12 px wide parallelogram leaning 28
            // px right from bottom to top.
            const double x = W - 70 + 22 * k;
            p.drawPolygon(QPolygonF({QPointF(x, H), QPointF(x + 12, H), QPointF(x + 40, 0), QPointF(x + 28, 0)}));
        }

        drawMark(p, d.mark, QRectF(10, 10, 52, 52), QColor(255, 255, 255));
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        // A thin divider between mark and texts, at a half-pixel x so the 1 px line covers one
        // pixel column.
        p.drawLine(QPointF(72.5, 14), QPointF(72.5, H - 14));

        // The kind of business small, the brand large, the slogan under it.
        const QString kind = q(english ? d.kindEn : d.kindRu).toUpper();
        const QString brand = q(d.brand[english ? 1 : 0]);
        const QString slogan = q(english ? d.sloganEn : d.sloganRu);
        // The text column runs from x = 84 to 10 px short of the right edge: 194 px wide.
        const double left = 84, width = W - left - 10;
        QFont kindFont = FittedFont(kind, width, 10, 7, true, 1);
        kindFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        p.setFont(kindFont);
        p.setPen(QColor(255, 255, 255, 190));
        p.drawText(QRectF(left, 9, width, 14), Qt::AlignLeft | Qt::AlignVCenter, kind);
        p.setPen(QColor(255, 255, 255));
        p.setFont(FittedFont(brand, width, 22, 12, true, 1));
        p.drawText(QRectF(left, 22, width, 28), Qt::AlignLeft | Qt::AlignVCenter, brand);
        p.setPen(QColor(255, 255, 255, 225));
        p.setFont(FittedFont(slogan, width, 11, 8, false, 1));
        p.drawText(QRectF(left, 49, width, 15), Qt::AlignLeft | Qt::AlignVCenter, slogan);

        // A 1 px frame, darker than the left gradient colour, on half-pixel coordinates so it lies
        // on the outermost pixels.
        p.setPen(QPen(d.from.darker(140), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
    }
    return EncodePng(image);
}

std::string partnerPoster(int index, bool english) {
    requireGuiApplication();
    const PartnerDef& d = partnerDef(index);
    constexpr int W = 640, H = 400;
    QImage image(W, H, QImage::Format_RGB32);
    {
        QPainter p(&image);
        setUp(p);
        const QRectF all(0, 0, W, H);
        QLinearGradient fill(all.topLeft(), all.bottomRight());
        fill.setColorAt(0, d.from);
        fill.setColorAt(1, d.to);
        p.fillRect(all, fill);
        // One glow near the top right, one centred below the bottom edge so only its upper part
        // shows.
        drawGlow(p, all, QPointF(W * 0.85, H * 0.05), 300);
        drawGlow(p, all, QPointF(W * 0.1, H * 1.1), 220);

        // Heading: the mark, the name and the slogan.
        drawMark(p, d.mark, QRectF(36, 34, 104, 104), QColor(255, 255, 255));
        const QString name = q(english ? d.nameEn : d.nameRu);
        const QString slogan = q(english ? d.sloganEn : d.sloganRu);
        // Name and slogan share a 444 px column from x = 164 to 32 px short of the right edge,
        // right of the 104 px mark.
        const double left = 164, width = W - left - 32;
        p.setPen(QColor(255, 255, 255));
        p.setFont(FittedFont(name, width, 36, 18, true, 1));
        p.drawText(QRectF(left, 40, width, 52), Qt::AlignLeft | Qt::AlignVCenter, name);
        p.setPen(QColor(255, 255, 255, 230));
        p.setFont(FittedFont(slogan, width, 20, 12, false, 1));
        p.drawText(QRectF(left, 92, width, 34), Qt::AlignLeft | Qt::AlignVCenter, slogan);

        // A white card with the services.
        const QRectF card(36, 166, W - 72, 172);
        // The card's shadow is its own shape 4 px lower in translucent black, drawn before the
        // card.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(card.translated(0, 4), 14, 14);
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(card, 14, 14);
        const QFont pointFont = DemoFont(19, false);
        for (int k = 0; k < 3; ++k) {
            // Rows 46 px apart: the ticks start at y = 192, 238 and 284.
            const double y = card.top() + 26 + 46 * k;
            const QRectF tick(card.left() + 28, y, 26, 26);
            p.setPen(Qt::NoPen);
            p.setBrush(d.from);
            p.drawEllipse(tick);
            p.setPen(QPen(QColor(255, 255, 255), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QList<QPointF>{tick.topLeft() + QPointF(7, 13.5), tick.topLeft() + QPointF(11.5, 18),
                                          tick.topLeft() + QPointF(19.5, 9)});
            p.setPen(QColor(0x23, 0x27, 0x2E));
            p.setFont(pointFont);
            const QString point = q(english ? d.pointsEn[k] : d.pointsRu[k]);
            // The text starts 16 px right of the tick; its box spans from 4 px above the tick to
            // 30 px below its top, so its centre matches the tick's.
            p.drawText(QRectF(tick.right() + 16, y - 4, card.width() - 100, 34), Qt::AlignLeft | Qt::AlignVCenter,
                       point);
        }

        // Footer: this is an invented advertisement.
        p.setPen(QColor(255, 255, 255, 210));
        p.setFont(DemoFont(13, false));
        p.drawText(QRectF(36, H - 50, W - 72, 36), Qt::AlignLeft | Qt::AlignVCenter,
                   english ? QStringLiteral("Catalogue partner \u00B7 a demonstration advertisement")
                           : QStringLiteral("Партнёр каталога \u00B7 демонстрационная реклама"));
    }
    return EncodePng(image);
}

std::string missingPicture() {
    constexpr int W = 96, H = 64;
    // This picture keeps an alpha channel and starts transparent, so everything outside the
    // rounded frame stays see-through.
    QImage image(W, H, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF frame(1.5, 1.5, W - 3, H - 3);
        p.setPen(QPen(QColor(0xD3, 0xD9, 0xE2), 1));
        p.setBrush(QColor(0xF3, 0xF5, 0xF8));
        p.drawRoundedRect(frame, 6, 6);
        // A landscape pictogram: sun and two hills.
        const QColor ink(0xC3, 0xCC, 0xD8);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(62, 22), 6, 6);
        QPainterPath hills;
        hills.moveTo(24, 48);
        hills.lineTo(40, 28);
        hills.lineTo(50, 39);
        hills.lineTo(57, 32);
        hills.lineTo(72, 48);
        hills.closeSubpath();
        p.drawPath(hills);
    }
    return EncodePng(image);
}

}  // namespace makecatalog::demo
