/*
 * Shows one image of an image source inside the control, placed by PictureRect from the alignment,
 * scale mode and indent, and can size the control to the image. Every setter funnels into
 * sizeUpdate, which resizes when AutoSize is on, tells layouts that the size hint may have changed
 * and repaints. Notifications from the source reach the same path through ImageChanged and the
 * link's callback. Left-button releases inside the control, entering and leaving are re-emitted as
 * signals.
 */
#include "skin/flash_image.h"

#include <QMouseEvent>

namespace skin {

// The link's third argument is a callback that runs sizeUpdate; 105 by 105 is also the size hint
// when no image size is known.
TFlashImage::TFlashImage(QWidget* Parent) : TFlashControl(Parent), m_source(this, this, [this] { sizeUpdate(); }) {
    resize(105, 105);
}

TFlashImage::~TFlashImage() = default;

void TFlashImage::SetImageSource(TImageSource* Value) {
    // sizeUpdate runs only when Set reports true.
    if (m_source.Set(Value))
        sizeUpdate();
}

void TFlashImage::SetImage(const QString& ImageID) {
    m_image = ImageID;
    sizeUpdate();
}

void TFlashImage::SetPictureAlign(TPictureAlign Value) {
    m_align = Value;
    sizeUpdate();
}

void TFlashImage::SetIndent(int Value) {
    m_indent = Value;
    sizeUpdate();
}

void TFlashImage::SetScale(TScale Value) {
    m_scale = Value;
    sizeUpdate();
}

void TFlashImage::SetAutoSize(bool Value) {
    m_autoSize = Value;
    sizeUpdate();
}

TImageSource* TFlashImage::GetImageSource(const QString& PropertyName) const {
    return PropertyName == QLatin1String("Image") ? m_source.get() : nullptr;
}

void TFlashImage::ImageChanged(TImageSource*, const QString& ImageID) {
    // An empty ID stands for every image, as TImageCollection sends after loading or clearing, so
    // it is handled like a change of this control's own image; other IDs are ignored.
    if (ImageID.isEmpty() || ImageID == m_image)
        sizeUpdate();
}

QSize TFlashImage::sizeHint() const {
    if (m_source && !m_image.isEmpty()) {
        // Each side gains the indent: a 32 by 20 image with indent 4 hints 40 by 28.
        const int w = m_source->GetImageWidth(m_image), h = m_source->GetImageHeight(m_image);
        if (w > 0 && h > 0)
            return QSize(w + 2 * m_indent, h + 2 * m_indent);
    }
    return QSize(105, 105);
}

void TFlashImage::sizeUpdate() {
    // Without AutoSize the size stays as it is, and only the hint and the repaint follow.
    if (m_autoSize && m_source && m_source->ImageExists(m_image)) {
        const int w = m_source->GetImageWidth(m_image), h = m_source->GetImageHeight(m_image);
        if (w > 0 && h > 0)
            resize(w + 2 * m_indent, h + 2 * m_indent);
    }
    updateGeometry();
    update();
}

QRect TFlashImage::PictureRect() const {
    if (!m_source || m_image.isEmpty())
        return {};
    QRect result;
    const QRect picture(0, 0, m_source->GetImageWidth(m_image), m_source->GetImageHeight(m_image));
    CalcPictureRect(picture, rect(), m_indent, result, m_align, m_scale, false);
    return result;
}

void TFlashImage::PaintContent() {
    if (!m_source || m_image.isEmpty() || !m_source->GetImage(m_image))
        return;
    m_source->DrawImage(m_image, *DrawingCanvas(), PictureRect());
}

void TFlashImage::mouseReleaseEvent(QMouseEvent* Event) {
    TFlashControl::mouseReleaseEvent(Event);
    // A release outside the control, after the press was dragged off it, emits nothing.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        emit clicked();
}

void TFlashImage::enterEvent(QEnterEvent* Event) {
    TFlashControl::enterEvent(Event);
    emit mouseEnter();
}

void TFlashImage::leaveEvent(QEvent* Event) {
    TFlashControl::leaveEvent(Event);
    emit mouseLeave();
}

}  // namespace skin
