// The button bar across the top of the main window: the index buttons (one
// group, one of them down), "Поиск" and "Назад", skinned with the window's
// image collection.
#include "app/main_form.h"

#include "skin/artwork/form_images.h"
#include "skin/flash_button.h"
#include "skin/flash_panel.h"

#include <QAction>
#include <QBoxLayout>
#include <QPainter>

namespace app {
namespace {

// The thin rule between the index buttons and the command buttons, drawn
// over the bar's wallpaper.
class TBarSeparator : public QWidget {
public:
    // A one-pixel-wide widget; only its paint event gives it a look.
    explicit TBarSeparator(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ButtonBarSeparator"));
        setFixedWidth(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The rule leaves 8 pixels free at the top and bottom, and its colour is drawn with alpha
        // 90 of 255 so the wallpaper shows through.
        QPainter(this).fillRect(QRect(0, 8, 1, height() - 16), QColor(0x1D, 0x4E, 0x89, 90));
    }
};

// Every bar button is built the same way: the plain, pressed and hover pictures from the
// collection, a caption, a tooltip, a pointing cursor and a fixed size.
skin::TFlashButton* makeBarButton(QWidget* parent, skin::TImageCollection* images, const char* name,
                                  const char* caption, const QString& picture, const QString& down,
                                  const QString& over, const char* hint) {
    auto* button = new skin::TFlashButton(parent);
    button->setObjectName(QLatin1String(name));
    button->SetImageSource(images);
    button->SetImages(picture, down, over);
    button->SetCaption(QString::fromUtf8(caption));
    button->SetTextBottom(6);
    button->setToolTip(QString::fromUtf8(hint));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The caption colour is set through the WindowText role of the button's palette.
    QPalette ink = button->palette();
    ink.setColor(QPalette::WindowText, QColor(0x23, 0x27, 0x2E));
    button->setPalette(ink);
    return button;
}

}  // namespace

void TMainForm::CreateButtonBar(QWidget* Parent) {
    // The collection must exist before the panel and buttons below, and before CreateBanner, since
    // all of them take their pictures from it.
    ImageCollection = new skin::TImageCollection(this);
    ImageCollection->setObjectName(QStringLiteral("ImageCollection"));
    // Pictures are loaded for the window's device pixel ratio.
    skin::LoadFormImages(*ImageCollection, QStringLiteral("MainForm"), devicePixelRatioF());

    ButtonBarPanel = new skin::TFlashPanel(Parent);
    ButtonBarPanel->setObjectName(QStringLiteral("ButtonBarPanel"));
    ButtonBarPanel->SetImageSource(ImageCollection);
    ButtonBarPanel->SetWallpaper(QStringLiteral("BarBack"));
    ButtonBarPanel->SetBorderImage(skin::TBorderImages::BottomIndex, QStringLiteral("BarBottom"));
    // A buffered bar repaints in one copy: nothing flickers while the window is resized.
    ButtonBarPanel->SetUseBitmap32Buffer(true);
    // The bar is exactly as tall as its wallpaper picture plus its bottom border picture.
    ButtonBarPanel->setFixedHeight(ImageCollection->GetImageHeight(QStringLiteral("BarBack")) +
                                   ImageCollection->GetImageHeight(QStringLiteral("BarBottom")));
    auto* bar = new QHBoxLayout(ButtonBarPanel);
    bar->setContentsMargins(6, 3, 6, 3);
    bar->setSpacing(2);

    // One row per index button. The field member receives the created button, tag is kept as the
    // button's property, and visible says whether it is shown.
    struct IndexButton {
        skin::TFlashButton** field;
        const char* name;
        const char* caption;
        const char* picture;
        int tag;
        bool visible;
        const char* hint;
    };
    // The tags do not follow the order on the bar: "Название" has tag 0 and "Рубрика" has tag 1.
    // The "Слова" button is created but hidden.
    const IndexButton indexButtons[] = {
        {&RubrikaFlashButton, "RubrikaFlashButton", "Рубрика", "rubric", 1, true, "Дерево рубрик"},
        {&FlashButton4, "FlashButton4", "Название", "title", 0, true, "Список компаний по названию"},
        {&FlashButton3, "FlashButton3", "Алфавит", "alphabet", 2, true, "Компании по алфавиту"},
        {&FlashButton2, "FlashButton2", "Регион", "region", 3, true, "Компании по регионам"},
        {&FlashButton1, "FlashButton1", "Адрес", "address", 4, true, "Компании по адресам"},
        {&TasksFlashButton, "TasksFlashButton", "Индекс", "mailbox", 5, true, "Компании по почтовым индексам"},
        {&FlashButton7, "FlashButton7", "Слова", "key", 6, false, "Компании по ключевым словам"},
    };
    for (const IndexButton& spec : indexButtons) {
        const QString picture = QString::fromLatin1(spec.picture);
        skin::TFlashButton* button = makeBarButton(ButtonBarPanel, ImageCollection, spec.name, spec.caption, picture,
                                                   picture + "D", picture + "O", spec.hint);
        button->setProperty("tag", spec.tag);
        // All index buttons share group index 1, so they act as one group with one button down.
        button->SetGroupIndex(1);
        button->setVisible(spec.visible);
        bar->addWidget(button);
        *spec.field = button;
        // The lambda passes the clicked button, so a single handler serves every index button.
        connect(button, &skin::TFlashButton::clicked, this, [this, button] { IndexFlashButtonClick(button); });
    }
    // The rubric button starts pressed.
    RubrikaFlashButton->SetDown(true);

    bar->addSpacing(4);
    bar->addWidget(new TBarSeparator(ButtonBarPanel));
    bar->addSpacing(4);
    SearchFlashButton = makeBarButton(ButtonBarPanel, ImageCollection, "SearchFlashButton", "Поиск",
                                      QStringLiteral("search1"), QStringLiteral("searchD1"),
                                      QStringLiteral("searchO1"), "Поиск компаний по условиям (F3)");
    // Bound to SearchAction, the same action that ApplyCatalogueAccess disables for a read-only
    // catalog.
    SearchFlashButton->SetAction(SearchAction);
    bar->addWidget(SearchFlashButton);
    BackFlashButton = makeBarButton(ButtonBarPanel, ImageCollection, "BackFlashButton", "Назад",
                                    QStringLiteral("back"), QStringLiteral("backD"), QStringLiteral("backO"),
                                    "Вернуться к дереву рубрик");
    connect(BackFlashButton, &skin::TFlashButton::clicked, this, &TMainForm::BackFlashButtonClick);
    bar->addWidget(BackFlashButton);
    // The stretch pushes the banner added next to the right end of the bar.
    bar->addStretch(1);
    // Called last, because CreateBanner needs ButtonBarPanel and ImageCollection to be set
    // already.
    CreateBanner(bar);  // at the right end
}

}  // namespace app
