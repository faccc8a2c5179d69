// TFlashButton: an image button. Its look in each state (up, pressed,
// pointer over, disabled) is a named image of an image source; a mask image
// limits where it reacts; buttons of one group on the same parent keep one
// of them down. The caption is drawn over the picture, never transformed.
//
// Keyboard: the button takes focus with Tab, shows it with a ring while the
// keyboard is in use (not for focus a window hands out on activation), and
// Space or Enter presses it.
#pragma once

#include "skin/flash_control.h"
#include "skin/image_source_link.h"
#include "skin/images_group.h"

#include <QBasicTimer>
#include <QPointer>

#include <functional>

class QAction;
class QSoundEffect;

namespace skin {

class TFlashButton : public TFlashControl, public IImageSourceClient, public IImageSourceOwner {
    Q_OBJECT
    // The caption, as window translation finds it.
    Q_CLASSINFO("Caption", "text")
    Q_PROPERTY(QString text READ Caption WRITE SetCaption)
public:
    enum TButtonDrawState { bdsPressed, bdsNormal, bdsHot, bdsDisabled };
    static constexpr int HoverCheckInterval = 300;
    static constexpr int DefaultSize = 105;

    explicit TFlashButton(QWidget* Parent = nullptr);
    ~TFlashButton() override;

    TImageSource* ImageSource() const { return m_source; }
    void SetImageSource(TImageSource* Value);
    // The state pictures. Names set here take effect at the next repaint;
    // SetImages also repaints and fits the size.
    TButtonImages& Images() { return m_images; }
    const TButtonImages& Images() const { return m_images; }
    void SetImages(const QString& Up, const QString& Down = {}, const QString& Over = {},
                   const QString& Mask = {}, const QString& Disabled = {});

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& Value);
    bool Center() const { return m_center; }
    void SetCenter(bool Value);
    int Indent() const { return m_indent; }
    void SetIndent(int Value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    bool TextCenter() const { return m_textCenter; }
    void SetTextCenter(bool Value);
    int TextLeft() const { return m_textLeft; }
    void SetTextLeft(int Value);
    int TextBottom() const { return m_textBottom; }
    void SetTextBottom(int Value);
    int TextShiftRight() const { return m_textShiftRight; }
    void SetTextShiftRight(int Value);
    int TextShiftDown() const { return m_textShiftDown; }
    void SetTextShiftDown(int Value);

    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int Value);
    bool Down() const { return m_down; }
    void SetDown(bool Value);
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool Value);
    // Qt's names for Down, for code written against buttons.
    bool isChecked() const { return m_down; }
    void setChecked(bool Value) { SetDown(Value); }

    // Sounds played when the pointer comes over the button and on a click;
    // not owned. Playback errors are ignored.
    QSoundEffect* MouseOverMediaPlayer = nullptr;
    QSoundEffect* MouseClickMediaPlayer = nullptr;

    // The command the button runs; its enabled and visible state show on
    // the button, and its checked state while the button is grouped.
    QAction* Action() const { return m_action; }
    void SetAction(QAction* Value);

    std::function<void(TFlashButton* Sender, QPainter& Canvas, TButtonDrawState State)> OnCustomDrawButton;

    // The click of the control: toggles Down in a group, then clicked() and
    // the action. Also what a keyboard press ends in.
    void Click();
    void click() { Click(); }

    // Whether (X, Y) is on the button: everywhere without a mask, else where
    // the mask is not pure white.
    bool HitTest(int X, int Y) const;
    bool Pressed() const { return m_pressed; }
    bool Hovering() const { return m_hovering; }
    TButtonDrawState DrawState() const;
    // The image the current state shows.
    QString StateImage() const;
    // Runs the periodic hover check now (the timer's work).
    void CheckHover();

    QSize sizeHint() const override;

    void ImageChanged(TImageSource* Source, const QString& ImageID) override;
    TImageSource* GetImageSource(const QString& PropertyName) const override;

signals:
    // Any click on the control's rectangle (OnClick).
    void clicked();
    // A press and release on the button's unmasked pixels (OnButtonClick).
    void buttonClick();
    void mouseEnter();
    void mouseLeave();

protected:
    void PaintContent() override;
    void PaintOverlay(QPainter& Canvas) override;

    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;

private:
    void hoverLeave();
    void hoverCheck(const QPoint& position);
    void tellGroup();
    void groupButtonPressed(int group, TFlashButton* sender);
    void fitSize();
    void actionChanged();
    static void play(QSoundEffect* sound);

    TImageSourceLink m_source;
    TButtonImages m_images;
    QString m_caption;
    QPointer<QAction> m_action;
    QBasicTimer m_hoverTimer;
    bool m_center = false;
    int m_indent = 0;
    bool m_autoSize = false;
    bool m_textCenter = true;
    int m_textLeft = 0;
    int m_textBottom = 0;
    int m_textShiftRight = 0;
    int m_textShiftDown = 0;
    int m_groupIndex = 0;
    bool m_down = false;
    bool m_allowAllUp = false;
    bool m_pressed = false;
    bool m_hovering = false;
    bool m_clickArmed = false;  // the left button went down on the control
    bool m_keyPressed = false;  // Space held
    bool m_focusVisible = false;  // the focus came by the keyboard: show the ring
};

}  // namespace skin
