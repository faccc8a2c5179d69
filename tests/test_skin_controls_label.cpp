// The effect label: where the text and its shadow and highlight copies go,
// its extent and auto-size, and the rules between styles, schemes and
// colours.
#include "skin/label_effect.h"
#include "skin_controls_fixture.h"

#include <gtest/gtest.h>

#include <QMouseEvent>

using namespace skin;
using namespace skin_test;

namespace {

QFont knownFont() {
    // A fixed family at a pixel size gives the same metrics for the label and the hand-painted
    // reference.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(260, 60);
        parent.setAutoFillBackground(true);
        QPalette colours = parent.palette();
        colours.setColor(QPalette::Window, Background);
        // A solid background lets the reference image be filled with the same colour.
        parent.setPalette(colours);
        label = new TLabelEffect(QStringLiteral("Каталог"), &parent);
        label->setFont(knownFont());
        // AutoSize is off, so the label keeps its 200 x 40 geometry.
        label->SetAutoSize(false);
        label->setGeometry(10, 5, 200, 40);
    }
    QImage shot() { return parent.grab(label->geometry()).toImage().convertToFormat(QImage::Format_RGB32); }

    // The label's area painted by hand: the text at Origin plus each copy.
    QImage expected(QPoint origin, std::initializer_list<std::pair<QPoint, QColor>> copies) {
        // The reference covers the label's area only, the same region shot grabs.
        QImage image(label->size(), QImage::Format_RGB32);
        image.fill(Background);
        QPainter p(&image);
        p.setFont(knownFont());
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextShowMnemonic;
        // Copies are drawn in list order, so each later one paints over the earlier ones and the
        // text, listed last, ends up on top.
        for (const auto& [offset, colour] : copies) {
            p.setPen(colour);
            // Each copy's box runs from its offset position to the label's bottom-right pixel.
            p.drawText(QRect(origin + offset, QPoint(label->width() - 1, label->height() - 1)), flags, label->text());
        }
        return image;
    }

    const QColor Background = QColor(120, 150, 210);
    QWidget parent;
    TLabelEffect* label = nullptr;
};

}  // namespace

TEST_F(LabelTest, FlatTextSitsAtItsMarginAndIsCentredVertically) {
    label->SetEffectStyle(TLabelEffect::esNone);
    label->SetFontColor(Qt::black);
    label->SetAlignmentVertical(TLabelEffect::taVCenter);
    label->Margins().SetLeft(10);
    label->Margins().SetRight(10);
    const int H = QFontMetrics(knownFont()).height();
    // The label is 40 high, so the vertically centred text starts at 20 - H / 2; the left margin
    // of 10 sets x.
    EXPECT_EQ(shot(), expected(QPoint(10, 20 - H / 2), {{QPoint(0, 0), Qt::black}}));
}

TEST_F(LabelTest, RaisedDrawsAWhiteCopyUpLeftAndABlackOneDownRight) {
    // A new label starts raised, with the Windows colour scheme.
    ASSERT_EQ(label->EffectStyle(), TLabelEffect::esRaised);
    ASSERT_EQ(label->ColourScheme(), TLabelEffect::csWindows);
    // Extent widened by one pixel each side: the text starts at (1, 1).
    EXPECT_EQ(shot(), expected(QPoint(1, 1), {{QPoint(1, 1), Qt::black},
                                              {QPoint(-1, -1), Qt::white},
                                              {QPoint(0, 0), QColor(128, 128, 128)}}));
}

TEST_F(LabelTest, FlyingDrawsAFarShadowAndANearCopyInTheShadowColour) {
    // In the flying style the highlight takes the shadow colour, black, so the near copy at (1, 1)
    // is black too.
    label->SetEffectStyle(TLabelEffect::esFlying);
    EXPECT_EQ(label->ShadowOffset(), QPoint(5, 5));
    EXPECT_EQ(label->HighlightOffset(), QPoint(1, 1));
    EXPECT_EQ(label->ColourHighlight(), label->ColourShadow());
    const QFontMetrics metrics(knownFont());
    const int W = metrics.horizontalAdvance(label->text()), H = metrics.height();
    // Left -(W div 2), right W div 2 + 5: the anchor is half of that span in.
    const int hw = (W / 2 + 5 + W / 2) / 2, hh = (H / 2 + 5 + H / 2) / 2;
    const QPoint origin(hw - W / 2, hh - H / 2);
    EXPECT_EQ(shot(), expected(origin, {{QPoint(5, 5), Qt::black},
                                        {QPoint(1, 1), Qt::black},
                                        {QPoint(0, 0), QColor(128, 128, 128)}}));
}

