// The software blend against memcpy of the same bytes, in the same run:
// AlphaBlendBlt of 800 x 100 and 1920 x 1080 32-bit images with constant
// alpha, per-pixel alpha, and both.
#include "skin/alpha_blend.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <random>

namespace {

// Premultiplied random pixels, a quarter clear and a quarter opaque, as in artwork.
QImage randomImage(int w, int h, unsigned seed) {
    // Format_ARGB32 holds each pixel as a 0xAARRGGBB word, so on a little-endian machine byte 3 of
    // each four is alpha.
    QImage image(w, h, QImage::Format_ARGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        auto* p = image.scanLine(y);
        for (int x = 0; x < w; ++x, p += 4) {
            // One 32-bit draw per pixel: its low two bits pick the kind (0 clear, 1 opaque, 2 and
            // 3 alpha from bits 8 to 15), so about half the pixels are partly transparent.
            const unsigned r = random();
            const unsigned kind = r & 3;
            const unsigned a = kind == 0 ? 0 : kind == 1 ? 255 : (r >> 8) & 0xFF;
            p[3] = static_cast<uchar>(a);
            // Channel c reads 8 bits from bit 16 + 4c and is scaled by a/255 with truncation, so
            // it never exceeds alpha; 200 at alpha 128 gives 100.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uchar>(((r >> (16 + 4 * c)) & 0xFF) * a / 255);
        }
    }
    return image;
}

void setSize(benchmark::State& state, int w, int h) {
    // Counts the bytes of one image per iteration, so the rate compares directly between memcpy
    // and the blends; 1920 x 1080 gives 8,294,400 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * w * h * 4);
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}

void BM_Memcpy(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // Seeds 1 and 2 match those of the blends, so memcpy moves exactly the bytes they read and
    // write.
    const QImage source = randomImage(w, h, 1);
    QImage dest = randomImage(w, h, 2);
    for (auto _ : state) {
        std::memcpy(dest.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
        benchmark::DoNotOptimize(dest.bits());
        benchmark::ClobberMemory();
    }
    setSize(state, w, h);
}

void blend(benchmark::State& state, skin::TBlendFunction function) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const QImage source = randomImage(w, h, 1);
    QImage dest = randomImage(w, h, 2);
    for (auto _ : state) {
        // The blend writes into dest in place and dest is not restored, so each iteration after
        // the first blends over the previous result.
        skin::AlphaBlendBlt(dest, 0, 0, w, h, source, 0, 0, w, h, function);
        benchmark::DoNotOptimize(dest.bits());
        benchmark::ClobberMemory();
    }
    setSize(state, w, h);
}

// Alpha 128 without per-pixel alpha is the constant case, 255 with it the per-pixel case, and 200
// with it both at once.
void BM_AlphaBlendConstant(benchmark::State& state) { blend(state, skin::MakeBlendFunction(128, false)); }
void BM_AlphaBlendPerPixel(benchmark::State& state) { blend(state, skin::MakeBlendFunction(255, true)); }
void BM_AlphaBlendPerPixelConstant(benchmark::State& state) { blend(state, skin::MakeBlendFunction(200, true)); }

// Through a painter on the control's buffer, as the skinned controls draw.
void BM_AlphaBlendPerPixelPainter(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const QImage source = randomImage(w, h, 1);
    QImage dest = randomImage(w, h, 2);
    QPainter painter(&dest);
    for (auto _ : state) {
        skin::AlphaBlendBlt(painter, 0, 0, w, h, source, 0, 0, w, h, skin::MakeBlendFunction(255, true));
        benchmark::ClobberMemory();
    }
    setSize(state, w, h);
}

void sizes(benchmark::internal::Benchmark* b) {
    // Each benchmark runs twice: an 800 x 100 strip and a 1920 x 1080 frame.
    b->Args({800, 100})->Args({1920, 1080});
}

}  // namespace

BENCHMARK(BM_Memcpy)->Apply(sizes);
BENCHMARK(BM_AlphaBlendConstant)->Apply(sizes);
BENCHMARK(BM_AlphaBlendPerPixel)->Apply(sizes);
BENCHMARK(BM_AlphaBlendPerPixelConstant)->Apply(sizes);
BENCHMARK(BM_AlphaBlendPerPixelPainter)->Apply(sizes);

BENCHMARK_MAIN();
