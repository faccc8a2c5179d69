#include "skin/decorative_panel.h"

#include "skin/picture_graphics.h"

#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace skin {

TDecorativePanel::TDecorativePanel(QWidget* Parent) : QWidget(Parent), m_color(palette().color(QPalette::Button)) {
    resize(185, 41);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_margins.OnChange = [this] { relayout(); };
    relayout();
}

TDecorativePanel::~TDecorativePanel() { m_margins.OnChange = nullptr; }

void TDecorativePanel::SetWallpaper(const TGraphic* Value) {
    m_wallpaper = Value ? Value->Clone() : nullptr;
    update();
}

void TDecorativePanel::SetColor(const QColor& Value) {
    m_color = Value;
    setAttribute(Qt::WA_OpaquePaintEvent, Value.isValid());
    update();
}

void TDecorativePanel::SetEdgeBorders(int Value) {
    m_edges = Value;
    relayout();
}

void TDecorativePanel::SetEdgeInner(TEdgeStyle Value) {
    m_edgeInner = Value;
    relayout();
}

void TDecorativePanel::SetEdgeOuter(TEdgeStyle Value) {
    m_edgeOuter = Value;
    relayout();
}

void TDecorativePanel::SetBorderWidth(int Value) {
    m_borderWidth = Value;
    relayout();
}

int TDecorativePanel::edgeWidth() const { return (m_edgeInner != esNone) + (m_edgeOuter != esNone); }

void TDecorativePanel::relayout() {
    const int e = edgeWidth();
    auto side = [&](int bit) { return ((m_edges & bit) ? e : 0) + m_borderWidth; };
    setContentsMargins(side(ebLeft) + m_margins.Left(), side(ebTop) + m_margins.Top(),
                       side(ebRight) + m_margins.Right(), side(ebBottom) + m_margins.Bottom());
    update();
}

TDecorativePanel::TDockEdge TDecorativePanel::DockEdgeAt(const QPoint& Point) const {
    const int x = Point.x(), y = Point.y();
    if (x <= 0 && (m_dockEdges & ebLeft))
        return deLeft;
    if (x >= width() && (m_dockEdges & ebRight))
        return deRight;
    if (y <= 0 && (m_dockEdges & ebTop))
        return deTop;
    if (y >= height() && (m_dockEdges & ebBottom))
        return deBottom;
    // The nearest enabled edge; on a tie the first of left, right, top, bottom.
    const struct {
        int bit;
        TDockEdge edge;
        int distance;
    } candidates[] = {{ebLeft, deLeft, x}, {ebRight, deRight, width() - x}, {ebTop, deTop, y},
                      {ebBottom, deBottom, height() - y}};
    TDockEdge best = deNone;
    int nearest = std::numeric_limits<int>::max();
    for (const auto& c : candidates)
        if ((m_dockEdges & c.bit) && c.distance < nearest) {
            nearest = c.distance;
            best = c.edge;
        }
    return best;
}

// One line per edge style on each enabled side, outer first: raised is
// light at the top and left, lowered dark there.
void TDecorativePanel::paintEdges(QPainter& canvas) {
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Mid);
    QRect r = rect();
    for (TEdgeStyle style : {m_edgeOuter, m_edgeInner}) {
        if (style == esNone)
            continue;
        const QColor topLeft = style == esRaised ? light : dark;
        const QColor bottomRight = style == esRaised ? dark : light;
        if (m_edges & ebTop)
            canvas.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        if (m_edges & ebLeft)
            canvas.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        if (m_edges & ebBottom)
            canvas.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        if (m_edges & ebRight)
            canvas.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        r.adjust((m_edges & ebLeft) ? 1 : 0, (m_edges & ebTop) ? 1 : 0, (m_edges & ebRight) ? -1 : 0,
                 (m_edges & ebBottom) ? -1 : 0);
    }
}

void TDecorativePanel::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    const QRect client = ClientRect();
    if (m_color.isValid()) {
        // The frame around the client area.
        QRegion frame(rect());
        frame -= client;
        for (const QRect& r : frame)
            canvas.fillRect(r, m_color);
    }
    paintEdges(canvas);
    const bool icon = m_wallpaper && &m_wallpaper->Class() == &TIconGraphic::ClassInfo;
    const bool tiles = m_wallpaper && !m_wallpaper->Empty() && !icon;
    if (!tiles && m_color.isValid())
        canvas.fillRect(client, m_color);
    if (m_wallpaper && !m_wallpaper->Empty()) {
        canvas.save();
        canvas.setClipRect(client);
        const int w = m_wallpaper->Width(), h = m_wallpaper->Height();
        for (int column = 0; column <= client.width() / w; ++column)
            for (int row = 0; row <= client.height() / h; ++row)
                m_wallpaper->Draw(canvas, QRect(client.x() + column * w, client.y() + row * h, w, h));
        canvas.restore();
    }
    if (OnPaint) {
        canvas.setBrush(m_color.isValid() ? QBrush(m_color) : QBrush());
        canvas.setFont(font());
        OnPaint(this, canvas);
    }
}

void TDecorativePanel::mouseReleaseEvent(QMouseEvent* Event) {
    QWidget::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        emit clicked();
}

void TDecorativePanel::mouseDoubleClickEvent(QMouseEvent* Event) {
    QWidget::mouseDoubleClickEvent(Event);
    emit doubleClicked();
}

}  // namespace skin
