/*
 * Builds card HTML from a catalog record, splits the picture sources the card's style sheet
 * writes, sorts link targets into what the desktop opens, what names a partner picture and what is
 * dropped, and finds a relative file inside a catalog folder. The functions share no state and
 * work only on their arguments.
 */
#include "app/company_card.h"

#include "catalog/records.h"
#include "platform/files/files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace app {

std::string BuildCompanyHtml(std::string_view RecordXml, const catalog::TQueryConditions& Conditions,
                             const xml::XslStylesheet& StyleSheet) {
    xml::XmlDocument document;
    // The record gets the declaration header in front before parsing, so a record that is not
    // well-formed fails here, before any condition is marked.
    catalog::LoadXMLText(catalog::RecordXMLHeader, RecordXml, document);
    for (const catalog::TQueryCondition& condition : Conditions)
        catalog::AddChildAtPath(document, "company/" + condition.Path, "searchresult");
    // After all places: a value marked first would hide a place behind its mark.
    for (const catalog::TQueryCondition& condition : Conditions)
        catalog::MarkTextAtPath(document, "company/" + condition.Path, condition.Value, true, "searchselect");
    return catalog::TransformToHTML(document, StyleSheet);
}

TCardImageSource SplitImageSource(const QString& Src) {
    TCardImageSource source{Src, 0};
    // Only a leading digit counts: "2logo.png" gives Kind 2 and Name "logo.png", while "logo.png"
    // keeps Kind 0 and the whole source as Name.
    if (!Src.isEmpty() && Src.front() >= QLatin1Char('0') && Src.front() <= QLatin1Char('9')) {
        source.Kind = Src.front().unicode() - u'0';
        source.Name = Src.mid(1);
    }
    // A source "3map" thus ends as Kind 2 with Name "map".
    if (source.Kind == 3)
        source.Kind = 2;
    return source;
}

TCardLink ClassifyCardLink(const QString& Target) {
    // A scheme has two letters or more: C:\x.png is a path (and refused).
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch match = scheme.match(Target.trimmed());
    if (!match.hasMatch())
        return TCardLink::PartnerPicture;
    static const QStringList desktop = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                        QStringLiteral("ftp"), QStringLiteral("tel")};
    // The scheme is compared in lower case, so "HTTP:" goes to the desktop while "file:" is
    // Ignored.
    return desktop.contains(match.captured(1).toLower()) ? TCardLink::Shell : TCardLink::Ignored;
}

QString CatalogFilePath(const QString& Folder, const QString& RelativePath) {
    // Empty input and rooted or absolute names are refused before any file lookup.
    if (Folder.isEmpty() || RelativePath.isEmpty() || RelativePath.startsWith(QLatin1Char('/')) ||
        RelativePath.startsWith(QLatin1Char('\\')) || QDir::isAbsolutePath(RelativePath))
        return {};
    const QFileInfo file(files::FilePathNoCase(Folder, RelativePath));
    if (!file.isFile())
        return {};
    // Compared after resolving "..", "." and links on both sides.
    const QString root = QFileInfo(Folder).canonicalFilePath();
    const QString real = file.canonicalFilePath();
    // Adding "/" keeps a sibling folder such as "Data2" from passing as inside "Data".
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return {};
    return real;
}

}  // namespace app
