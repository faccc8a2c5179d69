/*
 * Loads a print template from an INI file or its bytes. The PageLayout section fills the title,
 * grid, margin, paper and orientation fields, and each absent key takes the default given here.
 * Every other section with a non-empty PrintClassName that is not switched off by Printable
 * becomes a pattern, in the order ReadSections returns them. GetValue finds a pattern key by
 * comparing names with SameText. ListTemplates scans one kind's folder for .ptp files and maps
 * each template title to its path.
 */
#include "print_template.h"

#include "ini_file.h"
#include "print_values.h"

#include "platform/files/files.h"
#include "platform/printing/paper_sizes.h"
#include "platform/text/cp1251.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <system_error>

namespace print {

namespace {
constexpr const char* PageLayout = "PageLayout";
}

std::string TPrintPattern::GetValue(std::string_view key) const {
    // A linear scan in file order, so when a key appears twice in a section only its first value
    // is ever returned.
    for (const auto& [name, value] : Values)
        if (SameText(name, key))
            return value;
    return std::string();
}

TPrintTemplate::TPrintTemplate(const std::filesystem::path& fileName) {
    std::error_code error;
    // The error_code overload keeps exists from throwing, so a check that fails for any reason is
    // reported as a missing template.
    if (!std::filesystem::exists(fileName, error))
        throw std::runtime_error(TemplateNotFoundMessage);
    load(TIniFile::FromFile(fileName));
}

TPrintTemplate TPrintTemplate::FromBytes(std::string_view bytes) {
    TPrintTemplate result;
    result.load(TIniFile::FromBytes(bytes));
    return result;
}

void TPrintTemplate::load(const TIniFile& ini) {
    Title = ini.ReadString(PageLayout, "Title", "");
    // The -1 defaults mark a count, size or paper length that the file does not give, and keep it
    // apart from an explicit 0.
    HCount = ini.ReadInteger(PageLayout, "HCount", -1);
    VCount = ini.ReadInteger(PageLayout, "VCount", -1);
    HSpace = ini.ReadInteger(PageLayout, "HSpace", 0);
    VSpace = ini.ReadInteger(PageLayout, "VSpace", 0);
    PatternHeight = ini.ReadInteger(PageLayout, "PatternHeight", -1);
    PatternWidth = ini.ReadInteger(PageLayout, "PatternWidth", -1);
    LeftMargin = ini.ReadInteger(PageLayout, "LeftMargin", 0);
    TopMargin = ini.ReadInteger(PageLayout, "TopMargin", 0);
    RightMargin = ini.ReadInteger(PageLayout, "RightMargin", 0);
    BottomMargin = ini.ReadInteger(PageLayout, "BottomMargin", 0);
    PaperWidth = ini.ReadInteger(PageLayout, "PaperWidth", -1);
    PaperHeight = ini.ReadInteger(PageLayout, "PaperHeight", -1);
    PaperSize = printing::PaperSizeCode(ini.ReadString(PageLayout, "PaperSize", ""));
    // Only Landscape selects landscape, with letter case ignored; an absent key or any other value
    // gives Portrait.
    Orientation = SameText(ini.ReadString(PageLayout, "Orientation", "Portrait"), "Landscape")
                      ? TPrintOrientation::Landscape
                      : TPrintOrientation::Portrait;

    for (const std::string& section : ini.ReadSections()) {
        // Only the exact spelling is the layout; another spelling is an
        // ordinary candidate (without a class name in practice).
        if (section == PageLayout)
            continue;
        std::string className = ini.ReadString(section, "PrintClassName", "");
        if (className.empty())
            continue;
        // Only the word False, in any letter case, drops the section; an absent key or any other
        // value keeps the pattern.
        if (SameText(ini.ReadString(section, "Printable", "True"), "False"))
            continue;
        patterns_.emplace_back(section, std::move(className), ini.ReadSectionValues(section));
    }
}

void ListTemplates(const QString& catalogFolder, bool labels, TNameValueList& list) {
    list.Clear();
    const QString folder =
        files::FilePathNoCase(catalogFolder, labels ? QStringLiteral("PrintTemplates/Labels")
                                                    : QStringLiteral("PrintTemplates/Envelopes"));
    QStringList paths;
    if (QFileInfo(folder).isDir())
        files::ListFiles(folder, QStringLiteral("*.ptp"), paths, true);
    // The file system gives no order of its own here; name order keeps the list stable.
    std::sort(paths.begin(), paths.end());
    for (const QString& path : paths) {
        std::string title;
        try {
            // Only the title is read here, not the full template, so a file whose patterns would
            // fail to load is still listed.
            title = TIniFile::FromFile(path.toStdString()).ReadString(PageLayout, "Title", "");
        } catch (const std::exception&) {
            // An unreadable file is listed by name; loading it reports the error.
        }
        if (title.empty())
            title = text::toCp1251(QFileInfo(path).fileName());
        // SetValue replaces an entry whose title matches, so of two files with the same title the
        // later one in name order is kept.
        list.SetValue(title, path.toStdString());
    }
}

}  // namespace print
