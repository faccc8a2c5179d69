// imgc command line; see imgc.h.
#include "imgc.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    // Fonts and painters need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    QTextStream out(stdout), err(stderr);
    return imgc::Run(arguments, out, err);
}
