// TImageEx: a picture control that holds its own picture, places it with
// the scale modes and alignments of the skin, can reveal a newly assigned
// picture with an animated transition, and can draw it alpha-blended over
// what lies beneath. The full-screen picture window is built on it.
//
// The control paints on its parent's background (it has none of its own).
// A transition is played on a timer after the first paint that follows the
// assignment; the window stays responsive meanwhile.
#pragma once

#include "skin/alpha_blend_options.h"
#include "skin/graphic.h"
#include "skin/image_transitions.h"
#include "skin/picture_placement.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace skin {

class TImageEx : public QWidget {
    Q_OBJECT
public:
    // The pace of the animation: one AnimationDelay unit lasts this long.
    static constexpr int TransitionMillisecondsPerDelay = 400;
    static constexpr int FrameInterval = 15;

    explicit TImageEx(QWidget* Parent = nullptr);
    ~TImageEx() override;

    // The picture (a copy is kept); none or an empty picture draws nothing.
    // Assigning makes the next paint reveal it with ShowStyle.
    const TGraphic* Picture() const { return m_picture.get(); }
    void SetPicture(const TGraphic* Value);
    void SetPicture(const QImage& Value);
    // A picture file by its extension; EInvalidGraphic when it cannot be
    // read, and the current picture stays.
    void LoadFromFile(const QString& FileName);
    void ClearPicture();

    bool Center() const { return m_center; }
    void SetCenter(bool Value);
    TPictureAlign PictureAlign() const { return m_align; }
    void SetPictureAlign(TPictureAlign Value);
    int Indent() const { return m_indent; }
    void SetIndent(int Value);
    TScale Scale() const { return m_scale; }
    void SetScale(TScale Value);
    TShowStyle ShowStyle() const { return m_showStyle; }
    void SetShowStyle(TShowStyle Value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool Value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    std::uint16_t AnimationDelay() const { return m_animationDelay; }
    void SetAnimationDelay(std::uint16_t Value) { m_animationDelay = Value; }
    TAplhaBlendOptions& AplhaBlendOptions() { return m_blend; }
    const TAplhaBlendOptions& AplhaBlendOptions() const { return m_blend; }
    // The colour of the parts of the picture's rectangle a transition
    // reveals where the picture is transparent.
    QColor Color() const { return m_color; }
    void SetColor(const QColor& Value) { m_color = Value; }

    // Where the picture goes: CalcPictureRect of its size in the client
    // area with Indent, PictureAlign, Scale and Center.
    QRect PictureRect() const;

    // The transition: due after an assignment, running after the paint
    // that follows, then done.
    bool TransitionDue() const { return m_transitionDue; }
    bool TransitionRunning() const { return m_transition.has_value(); }
    const TTransition* Transition() const { return m_transition ? &*m_transition : nullptr; }
    int TransitionStep() const { return m_step; }
    // Plays the running transition up to step Index (the timer's work);
    // past the last step it ends with the whole picture.
    void StepTransitionTo(int Index);
    // Ends a running transition at once.
    void FinishTransition();
    // The pre-scaled copy the alpha path blends, when one is kept.
    const QImage* ScaledCopy() const { return m_scaled.isNull() ? nullptr : &m_scaled; }

    QSize sizeHint() const override;

signals:
    void clicked();
    void mouseEnter();
    void mouseLeave();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void pictureChanged();
    void startTransition(TShowStyle style);
    void prepareScaled(const QRect& r);
    void paintPicture(QPainter& canvas, const QRect& r);
    QImage deviceImage() const;

    std::unique_ptr<TGraphic> m_picture;
    TAplhaBlendOptions m_blend;
    bool m_center = false;
    TPictureAlign m_align = TPictureAlign::paLeftTop;
    int m_indent = 0;
    TScale m_scale = TScale::slNone;
    TShowStyle m_showStyle = TShowStyle::ssNormal;
    bool m_transparent = false;
    bool m_autoSize = false;
    std::uint16_t m_animationDelay = 1;
    QColor m_color;
    bool m_transitionDue = false;
    bool m_painting = false;

    // The picture at its drawing size, in device pixels.
    QImage m_scaled;
    QSize m_scaledFor;
    bool m_scaledBlended = false;
    // A running transition: the off-screen picture, what has been revealed
    // so far, and the pace.
    std::optional<TTransition> m_transition;
    QImage m_offscreen;
    QImage m_revealed;
    int m_step = 0;
    QBasicTimer m_frameTimer;
    QElapsedTimer m_clock;
};

}  // namespace skin
