/*
 * Parses the bytes once into an ordered list of sections, each keeping every key=value line in
 * file order, and answers each read by scanning those lists with SameText. FromFile only loads the
 * bytes and hands them to FromBytes. Repeated sections are dropped while parsing, but repeated
 * keys are stored: findKey returns the first, and ReadSectionValues filters out the rest.
 */
#include "ini_file.h"

#include "print_values.h"

#include "catalog/collation.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

namespace print {
namespace {

// Blanks and tabs around names and values, as the profile functions trim.
std::string_view trimmed(std::string_view s) {
    std::size_t first = 0, last = s.size();
    while (first < last && (s[first] == ' ' || s[first] == '\t'))
        ++first;
    while (last > first && (s[last - 1] == ' ' || s[last - 1] == '\t'))
        --last;
    return s.substr(first, last - first);
}

std::string unquoted(std::string_view value) {
    // One pair goes only when both ends carry the same quote: 'x' gives x, a value that opens with
    // one kind of quote and closes with the other is kept whole, and a lone quote character is
    // kept.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

TIniFile TIniFile::FromBytes(std::string_view bytes) {
    TIniFile ini;
    Section* current = nullptr;
    std::unordered_set<std::string> seen;  // upper-cased section names
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Both CR and LF end a line, so a CR LF pair leaves an empty line between them, which the
        // empty check skips.
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = trimmed(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // A header without ']' takes the rest of the line as its name, and text after ']' is
            // ignored, so "[Main] x" names Main.
            std::size_t close = line.find(']');
            if (close == std::string_view::npos)
                close = line.size();
            const std::string_view name = trimmed(line.substr(1, close - 1));
            // A repeated section adds nothing: the first occurrence wins.
            if (!seen.insert(catalog::UpperCase1251(name)).second) {
                // With current null, the keys under the repeated header are skipped until the next
                // new section.
                current = nullptr;
                continue;
            }
            ini.sections_.push_back(Section{std::string(name), {}});
            // push_back can move earlier sections, but current is renewed at each new section, so
            // it only ever points at the last one.
            current = &ini.sections_.back();
            continue;
        }
        // The first '=' splits, so "a=b=c" gives key a and value b=c; lines before any section or
        // without '=' are ignored.
        const std::size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, eq));
        if (key.empty())
            continue;
        // The value is trimmed before its quotes go, so blanks inside quotes stay: x = " y "
        // stores y with a blank on each side.
        current->keys.emplace_back(std::string(key), unquoted(trimmed(line.substr(eq + 1))));
    }
    return ini;
}

TIniFile TIniFile::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Binary mode keeps CR bytes for FromBytes to split on; this throws when the stream failed
    // without reaching end of file, as when the file cannot be opened.
    if (!in && !in.eof())
        throw std::runtime_error("Не удалось прочитать файл " + path.string());
    return FromBytes(bytes);
}

const TIniFile::Section* TIniFile::find(std::string_view section) const {
    for (const Section& s : sections_)
        if (SameText(s.name, section))
            return &s;
    return nullptr;
}

const std::string* TIniFile::findKey(const Section& section, std::string_view key) {
    for (const auto& [name, value] : section.keys)
        if (SameText(name, key))
            return &value;
    return nullptr;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    if (const Section* s = find(section))
        if (const std::string* value = findKey(*s, key))
            return *value;
    return std::string(defaultValue);
}

// An absent key reads as an empty string, which StrToIntDef gets together with the default.
int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    return StrToIntDef(ReadString(section, key, ""), defaultValue);
}

TIniFile::KeyValues TIniFile::ReadSectionValues(std::string_view section) const {
    KeyValues out;
    const Section* s = find(section);
    if (!s)
        return out;
    // Keys are compared in their UpperCase1251 form, so Key and KEY count once, with the first
    // spelling and value kept.
    std::unordered_set<std::string> seen;
    for (const auto& [key, value] : s->keys)
        if (seen.insert(catalog::UpperCase1251(key)).second)
            out.emplace_back(key, value);
    return out;
}

}  // namespace print
