// Advertisements of the demo program folder, drawn with QPainter in the
// manner of the partners' posters: a gradient in the advertiser's colours,
// its mark on a white disc, the name, the slogan and, on the large picture,
// a white card with what it offers.
#include "demo_advertisements.h"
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

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace makecatalog::demo {
namespace {


// Chooses the shape drawMark paints inside the white disc; each AdvertDef names exactly one.
enum class Mark { Coins, Chair, Plane, Code, Drop, House };

// One advertiser. The file name is used for both its pictures, in Small and in Large. The texts
// are UTF-8 and drawn as they stand. The gradient runs from `from` to `to`, and `from` also
// colours the mark, the ticks and the phone number. drawLarge reads points[0] to points[2], so all
// three must be set.
struct AdvertDef {
    const char* file;
    const char* kind;
    const char* brand;
    const char* slogan;
    const char* points[3];
    const char* phone;
    QColor from, to;
    Mark mark;
};

// Invented advertisers; the phone numbers are of no one.
const AdvertDef Adverts[] = {
    {"bank.jpg", "Банк", "Соболь", "Кредиты для малого бизнеса",
     {"Решение по кредиту за один день", "Расчётный счёт без абонентской платы", "Зарплатные проекты"},
     "+375 17 555-01-01", QColor(0x0E, 0x5A, 0x4F), QColor(0x2A, 0x9D, 0x78), Mark::Coins},
    {"furniture.jpg", "Мебельная фабрика", "Древо", "Офисная мебель на заказ",
     {"Столы, шкафы и стеллажи по вашим размерам", "Замер и доставка бесплатно", "Гарантия пять лет"},
     "+375 152 55-02-02", QColor(0x6B, 0x3E, 0x1F), QColor(0xC0, 0x7A, 0x3A), Mark::Chair},
    {"travel.jpg", "Турагентство", "Горизонт", "Деловые поездки и отдых",
     {"Билеты и гостиницы для командировок", "Выставки и конференции за рубежом", "Отдых для всей семьи"},
     "+375 17 555-03-03", QColor(0x10, 0x5F, 0x9E), QColor(0x2E, 0xB3, 0xD6), Mark::Plane},
    {"school.jpg", "Учебный центр", "Код", "Курсы программирования для взрослых",
     {"Вечерние группы до десяти человек", "Практика на настоящих проектах", "Сертификат по окончании"},
     "+375 17 555-04-04", QColor(0x4A, 0x23, 0x8C), QColor(0x8E, 0x4D, 0xC9), Mark::Code},
    {"dairy.jpg", "Молочный завод", "Белая роса", "Свежие продукты каждый день",
     {"Молоко, кефир и творог без консервантов", "Доставка в магазины области", "Оптовым покупателям скидки"},
     "+375 152 55-05-05", QColor(0x1F, 0x5C, 0xA8), QColor(0x7F, 0xB8, 0xE8), Mark::Drop},
    {"building.jpg", "Строительство", "Кирпичный дом", "Строим под ключ",
     {"Жилые дома и склады", "Проект, смета и разрешения", "Собственная техника"},
     "+375 17 555-06-06", QColor(0x9A, 0x2B, 0x1E), QColor(0xE0, 0x6A, 0x3B), Mark::House},
};

// Both picture drawers call this right after opening the painter, so every shape and text is
// antialiased.
void setUp(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// The advertiser's mark in Colour inside the square R.
void drawMark(QPainter& p, Mark mark, const QRectF& r, const QColor& colour) {
    // save and restore wrap the whole switch, so the pens and brushes set by the cases do not leak
    // back to the caller.
    p.save();
    const double s = r.width();
    // Maps fractions of the side to points. With r at (10, 20) and side 100, at(0.5, 0.25) gives
    // (60, 45). Only the width is used, so R is taken as square and a taller rectangle still
    // scales the shapes by its width.
    const auto at = [&](double x, double y) { return QPointF(r.left() + s * x, r.top() + s * y); };
    // Only the chair's legs use this pen; its stroke is 7% of the side.
    QPen pen(colour, s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    switch (mark) {
    case Mark::Coins: {
        // A stack of coins beside a rising bar.
        for (int k = 0; k < 4; ++k) {
            // Each coin sits 0.12 of the side higher than the last: k=0 has its top at 0.62 and
            // k=3 at 0.26. Drawing from the bottom up lets each upper coin cover the one below.
            const QRectF coin(r.left() + s * 0.12, r.top() + s * (0.62 - 0.12 * k), s * 0.46, s * 0.17);
            p.setBrush(colour);
            // The full-colour ellipse shifted down, plus the rectangle joining it to the centre
            // line, forms the coin's rim. The lighter face drawn last sits on top.
            p.drawEllipse(coin.translated(0, s * 0.05));
            p.drawRect(QRectF(coin.left(), coin.center().y(), coin.width(), s * 0.05));
            p.setBrush(colour.lighter(150));
            p.drawEllipse(coin);
        }
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(at(0.66, 0.36), at(0.8, 0.84)), s * 0.03, s * 0.03);
        // The second bar is moved right by 0.06, so it spans 0.78 to 0.92 and stands clear of the
        // first bar, which spans 0.66 to 0.8.
        p.drawRoundedRect(QRectF(at(0.72, 0.2), at(0.86, 0.84)).translated(s * 0.06, 0), s * 0.03, s * 0.03);
        break;
    }
    case Mark::Chair: {
        p.drawRoundedRect(QRectF(at(0.3, 0.12), at(0.7, 0.52)), s * 0.08, s * 0.08);  // back
        p.drawRoundedRect(QRectF(at(0.22, 0.52), at(0.78, 0.62)), s * 0.05, s * 0.05);  // seat
        p.drawRect(QRectF(at(0.47, 0.62), at(0.53, 0.76)));  // post
        // The legs need a stroking pen; the pen is dropped again before the three wheel ellipses
        // so they are filled only.
        p.setPen(pen);
        p.drawLine(at(0.24, 0.86), at(0.5, 0.76));
        p.drawLine(at(0.76, 0.86), at(0.5, 0.76));
        p.drawLine(at(0.5, 0.76), at(0.5, 0.88));
        p.setPen(Qt::NoPen);
        for (double x : {0.24, 0.5, 0.76})
            p.drawEllipse(at(x, 0.88), s * 0.045, s * 0.045);
        break;
    }
    case Mark::Plane: {
        // The sun is painted before the plane, so the plane's body overlaps it.
        QColor sun = QColor(0xEF, 0x9A, 0x48);
        p.setBrush(sun);
        p.drawEllipse(at(0.68, 0.3), s * 0.14, s * 0.14);
        p.setBrush(colour);
        QPainterPath plane;
        plane.moveTo(at(0.1, 0.62));
        plane.lineTo(at(0.42, 0.52));
        plane.lineTo(at(0.3, 0.3));
        plane.lineTo(at(0.38, 0.28));
        plane.lineTo(at(0.58, 0.48));
        plane.lineTo(at(0.84, 0.42));
        // The quadratic segment rounds the plane's nose; every other edge is straight.
        plane.quadTo(at(0.94, 0.42), at(0.9, 0.5));
        plane.lineTo(at(0.62, 0.6));
        plane.lineTo(at(0.56, 0.84));
        plane.lineTo(at(0.48, 0.86));
        plane.lineTo(at(0.46, 0.64));
        plane.lineTo(at(0.2, 0.72));
        plane.closeSubpath();
        p.drawPath(plane);
        break;
    }
    case Mark::Code: {
        // This mark is stroked, not filled. The brackets use the mark colour and the slash uses
        // orange, both 10% of the side wide.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QList<QPointF>{at(0.34, 0.28), at(0.14, 0.5), at(0.34, 0.72)});
        p.drawPolyline(QList<QPointF>{at(0.66, 0.28), at(0.86, 0.5), at(0.66, 0.72)});
        p.setPen(QPen(QColor(0xEF, 0x9A, 0x48), s * 0.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(0.56, 0.2), at(0.44, 0.8));
        break;
    }
    case Mark::Drop: {
        // Four cubic segments run from the tip at the top round the bottom and back, mirrored
        // about x = 0.5.
        QPainterPath drop;
        drop.moveTo(at(0.5, 0.1));
        drop.cubicTo(at(0.58, 0.28), at(0.8, 0.46), at(0.8, 0.62));
        drop.cubicTo(at(0.8, 0.8), at(0.66, 0.9), at(0.5, 0.9));
        drop.cubicTo(at(0.34, 0.9), at(0.2, 0.8), at(0.2, 0.62));
        drop.cubicTo(at(0.2, 0.46), at(0.42, 0.28), at(0.5, 0.1));
        p.drawPath(drop);
        // A translucent white oval on the left side of the drop reads as a highlight.
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(at(0.38, 0.6), s * 0.06, s * 0.1);
        break;
    }
    case Mark::House: {
        // The walls span 0.18 to 0.62 and the roof 0.1 to 0.7, so the roof overhangs by 0.08 on
        // each side.
        p.drawRect(QRectF(at(0.18, 0.5), at(0.62, 0.86)));
        QPainterPath roof;
        roof.moveTo(at(0.1, 0.52));
        roof.lineTo(at(0.4, 0.26));
        roof.lineTo(at(0.7, 0.52));
        roof.closeSubpath();
        p.drawPath(roof);
        // The window and door are painted white over the walls; the brush is left white after
        // them.
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRectF(at(0.26, 0.58), at(0.36, 0.68)));
        p.drawRect(QRectF(at(0.44, 0.6), at(0.54, 0.86)));
        // The crane beside it.
        p.setPen(QPen(QColor(0xEF, 0x9A, 0x48), s * 0.05, Qt::SolidLine, Qt::RoundCap));
        // The crane's mast, then its jib along the top, then a thinner hook line hanging from the
        // jib.
        p.drawLine(at(0.8, 0.86), at(0.8, 0.14));
        p.drawLine(at(0.6, 0.16), at(0.94, 0.16));
        p.setPen(QPen(QColor(0xEF, 0x9A, 0x48), s * 0.02));
        p.drawLine(at(0.66, 0.16), at(0.66, 0.36));
        break;
    }
    }
    p.restore();
}

void drawBackground(QPainter& p, const QRectF& all, const AdvertDef& d) {
    // The gradient runs diagonally, from d.from at the top left to d.to at the bottom right.
    QLinearGradient fill(all.topLeft(), all.bottomRight());
    fill.setColorAt(0, d.from);
    fill.setColorAt(1, d.to);
    p.fillRect(all, fill);
    // Two soft glows, their centres given as fractions of width and height and their radii as
    // fractions of width. One sits at the top right with radius 0.7; the other sits just below the
    // bottom left with radius 0.5. Each fades from alpha 60 to fully clear.
    for (const auto& [cx, cy, radius] : {std::tuple{0.9, 0.0, 0.7}, std::tuple{0.0, 1.1, 0.5}}) {
        QRadialGradient glow(QPointF(all.width() * cx, all.height() * cy), all.width() * radius);
        glow.setColorAt(0, QColor(255, 255, 255, 60));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(all, glow);
    }
    // Light stripes along the diagonal.
    p.setPen(Qt::NoPen);
    // Alpha 16 keeps the stripes faint over the gradient.
    p.setBrush(QColor(255, 255, 255, 16));
    const double w = all.width(), h = all.height();
    for (int k = 0; k < 3; ++k) {
        // The stripes start at 0.58, 0.67 and 0.76 of the width along the bottom and lean right by
        // 0.25 of the width at the top, each 0.05 wide. At W = 240 the first stripe's foot spans
        // 139.2 to 151.2.
        const double x = w * (0.58 + 0.09 * k);
        p.drawPolygon(QPolygonF({QPointF(x, h), QPointF(x + w * 0.05, h), QPointF(x + w * 0.3, 0), QPointF(x + w * 0.25, 0)}));
    }
}

// A dark shadow disc is drawn 4% of the height lower, then the white disc over it, then the mark
// inset 18% on each side. A 58 px disc gives an inset of 10.44 and a mark 37.12 px wide.
void drawMarkDisc(QPainter& p, const QRectF& disc, const AdvertDef& d) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(disc.translated(0, disc.height() * 0.04));
    p.setBrush(Qt::white);
    p.drawEllipse(disc);
    const double inset = disc.width() * 0.18;
    drawMark(p, d.mark, disc.adjusted(inset, inset, -inset, -inset), d.from);
}

// The small picture is 240 by 160, with the disc at the top left and the texts in a column to its
// right.
QImage drawSmall(const AdvertDef& d) {
    constexpr int W = 240, H = 160;
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    setUp(p);
    const QRectF all(0, 0, W, H);
    drawBackground(p, all, d);
    drawMarkDisc(p, QRectF(14, 16, 58, 58), d);

    // The column starts at 84, the disc's 14 + 58 plus a 12 px gap, and is 146 px wide.
    const double left = 84, width = W - left - 10;
    const QString kind = QString::fromUtf8(d.kind).toUpper();
    QFont kindFont = FittedFont(kind, width, 10, 7, true, 0.5);
    kindFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(kindFont);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(left, 18, width, 14), Qt::AlignLeft | Qt::AlignVCenter, kind);
    const QString brand = QString::fromUtf8(d.brand);
    p.setPen(Qt::white);
    p.setFont(FittedFont(brand, width, 24, 13, true, 0.5));
    p.drawText(QRectF(left, 31, width, 30), Qt::AlignLeft | Qt::AlignVCenter, brand);
    p.setPen(QColor(255, 255, 255, 230));
    p.setFont(DemoFont(12, false));
    // Only the slogan wraps, inside a box 34 px high.
    p.drawText(QRectF(left, 62, width, 34), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromUtf8(d.slogan));

    // The phone on a white band.
    const QRectF band(0, H - 38, W, 38);
    // The bottom 38 px form a white band with a 3 px orange strip on top. The phone's rectangle
    // starts 3 px down so it clears the strip.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(band);
    p.setBrush(QColor(0xEF, 0x9A, 0x48));
    p.drawRect(QRectF(0, band.top(), W, 3));
    p.setPen(d.from);
    p.setFont(DemoFont(15, true));
    p.drawText(band.adjusted(14, 3, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(d.phone));
    // The painter is ended before the image is returned, so all drawing has finished on it.
    p.end();
    return image;
}

// The large picture is 800 by 560. Its texts start at 252, the disc's 48 + 168 plus a 36 px gap,
// in a column 500 px wide.
QImage drawLarge(const AdvertDef& d) {
    constexpr int W = 800, H = 560;
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    setUp(p);
    const QRectF all(0, 0, W, H);
    drawBackground(p, all, d);
    drawMarkDisc(p, QRectF(48, 48, 168, 168), d);

    const double left = 252, width = W - left - 48;
    const QString kind = QString::fromUtf8(d.kind).toUpper();
    QFont kindFont = FittedFont(kind, width, 20, 12, true, 0.5);
    kindFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(kindFont);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(left, 62, width, 28), Qt::AlignLeft | Qt::AlignVCenter, kind);
    const QString brand = QString::fromUtf8(d.brand);
    p.setPen(Qt::white);
    p.setFont(FittedFont(brand, width, 68, 30, true, 0.5));
    p.drawText(QRectF(left, 90, width, 80), Qt::AlignLeft | Qt::AlignVCenter, brand);
    p.setPen(QColor(255, 255, 255, 235));
    const QString slogan = QString::fromUtf8(d.slogan);
    p.setFont(FittedFont(slogan, width, 28, 16, false, 0.5));
    p.drawText(QRectF(left, 172, width, 40), Qt::AlignLeft | Qt::AlignVCenter, slogan);

    // A white card with what the advertiser offers and its phone.
    const QRectF card(48, 260, W - 96, 220);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(card.translated(0, 5), 18, 18);
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 18, 18);
    for (int k = 0; k < 3; ++k) {
        // The three rows sit 44 px apart, starting 30 px below the card's top: y is 290, 334 and
        // 378.
        const double y = card.top() + 30 + 44 * k;
        const QRectF tick(card.left() + 32, y, 28, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(d.from);
        p.drawEllipse(tick);
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The check mark's points are offsets inside the 28 px tick circle.
        p.drawPolyline(QList<QPointF>{tick.topLeft() + QPointF(7.5, 14.5), tick.topLeft() + QPointF(12.5, 19.5),
                                      tick.topLeft() + QPointF(21, 9.5)});
        p.setPen(QColor(0x23, 0x27, 0x2E));
        p.setFont(DemoFont(21, false));
        p.drawText(QRectF(tick.right() + 18, y - 4, card.width() - 120, 36), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(d.points[k]));
    }
    // The phone band is the card's last 52 px, y 428 to 480, topped by a light rule inset 24 px at
    // each end.
    const QRectF phoneBand(card.left(), card.bottom() - 52, card.width(), 52);
    p.setPen(QPen(QColor(0xE4, 0xE8, 0xEE), 1));
    p.drawLine(phoneBand.topLeft() + QPointF(24, 0), phoneBand.topRight() - QPointF(24, 0));
    p.setPen(d.from);
    p.setFont(DemoFont(24, true));
    // The phone number is aligned left and the calling hours right within the same rectangle, so
    // they share one baseline line.
    p.drawText(phoneBand.adjusted(32, 0, -32, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(d.phone));
    p.setPen(QColor(0x8A, 0x94, 0xA3));
    p.setFont(DemoFont(15, false));
    p.drawText(phoneBand.adjusted(32, 0, -32, 0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Звоните ежедневно с 9 до 20"));

    p.setPen(QColor(255, 255, 255, 210));
    p.setFont(DemoFont(14, false));
    // The disclaimer sits on the gradient below the card, in the bottom 58 px.
    p.drawText(QRectF(48, H - 58, W - 96, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Демонстрационная реклама: компания и телефон вымышлены"));
    p.end();
    return image;
}

}  // namespace

// One Advertisement for each Adverts entry, in table order, holding the small and then the large
// picture, each passed to EncodeJpeg with 90. The GUI check runs before any drawing.
std::vector<Advertisement> drawAdvertisements() {
    requireGuiApplication();
    std::vector<Advertisement> out;
    for (const AdvertDef& d : Adverts)
        out.push_back({d.file, EncodeJpeg(drawSmall(d), 90), EncodeJpeg(drawLarge(d), 90)});
    return out;
}

void writeAdvertisements(const std::string& DataFolder) {
    namespace fs = std::filesystem;
    // Only the Russian folder is written. Both subfolders are created up front, and folders that
    // already exist are accepted.
    const fs::path root = fs::path(DataFolder) / "Russian" / "Advertisement";
    fs::create_directories(root / "Small");
    fs::create_directories(root / "Large");
    for (const Advertisement& advert : drawAdvertisements()) {
        // Each folder name is paired with a pointer to its bytes, so the loop does not copy the
        // JPEG data.
        for (const auto& [folder, bytes] : {std::pair{"Small", &advert.small}, std::pair{"Large", &advert.large}}) {
            std::ofstream file(root / folder / advert.name, std::ios::binary);
            file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
            // The stream is checked after the write, so a file that failed to open raises the same
            // error. Files already written stay in place when a later one throws, and existing
            // files of the same name are truncated and replaced.
            if (!file)
                throw std::runtime_error("cannot write " + (root / folder / advert.name).string());
        }
    }
}

}  // namespace makecatalog::demo
