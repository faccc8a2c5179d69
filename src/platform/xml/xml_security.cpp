/*
 * Replaces libxml2's external entity loader, once per process, with one that refuses every load.
 * It keeps the default loader so that PermitNextLoad can let one load per thread through; the flag
 * is cleared when used and again when the permit ends.
 */
#include "platform/xml/xml_security.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <mutex>

namespace xml::security {
namespace {

xmlExternalEntityLoader libxmlLoader = nullptr;
thread_local bool permitNext = false;

xmlParserInputPtr refusingLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (permitNext && libxmlLoader) {
        // Cleared before forwarding, so loads made while parsing that document are refused.
        permitNext = false;
        return libxmlLoader(url, id, ctxt);
    }
    return nullptr;
}

}  // namespace

int parseOptions() {
    return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;
}

void installEntityLoader() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        libxmlLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(refusingLoader);
    });
}

PermitNextLoad::PermitNextLoad() {
    installEntityLoader();
    permitNext = true;
}

PermitNextLoad::~PermitNextLoad() { permitNext = false; }

}  // namespace xml::security
