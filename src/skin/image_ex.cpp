/*
 * Shows an owned copy of a picture in a widget, placed by CalcPictureRect from alignment, scale,
 * indent and centring, and drawn plainly, tiled, colour-keyed or alpha-blended through m_blend.
 * The drawn form is cached in m_scaled, keyed only by device size and blend mode, so anything that
 * replaces the picture or changes the blend must clear it. After SetPicture the first paint may
 * start a show-style reveal: the final frame is rendered once into m_offscreen, and timer-driven
 * steps copy areas of it into m_revealed, which paintEvent shows until FinishTransition drops both
 * buffers.
 */
#include "skin/image_ex.h"

#include "skin/alpha_bitmap.h"
#include "skin/alpha_blend.h"
#include "skin/graphic_registry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace skin {

namespace {

// The device pixels covered by a logical rectangle (edges rounded, so that
// neighbouring rectangles neither overlap nor leave a gap).
QRect toDevice(const QRect& r, qreal ratio) {
    // Each edge is rounded on its own rather than the size: with ratio 1.5, (1,1,3,3) gives edges
    // 2 and 6, so (2,2,4,4), and a neighbour starting at x 4 also starts at 6.
    if (ratio == 1)
        return r;
    const int left = static_cast<int>(std::lround(r.x() * ratio));
    const int top = static_cast<int>(std::lround(r.y() * ratio));
    const int right = static_cast<int>(std::lround((r.x() + r.width()) * ratio));
    const int bottom = static_cast<int>(std::lround((r.y() + r.height()) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

// Copies the Size pixels at Source of From to Dest of To (both 32-bit),
// clipped to both images.
void copyPixels(QImage& to, const QRect& dest, const QImage& from, const QPoint& source) {
    // The destination is clipped to To and the source moved by the same amount, then the source is
    // clipped to From and the destination moved by what was cut; for dest (-2,0,10,10) in an
    // 8-pixel-wide To, copying starts at source x + 2. The 4-byte rows assume 32-bit pixels in
    // both images.
    QRect d = dest.intersected(to.rect());
    if (d.isEmpty())
        return;
    QPoint s = source + (d.topLeft() - dest.topLeft());
    const QRect available = QRect(s, d.size()).intersected(from.rect());
    if (available.isEmpty())
        return;
    d = QRect(d.topLeft() + (available.topLeft() - s), available.size());
    s = available.topLeft();
    for (int y = 0; y < d.height(); ++y)
        std::memcpy(to.scanLine(d.y() + y) + 4 * d.x(), from.constScanLine(s.y() + y) + 4 * s.x(),
                    static_cast<std::size_t>(4 * d.width()));
}

}  // namespace

TImageEx::TImageEx(QWidget* Parent) : QWidget(Parent) {
    resize(105, 105);
    // Blend changes make the cache stale, because prepareScaled compares only whether blending is
    // on, not its parameters.
    m_blend.OnChange = [this] {
        m_scaled = QImage();
        pictureChanged();
    };
}

// Clears the callback that captures this, so the blend object no longer calls into the widget
// while it is torn down.
TImageEx::~TImageEx() { m_blend.OnChange = nullptr; }

void TImageEx::SetPicture(const TGraphic* Value) {
    // A running reveal is ended first because its buffers hold the old picture. The clone leaves
    // the caller's graphic with the caller, m_transitionDue arms the show style for the next
    // paint, and m_scaled is cleared because the cache check does not compare pictures.
    FinishTransition();
    m_picture = Value ? Value->Clone() : nullptr;
    m_transitionDue = true;
    m_scaled = QImage();
    pictureChanged();
}

void TImageEx::SetPicture(const QImage& Value) {
    if (Value.isNull()) {
        ClearPicture();
        return;
    }
    // The bitmap lives only for this call; the other overload clones it.
    const TAlphaBitmap bitmap(Value);
    SetPicture(&bitmap);
}

void TImageEx::LoadFromFile(const QString& FileName) {
    // A null result clears the picture as ClearPicture does.
    std::unique_ptr<TGraphic> loaded = LoadGraphicFromFile(FileName);
    SetPicture(loaded.get());
}

// The cast selects the TGraphic overload for the null pointer.
void TImageEx::ClearPicture() { SetPicture(static_cast<const TGraphic*>(nullptr)); }

void TImageEx::SetCenter(bool Value) {
    // Each setter only stores its value and lets pictureChanged redo the size, the opaque flag and
    // the repaint.
    m_center = Value;
    pictureChanged();
}

void TImageEx::SetPictureAlign(TPictureAlign Value) {
    m_align = Value;
    pictureChanged();
}

void TImageEx::SetIndent(int Value) {
    m_indent = Value;
    pictureChanged();
}

void TImageEx::SetScale(TScale Value) {
    m_scale = Value;
    pictureChanged();
}

void TImageEx::SetShowStyle(TShowStyle Value) {
    m_showStyle = Value;
    pictureChanged();
}

void TImageEx::SetTransparent(bool Value) {
    m_transparent = Value;
    pictureChanged();
}

void TImageEx::SetAutoSize(bool Value) {
    m_autoSize = Value;
    pictureChanged();
}

QSize TImageEx::sizeHint() const {
    // The picture's size plus the indent on both sides; without a picture, the constructor's 105
    // by 105.
    if (m_picture && !m_picture->Empty())
        return QSize(m_picture->Width() + 2 * m_indent, m_picture->Height() + 2 * m_indent);
    return QSize(105, 105);
}

QRect TImageEx::PictureRect() const {
    QRect result;
    const QRect picture = m_picture ? QRect(0, 0, m_picture->Width(), m_picture->Height()) : QRect();
    CalcPictureRect(picture, rect(), m_indent, result, m_align, m_scale, m_center);
    return result;
}

void TImageEx::pictureChanged() {
    // Auto size fits the widget to the picture plus the indent on each side; an empty picture
    // leaves the size alone.
    if (m_autoSize && m_picture && !m_picture->Empty())
        resize(m_picture->Width() + 2 * m_indent, m_picture->Height() + 2 * m_indent);
    bool opaque = false;
    if (m_picture) {
        m_picture->SetTransparent(m_transparent);
        // Opaque only when nothing of the parent can show: not keyed, not
        // blended, covering the whole control.
        opaque = !m_transparent && !m_blend.AplhaBlendEnabled() && !m_picture->Empty() &&
                 PictureRect().contains(rect()) && !m_transition &&
                 !(m_transitionDue && m_showStyle != TShowStyle::ssNormal);
    }
    // With WA_OpaquePaintEvent Qt paints no background first, so the flag may be set only when
    // paintPicture covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    updateGeometry();
    // No update is requested while paintEvent runs, so changes made during a paint do not schedule
    // another.
    if (!m_painting)
        update();
}

QImage TImageEx::deviceImage() const {
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels with the ratio set, so logical coordinates fill it exactly and
    // drawing it at the origin covers the widget.
    QImage image(toDevice(rect(), ratio).size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The picture at its drawing size in device pixels. The alpha path keeps it
// in the picture's own layout, premultiplied when it blends per pixel;
// otherwise it is ready to be copied.
void TImageEx::prepareScaled(const QRect& r) {
    const qreal ratio = devicePixelRatioF();
    const bool tile = m_scale == TScale::slTile;
    // Tiling draws the picture at its own pixel size; other scales use the device size of the
    // target, so a 100x50 rectangle at ratio 2 needs 200x100.
    const QSize target = tile ? QSize(m_picture->PixelWidth(), m_picture->PixelHeight()) : toDevice(r, ratio).size();
    const bool blended = m_blend.AplhaBlendEnabled();
    if (!m_scaled.isNull() && m_scaledFor == target && m_scaledBlended == blended)
        return;
    QImage picture = m_picture->ToImage();
    if (picture.isNull() || target.isEmpty()) {
        m_scaled = QImage();
        return;
    }
    if (picture.size() != target)
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const bool alpha = picture.hasAlphaChannel();
    if (blended) {
        // Blending keeps straight ARGB32 and premultiplies only when per-pixel alpha is used and
        // not already taken as premultiplied, so paintPicture can always flag the pixels
        // premultiplied.
        picture = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (alpha && m_blend.UsePerPixelAlpha() && !m_blend.PerPixelAplhaIsPremultiplied())
            PremultiplyBitmap(picture);
    } else {
        picture = picture.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
    // A tile keeps the picture's ratio so each tile has its logical size; otherwise the widget's
    // ratio maps the device-sized image onto r one to one.
    picture.setDevicePixelRatio(tile ? m_picture->PixelRatio() : ratio);
    m_scaled = picture;
    m_scaledFor = target;
    m_scaledBlended = blended;
}

void TImageEx::paintPicture(QPainter& canvas, const QRect& r) {
    if (!m_blend.AplhaBlendEnabled()) {
        // Tiling without blending draws the picture itself, not the cache.
        if (m_scale == TScale::slTile) {
            TileDraw(canvas, *m_picture, r, m_align, m_center);
            return;
        }
        if (m_transparent && m_picture->IsBitmap()) {
            m_picture->Draw(canvas, r);  // the bitmap leaves out its key colour itself
            return;
        }
        prepareScaled(r);
        if (!m_scaled.isNull())
            canvas.drawImage(QRectF(r), m_scaled);
        return;
    }
    prepareScaled(r);
    if (m_scaled.isNull())
        return;
    TAlphaBitmap copy(m_scaled);
    // Per-pixel alpha is used only when requested and the cached pixels have an alpha channel.
    const bool perPixel = m_blend.UsePerPixelAlpha() && m_scaled.hasAlphaChannel();
    copy.SetAlphaBlendEnabled(true);
    copy.SetConstantAlpha(m_blend.SourceConstantAlpha());
    copy.SetUsePerPixelAlpha(perPixel);
    copy.SetPerPixelAlphaPremultiplied(true);
    if (m_scale == TScale::slTile)
        TileDraw(canvas, copy, r, m_align, m_center);
    else
        copy.Draw(canvas, r);
}

void TImageEx::paintEvent(QPaintEvent*) {
    m_painting = true;
    // The show style applies only to the first paint after SetPicture; later paints are ssNormal.
    const TShowStyle style = m_transitionDue ? m_showStyle : TShowStyle::ssNormal;
    m_transitionDue = false;
    QPainter canvas(this);
    if (m_picture && !m_picture->Empty()) {
        const QRect r = PictureRect();
        // Nothing is drawn into the indent margin.
        canvas.setClipRect(rect().adjusted(m_indent, m_indent, -m_indent, -m_indent));
        if (style != TShowStyle::ssNormal && m_scale != TScale::slTile)
            startTransition(style == TShowStyle::ssRandom ? RandomShowStyle() : style);
        // With a zero delay startTransition has already finished, so the picture is painted
        // directly.
        if (m_transition)
            canvas.drawImage(QPoint(0, 0), m_revealed);
        else
            paintPicture(canvas, r);
    }
    m_painting = false;
}

void TImageEx::startTransition(TShowStyle style) {
    const QRect r = PictureRect();
    prepareScaled(r);
    m_offscreen = deviceImage();
    // The final frame: the background colour (m_color, or the palette's window colour) with the
    // scaled picture on top, unblended.
    m_offscreen.fill(m_color.isValid() ? m_color : palette().color(QPalette::Window));
    if (!m_scaled.isNull()) {
        QPainter p(&m_offscreen);
        p.drawImage(QRectF(r), m_scaled);  // the transition shows the copy as it is, unblended
    }
    m_revealed = deviceImage();
    // Fully transparent, so the parent shows wherever no step has copied the frame in yet.
    m_revealed.fill(0);
    m_transition.emplace(style, r);
    m_step = 0;
    // m_revealed has transparent areas, so the widget cannot stay marked opaque during the reveal.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_clock.start();
    // With no delay all steps run at once and the transition ends before this paint draws.
    if (m_animationDelay == 0)
        StepTransitionTo(m_transition->StepCount() + 1);
    else
        m_frameTimer.start(FrameInterval, this);
}

void TImageEx::StepTransitionTo(int Index) {
    if (!m_transition)
        return;
    // Steps run from 1 to StepCount() + 1, the last completing the picture.
    const int last = m_transition->StepCount() + 1;
    const qreal ratio = m_offscreen.devicePixelRatio();
    std::vector<TTransitionCopy> copies;
    // Apart from the dissolve's squares, each step's area holds the one
    // before it: a frame needs only its last step.
    int first = m_step + 1;
    // From m_step 3 to Index 7 only step 7 is copied, while a dissolve copies steps 4 to 7; an
    // Index at or below m_step copies nothing.
    if (m_transition->Style() != TShowStyle::ssDissolve)
        first = std::max(first, std::min(Index, last));
    for (int step = first; step <= std::min(Index, last); ++step) {
        copies.clear();
        m_transition->Step(step, copies);
        for (const TTransitionCopy& copy : copies) {
            // Source and destination go through the same rounding, so copied areas line up between
            // the buffers.
            const QRect dest = toDevice(copy.Dest, ratio);
            const QPoint source = toDevice(QRect(copy.Source, copy.Dest.size()), ratio).topLeft();
            copyPixels(m_revealed, dest, m_offscreen, source);
        }
        m_step = step;
    }
    if (m_step >= last)
        FinishTransition();
    else
        update();
}

void TImageEx::FinishTransition() {
    if (!m_transition)
        return;
    // Dropping the transition returns paintEvent to paintPicture; pictureChanged restores the
    // opaque flag, and update is also called here because pictureChanged skips it during a paint.
    m_frameTimer.stop();
    m_transition.reset();
    m_offscreen = QImage();
    m_revealed = QImage();
    pictureChanged();
    update();
}

void TImageEx::timerEvent(QTimerEvent* Event) {
    // Other timers, and ticks after the transition ended, go to the base class.
    if (Event->timerId() != m_frameTimer.timerId() || !m_transition) {
        QWidget::timerEvent(Event);
        return;
    }
    // The step follows elapsed time: with last 21 and a 1000 ms duration, 250 ms gives ceil(5.25)
    // = 6; each tick still advances at least one step, and the full duration reaches the last step
    // and finishes.
    const double duration = static_cast<double>(m_animationDelay) * TransitionMillisecondsPerDelay;
    const int last = m_transition->StepCount() + 1;
    const double done = std::min(1.0, static_cast<double>(m_clock.elapsed()) / duration);
    StepTransitionTo(std::max(m_step + 1, static_cast<int>(std::ceil(done * last))));
}

void TImageEx::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    FinishTransition();  // a repaint for a new size shows the picture, not the rest of a reveal
    pictureChanged();
}

void TImageEx::mouseReleaseEvent(QMouseEvent* Event) {
    QWidget::mouseReleaseEvent(Event);
    // A click counts only for the left button released inside the widget.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        emit clicked();
}

void TImageEx::enterEvent(QEnterEvent* Event) {
    QWidget::enterEvent(Event);
    emit mouseEnter();
}

void TImageEx::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    emit mouseLeave();
}

}  // namespace skin
