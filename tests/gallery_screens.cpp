// Screenshots of the lobby, the main window with its banner and gallery, the
// full-screen advertisement and the about window, for looking at them under
// Xvfb (not a test): gallery_screens LANGUAGE OUT_FOLDER, with DISPLAY set.
// Works on the demo catalogs of the build's program folder.
#include "app/application.h"
#include "app/catalogue_discovery.h"
#include "app/credits_panel.h"
#include "app/lobby_form.h"
#include "app/logo_form.h"
#include "app/main_form.h"
#include "catalog/data_mediator.h"
#include "catalog/dazi_data.h"
#include "catalog/topic_tree_model.h"
#include "gallery/full_screen_image.h"
#include "gallery/picture_gallery.h"
#include "gallery/picture_gallery_form.h"
#include "lang/lang_util.h"
#include "platform/fb/fb.h"

#include <QDir>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>

namespace {

QString out;

void shot(const QString& name, int settle = 400) {
    QTest::qWait(settle);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
    std::printf("%s\n", qPrintable(name));
}

// The topic whose range holds the most company pictures: the first top-level
// topic with a picture node below it will do, the largest is better.
QModelIndex busiestTopic(const catalog::TTopicTreeModel& model) {
    QModelIndex best;
    int bestSpan = -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (const catalog::TreeDataRec* data = model.dataOf(index); data && data->R - data->L > bestSpan) {
            best = index;
            bestSpan = data->R - data->L;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    app::TApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: gallery_screens LANGUAGE OUT_FOLDER\n");
        return 2;
    }
    const QString language = QString::fromLocal8Bit(argv[1]);
    out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);
    app::ProgramFolder = QStringLiteral(MARVENIC_DIST_DIR "/");
    QDir::setCurrent(app::ProgramFolder);
    fb::usePrivateRoot(MARVENIC_DIST_DIR "/firebird");
    lang::InitLanguageLayer(app::ProgramFolder);
    catalog::SetTranslateFunction(&lang::Translate);
    app::FindDatabases();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    // The lobby with both demo catalog folders.
    {
        app::TLobbyForm lobby;
        lobby.PrepareCatalogues(language);
        lobby.move(screen.center() - lobby.rect().center());
        lobby.show();
        shot(QStringLiteral("lobby"));
        // The pointer over the second button shows its hover picture.
        if (lobby.CatalogueButtons().size() > 1) {
            QWidget* button = lobby.CatalogueButtons().at(1);
            QTest::mouseMove(button, button->rect().center());
            shot(QStringLiteral("lobby-hover"));
        }
    }

    for (const app::TDatabaseInfo& entry : app::Databases)
        if (entry.Language == language && entry.Path.contains(QStringLiteral("Belarus")))
            app::CurrentDatabase = entry;
    auto form = std::make_unique<app::TMainForm>();
    catalog::DaziData = std::make_unique<catalog::TDaziData>();
    catalog::DataMediator = std::make_unique<catalog::TDataMediator>(*catalog::DaziData);
    form->setGeometry(screen);
    form->show();
    form->ApplyLanguage(language);

    // A branch: its companies and, under them, its pictures running; the
    // banner caught in the middle of its wipe.
    const catalog::TTopicTreeModel& model = *form->TopicsModel;
    const QModelIndex branch = busiestTopic(model);
    form->TopicsTree->setCurrentIndex(branch);
    form->TopicsTree->expand(branch);
    if (form->PictureGalleryForm)
        form->PictureGalleryForm->WaitForPictures();
    form->StartBannerRotation();
    QTest::qWait(2500);
    form->BannerTimer->setProperty("tag", 42);
    form->BannerTimerTimer();
    form->BannerTimer->stop();
    QTest::mouseMove(form->PictureGalleryForm->PictureGallery,
                     QPoint(form->PictureGalleryForm->PictureGallery->width() / 2, 20));
    shot(QStringLiteral("main-gallery"), 1500);

    // A branch without pictures: the advertisements, and one full screen.
    QModelIndex plain;
    for (int row = 0; row < model.rowCount() && !plain.isValid(); ++row) {
        form->TopicsTree->setCurrentIndex(model.index(row, 0));
        form->PictureGalleryForm->WaitForPictures();
        if (form->PictureGalleryForm->PictureGallery->Pictures().Count() > 0 &&
            form->PictureGalleryForm->PictureGallery->Pictures()[0]->Data == -1)
            plain = model.index(row, 0);
    }
    if (!plain.isValid()) {
        // Every topic of the demo has pictures: an empty range shows the
        // advertisements all the same.
        form->PictureGalleryForm->ShowRangePictures(-2, -1);
        form->PictureGalleryForm->WaitForPictures();
        plain = model.index(0, 0);
    }
    if (plain.isValid()) {
        form->BannerTimer->start();
        shot(QStringLiteral("main-adverts"), 1500);
        form->PictureGalleryForm->PictureGalleryClickGallery(form->PictureGalleryForm->PictureGallery, 0);
        shot(QStringLiteral("full-screen-advert"));
        form->FullScreenImageForm->ShowFullScreen(false);
    }

    // The about window, and its credits.
    auto* about = new app::TLogoForm(form.get());
    about->SetLogoLanguage(lang::CurrentLanguage());
    lang::TranslateWindow(about);
    about->show();
    shot(QStringLiteral("about"));
    about->Panel->Start();
    for (int i = 0; i < about->Panel->height() * 3 / 4; ++i)  // well under way
        about->Panel->Step();
    shot(QStringLiteral("about-credits"), 200);
    about->Panel->Stop();
    delete about;
    form->close();
    return 0;
}