TEST_F(LabelTest, TheExtentGrowsByTheOffsetsAndTurnsWithTheAngle) {
    // Raised adds 1 on each side, so the 100 x 20 half extent of 50 x 10 becomes 51 x 11.
    EXPECT_EQ(label->HalfExtent(100, 20), QSize(51, 11));
    label->SetAngle(90);
    // A 90 degree angle swaps the half width and the half height.
    EXPECT_EQ(label->HalfExtent(100, 20), QSize(11, 51));
    label->SetAngle(0);
    label->SetEffectStyle(TLabelEffect::esShadow);  // 2 down-right only
    // With the 2-pixel shadow the span runs from -50 to 52, whose half is still 51; the height
    // likewise gives 11.
    EXPECT_EQ(label->HalfExtent(100, 20), QSize(51, 11));
    label->SetEffectStyle(TLabelEffect::esNone);
    // With no effect the half extent is plain half of 100 x 20.
    EXPECT_EQ(label->HalfExtent(100, 20), QSize(50, 10));
}

TEST_F(LabelTest, AutoSizeFitsTheTextWithItsMargins) {
    label->Margins().SetAll(4, 2, 6, 3);
    label->SetAutoSize(true);
    const QFontMetrics metrics(knownFont());
    // The margins add 4 + 6 = 10 across and 2 + 3 = 5 down.
    const int w = metrics.horizontalAdvance(label->text()) + 10, h = metrics.height() + 5;
    // Raised adds 1 to each half before doubling: for w = 70 that is 2 * ((35 + 1 + 35 + 1) / 2) =
    // 72.
    EXPECT_EQ(label->size(), QSize(2 * ((w / 2 + 1 + w / 2 + 1) / 2), 2 * ((h / 2 + 1 + h / 2 + 1) / 2)));
    label->setText(QString());
    label->SetEffectStyle(TLabelEffect::esNone);
    // Only margins remain: 2 * (10 / 2) = 10 wide and 2 * (5 / 2) = 4 high, so an odd margin sum
    // loses a pixel.
    EXPECT_EQ(label->sizeHint(), QSize(2 * (10 / 2), 2 * (5 / 2)));  // an empty caption has no height of its own
}

TEST_F(LabelTest, DirectSettingsMakeTheStyleAndSchemeCustom) {
    label->SetDepthShadow(3);
    // Setting the shadow depth by hand turns the style custom, with the shadow offset at (3, 3).
    EXPECT_EQ(label->EffectStyle(), TLabelEffect::esCustom);
    EXPECT_EQ(label->ShadowOffset(), QPoint(3, 3));
    label->SetEffectStyle(TLabelEffect::esSunken);
    // Choosing sunken puts back that style's own offsets, replacing the hand-set depth.
    EXPECT_EQ(label->ShadowOffset(), QPoint(-1, -1));
    EXPECT_EQ(label->HighlightOffset(), QPoint(1, 1));

    label->SetColourScheme(TLabelEffect::csGold);
    // The gold scheme sets the highlight to (255, 255, 0) and the font colour to (128, 128, 0).
    EXPECT_EQ(label->ColourHighlight(), QColor(255, 255, 0));
    EXPECT_EQ(label->FontColor(), QColor(128, 128, 0));
    label->SetColourShadow(QColor(1, 2, 3));
    // Setting a scheme colour by hand turns the scheme custom.
    EXPECT_EQ(label->ColourScheme(), TLabelEffect::csCustom);
    // Back to a scheme and then to the custom slot: the gold highlight and
    // the shadow set by hand.
    label->SetColourScheme(TLabelEffect::csSteel);
    label->SetColourScheme(TLabelEffect::csCustom);
    EXPECT_EQ(label->ColourHighlight(), QColor(0, 255, 255));  // the steel scheme filled the slot
    // After steel the custom slot holds the steel shadow, not the hand-set (1, 2, 3).
    EXPECT_EQ(label->ColourShadow(), QColor(0, 0, 128));

    label->SetAsButton(true);
    // Acting as a button forces the raised style, and choosing another style ends the button mode.
    EXPECT_EQ(label->EffectStyle(), TLabelEffect::esRaised);
    label->SetEffectStyle(TLabelEffect::esShadow);
    EXPECT_FALSE(label->AsButton());
}

TEST_F(LabelTest, AsAButtonItSinksWhilePressed) {
    label->SetAsButton(true);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    // Pressing sinks the label while the button is held.
    EXPECT_EQ(label->EffectStyle(), TLabelEffect::esSunken);
    QMouseEvent outside(QEvent::MouseMove, QPointF(-5, 5), label->mapToGlobal(QPointF(-5, 5)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &outside);
    // Dragging outside with the button held shows it raised again.
    EXPECT_EQ(label->EffectStyle(), TLabelEffect::esRaised);
    QMouseEvent inside(QEvent::MouseMove, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &inside);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &release);
    // Releasing inside leaves the label raised and still acting as a button.
    EXPECT_EQ(label->EffectStyle(), TLabelEffect::esRaised);
    EXPECT_TRUE(label->AsButton());
}
