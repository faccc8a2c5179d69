// The banner at the right end of the button bar: five pictures per language
// that stand for three seconds each, the next one wiping over the last
// along a diagonal in sixteen frames.
#include "app/banner_tools.h"
#include "app/main_form.h"

#include "catalog/data_mediator.h"
#include "lang/lang_util.h"

#include <QBoxLayout>
#include <QTimer>

namespace app {

// Index of the banner picture on show; it starts at 0, so the first step gives nextBanner(0) = 1
// and the first picture shown is the one numbered 1.
int BannerIndex = 0;

namespace {

const QString PublisherWebSite = QStringLiteral("https://www.marvenic.by/");
// The collection name under which each wipe frame is stored; every frame replaces the one before.
const QString TempBanner = QStringLiteral("#temp_banner");

// Builds a picture name from the interface language and the number; for example "Russian" and 3
// give "BannerRussian3".
QString bannerName(int index) {
    return QStringLiteral("Banner") + lang::CurrentLanguage() + QString::number(index);
}

// Counts from 1 up to BannerCount, then back to 1; with a count of 5, index 5 gives 1.
int nextBanner(int index) { return index + 1 > TMainForm::BannerCount ? 1 : index + 1; }

}  // namespace

void TMainForm::CreateBanner(QBoxLayout* Bar) {
    BannerButton = new skin::TFlashButton(ButtonBarPanel);
    BannerButton->setObjectName(QStringLiteral("BannerButton"));
    BannerButton->SetImageSource(ImageCollection);
    BannerButton->setCursor(Qt::PointingHandCursor);
    const int height = ImageCollection->GetImageHeight(QStringLiteral("BannerRussian1"));
    // The first Russian picture sets the button height, and 60 pixels is used when that picture is
    // missing.
    BannerButton->setFixedSize(BannerWidth, height > 0 ? height : 60);
    BannerButton->setFocusPolicy(Qt::NoFocus);
    connect(BannerButton, &skin::TFlashButton::clicked, this, &TMainForm::BannerButtonClick);
    Bar->addWidget(BannerButton, 0, Qt::AlignVCenter);

    BannerTimer = new QTimer(this);
    BannerTimer->setObjectName(QStringLiteral("BannerTimer"));
    BannerTimer->setSingleShot(false);
    // The tag holds how far the wipe has gone; 100 or more means the next picture is due.
    BannerTimer->setProperty("tag", 0);
    connect(BannerTimer, &QTimer::timeout, this, &TMainForm::BannerTimerTimer);
}

void TMainForm::StartBannerRotation() {
    // With the tag at 100, the first tick shows the next picture at once, without a wipe.
    BannerTimer->setProperty("tag", 100);
    BannerTimerTimer();
}

// Tag 100 or more shows the next picture and waits 3000 ms. The following ticks, 100 ms apart,
// raise the tag by 6 and draw frames at 6, 12 and so on up to 96, which makes 16 frames. At 102
// nothing is drawn, and the tick after that shows the picture.
void TMainForm::BannerTimerTimer() {
    // Stopped first so that an interval set below takes effect at the restart.
    BannerTimer->stop();
    int tag = BannerTimer->property("tag").toInt();
    if (tag >= 100) {
        tag = 0;
        BannerTimer->setInterval(3000);
        BannerIndex = nextBanner(BannerIndex);
        BannerButton->Images().SetUp(bannerName(BannerIndex));
        BannerButton->update();
    } else {
        tag += 6;
        if (tag <= 100) {
            BannerTimer->setInterval(100);
            QImage from(1, 1, QImage::Format_RGB32), to(1, 1, QImage::Format_RGB32);
            ImageCollection->CopyImageToBitmap(bannerName(BannerIndex), from);
            ImageCollection->CopyImageToBitmap(bannerName(nextBanner(BannerIndex)), to);
            // Pictures of unequal size or depth leave the frame empty.
            QImage frame;
            DiagonalWipe(from, to, frame, tag);
            // The old frame is removed before the new one is added under the same name.
            ImageCollection->DeleteImage(TempBanner);
            ImageCollection->AddImage(TempBanner, frame);
            BannerButton->Images().SetUp(TempBanner);
            BannerButton->update();
        }
    }
    BannerTimer->setProperty("tag", tag);
    BannerTimer->start();
}

void TMainForm::BannerButtonClick() { catalog::OpenDocument(PublisherWebSite); }

}  // namespace app
