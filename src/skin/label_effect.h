// TLabelEffect: a label with a three-dimensional look made of a shadow and a
// highlight copy of its text (raised, sunken, shadowed, flying), seven
// colour schemes, rotation and optional markup text. With both depths 0 it
// is a plain caption with margins and vertical centring (the caption strips
// of the main window).
//
// The caption is QLabel's text, so window translation and the usual label
// calls work on it; the label draws it itself.
#pragma once

#include "skin/size_margins.h"

#include <QColor>
#include <QLabel>

namespace skin {

class TLabelEffect : public QLabel {
    Q_OBJECT
public:
    enum TVerticalAlignment { taTopJustify, taBottomJustify, taVCenter };
    enum TEffectDirection { edNone, edUp, edUpRight, edRight, edDownRight, edDown, edDownLeft, edLeft, edUpLeft };
    enum TEffectStyle { esNone, esCustom, esRaised, esSunken, esShadow, esFlying };
    enum TColourScheme { csCustom, csText, csWindows, csEmbossed, csGold, csSteel, csMalachite };

    explicit TLabelEffect(QWidget* Parent = nullptr);
    TLabelEffect(const QString& Caption, QWidget* Parent = nullptr);
    ~TLabelEffect() override;

    TVerticalAlignment AlignmentVertical() const { return m_alignmentVertical; }
    void SetAlignmentVertical(TVerticalAlignment Value);
    TSizeMargins& Margins() { return m_margins; }
    const TSizeMargins& Margins() const { return m_margins; }
    // 0 .. 10; setting one directly makes the style esCustom.
    int DepthHighlight() const { return m_depthHighlight; }
    int DepthShadow() const { return m_depthShadow; }
    void SetDepthHighlight(int Value);
    void SetDepthShadow(int Value);
    TEffectDirection DirectionHighlight() const { return m_directionHighlight; }
    TEffectDirection DirectionShadow() const { return m_directionShadow; }
    void SetDirectionHighlight(TEffectDirection Value);
    void SetDirectionShadow(TEffectDirection Value);
    // Setting one directly makes the scheme csCustom.
    QColor ColourHighlight() const { return m_colourHighlight; }
    QColor ColourShadow() const { return m_colourShadow; }
    void SetColourHighlight(const QColor& Value);
    void SetColourShadow(const QColor& Value);
    TEffectStyle EffectStyle() const { return m_effectStyle; }
    void SetEffectStyle(TEffectStyle Value);
    TColourScheme ColourScheme() const { return m_colourScheme; }
    void SetColourScheme(TColourScheme Value);
    // Invalid: none.
    QColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const QColor& Value);
    bool AsButton() const { return m_asButton; }
    void SetAsButton(bool Value);
    // -359 .. 359 degrees, counter-clockwise.
    int Angle() const { return m_angle; }
    void SetAngle(int Value);
    bool FormattedText() const { return m_formattedText; }
    void SetFormattedText(bool Value);
    // "&" marks an underlined access key (true) or is shown as it is.
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool Value);
    // Transparent: the parent shows around the text; otherwise the label's
    // colour fills it.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool Value);
    // The label takes the size of its text (its size hint in a layout).
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    QColor FontColor() const;
    void SetFontColor(const QColor& Value);

    // Half the width and height of the area a text block of W x H needs
    // with the effect offsets, rotated by Angle.
    QSize HalfExtent(int W, int H) const;
    QPoint ShadowOffset() const;
    QPoint HighlightOffset() const;
    // Offset of a direction, per unit of depth.
    static QPoint DirectionOffset(TEffectDirection Direction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void init();
    void remeasure();
    void applyStyle(TEffectStyle style);
    void applyScheme(TColourScheme scheme);
    QSize textSize(const QString& text) const;
    int textFlags() const;
    void drawText(QPainter& canvas, const QRect& rect, const QColor& colour) const;

    TVerticalAlignment m_alignmentVertical = taTopJustify;
    TSizeMargins m_margins;
    int m_depthHighlight = 1;
    int m_depthShadow = 1;
    TEffectDirection m_directionHighlight = edUpLeft;
    TEffectDirection m_directionShadow = edDownRight;
    QColor m_colourHighlight;
    QColor m_colourShadow;
    TEffectStyle m_effectStyle = esRaised;
    TColourScheme m_colourScheme = csWindows;
    QColor m_backgroundColor;
    bool m_asButton = false;
    int m_angle = 0;
    bool m_formattedText = false;
    bool m_showAccelChar = true;
    bool m_transparent = true;
    bool m_autoSize = true;
    // The scheme slot of csCustom.
    QColor m_customHighlight;
    QColor m_customShadow;
    QColor m_customFont;
    QString m_measuredText;  // the caption the size was last fitted to
};

}  // namespace skin
