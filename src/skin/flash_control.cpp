/*
 * A base widget for skin controls that paints every pixel itself, in three hooks: background,
 * content and overlay. A transparent control shows a captured image of what its parent chain and
 * overlapping siblings paint under it. The capture is redone when it is marked invalid (on show,
 * hide or a transformation change) or, when the capture timer fires, after a move, a resize or a
 * paint that did not capture. An optional 32-bit buffer holds the frame. With an enabled
 * transformation, the content is drawn into that buffer and transformed onto a second one holding
 * the background, then the overlay goes on top.
 */
#include "skin/flash_control.h"

#include <QMoveEvent>
#include <QPainter>
#include <QTimerEvent>

#include <cmath>
#include <vector>

namespace skin {

namespace {

// Captures in progress anywhere: a control painted into another one's
// background does not schedule a re-capture of its own, or the two would
// keep waking each other.
int g_captureDepth = 0;

QSize deviceSize(const QWidget& widget, qreal ratio) {
    // Rounding up keeps partial pixels; for example, a width of 101 at ratio 1.5 gives 151.5,
    // which becomes 152.
    return QSize(static_cast<int>(std::ceil(widget.width() * ratio)),
                 static_cast<int>(std::ceil(widget.height() * ratio)));
}

bool fits(const QImage& image, const QSize& size, qreal ratio) {
    // Both size and ratio must match, so moving to a screen with another ratio makes a new buffer.
    return image.size() == size && image.devicePixelRatio() == ratio;
}

// A widget that covers its whole area when it paints: the capture starts there.
bool paintsItsArea(const QWidget* widget) {
    // Such a widget covers everything behind it, so the capture need not look further up.
    return widget->isWindow() || widget->autoFillBackground() || widget->testAttribute(Qt::WA_OpaquePaintEvent) ||
           qobject_cast<const TFlashControl*>(widget);
}

void copyImage(QPainter& canvas, const QImage& image) {
    const QPainter::CompositionMode mode = canvas.compositionMode();
    // Source mode copies the pixels, alpha included, instead of blending them over what is there.
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    canvas.drawImage(QPoint(0, 0), image);
    canvas.setCompositionMode(mode);
}

}  // namespace

TFlashControl::TFlashControl(QWidget* Parent) : QWidget(Parent) {
    // Qt neither clears nor fills the control's area, because every paint covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

TFlashControl::~TFlashControl() = default;

QColor TFlashControl::Color() const { return palette().color(QPalette::Window); }

void TFlashControl::SetColor(const QColor& Value) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Value);
    setPalette(colours);
    update();
}

void TFlashControl::SetTransparent(bool Value) {
    if (m_transparent == Value)
        return;
    m_transparent = Value;
    // Turning transparency off drops the captured image.
    if (!Value)
        m_background.reset();
    m_backgroundInvalid = true;
    InvalidateTransparent();
}

void TFlashControl::SetTransformation(const TTransformation* Value) {
    if (Value) {
        // The control keeps its own copy built through the class's Create and Assign, so Value
        // stays the caller's.
        m_transformation = Value->Class().Create();
        m_transformation->Assign(*Value);
        // Edits to the copy mark the background for re-capture and repaint.
        m_transformation->OnChange = [this](TTransformation*) { TransformationChanged(); };
        if (!m_transformBuffer)
            m_transformBuffer = makeBuffer();
        m_backgroundInvalid = true;
    } else {
        m_transformation.reset();
        m_transformBuffer.reset();
    }
    update();
}

void TFlashControl::TransformationChanged() {
    m_backgroundInvalid = true;
    update();
}

void TFlashControl::SetUseBitmap32Buffer(bool Value) {
    m_useBuffer = Value;
    if (!Value) {
        m_buffer.reset();
    } else if (!m_buffer) {
        m_buffer = makeBuffer();
        // A new QImage's pixels are not initialised, so the buffer starts transparent.
        m_buffer->fill(0);
    }
    update();
}

std::optional<TTransformProperties> TFlashControl::TransformProperties() const {
    return WriteTransformProperties(m_transformation.get());
}

void TFlashControl::SetTransformProperties(const QString& TransformName, const QByteArray& TransformData) {
    // A failed read gives null, which removes any transformation.
    const std::unique_ptr<TTransformation> read = ReadTransformProperties(TransformName, TransformData);
    SetTransformation(read.get());
}

void TFlashControl::InvalidateTransparent() {
    update();
    // Transparent children show this control through them, so they repaint with it.
    for (QObject* child : children())
        if (auto* control = qobject_cast<TFlashControl*>(child); control && control->Transparent())
            control->update();
}

