// Shared pieces of the skinned-control tests: solid pictures in a
// collection, a parent that paints a known gradient, and pixel reading.
#pragma once

#include "skin/image_collection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace skin_test {

// A 24-bit picture of one colour under ID.
inline void AddSolid(skin::TImageCollection& collection, const QString& id, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    collection.AddImage(id, image);
}

// Red rises with x, green with y: every pixel tells where it came from.
inline QRgb GradientAt(int x, int y) { return qRgb((x * 3) & 0xFF, (y * 5) & 0xFF, 0x40); }

class TGradientParent : public QWidget {
public:
    explicit TGradientParent(QWidget* parent = nullptr) : QWidget(parent) { resize(200, 120); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QImage image(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                image.setPixel(x, y, GradientAt(x, y));
        QPainter(this).drawImage(0, 0, image);
    }
};

// The widget as it shows on screen, in device pixels.
inline QImage Shot(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A pixel's colour, as an opaque qRgb.
inline QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// Runs the event loop for a while (timers fire).
inline void Wait(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace skin_test
