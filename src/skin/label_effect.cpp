/*
 * Draws a label caption with a shadow copy and a highlight copy, each offset in one of eight
 * directions by a depth, optionally turned by an angle and coloured from a scheme. Setters that
 * change the drawn extent call remeasure, which refreshes the size hint and, with AutoSize outside
 * a layout, resizes the label. Setters that only change colours just repaint. paintEvent places
 * the centre of the block by the alignments and then draws the shadow, the highlight and the text,
 * in that order. In button mode, mouse events switch between the raised and sunken styles.
 */
#include "skin/label_effect.h"

#include "skin/markup_text.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace skin {

namespace {

// std::nearbyint in the default rounding mode rounds halves to even, so 0.5 gives 0 and 1.5 gives
// 2.
int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

struct Scheme {
    QColor highlight, shadow, font;
};

// Returns highlight, shadow and font colours; csWindows, csCustom and any other value get white,
// black and grey.
Scheme schemeColours(TLabelEffect::TColourScheme scheme) {
    switch (scheme) {
    case TLabelEffect::csText: return {Qt::white, QColor(128, 128, 128), Qt::black};
    case TLabelEffect::csEmbossed: return {Qt::white, Qt::black, QColor(192, 192, 192)};
    case TLabelEffect::csGold: return {QColor(255, 255, 0), Qt::black, QColor(128, 128, 0)};
    case TLabelEffect::csSteel: return {QColor(0, 255, 255), QColor(0, 0, 128), QColor(0, 128, 128)};
    case TLabelEffect::csMalachite: return {QColor(0, 255, 0), Qt::black, QColor(0, 128, 0)};
    case TLabelEffect::csWindows:
    case TLabelEffect::csCustom:
    default: return {Qt::white, Qt::black, QColor(128, 128, 128)};
    }
}

// The four corners of a W x H block centred on (0, 0), widened by the
// offsets and rotated by Angle degrees.
QPolygon extentCorners(int W, int H, QPoint shadow, QPoint highlight, int angle) {
    // Example: W = 100, H = 20 with shadow (2, 2) and highlight (-1, -1) gives left -51, right 52,
    // top -11, bottom 12 before turning. The turn maps (x, y) to (x cos + y sin, -x sin + y cos),
    // the same turn the painter applies with rotate(-Angle).
    int left = -(W / 2), right = W / 2, top = -(H / 2), bottom = H / 2;
    const int minX = std::min(shadow.x(), highlight.x()), maxX = std::max(shadow.x(), highlight.x());
    const int minY = std::min(shadow.y(), highlight.y()), maxY = std::max(shadow.y(), highlight.y());
    if (minX < 0)
        left += minX;
    if (maxX > 0)
        right += maxX;
    if (minY < 0)
        top += minY;
    if (maxY > 0)
        bottom += maxY;
    const double radians = angle * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    QPolygon corners;
    for (const QPoint& p : {QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)})
        corners << QPoint(roundEven(p.x() * c + p.y() * s), roundEven(-p.x() * s + p.y() * c));
    return corners;
}

// Whether a layout of Parent places Widget (directly or in a nested layout).
bool inLayout(const QLayout* layout, const QWidget* widget) {
    // Recurses into nested layouts; returns false when the parent has no layout.
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || inLayout(item->layout(), widget))
            return true;
    }
    return false;
}

}  // namespace

TLabelEffect::TLabelEffect(QWidget* Parent) : QLabel(Parent) { init(); }

TLabelEffect::TLabelEffect(const QString& Caption, QWidget* Parent) : QLabel(Caption, Parent) { init(); }

// Clearing the callback keeps m_margins from calling remeasure on this label once destruction has
// begun.
TLabelEffect::~TLabelEffect() { m_margins.OnChange = nullptr; }

void TLabelEffect::init() {
    QFont times(QStringLiteral("Times New Roman"));
    times.setPointSize(20);
    setFont(times);
    m_customHighlight = Qt::white;
    m_customShadow = Qt::black;
    m_customFont = QColor(128, 128, 128);
    applyScheme(csWindows);
    // Margin changes alter the size hint, so they go through remeasure and not a plain repaint.
    m_margins.OnChange = [this] { remeasure(); };
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAutoFillBackground(false);
}

