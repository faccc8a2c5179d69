// The phrase files: Lang.lng naming the languages and their phrase files,
// the phrase lookup, and the format texts that translations become.
//
// Input: Lang.lng, Russian.lng and English.lng separated by NUL bytes.
#include "lang/lang_util.h"
#include "lang/multi_language.h"
#include "platform/text/cp1251.h"

#include "fuzz_support.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<std::string_view> parts = fuzz::SplitParts(fuzz::AsText(Data, Size), 3);
    // Lang.lng may name any file; keep the target to its own folder.
    if (parts[0].find_first_of("/\\") != std::string_view::npos)
        return 0;
    const QString index = fuzz::WriteScratchFile(QStringLiteral("Lang.lng"), parts[0]);
    fuzz::WriteScratchFile(QStringLiteral("Russian.lng"), parts.size() > 1 ? parts[1] : std::string_view());
    fuzz::WriteScratchFile(QStringLiteral("English.lng"), parts.size() > 2 ? parts[2] : std::string_view());

    lang::TMultiLanguage component;
    component.SetActive(false);
    component.SetFileName(index);
    QStringList languages;
    try {
        component.SetActive(true);
        languages = component.LanguageNames();
    } catch (const lang::ELanguageError&) {
        return 0;
    }
    if (languages.isEmpty())
        return 0;

    // Texts as windows hold them: phrases of the first file, with the
    // endings and line breaks the lookup must see through.
    QStringList texts;
    const QString first = text::fromCp1251(parts.size() > 1 ? parts[1].substr(0, 4096) : std::string_view());
    for (const QString& line : first.split(QLatin1Char('\n')).mid(0, 8)) {
        texts << line << line + QStringLiteral("...") << QStringLiteral(" ") + line + QStringLiteral(": ");
        texts << QString(line).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
    const QString from = languages.front();
    const QString to = languages.back();
    for (const QString& text : std::as_const(texts)) {
        try {
            const QString translated = component.TranslateString(text, from, to);
            // A translation is the format of a message.
            lang::FormatText(translated, {42, "Минск", 2.5, -7});
        } catch (const lang::ELanguageError&) {
        }
    }
    return 0;
}
