/*
 * An image button widget. Its pressed, hovering and down flags choose which named image of the
 * image source PaintContent draws, and PaintOverlay draws the caption, the custom drawing and the
 * focus ring on top. Mouse and key events, plus a periodic hover timer, drive those flags. Click
 * toggles Down inside a group and then emits clicked() and triggers the action. Buttons sharing a
 * group index on one parent release each other through tellGroup and groupButtonPressed, and an
 * attached QAction's enabled, visible and checked states are mirrored onto the button.
 */
#include "skin/flash_button.h"

#include "skin/picture_placement.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSoundEffect>
#include <QTimer>

#include <cmath>

namespace skin {

TFlashButton::TFlashButton(QWidget* Parent)
    : TFlashControl(Parent), m_source(this, this, [this] { update(); }), m_images(this) {
    resize(DefaultSize, DefaultSize);
    setMouseTracking(true);
    // Tab reaches it; a click does not take the focus from where the user types.
    setFocusPolicy(Qt::TabFocus);
}

TFlashButton::~TFlashButton() = default;

void TFlashButton::SetImageSource(TImageSource* Value) {
    // When the link reports no change, the button is neither resized nor repainted.
    if (!m_source.Set(Value))
        return;
    fitSize();
    update();
}

void TFlashButton::SetImages(const QString& Up, const QString& Down, const QString& Over, const QString& Mask,
                             const QString& Disabled) {
    m_images.SetUp(Up);
    m_images.SetDown(Down);
    m_images.SetOver(Over);
    m_images.SetMask(Mask);
    m_images.SetDisabled(Disabled);
    fitSize();
    updateGeometry();
    update();
}

TImageSource* TFlashButton::GetImageSource(const QString& PropertyName) const {
    // Each of the five picture property names leads to the one shared source; any other name gets
    // null.
    static const char* const names[] = {"Up", "Down", "Over", "Mask", "Disabled"};
    for (const char* name : names)
        if (PropertyName == QLatin1String(name))
            return m_source;
    return nullptr;
}

// A change of the whole collection (empty ID) always repaints: a button
// whose five names are all set would otherwise keep old pictures.
void TFlashButton::ImageChanged(TImageSource*, const QString& ImageID) {
    // Changes to images this button does not name leave it untouched.
    if (ImageID.isEmpty() || m_images.Contains(ImageID)) {
        fitSize();
        update();
    }
}

namespace {

template <class T>
bool assign(T& field, T value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

}  // namespace

void TFlashButton::SetCaption(const QString& Value) {
    if (assign(m_caption, Value))
        update();
}

void TFlashButton::SetCenter(bool Value) {
    if (assign(m_center, Value))
        update();
}

void TFlashButton::SetIndent(int Value) {
    if (assign(m_indent, Value)) {
        // The indent changes both the autosize size and sizeHint, so the layout is told as well.
        fitSize();
        updateGeometry();
        update();
    }
}

void TFlashButton::SetAutoSize(bool Value) {
    // Turning AutoSize off keeps the current size, because fitSize returns at once.
    if (assign(m_autoSize, Value))
        fitSize();
}

void TFlashButton::SetTextCenter(bool Value) {
    if (assign(m_textCenter, Value))
        update();
}

void TFlashButton::SetTextLeft(int Value) {
    if (assign(m_textLeft, Value))
        update();
}

void TFlashButton::SetTextBottom(int Value) {
    if (assign(m_textBottom, Value))
        update();
}

void TFlashButton::SetTextShiftRight(int Value) {
    if (assign(m_textShiftRight, Value))
        update();
}

void TFlashButton::SetTextShiftDown(int Value) {
    if (assign(m_textShiftDown, Value))
        update();
}

// ---------------------------------------------------------------- groups

void TFlashButton::SetDown(bool Value) {
    // A button outside every group (index 0) can never be down, so any request becomes "up".
    if (m_groupIndex == 0)
        Value = false;
    if (Value == m_down)
        return;
    // With AllowAllUp set, a down button can be released directly, for example by clicking it
    // again.
    if (m_down && !m_allowAllUp)
        return;  // a down button of a group is released by another one
    m_down = Value;
    // m_down is already updated here. When setChecked makes the action emit changed(),
    // actionChanged finds checked equal to m_down and does not call SetDown again.
    if (m_action && m_action->isCheckable())
        m_action->setChecked(Value);
    update();
    // Only going down is announced; going up leaves the other members as they are.
    if (Value)
        tellGroup();
}

void TFlashButton::SetGroupIndex(int Value) {
    if (!assign(m_groupIndex, Value))
        return;
    if (Value != 0) {
        // Joining a group announces the button. If it is down, the others are released; in every
        // case they take its AllowAllUp.
        tellGroup();
    } else if (m_down) {
        m_down = false;  // out of every group: nothing can hold it down
        update();
    }
}

void TFlashButton::SetAllowAllUp(bool Value) {
    // The new AllowAllUp is spread to the rest of the group through groupButtonPressed.
    if (assign(m_allowAllUp, Value))
        tellGroup();
}

void TFlashButton::tellGroup() {
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // Only children of the same parent are reached, so equal indexes on different parents form
    // separate groups. The sender itself is skipped in groupButtonPressed.
    for (QObject* child : parent->children())
        if (auto* button = qobject_cast<TFlashButton*>(child))
            button->groupButtonPressed(m_groupIndex, this);
}

void TFlashButton::groupButtonPressed(int group, TFlashButton* sender) {
    if (group != m_groupIndex || sender == this)
        return;
    // A member is released only when the announcing button is down.
    if (sender->Down() && m_down) {
        m_down = false;
        if (m_action && m_action->isCheckable())
            m_action->setChecked(false);
        update();
    }
    // Every announcement copies the sender's AllowAllUp, so the group ends up with the setting of
    // whichever button spoke last.
    m_allowAllUp = sender->AllowAllUp();
}

// ---------------------------------------------------------------- action

void TFlashButton::SetAction(QAction* Value) {
    if (m_action == Value)
        return;
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = Value;
    if (Value) {
        connect(Value, &QAction::changed, this, &TFlashButton::actionChanged);
        // Applies the new action's state at once, without waiting for its first change.
        actionChanged();
    }
}

void TFlashButton::actionChanged() {
    if (!m_action)
        return;
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
    // The checked state is applied only in a group, since SetDown forces "up" outside one.
    if (m_groupIndex != 0 && m_action->isCheckable() && m_action->isChecked() != m_down)
        SetDown(m_action->isChecked());
}

// ---------------------------------------------------------------- state

bool TFlashButton::HitTest(int X, int Y) const {
    // Without a source, a mask name or a loadable mask, the whole area counts as on the button.
    if (!m_source || m_images.Mask().isEmpty())
        return true;
    const TGraphic* mask = m_source->GetImage(m_images.Mask());
    if (!mask)
        return true;
    // The mask is tested in its own pixels; a double-size mask has two per point.
    const QImage pixels = mask->ToImage();
    // For example, with a mask pixel ratio of 2, point (10, 7) reads mask pixel (20, 14); floor
    // keeps fractional ratios inside the image.
    const int x = static_cast<int>(std::floor(X * mask->PixelRatio()));
    const int y = static_cast<int>(std::floor(Y * mask->PixelRatio()));
    // Points beyond the mask image count as on the button.
    if (!pixels.valid(x, y))
        return true;
    // Only the RGB bits are compared and alpha is ignored, so transparent white misses just as
    // opaque white does.
    return (pixels.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
}

TFlashButton::TButtonDrawState TFlashButton::DrawState() const {
    // The checks run in priority order: disabled, then pressed, then hot.
    if (!isEnabled())
        return bdsDisabled;
    if (m_pressed)
        return bdsPressed;
    if (m_hovering)
        return bdsHot;
    return bdsNormal;
}

QString TFlashButton::StateImage() const {
    // Over wins only while hovering and not pressed, and Down covers both the pressed look and a
    // held group button. An empty name for the chosen state falls back to Up.
    QString name;
    if (!isEnabled())
        name = m_images.Disabled();
    else if (!m_pressed && m_hovering)
        name = m_images.Over();
    else if (m_pressed || m_down)
        name = m_images.Down();
    else
        name = m_images.Up();
    return name.isEmpty() ? m_images.Up() : name;
}

QSize TFlashButton::sizeHint() const {
    // The hint always follows the Up image plus the indent on both sides; for example, 80×40 with
    // indent 4 gives 88×48.
    if (m_source) {
        const int w = m_source->GetImageWidth(m_images.Up());
        const int h = m_source->GetImageHeight(m_images.Up());
        if (w > 0 && h > 0)
            return QSize(w + 2 * m_indent, h + 2 * m_indent);
    }
    return QSize(DefaultSize, DefaultSize);
}

void TFlashButton::fitSize() {
    if (!m_autoSize || !m_source)
        return;
    // The current state's image is used here, so an autosized button can change size as its state
    // changes.
    const QString name = StateImage();
    const int w = m_source->GetImageWidth(name);
    const int h = m_source->GetImageHeight(name);
    if (w > 0 && h > 0)
        resize(w + 2 * m_indent, h + 2 * m_indent);
}

// ---------------------------------------------------------------- painting

void TFlashButton::PaintContent() {
    if (!m_source)
        return;
    const QString name = StateImage();
    if (name.isEmpty() || !m_source->GetImage(name))
        return;
    const int w = m_source->GetImageWidth(name);
    const int h = m_source->GetImageHeight(name);
    // When the current image does not match the widget less twice the indent, fitSize runs from
    // the event loop after this paint.
    if (m_autoSize && w > 0 && h > 0 && size() != QSize(w + 2 * m_indent, h + 2 * m_indent))
        QTimer::singleShot(0, this, [this] { fitSize(); });  // never resize inside a paint
    QRect target;
    // The picture rectangle starts at the image size and is placed in the widget with the indent
    // and the Center setting. The canvas used is the one paintEvent set for this paint.
    CalcScaledPictureRect(QRect(0, 0, w, h), rect(), m_indent, target, 0, 0, 1, 1, TScale::slNone, m_center);
    m_source->DrawImage(name, *DrawingCanvas(), target);
}

void TFlashButton::PaintOverlay(QPainter& Canvas) {
    if (!m_caption.isEmpty()) {
        Canvas.setFont(font());
        Canvas.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        Canvas.setBrush(Qt::NoBrush);
        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(m_caption);
        const int textHeight = metrics.height();
        // With TextCenter set, the caption is centred and then moved by TextLeft; for example, a
        // width of 100 and text of 40 gives x = 30 + TextLeft. The baseline box sits TextBottom
        // above the bottom edge.
        int x = m_textCenter ? (width() - textWidth) / 2 + m_textLeft : m_textLeft;
        int y = height() - textHeight - m_textBottom;
        // The caption shifts only in the hover look, never while pressed.
        if (m_hovering && !m_pressed) {
            x += m_textShiftRight;
            y += m_textShiftDown;
        }
        // The rectangle is exactly the text's size, and TextSingleLine keeps the caption from
        // wrapping.
        Canvas.drawText(QRect(x, y, textWidth, textHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        m_caption);
    }
    // Custom drawing comes after the caption and before the focus ring.
    if (OnCustomDrawButton)
        OnCustomDrawButton(this, Canvas, DrawState());
    if (hasFocus() && m_focusVisible) {
        // The focus ring: the highlight colour, just inside the edge.
        Canvas.save();
        Canvas.setRenderHint(QPainter::Antialiasing);
        QColor ring = palette().color(QPalette::Highlight);
        Canvas.setPen(QPen(ring, 1.5));
        Canvas.setBrush(Qt::NoBrush);
        // The outer 1.5-pixel line is centred 1.75 in, so it reaches the edge's first pixel; a
        // fainter line at 3.5 in follows.
        Canvas.drawRoundedRect(QRectF(rect()).adjusted(1.75, 1.75, -1.75, -1.75), 6, 6);
        ring.setAlpha(70);
        Canvas.setPen(QPen(ring, 1));
        Canvas.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 5, 5);
        Canvas.restore();
    }
}

// ---------------------------------------------------------------- pointer

void TFlashButton::play(QSoundEffect* sound) {
    if (!sound)
        return;
    try {
        sound->play();
    } catch (...) {
        // a sound is never worth an error box
    }
}

void TFlashButton::hoverLeave() {
    if (!m_hovering)
        return;
    m_hovering = false;
    // Leaving clears the pressed flag, so a later release plays no sound and emits no buttonClick.
    // A held-down group button keeps the flag.
    if (!(m_down && m_groupIndex != 0))
        m_pressed = false;
    update();
}

// The pointer counts as over the button inside its rectangle and on an
// unmasked pixel.
void TFlashButton::hoverCheck(const QPoint& position) {
    const bool inside = rect().contains(position) && HitTest(position.x(), position.y());
    if (inside && !m_hovering) {
        // Disabled buttons, buttons pressed elsewhere and held-down group buttons never take the
        // hover look.
        if (m_pressed || !isEnabled() || (m_down && m_groupIndex != 0))
            return;
        m_hovering = true;
        // While hovering, the pointer is rechecked every HoverCheckInterval (300 ms) through
        // timerEvent.
        if (!m_hoverTimer.isActive())
            m_hoverTimer.start(HoverCheckInterval, this);
        update();
        play(MouseOverMediaPlayer);
    } else if (!inside && m_hovering) {
        hoverLeave();
    }
}

void TFlashButton::CheckHover() { hoverCheck(mapFromGlobal(QCursor::pos())); }

void TFlashButton::enterEvent(QEnterEvent* Event) {
    TFlashControl::enterEvent(Event);
    emit mouseEnter();
    // For these states, entering only emits mouseEnter.
    if (m_pressed || m_hovering || !isEnabled() || (m_down && m_groupIndex != 0))
        return;
    const QPoint at = Event->position().toPoint();
    // Entering over a masked pixel does not hover, but the timer and move events still catch a
    // later move onto the picture.
    m_hovering = HitTest(at.x(), at.y());
    if (!m_hoverTimer.isActive())
        m_hoverTimer.start(HoverCheckInterval, this);
    if (m_hovering) {
        update();
        play(MouseOverMediaPlayer);
    }
}

void TFlashButton::leaveEvent(QEvent* Event) {
    TFlashControl::leaveEvent(Event);
    emit mouseLeave();
    hoverLeave();
    // A press that started here keeps the timer running, so the pointer is followed until release;
    // timerEvent stops it afterwards.
    if (!m_clickArmed)
        m_hoverTimer.stop();
}

void TFlashButton::mouseMoveEvent(QMouseEvent* Event) {
    TFlashControl::mouseMoveEvent(Event);
    hoverCheck(Event->position().toPoint());
}

void TFlashButton::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || !isEnabled()) {
        TFlashControl::mousePressEvent(Event);
        return;
    }
    Event->accept();
    // The click is armed on any left press on the control, but the pressed look appears only on
    // unmasked pixels.
    m_clickArmed = true;
    const QPoint at = Event->position().toPoint();
    m_pressed = HitTest(at.x(), at.y());
    if (m_pressed && !m_hovering && !(m_down && m_groupIndex != 0))
        m_hovering = true;  // a press where no move came first (a touch, a test)
    if (!m_hoverTimer.isActive())
        m_hoverTimer.start(HoverCheckInterval, this);
    update();
}

void TFlashButton::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        TFlashControl::mouseReleaseEvent(Event);
        return;
    }
    Event->accept();
    // Click and the signals may delete the button; the QPointer becomes null then, and the
    // remaining steps are skipped.
    const QPointer<TFlashButton> alive(this);
    if (m_clickArmed) {
        m_clickArmed = false;
        // clicked() covers the whole rectangle, so a release on a masked pixel inside it still
        // clicks.
        if (rect().contains(Event->position().toPoint()))
            Click();
        if (!alive)
            return;
    }
    // Sound and buttonClick need a press that began on the picture and was not cleared by leaving.
    if (!m_pressed)
        return;
    play(MouseClickMediaPlayer);
    m_pressed = false;
    if (m_hovering)
        emit buttonClick();
    if (!alive)
        return;
    // After a release, a group button drops the hover look so its Down image shows. Hover cannot
    // return while it is held down.
    if (m_groupIndex != 0)
        m_hovering = false;
    update();
}