QColor TLabelEffect::FontColor() const { return palette().color(QPalette::WindowText); }

void TLabelEffect::SetFontColor(const QColor& Value) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Value);
    setPalette(colours);
}

// Entry 0 is no offset; the others are unit steps around the eight directions with y growing
// downwards, so (1, -1) points up and to the right.
QPoint TLabelEffect::DirectionOffset(TEffectDirection Direction) {
    static const QPoint offsets[] = {{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    return offsets[Direction];
}

// A unit direction times the depth: (1, 1) at depth 2 gives (2, 2).
QPoint TLabelEffect::ShadowOffset() const { return DirectionOffset(m_directionShadow) * m_depthShadow; }

QPoint TLabelEffect::HighlightOffset() const { return DirectionOffset(m_directionHighlight) * m_depthHighlight; }

QSize TLabelEffect::HalfExtent(int W, int H) const {
    const QPolygon corners = extentCorners(W, H, ShadowOffset(), HighlightOffset(), m_angle);
    const QRect bounds = corners.boundingRect();  // inclusive: right - left is the span
    // Half of each span, rounded down. For example, corners spanning -43 .. 43 give a half-width
    // of 43.
    return QSize((bounds.right() - bounds.left()) / 2, (bounds.bottom() - bounds.top()) / 2);
}

// ---------------------------------------------------------------- properties

void TLabelEffect::SetAlignmentVertical(TVerticalAlignment Value) {
    m_alignmentVertical = Value;
    update();
}

void TLabelEffect::SetDepthHighlight(int Value) {
    // Depths are clamped to 0 .. 10. A hand-set depth or direction no longer matches a preset, so
    // the style becomes esCustom.
    m_depthHighlight = std::clamp(Value, 0, 10);
    m_effectStyle = esCustom;
    remeasure();
}

void TLabelEffect::SetDepthShadow(int Value) {
    m_depthShadow = std::clamp(Value, 0, 10);
    m_effectStyle = esCustom;
    remeasure();
}

void TLabelEffect::SetDirectionHighlight(TEffectDirection Value) {
    m_directionHighlight = Value;
    m_effectStyle = esCustom;
    remeasure();
}

void TLabelEffect::SetDirectionShadow(TEffectDirection Value) {
    m_directionShadow = Value;
    m_effectStyle = esCustom;
    remeasure();
}

void TLabelEffect::SetColourHighlight(const QColor& Value) {
    // Storing the custom copy too means a later switch back to csCustom restores this colour.
    m_colourHighlight = m_customHighlight = Value;
    m_colourScheme = csCustom;
    update();
}

void TLabelEffect::SetColourShadow(const QColor& Value) {
    m_colourShadow = m_customShadow = Value;
    m_colourScheme = csCustom;
    update();
}

void TLabelEffect::SetColourScheme(TColourScheme Value) {
    applyScheme(Value);
    update();
}

// csCustom restores the saved custom colours. Any other scheme also overwrites the saved ones, so
// a later csCustom starts from the last scheme's colours.
void TLabelEffect::applyScheme(TColourScheme scheme) {
    m_colourScheme = scheme;
    if (scheme == csCustom) {
        m_colourHighlight = m_customHighlight;
        m_colourShadow = m_customShadow;
        SetFontColor(m_customFont);
        return;
    }
    const Scheme colours = schemeColours(scheme);
    m_colourHighlight = m_customHighlight = colours.highlight;
    m_colourShadow = m_customShadow = colours.shadow;
    m_customFont = colours.font;
    SetFontColor(colours.font);
}

void TLabelEffect::SetEffectStyle(TEffectStyle Value) {
    applyStyle(Value);
    remeasure();
}

void TLabelEffect::applyStyle(TEffectStyle style) {
    // The highlight colour is reset first because esFlying replaces it with the shadow colour.
    m_colourHighlight = m_colourScheme == csCustom ? m_customHighlight : schemeColours(m_colourScheme).highlight;
    m_effectStyle = style;
    auto preset = [&](TEffectDirection highlight, TEffectDirection shadow, int highlightDepth, int shadowDepth) {
        m_directionHighlight = highlight;
        m_directionShadow = shadow;
        m_depthHighlight = highlightDepth;
        m_depthShadow = shadowDepth;
    };
    // esCustom keeps the current directions and depths. esNone, esCustom, esShadow and esFlying
    // clear button mode, while esRaised and esSunken leave it as it was, so callers that want
    // button mode set it again afterwards.
    switch (style) {
    case esNone:
        preset(edNone, edNone, 0, 0);
        m_asButton = false;
        break;
    case esCustom:
        m_asButton = false;
        break;
    case esRaised: preset(edUpLeft, edDownRight, 1, 1); break;
    case esSunken: preset(edDownRight, edUpLeft, 1, 1); break;
    case esShadow:
        preset(edNone, edDownRight, 0, 2);
        m_asButton = false;
        break;
    case esFlying:
        preset(edDownRight, edDownRight, 1, 5);
        // Both copies go down-right in the shadow colour, the highlight at depth 1 and the shadow
        // at depth 5.
        m_colourHighlight = m_colourScheme == csCustom ? m_customShadow : schemeColours(m_colourScheme).shadow;
        m_asButton = false;
        break;
    }
}

void TLabelEffect::SetBackgroundColor(const QColor& Value) {
    m_backgroundColor = Value;
    update();
}

void TLabelEffect::SetAsButton(bool Value) {
    m_asButton = Value;
    // Turning button mode off only clears the flag; the style stays and nothing repaints.
    if (Value) {
        applyStyle(esRaised);
        m_asButton = true;
        remeasure();
    }
}

void TLabelEffect::SetAngle(int Value) {
    // Clamped to -359 .. 359 degrees.
    m_angle = std::clamp(Value, -359, 359);
    remeasure();
}

void TLabelEffect::SetFormattedText(bool Value) {
    m_formattedText = Value;
    remeasure();
}

void TLabelEffect::SetShowAccelChar(bool Value) {
    m_showAccelChar = Value;
    remeasure();
}

void TLabelEffect::SetTransparent(bool Value) {
    m_transparent = Value;
    update();
}

void TLabelEffect::SetAutoSize(bool Value) {
    m_autoSize = Value;
    remeasure();
}

// ---------------------------------------------------------------- measuring

int TLabelEffect::textFlags() const {
    // Flags for a single top-anchored block: right alignment wins over centre, otherwise left.
    // Vertical placement is done in paintEvent by moving the rectangle.
    int flags = Qt::TextDontClip | Qt::AlignTop;
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    flags |= horizontal & Qt::AlignRight ? Qt::AlignRight : horizontal & Qt::AlignHCenter ? Qt::AlignHCenter
                                                                                           : Qt::AlignLeft;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    if (m_showAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

namespace {

// Translates the Qt flags into DrawMarkupText's DT_ flags; only horizontal alignment and word wrap
// carry over.
int markupFlags(int qtFlags) {
    int flags = 0;
    if (qtFlags & Qt::AlignRight)
        flags |= DT_RIGHT;
    else if (qtFlags & Qt::AlignHCenter)
        flags |= DT_CENTER;
    if (qtFlags & Qt::TextWordWrap)
        flags |= DT_WORDBREAK;
    return flags;
}

QRect measureMarkup(const QFont& font, const QString& text, const QRect& rect, int qtFlags) {
    // A 1 x 1 scratch image supplies a painter with the font, so measuring needs no visible
    // widget.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(font);
    QRect result = rect;
    // Measures by passing DT_CALCRECT and returning the rectangle that DrawMarkupText leaves in
    // result.
    DrawMarkupText(painter, text, result, false, markupFlags(qtFlags) | DT_CALCRECT);
    return result;
}

}  // namespace

QSize TLabelEffect::textSize(const QString& caption) const {
    // An empty caption, or a lone "&" while mnemonics are shown, is measured as one space so the
    // block keeps one line's height.
    const QString text = caption.isEmpty() || (m_showAccelChar && caption == QLatin1String("&")) ? QStringLiteral(" ")
                                                                                                 : caption;
    if (m_formattedText)
        return measureMarkup(font(), text, QRect(0, 0, 0, 0), 0).size();
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QSize TLabelEffect::sizeHint() const {
    const QString caption = text();
    QSize measured(0, 0);
    if (!caption.isEmpty()) {
        int flags = textFlags();
        // Turned text is never wrapped. Otherwise it wraps at the label's width less the margins,
        // at least 1, and 0x3FFFFFFF stands for an unbounded side.
        if (m_angle != 0)
            flags &= ~Qt::TextWordWrap;
        const int available = std::max(1, width() - m_margins.Left() - m_margins.Right());
        const QRect area(0, 0, (flags & Qt::TextWordWrap) ? available : 0x3FFFFFFF, 0x3FFFFFFF);
        const QFontMetrics metrics(font());
        if (m_formattedText)
            measured = measureMarkup(font(), caption, area, flags).size();
        else if (!(flags & Qt::TextWordWrap) && !caption.contains(u'\n'))
            measured = QSize(metrics.boundingRect(area, flags, caption).width(), metrics.height());  // one line
        else
            measured = metrics.boundingRect(area, flags, caption).size();
    }
    const int w = measured.width() + m_margins.Left() + m_margins.Right();
    const int h = measured.height() + m_margins.Top() + m_margins.Bottom();
    // Example: an 80 x 16 caption with margins of 2 gives 84 x 20. Shadow (1, 1) and highlight
    // (-1, -1) at angle 0 widen that to spans of 86 and 22, so the hint is 86 x 22.
    const QSize half = HalfExtent(w, h);
    return QSize(2 * half.width(), 2 * half.height());
}

// Only an AutoSize label refuses to shrink below its hint.
QSize TLabelEffect::minimumSizeHint() const { return m_autoSize ? sizeHint() : QSize(0, 0); }

void TLabelEffect::remeasure() {
    // Recording the caption lets paintEvent notice caption changes made through QLabel, which do
    // not pass through here.
    m_measuredText = text();
    updateGeometry();
    // A label placed by a layout only calls updateGeometry, so the layout picks up the new hint;
    // otherwise it resizes itself.
    if (m_autoSize && !inLayout(parentWidget() ? parentWidget()->layout() : nullptr, this))
        resize(sizeHint());
    update();
}

// ---------------------------------------------------------------- painting

void TLabelEffect::drawText(QPainter& canvas, const QRect& rect, const QColor& colour) const {
    canvas.setPen(colour);
    if (m_formattedText) {
        // DrawMarkupText is given a modifiable rectangle, so it receives a copy of rect.
        QRect r = rect;
        DrawMarkupText(canvas, text(), r, false, markupFlags(textFlags()));
    } else {
        canvas.drawText(rect, textFlags(), text());
    }
}

void TLabelEffect::paintEvent(QPaintEvent*) {
    if (m_measuredText != text() && m_autoSize)
        QTimer::singleShot(0, this, [this] { remeasure(); });  // the caption changed: fit it, after this paint
    QPainter canvas(this);
    canvas.setFont(font());
    // Painting measures the unwrapped caption without margins, not the size hint.
    const QSize size = textSize(text());
    const int W = size.width(), H = size.height();
    const QSize half = HalfExtent(W, H);
    const int hw = half.width(), hh = half.height();
    const int ML = m_margins.Left(), MR = m_margins.Right(), MT = m_margins.Top(), MB = m_margins.Bottom();
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    QPoint anchor;
    // anchor is the centre of the block. For example, width 200, hw 43 and MR 2 put a
    // right-aligned centre at x = 155.
    if (horizontal & Qt::AlignRight)
        anchor.setX(width() - hw - MR);
    else if (horizontal & Qt::AlignHCenter)
        anchor.setX(ML + (width() - ML - MR) / 2);
    else
        anchor.setX(ML + hw);
    switch (m_alignmentVertical) {
    case taBottomJustify: anchor.setY(height() - hh - MB); break;
    case taVCenter: anchor.setY(MT + (height() - MT - MB) / 2); break;
    case taTopJustify: anchor.setY(MT + hh); break;
    }
    // Without Transparent the whole client area is filled with the palette's Window colour.
    if (!m_transparent)
        canvas.fillRect(rect(), palette().color(QPalette::Window));
    // The background fills the turned, offset-widened block around the anchor; it is skipped for
    // wrapped text.
    if (m_backgroundColor.isValid() && !wordWrap()) {
        QPolygon corners = extentCorners(W, H, ShadowOffset(), HighlightOffset(), m_angle);
        corners.translate(anchor);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(m_backgroundColor);
        canvas.drawPolygon(corners);
    }
    canvas.setBrush(Qt::NoBrush);
    // origin is the top-left of the unturned block. With an angle it is turned about the anchor,
    // and the painter then turns the text about that point.
    QPoint origin = anchor - QPoint(W / 2, H / 2);

    if (m_angle != 0) {
        const double radians = m_angle * M_PI / 180.0;
        const double c = std::cos(radians), s = std::sin(radians);
        const QPoint d = origin - anchor;
        origin = anchor + QPoint(roundEven(d.x() * c + d.y() * s), roundEven(-d.x() * s + d.y() * c));
        canvas.setRenderHint(QPainter::TextAntialiasing);
        auto rotated = [&](const QPoint& at, const QColor& colour) {
            canvas.save();
            canvas.translate(at);
            canvas.rotate(-m_angle);
            drawText(canvas, QRect(0, 0, W, H), colour);
            canvas.restore();
        };
        // The shadow goes down first and the text last, so the text stays on top; a depth of 0
        // skips that copy.
        if (m_depthShadow != 0)
            rotated(origin + ShadowOffset(), m_colourShadow);
        if (m_depthHighlight != 0)
            rotated(origin + HighlightOffset(), m_colourHighlight);
        rotated(origin, FontColor());
        // The turned path ends here, without the layout rectangle or the multi-line vertical fit
        // below.
        return;
    }

    // The text rectangle runs from origin to the inner bottom-right corner. Centred text starts at
    // the left margin so it centres across the margin area.
    QRect layout(QPoint(origin.x(), origin.y()), QPoint(width() - MR - 1, height() - MB - 1));
    if (horizontal & Qt::AlignHCenter)
        layout.setLeft(ML);
    const bool multiLine = wordWrap() || text().contains(u'\n');
    // For several lines the real block height T is measured, and the block is moved so that its
    // bottom meets anchor.y + hh or it centres on anchor.y.
    if (multiLine && m_alignmentVertical != taTopJustify) {
        const int T = m_formattedText ? measureMarkup(font(), text(), layout, textFlags()).height()
                                      : canvas.fontMetrics().boundingRect(layout, textFlags(), text()).height();
        layout.moveTop(m_alignmentVertical == taBottomJustify ? anchor.y() + hh - T : anchor.y() - T / 2);
    }
    if (m_depthShadow != 0)
        drawText(canvas, layout.translated(ShadowOffset()), m_colourShadow);
    if (m_depthHighlight != 0)
        drawText(canvas, layout.translated(HighlightOffset()), m_colourHighlight);
    drawText(canvas, layout, FontColor());
}

void TLabelEffect::changeEvent(QEvent* Event) {
    QLabel::changeEvent(Event);
    // A font change alters the extent and needs remeasuring; palette and enabled changes only need
    // a repaint.
    if (Event->type() == QEvent::FontChange)
        remeasure();
    else if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::EnabledChange)
        update();
}

// ---------------------------------------------------------------- as a button

void TLabelEffect::mousePressEvent(QMouseEvent* Event) {
    if (!m_asButton) {
        QLabel::mousePressEvent(Event);
        return;
    }
    // Raised and sunken have the same depths with swapped directions, so the extent is unchanged
    // and a repaint is enough.
    if (Event->button() == Qt::LeftButton && isEnabled() && m_effectStyle != esSunken) {
        applyStyle(esSunken);
        m_asButton = true;
        update();
    }
}

void TLabelEffect::mouseMoveEvent(QMouseEvent* Event) {
    if (!m_asButton) {
        QLabel::mouseMoveEvent(Event);
        return;
    }
    if (!(Event->buttons() & Qt::LeftButton))
        return;
    // While the left button is held, the label shows sunken when the pointer is inside and raised
    // when it is outside.
    const TEffectStyle wanted = rect().contains(Event->position().toPoint()) ? esSunken : esRaised;
    if (wanted != m_effectStyle) {
        applyStyle(wanted);
        m_asButton = true;
        update();
    }
}

void TLabelEffect::mouseReleaseEvent(QMouseEvent* Event) {
    if (!m_asButton) {
        QLabel::mouseReleaseEvent(Event);
        return;
    }
    // Only a left-button release inside raises the label; a release outside changes nothing here.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint())) {
        applyStyle(esRaised);
        m_asButton = true;
        update();
    }
}

}  // namespace skin
