/*
 * Builds the window icon from bundled PNGs of eight square sizes and returns MARVENIC_APP_ID as
 * text.
 */
#include "app/window_icon.h"

namespace app {

QIcon WindowIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

QString DesktopId() { return QStringLiteral(MARVENIC_APP_ID); }

}  // namespace app