void TFlashButton::Click() {
    const QPointer<TFlashButton> alive(this);
    if (m_groupIndex != 0)
        SetDown(!m_down);
    emit clicked();
    // The action runs only if the button survived the clicked() handlers.
    if (alive && m_action)
        m_action->trigger();
}

// ---------------------------------------------------------------- keyboard

void TFlashButton::keyPressEvent(QKeyEvent* Event) {
    if (!m_focusVisible) {
        // Any key press shows the focus ring, even on a disabled button.
        m_focusVisible = true;  // the keyboard is in use
        update();
    }
    if (!isEnabled()) {
        TFlashControl::keyPressEvent(Event);
        return;
    }
    switch (Event->key()) {
    case Qt::Key_Space:
        // Auto-repeat is ignored, so holding Space presses only once; the click comes on release.
        if (!Event->isAutoRepeat()) {
            m_keyPressed = true;
            m_pressed = true;
            update();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QPointer<TFlashButton> alive(this);
        // Enter clicks at once, with no pressed look and no sound.
        Click();
        if (alive)
            emit buttonClick();
        return;
    }
    default:
        TFlashControl::keyPressEvent(Event);
    }
}

void TFlashButton::keyReleaseEvent(QKeyEvent* Event) {
    // Only a Space release whose press was seen here completes a click.
    if (Event->key() != Qt::Key_Space || Event->isAutoRepeat() || !m_keyPressed) {
        TFlashControl::keyReleaseEvent(Event);
        return;
    }
    m_keyPressed = false;
    m_pressed = false;
    update();
    const QPointer<TFlashButton> alive(this);
    play(MouseClickMediaPlayer);
    Click();
    if (alive)
        emit buttonClick();
}

