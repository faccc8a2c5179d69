// How libxml2 may read: the one set of parse options and the external entity
// loader of the whole process. Internal to platform/xml.
//
// A catalog is outside data: a record, a definition file or a style sheet
// could name a local file or a URL in an external entity or a DTD and have it
// shown in a card or written by an export. No document of the program loads
// an external entity or a DTD, and nothing reaches the network. Main
// documents are read into memory by this layer, so the loader refuses every
// request except the ones libxslt's own document loader makes for
// xsl:include, xsl:import and document() after its checks (xslt.cpp).
#pragma once

namespace xml::security {

// Entities are not substituted (so external ones are never loaded; internal
// ones stay references whose text the tree still reports), no DTD is loaded,
// no network; errors go to the parser context, not stderr.
int parseOptions();

// The refusing external entity loader, installed once for the process.
void installEntityLoader();

// While alive, the next external load on this thread is let through: the
// document itself that libxslt's loader asks for. Loads it would make
// for that document's entities are refused again.
class PermitNextLoad {
public:
    PermitNextLoad();
    ~PermitNextLoad();
    PermitNextLoad(const PermitNextLoad&) = delete;
    PermitNextLoad& operator=(const PermitNextLoad&) = delete;
};

}  // namespace xml::security
