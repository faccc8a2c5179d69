#include "print/windows/print_art.h"

#include <QGuiApplication>

#include <map>

namespace print {

namespace {

QString path(const QString& Name) { return QStringLiteral(":/print-ui/%1.png").arg(Name); }

std::map<int, QCursor>& cursorTable() {
    static std::map<int, QCursor> table;
    return table;
}

// The hot spot of both magnifiers is the centre of the lens, at (12, 12)
// of the 32-pixel drawing (device-independent pixels).
QCursor magnifier(const QString& Name) { return QCursor(ArtPixmap(Name), 12, 12); }

}  // namespace

QIcon ArtIcon(const QString& Name) {
    // QIcon takes the "@2x" file beside the named one for 200 % screens.
    return QIcon(path(Name));
}

QPixmap ArtPixmap(const QString& Name) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    if (ratio > 1.25) {
        QPixmap big(QStringLiteral(":/print-ui/%1@2x.png").arg(Name));
        if (!big.isNull()) {
            big.setDevicePixelRatio(2);
            return big;
        }
    }
    return QPixmap(path(Name));
}

void LoadZoomCursors() {
    cursorTable()[crZoomIn] = magnifier(QStringLiteral("zoom_in"));
    cursorTable()[crZoomOut] = magnifier(QStringLiteral("zoom_out"));
}

QCursor ScreenCursor(int Number) {
    const auto found = cursorTable().find(Number);
    return found == cursorTable().end() ? QCursor(Qt::ArrowCursor) : found->second;
}

bool HasScreenCursor(int Number) { return cursorTable().count(Number) != 0; }

}  // namespace print
