// The value syntax of print templates: integers, booleans and colours.
// Text is code page 1251 bytes.
#pragma once

#include <QColor>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace print {

// A colour text that is neither a colour name nor an integer. The message
// is the platform's conversion message: "'xyz' is not a valid integer value".
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A 32-bit integer: optional sign and decimal digits, or hexadecimal after
// "$" or "0x"; blanks before it allowed. Nothing for any other text or a
// value out of range.
std::optional<int32_t> ParseInteger(std::string_view text);
int32_t StrToIntDef(std::string_view text, int32_t defaultValue);

// True only for "True" in any letter case.
bool IsTrue(std::string_view text);
// Equal without regard to letter case (code page 1251).
bool SameText(std::string_view a, std::string_view b);

// A colour name ("clNavy", "clBtnFace", any letter case) or an integer
// 0x00BBGGRR. System colours (the names, or 0x80000000 plus the index) are
// taken from the application's palette. Throws EConvertError otherwise.
int64_t StringToColor(std::string_view text);
QColor ColorToQColor(int64_t color);
inline QColor ParseColor(std::string_view text) { return ColorToQColor(StringToColor(text)); }

}  // namespace print
