// The decorative pieces a dialog drops in to get the program's look, with
// the artwork of the "Decor" and "PageSetupForm" collections:
//
//   auto* header = new skin::TDialogHeader(QStringLiteral("Пожалуйста, ..."), this);
//   page->addWidget(header);                    // a text across the top
//   auto* strip = new skin::TDialogStrip(this); // or a strip for controls of its own
//   auto* side = new skin::TDialogSidePanel(this);
//   side->Buttons()->addWidget(okButton);       // a column of buttons at the right
//   auto* sheet = skin::CreateSheetPanel(group); // the page set-up window's sheet
//
// The texts are ordinary labels, so window translation finds them.
#pragma once

#include "skin/decorative_panel.h"
#include "skin/flash_panel.h"
#include "skin/image_collection.h"
#include "skin/label_effect.h"

class QLabel;
class QVBoxLayout;

namespace skin {

// The collection of the compiled artwork Name at the size for a screen of
// DevicePixelRatio, loaded once and kept by the application; nullptr when
// there is no such collection.
TImageCollection* SharedFormImages(const QString& Name, qreal DevicePixelRatio);

// The navy of texts on the dialogs' strips and panels.
QColor DialogTextColor();
// A plain label on a strip: that navy, bold when Bold.
void StyleStripLabel(QLabel* Label, bool Bold);

// A strip across the top of a dialog: the "HeaderStrip" wallpaper with a
// rule along the bottom; the dialog lays out what goes on it.
class TDialogStrip : public TDecorativePanel {
    Q_OBJECT
public:
    explicit TDialogStrip(QWidget* Parent = nullptr);
};

// A header strip with a bold, word-wrapped text on it.
class TDialogHeader : public TDialogStrip {
    Q_OBJECT
public:
    explicit TDialogHeader(const QString& Text, QWidget* Parent = nullptr);
    TLabelEffect* Label() const { return m_label; }

private:
    TLabelEffect* m_label;
};

// A column of buttons: the "SidePanel" wallpaper; buttons added to
// Buttons() stack from the top.
class TDialogSidePanel : public TDecorativePanel {
    Q_OBJECT
public:
    explicit TDialogSidePanel(QWidget* Parent = nullptr);
    QVBoxLayout* Buttons() const { return m_buttons; }

private:
    QVBoxLayout* m_buttons;
};

// The sheet of paper of the page set-up window: a skinned panel named
// "AlignmentPanel" showing the picture "Бумага" centred on the window's
// colour, 160 x 200; the nine placement radio buttons go on it as children.
TFlashPanel* CreateSheetPanel(QWidget* Parent);

}  // namespace skin
