/*
 * Draws a panel from the images of one source: a picture over a wallpaper inside the border
 * pieces, then the eight border pieces along the edges. relayout turns Margins into the widget's
 * contents margins, adding the border pieces' sizes when BorderMargins is on, and child layouts
 * honour those margins. Changes to Margins, border names or the source re-run it, while wallpaper,
 * picture and placement changes only repaint. Unlike the base defaults, a panel is opaque, painted
 * in the palette's button colour and drawn without the 32-bit buffer.
 */
#include "skin/flash_panel.h"

#include <QMouseEvent>

namespace skin {

TFlashPanel::TFlashPanel(QWidget* Parent)
    : TFlashControl(Parent), m_source(this, this,
                                      [this] {
                                          // Border piece sizes feed the contents margins only with
                                          // BorderMargins, so otherwise a repaint is enough.
                                          if (m_borderMargins)
                                              relayout();
                                          else
                                              update();
                                      }),
      m_borders(this) {
    resize(185, 41);
    SetColor(palette().color(QPalette::Button));
    SetTransparent(false);
    SetUseBitmap32Buffer(false);
    m_margins.OnChange = [this] { relayout(); };
}

// Clearing the callback keeps any later change of m_margins from reaching relayout while the panel
// is torn down.
TFlashPanel::~TFlashPanel() { m_margins.OnChange = nullptr; }

void TFlashPanel::SetImageSource(TImageSource* Value) {
    if (m_source.Set(Value))
        relayout();
}

void TFlashPanel::SetBorderImage(int Index, const QString& ImageID) {
    m_borders.SetName(Index, ImageID);
    relayout();
}

void TFlashPanel::SetBorderMargins(bool Value) {
    if (m_borderMargins == Value)
        return;
    m_borderMargins = Value;
    relayout();
}

void TFlashPanel::SetWallpaper(const QString& ImageID) {
    m_wallpaper = ImageID;
    update();
}

void TFlashPanel::SetPicture(const QString& ImageID) {
    m_picture = ImageID;
    update();
}

void TFlashPanel::SetPictureAlign(TPictureAlign Value) {
    m_pictureAlign = Value;
    update();
}

void TFlashPanel::SetPictureScale(double ScaleX, double ScaleY) {
    m_scaleX = ScaleX;
    m_scaleY = ScaleY;
    update();
}

// Any property name yields the source, unlike TFlashImage, which answers only for "Image".
TImageSource* TFlashPanel::GetImageSource(const QString&) const { return m_source; }

void TFlashPanel::ImageChanged(TImageSource*, const QString& ImageID) {
    // An empty ID means every image changed; IDs that name none of the panel's images are ignored.
    if (ImageID.isEmpty() || m_borders.Contains(ImageID)) {
        if (m_borderMargins)
            relayout();
        else
            update();
    } else if (ImageID == m_wallpaper || ImageID == m_picture) {
        update();
    }
}

const TGraphic* TFlashPanel::image(const QString& id) const {
    return m_source && !id.isEmpty() ? m_source->GetImage(id) : nullptr;
}

int TFlashPanel::imageWidth(const QString& id) const {
    return m_source && !id.isEmpty() ? m_source->GetImageWidth(id) : 0;
}

int TFlashPanel::imageHeight(const QString& id) const {
    return m_source && !id.isEmpty() ? m_source->GetImageHeight(id) : 0;
}

// The client area is the contents rectangle, which layouts honour.
void TFlashPanel::relayout() {
    // Example: Margins of 2 on every side and an 8-pixel-wide left border piece give a left
    // contents margin of 10 with BorderMargins, and 2 without.
    int left = m_margins.Left(), top = m_margins.Top(), right = m_margins.Right(), bottom = m_margins.Bottom();
    if (m_borderMargins && m_source) {
        left += imageWidth(m_borders.Left());
        top += imageHeight(m_borders.Top());
        right += imageWidth(m_borders.Right());
        bottom += imageHeight(m_borders.Bottom());
    }
    setContentsMargins(left, top, right, bottom);
    update();
}

void TFlashPanel::PaintContent() {
    if (!m_source)
        return;
    QPainter& canvas = *DrawingCanvas();
    if (!m_picture.isEmpty() || !m_wallpaper.isEmpty()) {
        // The picture area excludes the border pieces' sizes whether or not BorderMargins is set,
        // and it ignores Margins.
        const QRect inside = rect().adjusted(imageWidth(m_borders.Left()), imageHeight(m_borders.Top()),
                                             -imageWidth(m_borders.Right()), -imageHeight(m_borders.Bottom()));
        DrawPictureWithWallpaper(canvas, image(m_picture), image(m_wallpaper), 0, 0, m_scaleY, m_scaleX,
                                 m_pictureAlign, inside);
    }
    // Borders go last so they cover the picture and wallpaper; pieces with empty names arrive as
    // null.
    DrawBorderImages(canvas, rect(), image(m_borders.TopLeft()), image(m_borders.TopRight()),
                     image(m_borders.BottomLeft()), image(m_borders.BottomRight()), image(m_borders.Left()),
                     image(m_borders.Top()), image(m_borders.Right()), image(m_borders.Bottom()));
}

void TFlashPanel::mouseReleaseEvent(QMouseEvent* Event) {
    TFlashControl::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        emit clicked();
}

void TFlashPanel::mouseDoubleClickEvent(QMouseEvent* Event) {
    TFlashControl::mouseDoubleClickEvent(Event);
    // Emitted for any button, without a position check.
    emit doubleClicked();
}

}  // namespace skin
