/*
 * Implements the mediator on top of TDaziData, together with the Search.xml and document helpers.
 * Each value list is cleared and then filled by the data module. Search.xml is looked for,
 * ignoring letter case, first in SearchFolder and then in SearchFallbackFolder. OpenDocument turns
 * Target into a URL with DocumentUrl. It then hands the URL to the installed opener, or to
 * QDesktopServices when no opener is set.
 */
#include "catalog/data_mediator.h"

#include "catalog/collation.h"
#include "catalog/dazi_data.h"
#include "platform/files/files.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace catalog {

std::unique_ptr<TDataMediator> DataMediator;

namespace {

// The Search.xml of Folder, letter case ignored; empty when there is none.
QString searchFile(const QString& folder) {
    if (folder.isEmpty())
        return {};
    const QString path = files::FindFileNoCase(folder, QStringLiteral("Search.xml"));
    return QFileInfo(path).isFile() ? path : QString();
}

// Walks the whole tree, depth first, so an Entity nested inside another element, even inside
// another Entity, is found too. An Entity without its own Name takes the Name of the element that
// contains it.
void collectEntities(xml::XmlNode element, std::vector<TSearchEntity>& entities) {
    for (xml::XmlNode child : element.childElements()) {
        if (child.hasName("Entity")) {
            TSearchEntity entity;
            if (const auto name = child.attribute("Name"))
                entity.Name = *name;
            else
                entity.Name = element.attribute("Name").value_or(std::string());
            entity.Index = child.attribute("index").value_or(std::string());
            entity.Path = Trim(child.text());
            entities.push_back(std::move(entity));
        }
        collectEntities(child, entities);
    }
}

}  // namespace

void TDataMediator::GetSelections(TSelectionList& List) { catalog::GetSelections(m_data, List); }

// When neither folder has the file, Document is replaced by an empty document, so nothing from an
// earlier load is left in it.
void TDataMediator::LoadSearchDefinition(xml::XmlDocument& Document) {
    QString path = searchFile(SearchFolder);
    if (path.isEmpty())
        path = searchFile(SearchFallbackFolder);
    if (path.isEmpty()) {
        Document = xml::XmlDocument();
        return;
    }
    // encodeName gives the file name in the local 8-bit form that the XML loader expects.
    Document.loadFile(QFile::encodeName(path).toStdString());
}

void TDataMediator::ListIndexValues(const std::string& Path, std::vector<std::string>& Strings) {
    // The list is cleared here because the data module only appends to it.
    Strings.clear();
    m_data.FillIndexValues(Path, Strings);
}

void TDataMediator::ListDistinctValues(const std::string& Path, std::vector<std::string>& Strings) {
    Strings.clear();
    m_data.FillDistinctValues(Path, Strings);
}

std::vector<TSearchEntity> SearchEntities(const xml::XmlDocument& Definition) {
    std::vector<TSearchEntity> entities;
    // The document node is not an element, so a root Entity has no caption
    // to inherit.
    collectEntities(Definition.documentNode(), entities);
    return entities;
}

namespace {

// A function-local static, so SetDocumentOpener works even when it is called before the first
// OpenDocument.
TDocumentOpener& documentOpener() {
    static TDocumentOpener opener;
    return opener;
}

}  // namespace

QUrl DocumentUrl(const QString& Target) {
    const QString target = Target.trimmed();
    if (target.isEmpty())
        return {};
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(target).hasMatch())
        return QUrl(target, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

void SetDocumentOpener(TDocumentOpener Opener) { documentOpener() = std::move(Opener); }

void OpenDocument(const QString& Target) {
    const QUrl url = DocumentUrl(Target);
    const TDocumentOpener& opener = documentOpener();
    // Throws on an invalid URL, such as the one made from an empty Target, and also when the
    // opener returns false. An empty std::function falls back to the desktop.
    if (!url.isValid() || !(opener ? opener(url) : QDesktopServices::openUrl(url)))
        throw EOpenDocumentError("Could not run Web browser.");
}

}  // namespace catalog
