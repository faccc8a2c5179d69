// The picture gallery under the companies table (offscreen platform):
// - one tick of the strip, 800 x 100 with faded edges and 50 thumbnails:
//   the strip moves by its step and repaints (goal: under 2 ms);
// - filling the gallery for the largest topic of the synthetic catalog: the
//   time from the request to the first pictures in the strip (goal: 300 ms),
//   with the time until the last picture as a counter.
#include "bench_catalog.h"

#include "catalog/dazi_data.h"
#include "catalog/entities.h"
#include "gallery/picture_gallery.h"
#include "gallery/picture_gallery_form.h"
#include "skin/image_collection.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>

#include <chrono>

namespace {

namespace fs = std::filesystem;

// A thumbnail-like picture: a gradient with a disc, of its own colours.
QImage drawnPicture(int i) {
    QImage image(120 + (i % 3) * 20, 90, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, image.width(), image.height());
    g.setColorAt(0, QColor::fromHsv((i * 37) % 360, 160, 230));
    g.setColorAt(1, QColor::fromHsv((i * 37 + 60) % 360, 200, 120));
    p.fillRect(image.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(image.width() / 2, 45), 25, 25);
    return image;
}

void BM_GalleryTick(benchmark::State& state) {
    gallery::TPictureGalleryForm form;  // the strip as the program sets it up
    form.resize(800, 100);
    gallery::TPictureGallery& strip = *form.PictureGallery;
    strip.Pictures().BeginUpdate();
    for (int i = 0; i < 50; ++i) {
        const QString id = QStringLiteral("p%1").arg(i);
        form.ImageCollection->AddImage(id, drawnPicture(i));
        gallery::TPictureGalleryItem* item = strip.Pictures().Add();
        item->SetImage(id);
        item->SetText(QStringLiteral("ООО \"Компания %1\"").arg(i));
    }
    strip.Pictures().EndUpdate();
    form.show();
    QApplication::processEvents();
    // The strip itself 800 x 100, whatever the window's margins.
    form.resize(form.width() + 800 - strip.width(), form.height() + 100 - strip.height());
    QApplication::processEvents();
    strip.repaint();  // thumbnails made, buffers in place
    for (auto _ : state) {
        strip.TimerTick();
        strip.repaint();
    }
    state.counters["width"] = strip.width();
    state.counters["height"] = strip.height();
    state.counters["kept_thumbnails"] = strip.KeptThumbnails();
}
BENCHMARK(BM_GalleryTick)->Unit(benchmark::kMillisecond);

// The top-level topic with the widest range.
std::pair<int, int> largestTopic() {
    std::pair<int, int> best{0, -1};
    catalog::DaziData->OpenTopics();
    fb::ResultSet& ds = catalog::DaziData->DataSet();
    while (ds.next()) {
        const int l = ds.getInt("L"), r = ds.getInt("R");
        if (r - l > best.second - best.first)
            best = {l, r};
    }
    catalog::DaziData->CloseDataSet();
    return best;
}

void BM_GalleryFirstPictures(benchmark::State& state) {
    const auto [l, r] = largestTopic();
    gallery::TPictureGalleryForm form;
    form.resize(800, 100);
    form.show();
    QApplication::processEvents();
    int pictures = 0;
    double allMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        form.ShowRangePictures(l, r);
        while (form.PictureGallery->Pictures().Count() == 0 && form.Loading())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        form.WaitForPictures(120000);
        allMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        pictures = form.PictureGallery->Pictures().Count();
    }
    state.counters["range"] = r - l;
    state.counters["pictures"] = pictures;
    state.counters["all_pictures_ms"] = allMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GalleryFirstPictures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const fs::path folder = bench::SyntheticCatalog();
    catalog::InitEntityArray();
    catalog::InitEntityList();
    catalog::DaziData = std::make_unique<catalog::TDaziData>();
    catalog::DaziData->Connect({}, (folder / "tolvik.gdb").string());
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);  // no colour codes in logs
    benchmark::RunSpecifiedBenchmarks(&reporter);
    catalog::DaziData.reset();
    benchmark::Shutdown();
    return 0;
}
