// The skinned controls as the user sees them repaint (offscreen platform,
// the whole widget path: paint events, buffers, the window's backing store):
// - the main window's button bar, 1280 px wide, with the seven index
//   buttons, "Поиск" and "Назад" over the bar's wallpaper and bottom border;
// - one frame of the image control's transition on a 1920 x 1080 picture.
#include "skin/artwork/form_images.h"
#include "skin/flash_button.h"
#include "skin/flash_panel.h"
#include "skin/image_ex.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>

#include <random>

namespace {

using namespace skin;

// Members are destroyed in reverse order, so the panel and its buttons, which hold a pointer to
// images, go before images does.
struct Bar {
    TImageCollection images;
    TFlashPanel panel;

    Bar() {
        LoadFormImages(images, "MainForm", panel.devicePixelRatioF());
        panel.SetImageSource(&images);
        panel.SetWallpaper("BarBack");
        panel.SetBorderImage(TBorderImages::BottomIndex, "BarBottom");
        panel.resize(1280, 70);
        // The layout and each button get panel as parent, so Qt deletes them with it.
        auto* row = new QHBoxLayout(&panel);
        row->setContentsMargins(4, 3, 4, 3);
        row->setSpacing(2);
        // Each row names the up image, the down image and the caption; the third image is the up
        // name plus O, except for search1, whose third image is searchO1.
        const char* const buttons[][3] = {{"rubric", "rubricD", "Рубрика"},  {"title", "titleD", "Название"},
                                          {"alphabet", "alphabetD", "Алфавит"}, {"region", "regionD", "Регион"},
                                          {"address", "addressD", "Адрес"},    {"mailbox", "mailboxD", "Индекс"},
                                          {"key", "keyD", "Слова"},           {"search1", "searchD1", "Поиск"},
                                          {"back", "backD", "Назад"}};
        for (const auto& b : buttons) {
            auto* button = new TFlashButton(&panel);
            const QString up = QString::fromUtf8(b[0]);
            button->SetImageSource(&images);
            button->SetImages(up, QString::fromUtf8(b[1]), up == "search1" ? QStringLiteral("searchO1") : up + "O");
            button->SetCaption(QString::fromUtf8(b[2]));
            button->SetTextBottom(4);
            // search1 and back form group 0, the seven index buttons group 1.
            button->SetGroupIndex(up == "search1" || up == "back" ? 0 : 1);
            row->addWidget(button);
        }
        // The stretch keeps the buttons packed at the left of the 1280 px bar.
        row->addStretch(1);
        // Showing and processing events lays out the row and maps the panel before the first
        // paint.
        panel.show();
        QApplication::processEvents();
        panel.repaint();  // buffers and captured backgrounds in place
    }
};

void BM_ButtonBarRepaint(benchmark::State& state) {
    Bar bar;
    for (auto _ : state)
        bar.panel.repaint();
    state.SetLabel("1280 x 70, 9 buttons");
}
BENCHMARK(BM_ButtonBarRepaint)->Unit(benchmark::kMillisecond);

// A fixed picture: red rises left to right, green top to bottom, and blue is noise from 96 to 159
// drawn from seed 7, so every run paints the same pixels.
QImage photo(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 255) / w, (y * 255) / h, static_cast<int>(random() & 0x3F) + 96);
    }
    return image;
}

// One frame: the steps a 15 ms timer tick plays, then the repaint.
void BM_TransitionFrame(benchmark::State& state) {
    // The benchmark's argument carries the show style as an int.
    const auto style = static_cast<TShowStyle>(state.range(0));
    QWidget window;
    window.resize(1920, 1080);
    // The window fills itself with black behind the centred picture.
    window.setAutoFillBackground(true);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    TImageEx image(&window);
    image.setGeometry(0, 0, 1920, 1080);
    image.SetScale(TScale::slEncapsulate);
    image.SetCenter(true);
    image.SetShowStyle(style);
    image.SetAnimationDelay(1);
    const QImage picture = photo(1920, 1080);
    window.show();
    QApplication::processEvents();
    auto restart = [&] {
        image.SetPicture(picture);
        image.repaint();  // the paint that starts the reveal
    };
    restart();
    // The reveal spans frames timer ticks, and perFrame rounds (StepCount + 1) / frames up so it
    // ends within them: 100 positions over 20 frames give (100 + 19) / 20 = 5 steps a frame.
    const int frames = TImageEx::TransitionMillisecondsPerDelay / TImageEx::FrameInterval;
    const int perFrame = (image.Transition()->StepCount() + 1 + frames - 1) / frames;
    for (auto _ : state) {
        // A finished reveal is started again with timing paused, so every timed iteration is a
        // frame of the transition.
        if (!image.TransitionRunning()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        image.StepTransitionTo(image.TransitionStep() + perFrame);
        image.repaint();
    }
    state.SetLabel("1920 x 1080, " + std::to_string(perFrame) + " steps a frame");
}
// One run for each of three show styles.
BENCHMARK(BM_TransitionFrame)
    ->Arg(static_cast<int>(TShowStyle::ssDissolve))
    ->Arg(static_cast<int>(TShowStyle::ssFromLeft))
    ->Arg(static_cast<int>(TShowStyle::ssExplode))
    ->Unit(benchmark::kMillisecond);

// The picture's plain repaint once the reveal is over.
void BM_PictureRepaint(benchmark::State& state) {
    QWidget window;
    window.resize(1920, 1080);
    TImageEx image(&window);
    image.setGeometry(0, 0, 1920, 1080);
    image.SetScale(TScale::slEncapsulate);
    image.SetPicture(photo(1920, 1080));
    window.show();
    QApplication::processEvents();
    // A first repaint outside the loop, so only repeated paints of a finished picture are timed.
    image.repaint();
    for (auto _ : state)
        image.repaint();
    state.SetLabel("1920 x 1080");
}
BENCHMARK(BM_PictureRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a QApplication, not only a QGuiApplication.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
