// Helpers shared by the fuzz targets: a scratch folder for readers that take
// a file name, splitting one input into several files, and the picture
// format byte that the picture target and the seed writer agree on.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The Qt application object some readers need (image plugins, file names),
// made once per process and never destroyed: at exit Qt's own globals may be
// gone before it. Qt's warnings about bad input are dropped; they would only
// flood the log.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "marvenic_fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QCoreApplication* const application = new QCoreApplication(argc, argv);
    (void)application;
}

// The same for readers that draw (fonts, painting): a GUI application on the
// offscreen platform, also never destroyed, so the font caches it holds stay
// reachable at exit instead of half torn down.
inline void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "marvenic_fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication* const application = new QGuiApplication(argc, argv);
    (void)application;
}

// A folder of the process's own, removed at exit; in memory where the
// machine offers it, since a file is written for every input.
inline QString ScratchFolder() {
    static QTemporaryDir folder = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                      ? QTemporaryDir(QStringLiteral("/dev/shm/marvenic-fuzz-XXXXXX"))
                                      : QTemporaryDir();
    if (!folder.isValid())
        throw std::runtime_error("no scratch folder for the fuzz target");
    return folder.path();
}

// Writes Bytes as File in the scratch folder and returns the file's path.
inline QString WriteScratchFile(const QString& File, std::string_view Bytes) {
    const QString path = ScratchFolder() + QLatin1Char('/') + File;
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

inline std::string_view AsText(const uint8_t* Data, std::size_t Size) {
    return {reinterpret_cast<const char*>(Data), Size};
}

// Input holding several files: the parts between NUL bytes, at most Count
// of them (the last part keeps any further NULs).
inline std::vector<std::string_view> SplitParts(std::string_view Input, std::size_t Count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < Count) {
        const std::size_t nul = Input.find('\0');
        if (nul == std::string_view::npos)
            break;
        parts.push_back(Input.substr(0, nul));
        Input.remove_prefix(nul + 1);
    }
    parts.push_back(Input);
    return parts;
}

// Picture inputs start with one byte naming the extension the reader is
// given (its value modulo the table's size); the picture's bytes follow.
// An empty extension lets the decoder recognise the format.
inline constexpr std::array<const char*, 8> PictureExtensions = {"", "png", "jpg", "jpeg", "gif", "bmp", "wmf", "emf"};

}  // namespace fuzz
