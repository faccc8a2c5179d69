/*
 * Shows one picture over the whole screen in a frameless, stay-on-top black window whose only
 * child, a TImageEx set to encapsulate and centre, fills it through a layout without margins. A
 * caller loads the picture with LoadCatalogPicture or LoadPictureFile, then calls
 * ShowFullScreen(true). A click on the window or the image, or a key that gives a character, calls
 * ShowFullScreen(false), which hides the window and hands activation back to the parent's window.
 * Picture and PictureRect read back what the image control holds and where it places it.
 */
#include "gallery/full_screen_image.h"

#include "catalog/dazi_data.h"
#include "platform/pictures/picture_decoder.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace gallery {
// Qt::Window makes it a top-level window even with a Parent; StrongFocus lets it receive keys once
// activated.
TFullScreenImageForm::TFullScreenImageForm(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FullScreenImageForm"));
    setWindowTitle(QStringLiteral("Logo"));
    setAutoFillBackground(true);
    // With autofill, the black window palette paints the area around a picture smaller than the
    // screen.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setFocusPolicy(Qt::StrongFocus);

    // A Qt child of this form, which deletes it.
    FullScreenImage = new skin::TImageEx(this);
    FullScreenImage->setObjectName(QStringLiteral("FullScreenImage"));
    FullScreenImage->SetScale(skin::TScale::slEncapsulate);
    FullScreenImage->SetCenter(true);
    FullScreenImage->SetColor(Qt::black);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(FullScreenImage);
    connect(FullScreenImage, &skin::TImageEx::clicked, this, &TFullScreenImageForm::FullScreenImageClick);
}

// Hiding also resets the window state, so the next showFullScreen starts from a normal window.
void TFullScreenImageForm::ShowFullScreen(bool Show) {
    if (!Show) {
        hide();
        setWindowState(Qt::WindowNoState);
        // Keys go back to the window the picture was opened from.
        if (QWidget* owner = parentWidget())
            owner->window()->activateWindow();
        return;
    }
    // The parent's screen puts the picture on the monitor the parent is on; without a parent the
    // primary screen is used, and with no screen at all setGeometry is skipped.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // The whole screen also where no window manager honours "full screen".
    if (screen)
        setGeometry(screen->geometry());
    showFullScreen();
    // Raised, activated and focused so key presses reach keyPressEvent; otherwise the
    // character-key exit would not work.
    raise();
    activateWindow();
    setFocus();
}

void TFullScreenImageForm::LoadCatalogPicture(const std::string& ImageName, int ImageKind) {
    // The wait cursor lasts until this method returns.
    ui::TWaitCursor wait;
    QImage picture;
    catalog::DaziData->LoadPicture(ImageName, ImageKind, picture);
    FullScreenImage->SetPicture(picture);
}

// Checks run cheapest first: existence, extension, size, open, decode. Each failure throws before
// SetPicture, so the current picture is untouched.
void TFullScreenImageForm::LoadPictureFile(const QString& FileName) {
    const QFileInfo info(FileName);
    if (!info.isFile())
        throw EPictureLoadError("Cannot open file \"" + FileName.toStdString() + "\". No such file.");
    const QString format = info.suffix().toLower();
    if (!pictures::IsPictureExtension(format))
        throw EPictureLoadError("Unknown picture file extension (." + format.toStdString() + ")");
    // Through the program's one picture decoder, with its size limits and
    // metafiles; the file is not read when it is larger than any picture.
    QFile file(FileName);
    // Checked through QFile::size before any byte is read.
    if (file.size() > pictures::MaxPictureBytes)
        throw EPictureLoadError("Cannot read the picture \"" + FileName.toStdString() + "\": the file is too large");
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureLoadError("Cannot open file \"" + FileName.toStdString() + "\". " +
                                file.errorString().toStdString());
    // Reads no more than MaxPictureBytes + 1 bytes, even if the file grew after the size check.
    const QByteArray bytes = file.read(pictures::MaxPictureBytes + 1);
    const QImage picture = pictures::DecodePicture(bytes, format);
    if (picture.isNull())
        throw EPictureLoadError("Cannot read the picture \"" + FileName.toStdString() + "\": it is not a valid " +
                                format.toUpper().toStdString() + " image");
    FullScreenImage->SetPicture(picture);
}

// A copy of the control's picture as a QImage, or a null image when the control has none.
QImage TFullScreenImageForm::Picture() const {
    const skin::TGraphic* picture = FullScreenImage->Picture();
    return picture ? picture->ToImage() : QImage();
}

// The image control fills the window; placed here from the window's own
// size, which is right also before the layout has run.
QRect TFullScreenImageForm::PictureRect() const {
    // Empty when there is no picture or the picture is empty.
    const skin::TGraphic* picture = FullScreenImage->Picture();
    if (!picture || picture->Empty())
        return {};
    QRect result;
    skin::CalcPictureRect(QRect(0, 0, picture->Width(), picture->Height()), rect(), FullScreenImage->Indent(),
                          result, FullScreenImage->PictureAlign(), FullScreenImage->Scale(),
                          FullScreenImage->Center());
    return result;
}

// A press on the form itself closes it, as a click on the image does.
void TFullScreenImageForm::mousePressEvent(QMouseEvent*) { FullScreenImageClick(); }

void TFullScreenImageForm::keyPressEvent(QKeyEvent* event) { FormKeyPress(event); }

void TFullScreenImageForm::FullScreenImageClick() { ShowFullScreen(false); }

// Keys that produce a character leave; arrows, shifts and the like do not.
void TFullScreenImageForm::FormKeyPress(QKeyEvent* event) {
    // E.g. "a" has text and closes the window; the Left arrow has none and goes on to QWidget.
    const bool character = !event->text().isEmpty() || event->key() == Qt::Key_Escape ||
                           event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (character)
        ShowFullScreen(false);
    else
        QWidget::keyPressEvent(event);
}

}  // namespace gallery
