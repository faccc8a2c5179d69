/*
 * Builds the start-up lobby as a fixed 640 × 480 frameless dialog whose background and close
 * picture come from two image collections, with one picture button per entry of Databases placed
 * by ButtonRect. PrepareCatalogues picks the background and rebuilds the buttons, and
 * ChooseCatalogue then centres the dialog and runs it modally. A button click copies its entry
 * into CurrentDatabase and accepts; the close picture rejects. The caller learns from exec's
 * result whether a catalog was picked.
 */
#include "app/lobby_form.h"

#include "app/catalogue_discovery.h"
#include "platform/files/files.h"
#include "platform/pictures/picture_decoder.h"
#include "platform/text/cp1251.h"
#include "skin/artwork/form_images.h"
#include "skin/flash_button.h"
#include "skin/flash_image.h"
#include "skin/image_collection.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace app {
namespace {

// Rounding of the lobby's geometry: halves to even.
int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// A catalog's button picture as an opaque bitmap; null when the file is
// missing or not a picture.
QImage readButtonPicture(const QString& folder, const QString& name) {
    QFile file(files::FindFileNoCase(folder, name));
    // The size limit is checked before readAll, so an oversized file is never read into memory. A
    // file that cannot be opened also yields null.
    if (!file.exists() || file.size() > pictures::MaxPictureBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const QImage decoded = pictures::DecodePicture(file.readAll(), u"png");
    if (decoded.isNull())
        return {};
    // Drawn onto a 24-bit bitmap of its size: transparent parts take black,
    // as on the bitmap the lobby draws them on.
    QImage bitmap(decoded.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    QPainter canvas(&bitmap);
    canvas.drawImage(0, 0, decoded);
    return bitmap;
}

}  // namespace

TLobbyForm::TLobbyForm(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("LobbyForm"));
    setWindowTitle(QStringLiteral("Марвеник"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(QFont(QStringLiteral("Arial"), 10));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xEF, 0x9A, 0x48));
    setPalette(colours);
    setAutoFillBackground(true);

    ImageCollection = new skin::TImageCollection(this);
    ImageCollection->setObjectName(QStringLiteral("ImageCollection"));
    skin::LoadFormImages(*ImageCollection, QStringLiteral("LobbyForm"), devicePixelRatioF());
    collClose = new skin::TImageCollection(this);
    collClose->setObjectName(QStringLiteral("collClose"));
    skin::LoadFormImages(*collClose, QStringLiteral("Close"), devicePixelRatioF());

    bnClose = new skin::TFlashImage(this);
    bnClose->setObjectName(QStringLiteral("bnClose"));
    bnClose->SetImageSource(collClose);
    bnClose->SetImage(QStringLiteral("close"));
    bnClose->SetScale(skin::TScale::slStretch);
    // At x 622 and width 16, the close picture ends 2 pixels from the right edge of the 640-pixel
    // client area, 2 pixels below the top.
    bnClose->setGeometry(622, 2, 16, 16);
    bnClose->setCursor(Qt::PointingHandCursor);
    connect(bnClose, &skin::TFlashImage::clicked, this, &TLobbyForm::bnCloseClick);
}

TLobbyForm::~TLobbyForm() = default;

// Up to four buttons form one column at x 180 around y 329 (105 + 224), shifted by half =
// roundEven(N/2): for N = 3 and H = 40, half is 2 and y is 241, 285 and 329. Larger sets use two
// columns with equal gaps, and W = 280 gives gap 26, so x is 26 and 332. Buttons 0 to half go left
// from y 255 and the rest go right: N = 5 gives half 2, with three buttons left and two right.
QRect TLobbyForm::ButtonRect(int I, int N, int W, int H) {
    const int half = roundEven(N / 2.0);
    if (N <= 4)
        return QRect(180, roundEven((ClientHeight - 270) / 2.0) + 224 + (H + 4) * (I - half), W, H);
    const int gap = (ClientWidth - 2 * W) / 3;
    if (I <= half)
        return QRect(gap, 255 + I * (H + 4), W, H);
    return QRect(gap * 2 + W, 255 + (I - half - 1) * (H + 4), W, H);
}

void TLobbyForm::CreateButtons() {
    // Removes what an earlier call made, so that calling again neither doubles the buttons nor
    // leaves old pictures holding the names.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const QString& id : std::as_const(m_buttonPictures))
        ImageCollection->DeleteImage(id);
    m_buttonPictures.clear();
    const int n = static_cast<int>(Databases.size());

    // The pictures first: the largest of them sizes every button.
    struct Pictures {
        QString up, over;
    };
    std::vector<Pictures> names(static_cast<std::size_t>(n));
    int w = 0, h = 0;
    const auto add = [&](const QString& wanted, const QImage& picture) {
        // Two catalogs of one name keep a picture each.
        QString id = wanted;
        // ImageExists searches the whole collection, backgrounds included, so any clash gets a
        // suffix: a second catalog "X" gets "X#2" and a third gets "X#3".
        for (int k = 2; ImageCollection->ImageExists(id); ++k)
            id = wanted + QStringLiteral("#%1").arg(k);
        ImageCollection->AddImage(id, picture);
        m_buttonPictures.append(id);
        // Hot pictures count too, so a hot picture larger than its normal one sets the size of
        // every button.
        w = std::max(w, picture.width());
        h = std::max(h, picture.height());
        return id;
    };
    for (int i = 0; i < n; ++i) {
        const TDatabaseInfo& entry = Databases[static_cast<std::size_t>(i)];
        const QString name = text::fromCp1251(entry.Name);
        if (const QImage up = readButtonPicture(entry.Path, QStringLiteral("button.png")); !up.isNull())
            names[static_cast<std::size_t>(i)].up = add(name, up);
        if (const QImage hot = readButtonPicture(entry.Path, QStringLiteral("button_hot.png")); !hot.isNull())
            names[static_cast<std::size_t>(i)].over = add(name + QStringLiteral("_hot"), hot);
    }
    // Without any picture the buttons still need a size to be clicked.
    if (w <= 0 || h <= 0) {
        w = ButtonWidth;
        h = ButtonHeight;
    }

    for (int i = 0; i < n; ++i) {
        const TDatabaseInfo& entry = Databases[static_cast<std::size_t>(i)];
        const Pictures& pictures = names[static_cast<std::size_t>(i)];
        auto* button = new skin::TFlashButton(this);
        button->setObjectName(QStringLiteral("CatalogueButton%1").arg(i));
        button->SetImageSource(ImageCollection);
        button->SetImages(pictures.up, QString(), pictures.over);
        // A catalog without a picture shows its name, so that its button is seen.
        if (pictures.up.isEmpty())
            button->SetCaption(text::fromCp1251(entry.Name));
        button->setAccessibleName(text::fromCp1251(entry.Name));
        button->setToolTip(text::fromCp1251(entry.Description));
        // "tag" holds the index into Databases, the same index the click lambda passes on.
        button->setProperty("tag", i);
        button->setCursor(Qt::PointingHandCursor);
        button->setGeometry(ButtonRect(i, n, w, h));
        connect(button, &skin::TFlashButton::clicked, this, [this, i] { ButtonClick(i); });
        button->show();
        m_buttons.append(button);
    }
}

bool TLobbyForm::ChooseCatalogue(const QString& Language) {
    PrepareCatalogues(Language);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    return exec() == QDialog::Accepted;
}

void TLobbyForm::PrepareCatalogues(const QString& Language) {
    // Only the exact string "English" gives the English background; any other language, empty
    // included, gives the Russian one.
    m_backgroundName = Language == QLatin1String("English") ? QStringLiteral("LobbyEnglish")
                                                             : QStringLiteral("LobbyRussian");
    CreateButtons();
    update();
}

void TLobbyForm::paintEvent(QPaintEvent* Event) {
    QDialog::paintEvent(Event);
    QPainter canvas(this);
    // Drawn over the palette fill. The buttons are child widgets, so they are painted after this
    // and stay on top.
    ImageCollection->DrawImageAtOrigin(m_backgroundName, canvas);
}

void TLobbyForm::ButtonClick(int Tag) {
    // at() throws std::out_of_range for a tag outside Databases instead of reading past the end.
    // accept() makes exec return Accepted, which ChooseCatalogue turns into true.
    CurrentDatabase = Databases.at(static_cast<std::size_t>(Tag));
    accept();
}

// The lobby is the only window at this point: closing it ends the program.
void TLobbyForm::bnCloseClick() { reject(); }

}  // namespace app
