/*
 * Shows the about window: a credits panel fills the dialog and holds a frame with the product
 * picture, plus a build label placed by hand over the picture's lower-right corner. The
 * constructor loads the pictures, fills the credits with translated lines and nests the widgets in
 * zero-margin layouts. FormCreate then sizes the window to the picture, places the label and
 * centres the window. Clicks, Escape and losing activation all close it, and Ctrl+A starts the
 * credits panel.
 */
#include "app/logo_form.h"

#include "app/credits_panel.h"
#include "lang/lang_util.h"
#include "skin/artwork/form_images.h"
#include "skin/flash_image.h"
#include "skin/image_collection.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace app {
namespace {

// Named once because the window's size is always read from this picture, even after
// SetLogoLanguage shows another one.
const QString DesignedPicture = QStringLiteral("LogoRussian");

}  // namespace

TLogoForm::TLogoForm(QWidget* Parent) : QDialog(Parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("LogoForm"));
    setWindowTitle(QStringLiteral("О программе"));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
    setPalette(grey);
    setAutoFillBackground(true);

    ImageCollection = new skin::TImageCollection(this);
    ImageCollection->setObjectName(QStringLiteral("ImageCollection"));
    skin::LoadFormImages(*ImageCollection, QStringLiteral("LogoForm"), devicePixelRatioF());

    Panel = new TCreditsPanel(this);
    // The lines are translated only once, here, in the language current at construction.
    Panel->Lines = {
        lang::Translate(QStringLiteral("Разработчики:")),
        QString(),
        lang::Translate(QStringLiteral("Программа")),
        lang::Translate(QStringLiteral("Группа разработки «Марвеник»")),
        QString(),
        lang::Translate(QStringLiteral("Каталоги и данные")),
        lang::Translate(QStringLiteral("Редакция справочника")),
        QString(),
        lang::Translate(QStringLiteral("Оформление")),
        lang::Translate(QStringLiteral("Студия «Марвеник»")),
        QString(),
        lang::Translate(QStringLiteral("Проверка и выпуск")),
        lang::Translate(QStringLiteral("Отдел качества")),
        QString(),
        lang::Translate(QStringLiteral("Спасибо, что выбрали «Марвеник»!")),
    };
    LogoPanel = new QFrame(Panel);
    LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
    LogoPanel->setFrameShape(QFrame::NoFrame);  // the picture draws its own border
    LogoImage = new skin::TFlashImage(LogoPanel);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->SetImageSource(ImageCollection);
    LogoImage->SetImage(DesignedPicture);
    LogoImage->SetScale(skin::TScale::slStretch);
    LogoImage->SetTransparent(false);
    LogoImage->setCursor(Qt::PointingHandCursor);
    // The label is a child of LogoPanel but belongs to no layout. FormCreate replaces its text and
    // placeBuildLabel sets its place.
    BuildLabel = new QLabel(QStringLiteral("build X.X"), LogoPanel);
    BuildLabel->setObjectName(QStringLiteral("BuildLabel"));
    BuildLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BuildLabel->setFont(QFont(QStringLiteral("Arial"), 9));
    QPalette black = BuildLabel->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    BuildLabel->setPalette(black);
    BuildLabel->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click on it is a click on the picture

    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Panel);
    auto* panelFill = new QVBoxLayout(Panel);
    panelFill->setContentsMargins(0, 0, 0, 0);
    panelFill->addWidget(LogoPanel);
    auto* pictureFill = new QVBoxLayout(LogoPanel);
    pictureFill->setContentsMargins(0, 0, 0, 0);
    pictureFill->addWidget(LogoImage);

    connect(LogoImage, &skin::TFlashImage::clicked, this, &TLogoForm::LogoImageMouseUp);
    connect(Panel, &TCreditsPanel::mouseReleased, this, &TLogoForm::LogoImageMouseUp);
    // Runs last, because it needs the loaded pictures and BuildLabel.
    FormCreate();
}

TLogoForm::~TLogoForm() = default;

// The version macro has to expand to a string literal for QStringLiteral to accept it.
QString TLogoForm::BuildText() { return QStringLiteral("build ") + QStringLiteral(MARVENIC_VERSION); }

void TLogoForm::FormCreate() {
    // The client area takes the product picture's size.
    const int w = ImageCollection->GetImageWidth(DesignedPicture);
    const int h = ImageCollection->GetImageHeight(DesignedPicture);
    // A missing picture gives a width or height of 0, and that side falls back to 640 or 480.
    setFixedSize(w > 0 ? w : 640, h > 0 ? h : 480);
    BuildLabel->setText(BuildText());
    // Placed after setFixedSize, since it reads the final width and height; the centring below
    // needs the final size too.
    placeBuildLabel();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TLogoForm::placeBuildLabel() {
    BuildLabel->adjustSize();
    // In a 500 × 300 window a label adjusted to 60 × 16 lands at (432, 276), 8 pixels from the
    // right and bottom edges. These are LogoPanel coordinates, which match the window's because
    // the zero-margin layouts make LogoPanel fill the dialog. raise keeps the label above
    // LogoImage, a sibling created earlier.
    BuildLabel->move(width() - 8 - BuildLabel->width(), height() - 8 - BuildLabel->height());
    BuildLabel->raise();
}

void TLogoForm::SetLogoLanguage(const QString& Language) {
    if (Language == QLatin1String("English"))
        LogoImage->SetImage(QStringLiteral("LogoEnglish"));
}

void TLogoForm::LogoImageMouseUp() {
    Panel->Stop();
    close();
}

void TLogoForm::FormDeactivate() {
    Panel->Stop();
    close();
}

void TLogoForm::keyPressEvent(QKeyEvent* Event) {
    // Calls close() instead of letting QDialog handle Escape, which would call reject().
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (Event->key() == Qt::Key_A && (Event->modifiers() & Qt::ControlModifier)) {
        Panel->Start();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TLogoForm::changeEvent(QEvent* Event) {
    QDialog::changeEvent(Event);
    if (Event->type() != QEvent::ActivationChange)
        return;
    // Only a window that had the focus loses it.
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive && isVisible())
        FormDeactivate();
}

}  // namespace app
