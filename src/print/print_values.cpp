/*
 * Parses the values of template keys. It reads integers in decimal or in hexadecimal with a "$" or
 * "0x" prefix, and compares text without regard to letter case under code page 1251. It reads
 * colours by name or by number. StringToColor returns a 32-bit colour value, trying the name table
 * before ParseInteger. ColorToQColor turns that value into a QColor: usually the low three bytes
 * give red, green and blue, and when the top byte carries the system marker a role of the
 * application palette is used instead.
 */
#include "print_values.h"

#include "catalog/collation.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace print {
namespace {

struct NamedColor {
    const char* name;
    int64_t value;
};

constexpr int64_t SystemColor = 0x80000000LL;

// The platform's colour names: the basic colours, then the system colours
// (0x80000000 plus the system colour index).
constexpr NamedColor ColorNames[] = {
    {"clBlack", 0x000000},       {"clMaroon", 0x000080},   {"clGreen", 0x008000},
    {"clOlive", 0x008080},       {"clNavy", 0x800000},     {"clPurple", 0x800080},
    {"clTeal", 0x808000},        {"clGray", 0x808080},     {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},         {"clLime", 0x00FF00},     {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},        {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},       {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},       {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},      {"clDefault", 0x20000000},
    {"clScrollBar", SystemColor + 0},
    {"clBackground", SystemColor + 1},
    {"clActiveCaption", SystemColor + 2},
    {"clInactiveCaption", SystemColor + 3},
    {"clMenu", SystemColor + 4},
    {"clWindow", SystemColor + 5},
    {"clWindowFrame", SystemColor + 6},
    {"clMenuText", SystemColor + 7},
    {"clWindowText", SystemColor + 8},
    {"clCaptionText", SystemColor + 9},
    {"clActiveBorder", SystemColor + 10},
    {"clInactiveBorder", SystemColor + 11},
    {"clAppWorkSpace", SystemColor + 12},
    {"clHighlight", SystemColor + 13},
    {"clHighlightText", SystemColor + 14},
    {"clBtnFace", SystemColor + 15},
    {"clBtnShadow", SystemColor + 16},
    {"clGrayText", SystemColor + 17},
    {"clBtnText", SystemColor + 18},
    {"clInactiveCaptionText", SystemColor + 19},
    {"clBtnHighlight", SystemColor + 20},
    {"cl3DDkShadow", SystemColor + 21},
    {"cl3DLight", SystemColor + 22},
    {"clInfoText", SystemColor + 23},
    {"clInfoBk", SystemColor + 24},
    {"clHotLight", SystemColor + 26},
    {"clGradientActiveCaption", SystemColor + 27},
    {"clGradientInactiveCaption", SystemColor + 28},
    {"clMenuHighlight", SystemColor + 29},
    {"clMenuBar", SystemColor + 30},
};

// The palette entry that stands for each system colour index.
QColor systemColor(int index) {
    // Without a QGuiApplication, for example in a console process, a default-constructed palette
    // is used so that QGuiApplication::palette is never called.
    const QPalette palette =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette() : QPalette();
    using R = QPalette::ColorRole;
    static constexpr std::array<R, 31> roles = {
        R::Button,          R::Dark,       R::Highlight,     R::Mid,        R::Window,
        R::Base,            R::Shadow,     R::WindowText,    R::Text,       R::HighlightedText,
        R::Window,          R::Window,     R::Dark,          R::Highlight,  R::HighlightedText,
        R::Button,          R::Mid,        R::PlaceholderText, R::ButtonText, R::WindowText,
        R::Light,           R::Shadow,     R::Midlight,      R::ToolTipText, R::ToolTipBase,
        R::Window,          R::Link,       R::Highlight,     R::Mid,        R::Highlight,
        R::Window,
    };
    // The table covers indices 0..30; any index outside that range gives black.
    if (index < 0 || index >= static_cast<int>(roles.size()))
        return Qt::black;
    // Index 19 alone reads the Inactive colour group; every other index reads the Active group.
    if (index == 19)  // inactive caption text
        return palette.color(QPalette::Inactive, QPalette::WindowText);
    return palette.color(QPalette::Active, roles[static_cast<std::size_t>(index)]);
}

}  // namespace

std::optional<int32_t> ParseInteger(std::string_view text) {
    std::size_t i = 0;
    // Only leading spaces are skipped. A trailing space, a tab or any other stray character makes
    // the parse fail.
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // An empty string, a lone sign, or a prefix with no digits after it ("$", "0x") gives no
    // value.
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // The bound is checked after each digit, so value never goes past 0xFFFFFFFF * 16 + 15 and
        // stays well inside int64.
        value = value * base + digit;
        // Hexadecimal takes the full 32 bits ($FFFFFFFF is -1); decimal the signed range.
        if (value > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL))
            return std::nullopt;
    }
    // Hex values are read as 32-bit patterns: "$80000000" becomes -2147483648, and "-$FFFFFFFF"
    // becomes -(-1), which is 1.
    if (base == 16)
        value = static_cast<int32_t>(static_cast<uint32_t>(value));
    if (negative)
        value = -value;
    // Decimal "2147483648" gets through the digit loop so that "-2147483648" can be read, but
    // without a minus sign it is rejected here.
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Any text ParseInteger rejects, including an empty string, gives the default.
int32_t StrToIntDef(std::string_view text, int32_t defaultValue) {
    return ParseInteger(text).value_or(defaultValue);
}

bool SameText(std::string_view a, std::string_view b) { return catalog::SameText1251(a, b); }

bool IsTrue(std::string_view text) { return SameText(text, "True"); }

// A name is matched first, letter case ignored. A number is returned as its unsigned 32-bit
// pattern, so "-1" gives 0xFFFFFFFF and never a negative value.
int64_t StringToColor(std::string_view text) {
    for (const NamedColor& c : ColorNames)
        if (SameText(text, c.name))
            return c.value;
    if (const auto value = ParseInteger(text))
        return static_cast<uint32_t>(*value);
    // Text that is neither a name nor an integer throws, and Draw lets the error pass through to
    // the caller.
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

QColor ColorToQColor(int64_t color) {
    // The colour counts as a system colour only when its whole top byte equals the marker; its low
    // byte is then the palette index.
    if ((color & 0xFF000000LL) == SystemColor)
        return systemColor(static_cast<int>(color & 0xFF));
    // The low byte is red, the next byte green and the third byte blue, while the top byte is
    // dropped. For example, 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace print
