// TFlashControl: the base of every skinned control. It paints into its own
// 32-bit buffer and shows it with one copy, so nothing flickers; it looks
// transparent by capturing what its parent (and the siblings beneath) paint
// under it; and an optional transformation composes the control's content
// onto that captured background.
//
// Paint order: PaintBackground (captured picture or the colour), then
// PaintContent (the control's pictures, into DrawingCanvas), then the
// transformation when one is set and enabled, then PaintOverlay (captions,
// focus), then OnAfterPaint. The overlay is drawn after the transformation,
// so it is never faded or blended.
//
// The buffers are in device pixels (the screen's pixel ratio), painted in
// logical coordinates: pictures of a 200 % screen land one to one.
#pragma once

#include "skin/transformations.h"

#include <QBasicTimer>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace skin {

class TFlashControl : public QWidget {
    Q_OBJECT
public:
    // The delay of the background re-capture after a move.
    static constexpr int CaptureDelay = 100;

    explicit TFlashControl(QWidget* Parent = nullptr);
    ~TFlashControl() override;

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool Value);
    // The control's own copy of Value (same class, settings assigned); none
    // removes it.
    TTransformation* Transformation() const { return m_transformation.get(); }
    void SetTransformation(const TTransformation* Value);
    bool UseBitmap32Buffer() const { return m_useBuffer; }
    void SetUseBitmap32Buffer(bool Value);
    // The solid colour painted when the control is not transparent.
    QColor Color() const;
    void SetColor(const QColor& Value);

    // The stored form's "TransformName"/"TransformData"; nothing without a
    // transformation. An unknown name leaves the control without one.
    std::optional<TTransformProperties> TransformProperties() const;
    void SetTransformProperties(const QString& TransformName, const QByteArray& TransformData);

    // Repaints the control and its transparent skinned children.
    virtual void InvalidateTransparent();
    // Paints the parent and the overlapping siblings into Background now.
    void CaptureBackground();

    // State, for the owner and the tests.
    const QImage* Buffer() const { return m_buffer ? &*m_buffer : nullptr; }
    const QImage* Background() const { return m_background ? &*m_background : nullptr; }
    const QImage* TransformBuffer() const { return m_transformBuffer ? &*m_transformBuffer : nullptr; }
    bool BackgroundInvalid() const { return m_backgroundInvalid; }
    bool CaptureTimerActive() const { return m_captureTimer.isActive(); }
    // Where PaintContent draws: the buffer's painter, or the window's when
    // not buffering. Valid during painting only.
    QPainter* DrawingCanvas() const { return m_drawingCanvas; }

    // Called at the end of each paint with the final canvas.
    std::function<void(TFlashControl* Sender, QPainter& Canvas)> OnAfterPaint;

protected:
    virtual void TransformationChanged();
    virtual void PaintBackground(QPainter& Canvas);
    virtual void PaintContent() {}
    virtual void PaintOverlay(QPainter& Canvas) { Q_UNUSED(Canvas); }

    void paintEvent(QPaintEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;

private:
    void visibilityChanged();
    QImage makeBuffer() const;

    std::optional<QImage> m_buffer;
    std::optional<QImage> m_transformBuffer;
    std::optional<QImage> m_background;
    std::unique_ptr<TTransformation> m_transformation;
    QBasicTimer m_captureTimer;
    QPainter* m_drawingCanvas = nullptr;
    bool m_useBuffer = true;
    bool m_transparent = true;
    bool m_backgroundInvalid = true;
    bool m_capturing = false;
};

}  // namespace skin
