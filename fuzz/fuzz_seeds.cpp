// fuzz_seeds OUT PROGRAM_FOLDER: writes the seed corpora of the fuzz targets
// from the demo catalogs and the program folder's phrase files.
//
//   OUT/records/               a sample of the company records (without declaration)
//   OUT/files/<path>/          each companion file (Indexes.xml, Search.xml,
//                              tolvik.xml, Org.xsl, ...), one seed per catalog,
//                              named <folder>-<language> with the file's extension
//   OUT/pictures/              a sample of the pictures, small ones first, each
//                              behind its extension byte (fuzz_support.h)
//   OUT/phrases/               Lang.lng, Russian.lng, English.lng joined by NULs
#include "demo.h"

#include "fuzz_support.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Seeds are a sample: enough shapes to start from, few enough that each
// target reads its corpus in a moment.
constexpr std::size_t RecordStep = 60;
constexpr std::size_t PicturesPerExtension = 12;
constexpr std::size_t MaxPictureSeed = 48 * 1024;

void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string lowerExtension(const std::string& name) {
    std::string extension = fs::path(name).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

int pictureFormatByte(const std::string& name) {
    const std::string extension = lowerExtension(name);
    for (std::size_t i = 1; i < fuzz::PictureExtensions.size(); ++i)
        if (extension == fuzz::PictureExtensions[i])
            return static_cast<int>(i);
    return -1;
}

// Pictures by extension, smallest first, each content once.
using PictureSample = std::map<int, std::map<std::string, std::string>>;  // format -> bytes -> name

void addPicture(PictureSample& sample, const std::string& name, const std::string& bytes) {
    const int format = pictureFormatByte(name);
    if (format < 0 || bytes.empty() || bytes.size() > MaxPictureSeed)
        return;
    sample[format].emplace(bytes, name);
}

void writePictures(const PictureSample& sample, const fs::path& out) {
    for (const auto& [format, pictures] : sample) {
        std::vector<std::pair<std::string, std::string>> bySize(pictures.begin(), pictures.end());
        std::stable_sort(bySize.begin(), bySize.end(),
                         [](const auto& a, const auto& b) { return a.first.size() < b.first.size(); });
        // Spread over the sizes rather than only the smallest.
        const std::size_t step = std::max<std::size_t>(1, bySize.size() / PicturesPerExtension);
        for (std::size_t i = 0; i < bySize.size(); i += step) {
            const auto& [bytes, name] = bySize[i];
            writeFile(out / fs::path(name).filename(), std::string(1, static_cast<char>(format)) + bytes);
        }
        // The same bytes once more for the decoder that recognises the format itself.
        const auto& [bytes, name] = bySize.front();
        writeFile(out / ("any-" + fs::path(name).filename().string()), std::string(1, '\0') + bytes);
    }
}

void writePhrases(const fs::path& programFolder, const fs::path& out) {
    const std::string index = readFile(programFolder / "Lang.lng");
    const std::string russian = readFile(programFolder / "Russian.lng");
    const std::string english = readFile(programFolder / "English.lng");
    const char nul = '\0';
    writeFile(out / "all", index + nul + russian + nul + english);
    // A few phrases each: small inputs the fuzzer mutates quickly.
    const auto head = [](const std::string& text, int lines) {
        std::size_t at = 0;
        for (int i = 0; i < lines && at != std::string::npos; ++i)
            at = text.find('\n', at + 1);
        return text.substr(0, at);
    };
    writeFile(out / "head", index + nul + head(russian, 12) + nul + head(english, 12));
    writeFile(out / "reversed", index + nul + head(english, 30) + nul + head(russian, 30));
}

void run(const fs::path& out, const fs::path& programFolder) {
    PictureSample pictures;
    std::size_t recordCount = 0;
    for (const makecatalog::CatalogFolderSource& folder : makecatalog::makeDemoCatalogs()) {
        for (const auto& [language, source] :
             {std::pair<const char*, const makecatalog::CatalogSource*>{"Russian", &folder.russian},
              {"English", &folder.english}}) {
            const std::string catalog = folder.folderName + "-" + language;
            for (const auto& [path, bytes] : source->files) {
                const std::string extension = fs::path(path).extension().string();
                writeFile(out / "files" / path / (catalog + extension), bytes);
                addPicture(pictures, path, bytes);
            }
            for (const makecatalog::CompanySource& company : source->companies) {
                if (recordCount++ % RecordStep == 0)
                    writeFile(out / "records" / (catalog + "-" + std::to_string(company.id) + ".xml"),
                              company.record);
                for (const makecatalog::ImageSource& image : company.images) {
                    addPicture(pictures, image.name, image.data);
                    addPicture(pictures, image.name, image.thumb);
                }
            }
        }
    }
    writePictures(pictures, out / "pictures");
    writePhrases(programFolder, out / "phrases");
}

}  // namespace

int main(int argc, char** argv) {
    // The demo pictures are drawn with QPainter: a GUI application, no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT PROGRAM_FOLDER\n");
        return 2;
    }
    try {
        run(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
}