void TFlashButton::focusInEvent(QFocusEvent* Event) {
    TFlashControl::focusInEvent(Event);
    // Tab, Backtab and shortcuts show the ring, window activation keeps the previous setting, and
    // other reasons such as a mouse click hide it.
    switch (Event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_focusVisible = true;
        break;
    case Qt::ActiveWindowFocusReason:
        break;  // back to the window: as it was
    default:
        m_focusVisible = false;
        break;
    }
    update();
}

void TFlashButton::focusOutEvent(QFocusEvent* Event) {
    TFlashControl::focusOutEvent(Event);
    // Losing focus while Space is held cancels the press without a click.
    if (m_keyPressed) {
        m_keyPressed = false;
        m_pressed = false;
    }
    update();
}

void TFlashButton::changeEvent(QEvent* Event) {
    TFlashControl::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::EnabledChange:
        // Disabling clears the pressed and hover looks, so a re-enabled button starts from Up.
        if (!isEnabled()) {
            m_pressed = false;
            m_hovering = false;
        }
        update();
        break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
}

void TFlashButton::timerEvent(QTimerEvent* Event) {
    if (Event->timerId() != m_hoverTimer.timerId()) {
        TFlashControl::timerEvent(Event);
        return;
    }
    CheckHover();
    // The timer stops once there is no hover, no armed click and no pointer over the widget.
    if (!m_hovering && !m_clickArmed && !underMouse())
        m_hoverTimer.stop();
}

}  // namespace skin
