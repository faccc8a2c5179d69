// TDecorativePanel: a container with tool-window edges, a tiled wallpaper
// and inner margins; the dialogs use it for their header strips and button
// columns. The margins and edges frame the client area, which the children
// are laid out in and the wallpaper covers; the frame shows the panel's
// colour.
#pragma once

#include "skin/graphic.h"
#include "skin/size_margins.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

namespace skin {

class TDecorativePanel : public QWidget {
    Q_OBJECT
public:
    enum TEdgeBorder { ebLeft = 1, ebTop = 2, ebRight = 4, ebBottom = 8 };
    enum TEdgeStyle { esNone, esRaised, esLowered };
    enum TDockEdge { deNone, deLeft, deTop, deRight, deBottom };

    explicit TDecorativePanel(QWidget* Parent = nullptr);
    ~TDecorativePanel() override;

    // A copy of Value; none or an empty picture leaves the colour.
    const TGraphic* Wallpaper() const { return m_wallpaper.get(); }
    void SetWallpaper(const TGraphic* Value);
    TSizeMargins& Margins() { return m_margins; }
    const TSizeMargins& Margins() const { return m_margins; }
    // The colour of the frame and, without a wallpaper, of the client area;
    // an invalid colour (none) leaves it unpainted.
    QColor Color() const { return m_color; }
    void SetColor(const QColor& Value);

    // The tool window's edges: which sides, and an inner and an outer line.
    int EdgeBorders() const { return m_edges; }
    void SetEdgeBorders(int Value);
    TEdgeStyle EdgeInner() const { return m_edgeInner; }
    TEdgeStyle EdgeOuter() const { return m_edgeOuter; }
    void SetEdgeInner(TEdgeStyle Value);
    void SetEdgeOuter(TEdgeStyle Value);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int Value);

    // The edges a dragged control may dock to (TEdgeBorder bits).
    int DockEdges() const { return m_dockEdges; }
    void SetDockEdges(int Value) { m_dockEdges = Value; }
    // The enabled edge a point (client coordinates) is at or nearest to.
    TDockEdge DockEdgeAt(const QPoint& Point) const;

    // The area inside the edges, the border width and Margins.
    QRect ClientRect() const { return contentsRect(); }

    // Called after the background is drawn, with the panel's colour as
    // brush and its font.
    std::function<void(TDecorativePanel* Sender, QPainter& Canvas)> OnPaint;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    void relayout();
    int edgeWidth() const;
    void paintEdges(QPainter& canvas);

    std::unique_ptr<TGraphic> m_wallpaper;
    TSizeMargins m_margins;
    QColor m_color;
    int m_edges = ebLeft | ebTop | ebRight | ebBottom;
    TEdgeStyle m_edgeInner = esRaised;
    TEdgeStyle m_edgeOuter = esLowered;
    int m_borderWidth = 0;
    int m_dockEdges = ebLeft | ebTop | ebRight | ebBottom;
};

}  // namespace skin
