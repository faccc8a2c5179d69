// Print templates: one kind of printed sheet for envelopes or labels (paper,
// orientation, the grid of equal cells) and the drawing objects drawn in
// every cell (patterns). Templates are ".ptp" files in the catalog folder's
// PrintTemplates/Envelopes and PrintTemplates/Labels; the format is described
// in docs/catalog-format.md. Lengths are whole tenths of a millimetre; text
// is code page 1251 bytes.
#pragma once

#include "name_value_list.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace print {

class TIniFile;

enum class TPrintOrientation { Portrait = 0, Landscape = 1 };

// One drawing object of a template: a section with a PrintClassName.
class TPrintPattern {
public:
    TPrintPattern(std::string name, std::string printClassName, std::vector<std::pair<std::string, std::string>> values)
        : Name(std::move(name)), PrintClassName(std::move(printClassName)), Values(std::move(values)) {}

    // The value of Key, letter case ignored, the first line winning; empty
    // when the key is absent.
    std::string GetValue(std::string_view key) const;

    std::string Name;            // the section name
    std::string PrintClassName;  // TPrintText, TPrintLine, TPrintRectangle (or anything else)
    std::vector<std::pair<std::string, std::string>> Values;  // every key of the section, in file order
};

class TPrintTemplate {
public:
    // Loads a template file. Throws std::runtime_error "Файл шаблона не
    // найден" when there is no file at FileName, and std::runtime_error when
    // it cannot be read.
    explicit TPrintTemplate(const std::filesystem::path& fileName);
    // A template from the bytes of a file.
    static TPrintTemplate FromBytes(std::string_view bytes);

    int PatternCount() const { return static_cast<int>(patterns_.size()); }
    const TPrintPattern& Patterns(int index) const { return patterns_.at(static_cast<std::size_t>(index)); }

    std::string Title;  // empty when absent
    int32_t HCount = -1, VCount = -1;
    int32_t HSpace = 0, VSpace = 0;
    int32_t PatternWidth = -1, PatternHeight = -1;
    int32_t LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
    int32_t PaperWidth = -1, PaperHeight = -1;
    int32_t PaperSize = -1;  // paper code 1..41, or -1
    TPrintOrientation Orientation = TPrintOrientation::Portrait;

private:
    TPrintTemplate() = default;
    void load(const TIniFile& ini);
    std::vector<TPrintPattern> patterns_;
};

// The message of a missing template file.
inline constexpr const char* TemplateNotFoundMessage = "Файл шаблона не найден";

// The templates of one kind in CatalogFolder: title=full path (the title in
// code page 1251, the path in the file system's UTF-8), one line per
// title (letter case ignored: a later file with the same title takes the
// place of the earlier one). Files are taken in name order; a template
// without a title is listed under its file name. A missing folder gives an
// empty list.
void ListTemplates(const QString& catalogFolder, bool labels, TNameValueList& list);

}  // namespace print