QImage TFlashControl::makeBuffer() const {
    const qreal ratio = devicePixelRatioF();
    QImage image(deviceSize(*this, ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

void TFlashControl::CaptureBackground() {
    QWidget* parent = parentWidget();
    // A control that is opaque, has no parent or is a top-level window has nothing under it to
    // capture.
    if (!m_transparent || !parent || isWindow()) {
        m_background.reset();
        return;
    }
    if (!m_background || !fits(*m_background, deviceSize(*this, devicePixelRatioF()), devicePixelRatioF()))
        m_background = makeBuffer();
    // The parent's window colour fills wherever nothing below paints.
    m_background->fill(parent->palette().color(QPalette::Window));
    // m_capturing makes this control's own paintEvent return while the parent and siblings render.
    // The global depth stops other controls painted here from scheduling captures.
    m_capturing = true;
    ++g_captureDepth;
    {
        QPainter canvas(&*m_background);
        // The parent paints under the control; where it leaves its
        // background to its own parent, that one paints first.
        std::vector<QWidget*> chain;
        // The chain walks up until a widget that covers its area. For example, a control on a
        // plain QWidget inside an auto-filled frame gives [QWidget, frame].
        for (QWidget* w = parent; w; w = w->parentWidget()) {
            chain.push_back(w);
            if (paintsItsArea(w))
                break;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            QWidget* w = *it;
            // Outermost first, each widget draws only the control's area, placed at (0, 0). Only
            // the first one draws its window background, and none draws children, so this control
            // is never drawn into its own background.
            const QRect area(mapTo(w, QPoint(0, 0)), size());
            const RenderFlags flags = it == chain.rbegin() ? RenderFlags(DrawWindowBackground) : RenderFlags();
            w->render(&canvas, QPoint(0, 0), QRegion(area), flags);
        }
        // Then the other children of the parent that overlap the control.
        for (QObject* object : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(object);
            if (!sibling || sibling == this || sibling->isWindow() || !sibling->isVisibleTo(parent) ||
                !sibling->geometry().intersects(geometry()))
                continue;
            // Every visible sibling that overlaps is drawn with its children at its offset from
            // this control.
            sibling->render(&canvas, sibling->pos() - pos(), QRegion(),
                            RenderFlags(DrawWindowBackground | DrawChildren));
        }
    }
    --g_captureDepth;
    m_capturing = false;
}

void TFlashControl::PaintBackground(QPainter& Canvas) {
    if (!m_transparent)
        Canvas.fillRect(rect(), Color());
    else if (m_background)
        copyImage(Canvas, *m_background);
}

void TFlashControl::paintEvent(QPaintEvent*) {
    if (m_capturing)
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = deviceSize(*this, ratio);
    // A background of another size is wrong everywhere: capture at once
    // rather than show it until the timer fires.
    const bool stale = m_transparent && (!m_background || !fits(*m_background, pixels, ratio));
    if (m_backgroundInvalid || stale)
        CaptureBackground();
    else if (g_captureDepth == 0 && !m_captureTimer.isActive())
        m_captureTimer.start(CaptureDelay, this);
    m_backgroundInvalid = false;

    // Without a buffer, the three hooks paint straight onto the widget.
    if (!m_useBuffer) {
        QPainter canvas(this);
        m_drawingCanvas = &canvas;
        PaintBackground(canvas);
        PaintContent();
        PaintOverlay(canvas);
        if (OnAfterPaint)
            OnAfterPaint(this, canvas);
        m_drawingCanvas = nullptr;
        return;
    }
    if (!m_buffer || !fits(*m_buffer, pixels, ratio))
        m_buffer = makeBuffer();
    // The buffer is cleared to transparent on every paint.
    m_buffer->fill(0);
    if (m_transformBuffer && !fits(*m_transformBuffer, pixels, ratio))
        m_transformBuffer = makeBuffer();  // its content is not cleared, only its size follows

    QImage* shown = &*m_buffer;
    // The background goes into the transform buffer, the content alone into the first buffer. That
    // buffer is then the single source transformed onto the background, and the overlay stays
    // untransformed on top.
    if (m_transformation && m_transformation->Enabled() && m_transformBuffer) {
        {
            QPainter background(&*m_transformBuffer);
            PaintBackground(background);
        }
        {
            QPainter content(&*m_buffer);
            m_drawingCanvas = &content;
            PaintContent();
            m_drawingCanvas = nullptr;
        }
        QImage* source = &*m_buffer;
        const QRect sourceRect = source->rect();
        m_transformation->PrepareImage(0, source, sourceRect);
        m_transformation->Transform(&*m_transformBuffer, m_transformBuffer->rect(), {sourceRect}, {source});
        QPainter overlay(&*m_transformBuffer);
        PaintOverlay(overlay);
        if (OnAfterPaint)
            OnAfterPaint(this, overlay);
        shown = &*m_transformBuffer;
    } else {
        QPainter canvas(&*m_buffer);
        m_drawingCanvas = &canvas;
        PaintBackground(canvas);
        PaintContent();
        PaintOverlay(canvas);
        if (OnAfterPaint)
            OnAfterPaint(this, canvas);
        m_drawingCanvas = nullptr;
    }
    QPainter window(this);
    // The finished frame replaces the widget's pixels as they are, alpha included.
    copyImage(window, *shown);
}

void TFlashControl::moveEvent(QMoveEvent* Event) {
    QWidget::moveEvent(Event);
    // If the timer is already running it is left alone, so a run of moves or resizes re-captures
    // CaptureDelay after the first one.
    if (!m_captureTimer.isActive())
        m_captureTimer.start(CaptureDelay, this);
}

void TFlashControl::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (!m_captureTimer.isActive())
        m_captureTimer.start(CaptureDelay, this);
}

void TFlashControl::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    visibilityChanged();
}

void TFlashControl::hideEvent(QHideEvent* Event) {
    QWidget::hideEvent(Event);
    visibilityChanged();
}

void TFlashControl::visibilityChanged() {
    // Showing or hiding changes what lies under transparent controls, so the next paint captures
    // at once.
    m_backgroundInvalid = true;
    update();
}

void TFlashControl::timerEvent(QTimerEvent* Event) {
    if (Event->timerId() != m_captureTimer.timerId()) {
        QWidget::timerEvent(Event);
        return;
    }
    // A single shot: the timer is stopped and the next paint re-captures.
    m_captureTimer.stop();
    m_backgroundInvalid = true;
    update();
}

}  // namespace skin
