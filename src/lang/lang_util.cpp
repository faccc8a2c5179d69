/*
 * Formats texts in the style of printf with numbered arguments, and keeps the program's language
 * layer. The layer is one global TMultiLanguage component plus the current language name, with
 * Russian as the source language of every translation. Until InitLanguageLayer has set up the
 * component, and after DoneLanguageLayer, Translate returns texts unchanged and TranslateWindow
 * does nothing.
 */
#include "lang/lang_util.h"

#include "lang/property_masks.h"
#include "platform/files/files.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace lang {
namespace {

const QString Russian = QStringLiteral("Russian");

// SetCurrentLanguage updates this name even when there is no component.
QString g_currentLanguage;
std::unique_ptr<TMultiLanguage> g_component;

[[noreturn]] void badFormat(const QString& format) {
    throw ELanguageError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

struct Spec {
    bool left = false;
    bool zeros = false;
    int width = 0;
    int precision = -1;
    QChar type;
};

// Zero padding goes after a leading sign: "-42" at width 6 becomes "-00042". Left justification
// wins over zeros, and non-numbers are always padded with spaces.
QString pad(QString s, const Spec& spec, bool number) {
    if (s.size() >= spec.width)
        return s;
    if (spec.left)
        return s.leftJustified(spec.width, u' ');
    if (spec.zeros && number) {
        const bool sign = s.startsWith(u'-') || s.startsWith(u'+');
        s.insert(sign ? 1 : 0, QString(spec.width - s.size(), u'0'));
        return s;
    }
    return s.rightJustified(spec.width, u' ');
}

// precision is a minimum digit count: 7 with precision 3 gives "007", and a minus sign is
// prepended after the zeros.
QString integerDigits(unsigned long long magnitude, bool negative, int base, bool upper, int precision) {
    QString digits = QString::number(magnitude, base);
    if (upper)
        digits = digits.toUpper();
    if (precision > digits.size())
        digits.prepend(QString(precision - digits.size(), u'0'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString formatOne(const Spec& spec, const FormatArg& arg, const QString& format) {
    const char type = static_cast<char>(spec.type.toLatin1());
    switch (type) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X': {
        const int base = (type == 'x' || type == 'X') ? 16 : 10;
        if (arg.kind() == FormatArg::Kind::Signed) {
            const long long v = arg.signedValue();
            // A signed value under x, X or u prints as its 64-bit two's complement: -1 under %x
            // gives "ffffffffffffffff".
            if (base == 16 || type == 'u')  // two's complement, as printf shows it
                return pad(integerDigits(static_cast<unsigned long long>(v), false, base, type == 'X', spec.precision),
                           spec, true);
            // Writing -(v + 1) + 1 gives the magnitude even for the smallest long long, whose
            // plain negation would overflow.
            const unsigned long long magnitude =
                v < 0 ? static_cast<unsigned long long>(-(v + 1)) + 1 : static_cast<unsigned long long>(v);
            return pad(integerDigits(magnitude, v < 0, base, false, spec.precision), spec, true);
        }
        // An unsigned argument under d or i prints as unsigned decimal; any other kind of argument
        // throws.
        if (arg.kind() == FormatArg::Kind::Unsigned)
            return pad(integerDigits(arg.unsignedValue(), false, base, type == 'X', spec.precision), spec, true);
        badFormat(format);
    }
    case 'f':
    case 'e':
    case 'g': {
        double v = 0;
        if (arg.kind() == FormatArg::Kind::Real)
            v = arg.realValue();
        else if (arg.kind() == FormatArg::Kind::Signed)
            v = static_cast<double>(arg.signedValue());
        else if (arg.kind() == FormatArg::Kind::Unsigned)
            v = static_cast<double>(arg.unsignedValue());
        else
            badFormat(format);
        // Integer arguments are accepted and converted, and the default precision is 6, as in
        // printf. Infinities and NaN are padded with spaces, not zeros.
        return pad(QString::number(v, type, spec.precision < 0 ? 6 : spec.precision), spec, std::isfinite(v));
    }
    case 's': {
        if (arg.kind() != FormatArg::Kind::Text)
            badFormat(format);
        const QString& s = arg.textValue();
        // Precision cuts the text: "%.3s" of "abcdef" gives "abc".
        return pad(spec.precision >= 0 ? s.left(spec.precision) : s, spec, false);
    }
    default:
        badFormat(format);
    }
}

// Formats come from phrase files too. A number beyond this makes the format
// invalid: no message needs more, and a larger width would let a phrase file
// build texts of gigabytes.
constexpr int MaxFormatNumber = 9999;

// The digits at I; past MaxFormatNumber the result stays MaxFormatNumber + 1.
int readNumber(const QString& s, qsizetype& i) {
    int n = 0;
    // Only ASCII digits count, because QChar::isDigit also accepts the digits of other scripts.
    // The cap keeps n from overflowing: a run of ninety digits still gives 10000.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        n = std::min(n * 10 + (s[i].unicode() - '0'), MaxFormatNumber + 1);
        ++i;
    }
    return n;
}

}  // namespace

QString FormatText(const QString& Format, std::initializer_list<FormatArg> Arguments) {
    const std::vector<FormatArg> args(Arguments);
    QString out;
    size_t next = 0;
    qsizetype i = 0;
    while (i < Format.size()) {
        const QChar c = Format[i++];
        if (c != u'%') {
            out.append(c);
            continue;
        }
        // "%%" writes one percent sign and uses no argument.
        if (i < Format.size() && Format[i] == u'%') {
            out.append(u'%');
            ++i;
            continue;
        }
        Spec spec;
        // An index is digits followed by ":"; otherwise the digits are a width.
        const qsizetype start = i;
        const int number = readNumber(Format, i);
        // The i > start test keeps a bare ":" from counting as index 0. "%2:s" takes args[2], and
        // the next plain spec then takes args[3].
        if (i < Format.size() && Format[i] == u':' && i > start) {
            next = static_cast<size_t>(number);
            ++i;
        } else {
            i = start;
        }
        // Flags may repeat and mix in any order, so "%-05d" is left-justified.
        for (; i < Format.size(); ++i) {
            if (Format[i] == u'-')
                spec.left = true;
            else if (Format[i] == u'0')
                spec.zeros = true;
            else
                break;
        }
        spec.width = readNumber(Format, i);
        if (i < Format.size() && Format[i] == u'.') {
            ++i;
            spec.precision = readNumber(Format, i);
        }
        // This throws when the format ends inside a spec, when the arguments run out, or when a
        // width or precision passes the cap, as in "%10000d".
        if (i >= Format.size() || next >= args.size() || spec.width > MaxFormatNumber ||
            spec.precision > MaxFormatNumber)
            badFormat(Format);
        // The type character is checked against the argument in formatOne, which throws for an
        // unknown type.
        spec.type = Format[i++];
        out += formatOne(spec, args[next++], Format);
    }
    return out;
}

void InitLanguageLayer(const QString& ProgramFolder) {
    g_currentLanguage = Russian;
    g_component = std::make_unique<TMultiLanguage>();
    // The component stays inactive unless a language file is found.
    g_component->SetActive(false);
    for (const QString& mask : StandardIncludeMasks())
        g_component->AddInclude(mask);
    g_component->SetFileName(QStringLiteral("Lang.lng"));
    // A Lang.lng beside the program, found whatever its letter case, replaces the bare name;
    // otherwise the bare name is checked for existence as it stands.
    const QString beside = files::FindFileNoCase(ProgramFolder, QStringLiteral("Lang.lng"));
    if (QFileInfo(beside).isFile())
        g_component->SetFileName(beside);
    if (QFileInfo::exists(g_component->FileName())) {
        g_component->SetActive(true);
        g_component->SetLanguage(Russian);  // no previous language: translates nothing
    }
}

void DoneLanguageLayer() {
    g_component.reset();
    g_currentLanguage.clear();
}

QString CurrentLanguage() { return g_currentLanguage; }

void SetCurrentLanguage(const QString& Language) {
    g_currentLanguage = Language;
    if (g_component)
        g_component->SetLanguage(Language);
}

TMultiLanguage* LanguageComponent() { return g_component.get(); }

QString Translate(const QString& Text) {
    // Every translation goes from Russian to the current language.
    return g_component ? g_component->TranslateString(Text, Russian, g_currentLanguage) : Text;
}

void TranslateWindow(QWidget* Form) {
    if (g_component)
        g_component->TranslateForm(Form, Russian, g_currentLanguage);
}

}  // namespace lang
