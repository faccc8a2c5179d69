/*
 * Builds the dialogs' decorative widgets: a wallpapered header strip with wrapped bold text, a
 * side column for buttons, and the page set-up sheet. Their images come from collections fetched
 * through SharedFormImages. That function caches one collection per name and pixel-ratio class,
 * owned by the application object, so every panel of a kind shares the same images. When the
 * "Decor" collection cannot be loaded, the strips and side panel go without wallpaper.
 */
#include "skin/artwork/dialog_decor.h"

#include "skin/artwork/form_images.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHash>
#include <QLabel>

namespace skin {

QColor DialogTextColor() { return QColor(0x1D, 0x3B, 0x63); }

void StyleStripLabel(QLabel* Label, bool Bold) {
    if (Bold) {
        QFont font = Label->font();
        font.setBold(true);
        Label->setFont(font);
    }
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, DialogTextColor());
    Label->setPalette(palette);
}

TImageCollection* SharedFormImages(const QString& Name, qreal DevicePixelRatio) {
    static QHash<QString, TImageCollection*> loaded;
    // Example keys: "Decor" at ratio 1.5 is "Decor@2x", and at 1.0 it is "Decor". The 1.25
    // threshold is the same one FormImagesData uses to pick the double-size file.
    const QString key = Name + (DevicePixelRatio > 1.25 ? QStringLiteral("@2x") : QString());
    if (TImageCollection* collection = loaded.value(key))
        return collection;
    auto* collection = new TImageCollection(QCoreApplication::instance());
    // A failed load is deleted and not cached, so the next call tries again.
    if (!LoadFormImages(*collection, Name, DevicePixelRatio)) {
        delete collection;
        return nullptr;
    }
    // Removing the entry when the collection is destroyed keeps the cache from handing out a
    // deleted object once the application object's children are torn down.
    QObject::connect(collection, &QObject::destroyed, [key] { loaded.remove(key); });
    loaded.insert(key, collection);
    return collection;
}

namespace {

// Without the collection the panel gets no wallpaper; the panel's devicePixelRatioF decides which
// size is loaded.
void useWallpaper(TDecorativePanel& panel, const QString& id) {
    if (TImageCollection* decor = SharedFormImages(QStringLiteral("Decor"), panel.devicePixelRatioF()))
        panel.SetWallpaper(decor->GetImage(id));
}

}  // namespace

TDialogStrip::TDialogStrip(QWidget* Parent) : TDecorativePanel(Parent) {
    SetEdgeBorders(ebBottom);
    SetEdgeOuter(esNone);
    SetEdgeInner(esLowered);
    useWallpaper(*this, QStringLiteral("HeaderStrip"));
}

TDialogHeader::TDialogHeader(const QString& Text, QWidget* Parent) : TDialogStrip(Parent) {
    setObjectName(QStringLiteral("HeaderPanel"));
    m_label = new TLabelEffect(Text, this);
    m_label->setObjectName(QStringLiteral("HeaderLabel"));
    m_label->setFont(QFont());  // the window's font, bold
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    m_label->SetEffectStyle(TLabelEffect::esNone);
    m_label->SetFontColor(DialogTextColor());
    m_label->SetAutoSize(false);
    // Word wrap with autosize off lets long texts break at the strip's width instead of growing
    // the label.
    m_label->setWordWrap(true);
    m_label->SetShowAccelChar(false);
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->addWidget(m_label);
}

TDialogSidePanel::TDialogSidePanel(QWidget* Parent) : TDecorativePanel(Parent) {
    setObjectName(QStringLiteral("ButtonPanel"));
    SetEdgeBorders(ebLeft);
    SetEdgeOuter(esNone);
    SetEdgeInner(esLowered);
    useWallpaper(*this, QStringLiteral("SidePanel"));
    m_buttons = new QVBoxLayout(this);
    m_buttons->setContentsMargins(8, 10, 8, 10);
    m_buttons->setSpacing(6);
    // Top alignment stacks the buttons from the top instead of spreading them down the column.
    m_buttons->setAlignment(Qt::AlignTop);
}

TFlashPanel* CreateSheetPanel(QWidget* Parent) {
    auto* sheet = new TFlashPanel(Parent);
    sheet->setObjectName(QStringLiteral("AlignmentPanel"));
    sheet->SetImageSource(SharedFormImages(QStringLiteral("PageSetupForm"), sheet->devicePixelRatioF()));
    sheet->SetPicture(QStringLiteral("Бумага"));
    sheet->SetPictureAlign(TPictureAlign::paCenter);
    // Takes the parent's window colour so the sheet's background matches its surroundings; without
    // a parent the panel keeps its own colour.
    sheet->SetColor(Parent ? Parent->palette().color(QPalette::Window) : sheet->Color());
    sheet->setFixedSize(160, 200);
    return sheet;
}

}  // namespace skin
