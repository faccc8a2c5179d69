// The advertisements of the demo program folder: invented advertisers drawn
// with QPainter, each a small picture for the gallery strip (240 x 160) and a
// large one shown full screen (800 x 560), as JPEG files. The gallery shows
// them under a branch without company pictures; they lie under
// Data/Russian/Advertisement/Small/ and .../Large/ with the same names.
//
// Drawing text needs a QGuiApplication (the offscreen platform is enough).
#pragma once

#include <string>
#include <vector>

namespace makecatalog::demo {

struct Advertisement {
    std::string name;   // "bank.jpg"
    std::string small;  // JPEG file bytes
    std::string large;
};

std::vector<Advertisement> drawAdvertisements();

// Writes them under DataFolder/Russian/Advertisement/{Small,Large}/.
void writeAdvertisements(const std::string& DataFolder);

}  // namespace makecatalog::demo
