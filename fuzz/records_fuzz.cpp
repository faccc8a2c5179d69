// Company records as the card, the companies table and the lists read them:
// parsing, paths, the printable texts, search marks and the card transform.
#include "app/company_card.h"
#include "catalog/entities.h"
#include "catalog/formatting.h"
#include "catalog/records.h"
#include "platform/xml/xslt.h"
#include "search/companies_table_model.h"

#include "fuzz_support.h"

namespace {

const xml::XslStylesheet* CardStyle = nullptr;

// Paths the program reads, and a few that walk off the usual shape.
constexpr const char* Paths[] = {
    "company/name",    "company/phone/@code", "company/phone",       "company/street/@prefix",
    "company/settlement/@prefix", "company/country/@name", "company/activity", "company/email",
    "company/web",     "company/",            "company//name",       "company/@id",
};

// The first word of Text, what a user might search for.
std::string firstWord(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find(' ', begin) - begin);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureApplication();
    catalog::InitEntityArray();
    catalog::InitEntityList();
    static const xml::XslStylesheet style = xml::XslStylesheet::fromFile(MARVENIC_FUZZ_SEEDS "/files/Org.xsl/Belarus-Russian.xsl");
    CardStyle = &style;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view record = fuzz::AsText(Data, Size);
    xml::XmlDocument document;
    try {
        catalog::LoadXMLText(catalog::RecordXMLHeader, record, document);
    } catch (const xml::XmlError&) {
        return 0;
    }

    const xml::XmlNode company = catalog::FindNodeByPath(document, "company");
    catalog::FormatFullName(company);
    catalog::FormatAddressRussian(company);
    catalog::FormatAddressEnglish(company);
    for (const char* path : Paths)
        catalog::CharTextToQString(catalog::ConvertHTMLToChar(catalog::GetValueByPath(document, path)));
    for (xml::XmlNode node = document.documentNode(); node; node = catalog::NextNodeInDocument(node))
        catalog::NodeAttribute(node, "name");

    search::FormatCompanyCells(catalog::RecordXMLHeader, record, false);
    search::FormatCompanyCells(catalog::RecordXMLHeader, record, true);

    // The card of a search result: places added and found words marked.
    const std::string name = firstWord(catalog::GetValueByPath(document, "company/name"));
    const catalog::TQueryConditions conditions = {
        {"name", name, false}, {"phone", "2", false}, {"activity", firstWord(catalog::NodeText(company)), false}};
    try {
        app::BuildCompanyHtml(record, conditions, *CardStyle);
    } catch (const xml::XmlError&) {
    }
    return 0;
}
