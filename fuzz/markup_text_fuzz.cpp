// libFuzzer target: the markup renderer. The first byte chooses the drawing
// flags, the second the width of the rectangle; the rest is the text (UTF-8).
// Any text draws, measures and wraps without crashing or running away.
#include "skin/markup_text.h"

#include "fuzz_support.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // Captions are short; wrapping measures every prefix, so long inputs only slow the search.
    const size_t textSize = std::min<size_t>(size - 2, 1024);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(textSize));
    static const int flagBits[] = {skin::DT_CENTER,   skin::DT_RIGHT,          skin::DT_VCENTER, skin::DT_BOTTOM,
                                   skin::DT_WORDBREAK, skin::DT_SINGLELINE,    skin::DT_INTERNAL,
                                   skin::DT_EXTERNALLEADING};
    int flags = 0;
    for (int i = 0; i < 8; ++i)
        if (data[0] & (1 << i))
            flags |= flagBits[i];
    const int width = data[1] * 2 - 16;  // also empty and negative rectangles

    QImage canvas(200, 80, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);

    QRect rect(4, 4, width, 60);
    skin::DrawMarkupText(painter, text, rect, (data[0] & 1) != 0, flags);
    QRect measured(4, 4, width, 60);
    skin::DrawMarkupText(painter, text, measured, false, flags | skin::DT_CALCRECT);
    skin::DrawMarkupLine(painter, QRect(0, 0, 200, 20), data[1] % 7, text, false, true);
    (void)skin::WrapMarkupText(painter, text, QRect(0, 0, width, 60));
    (void)skin::DecodeEntities(text);
    return 0;
}
