/*
 * Parses the record into a new document and, when it has a company element, appends the formatted
 * address and full name beneath it.
 */
#include "print_documents.h"

#include "catalog/formatting.h"
#include "catalog/records.h"

namespace print {

std::shared_ptr<xml::XmlDocument> MakePrintDocument(std::string_view record, bool english) {
    auto document = std::make_shared<xml::XmlDocument>();
    catalog::LoadXMLText(catalog::RecordXMLHeader, record, *document);
    xml::XmlNode company = catalog::FindNodeByPath(*document, "company");
    // When the path finds no element, the document is returned as parsed, without the two added
    // elements.
    if (company.isElement()) {
        const std::string address =
            english ? catalog::FormatAddressEnglish(company) : catalog::FormatAddressRussian(company);
        const std::string name = catalog::FormatFullName(company);
        company.appendChild(document->createElement("fullAddress0")).setText(address);
        company.appendChild(document->createElement("fullName0")).setText(name);
    }
    return document;
}

}  // namespace print
