// A template file read as the Windows profile functions read an INI file:
// section and key names match without regard to letter case (code page
// 1251), values lose their surrounding blanks and one pair of enclosing
// single or double quotes, the first occurrence of a section or a key wins,
// and lines that are neither a section header nor key=value are ignored
// (so are lines starting with ";"). Text stays code page 1251 bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace print {

class TIniFile {
public:
    using KeyValues = std::vector<std::pair<std::string, std::string>>;

    TIniFile() = default;
    static TIniFile FromBytes(std::string_view bytes);
    // Throws std::runtime_error when the file cannot be read.
    static TIniFile FromFile(const std::filesystem::path& path);

    // Section names in file order, each name once (its first spelling).
    std::vector<std::string> ReadSections() const;
    // The value of Key in Section; Default when either is absent.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The value as an integer; Default when absent or not an integer.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // Every key of Section in file order, each key once, with its value.
    KeyValues ReadSectionValues(std::string_view section) const;

private:
    struct Section {
        std::string name;
        KeyValues keys;  // every key=value line, in file order
    };
    const Section* find(std::string_view section) const;
    static const std::string* findKey(const Section& section, std::string_view key);

    std::vector<Section> sections_;
};

}  // namespace print
