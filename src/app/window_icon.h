// The program's icon for its windows and the desktop's name for the program.
#pragma once

#include <QIcon>
#include <QString>

namespace app {

// Every drawn size of the application icon.
QIcon WindowIcon();

// The desktop entry's name without ".desktop", which the icon theme and the
// software centre use too.
QString DesktopId();

}  // namespace app
