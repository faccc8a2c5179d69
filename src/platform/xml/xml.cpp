/*
 * Wraps libxml2 trees behind XmlNode, DetachedNode and XmlDocument. Names and texts cross the API
 * in code page 1251 and are kept inside as UTF-8; the Utf8 methods skip that conversion. Each
 * parse builds its own context with the security module's entity loader and options, records the
 * first error, and turns a failed parse into an XmlError with line and column. An XmlDocument owns
 * its xmlDoc and a DetachedNode owns a node outside any tree. An XmlNode is a plain handle that is
 * usable only while its node is alive. Children are linked by hand so adjacent text nodes are
 * never merged.
 */
#include "platform/xml/xml.h"

#include "platform/text/cp1251.h"
#include "platform/xml/xml_security.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

namespace xml {
namespace {


// Lets a unique_ptr free the parser context with libxml2's own function.
struct ParserContextFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};
using ParserContext = std::unique_ptr<xmlParserCtxt, ParserContextFree>;

struct XmlCharFree {
    void operator()(xmlChar* s) const { xmlFree(s); }
};
using XmlString = std::unique_ptr<xmlChar, XmlCharFree>;

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII is the same in both encodings; most names and many texts are ASCII.
std::string toUtf8(std::string_view cp1251) {
    return isAscii(cp1251) ? std::string(cp1251) : text::cp1251ToUtf8(cp1251);
}

std::string fromUtf8(std::string_view utf8) {
    return isAscii(utf8) ? std::string(utf8) : text::utf8ToCp1251(utf8);
}

// The pointer is valid only while s lives and is unchanged.
const xmlChar* xc(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// A null libxml2 string reads as empty.
std::string_view view(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// libxml2 takes lengths as int, so a text over INT_MAX bytes throws instead of becoming a negative
// length.
int checkedSize(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX))
        throw XmlError("XML text too large");
    return static_cast<int>(size);
}

// The DOM name of a node, in UTF-8.
std::string nameUtf8(const xmlNode* n) {
    // Text, CDATA, comment, document and fragment nodes get fixed DOM names. Elements and
    // attributes with a namespace prefix get "prefix:name", and all other kinds get their raw
    // libxml2 name.
    switch (n->type) {
    case XML_TEXT_NODE:
        return "#text";
    case XML_CDATA_SECTION_NODE:
        return "#cdata-section";
    case XML_COMMENT_NODE:
        return "#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return "#document";
    case XML_DOCUMENT_FRAG_NODE:
        return "#document-fragment";
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        if (n->ns && n->ns->prefix)
            return std::string(view(n->ns->prefix)) + ":" + std::string(view(n->name));
        return std::string(view(n->name));
    default:
        return std::string(view(n->name));
    }
}

// An unprefixed element's stored name is compared directly, without building a string. Every other
// case goes through nameUtf8, so "xsl:template" matches a prefixed element.
bool nameEquals(const xmlNode* n, std::string_view utf8) {
    if (n->type == XML_ELEMENT_NODE && !(n->ns && n->ns->prefix))
        return view(n->name) == utf8;
    return nameUtf8(n) == utf8;
}

// Declarations inside a DTD and the shared content of entity references are
// not part of the document's own tree.
bool exposesChildren(const xmlNode* n) {
    // Entity references and DTD nodes have children in libxml2 but report none here, and
    // insertBefore refuses them.
    return n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE ||
           n->type == XML_HTML_DOCUMENT_NODE || n->type == XML_DOCUMENT_FRAG_NODE;
}

// The same kinds both show children and accept them.
bool takesChildren(const xmlNode* n) { return exposesChildren(n); }

// Attributes are compared by qualified name, and the first match in the element's list is
// returned. A null node or a non-element gives null.
xmlAttr* findAttribute(const xmlNode* n, std::string_view utf8) {
    if (!n || n->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttr* a = n->properties; a; a = a->next) {
        // The cast relies on xmlAttr beginning with the same fields as xmlNode, as libxml2 lays
        // them out.
        if (nameEquals(reinterpret_cast<const xmlNode*>(a), utf8))
            return a;
    }
    return nullptr;
}

std::string contentUtf8(const xmlNode* n) {
    // xmlNodeGetContent returns a new string, which XmlString frees. For an element it is the text
    // of all its descendants; null becomes empty.
    XmlString s(xmlNodeGetContent(n));
    return std::string(view(s.get()));
}

// The first error of a parse: the later ones are mostly its consequences.
struct FirstError {
    bool set = false;
    std::string message;
    int line = 0;
    int column = 0;
};

// Called by libxml2 with the context's user data, which is the context.
void keepFirstError(void* userData, xmlErrorPtr e) {
    // newParser set _private to the FirstError. Warnings, later errors and contexts without a
    // FirstError are ignored.
    const auto* ctxt = static_cast<const xmlParserCtxt*>(userData);
    auto* first = ctxt ? static_cast<FirstError*>(ctxt->_private) : nullptr;
    if (!first || first->set || !e || e->level < XML_ERR_ERROR)
        return;
    first->set = true;
    first->message = e->message ? e->message : "";
    // Trailing line ends are trimmed so the message can be embedded in a longer one.
    while (!first->message.empty() && (first->message.back() == '\n' || first->message.back() == '\r'))
        first->message.pop_back();
    first->line = e->line;
    // libxml2 stores the column in int2.
    first->column = e->int2;
}

// A parser context that reports its errors to First rather than stderr.
ParserContext newParser(FirstError& first) {
    // Called before each context is created.
    security::installEntityLoader();
    ParserContext ctxt(xmlNewParserCtxt());
    if (!ctxt || !ctxt->sax)
        throw XmlError("cannot create an XML parser");
    ctxt->_private = &first;
    // The structured handler replaces printing to stderr. Its user data is the context, which is
    // why the FirstError sits in _private.
    ctxt->sax->serror = keepFirstError;
    return ctxt;
}

[[noreturn]] void throwParseError(const FirstError& first, const std::string& fallback) {
    // Without a recorded message, the caller's fallback text is thrown.
    if (!first.set || first.message.empty())
        throw XmlError(fallback);
    std::string message = first.message;
    if (first.line > 0)
        message += " (line " + std::to_string(first.line) + ", column " + std::to_string(first.column) + ")";
    throw XmlError(message, first.line, first.column, first.message);
}

// Url, when given, becomes the document's base (for xsl:include and the like).
xmlDoc* parseBytes(std::string_view bytes, const char* url, const std::string& fallback) {
    FirstError first;
    ParserContext ctxt = newParser(first);
    // The document returned belongs to the caller; the context is freed on return either way.
    xmlDoc* doc = xmlCtxtReadMemory(ctxt.get(), bytes.data(), checkedSize(bytes.size()), url,
                                   nullptr, security::parseOptions());
    if (!doc)
        throwParseError(first, fallback);
    return doc;
}

xmlDoc* parseBytes(std::string_view bytes) {
    return parseBytes(bytes, nullptr, "the XML text cannot be read");
}

// Read here rather than by libxml2, whose loader refuses every file.
xmlDoc* parseFile(const std::filesystem::path& path) {
    const std::string fallback = "cannot read the XML file " + path.string();
    // Binary mode keeps the bytes as they are, so the parser sees the file's own encoding
    // declaration.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw XmlError(fallback);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() catches a failed read; reaching the end of the file is not one.
    if (in.bad())
        throw XmlError(fallback);
    // The path also serves as the base URL for relative references.
    return parseBytes(bytes, path.c_str(), fallback);
}

// Links Child into Parent before Before (null appends). Done by hand because
// xmlAddChild and xmlAddPrevSibling merge adjacent text nodes.
void link(xmlNode* parent, xmlNode* before, xmlNode* child) {
    // The child must be unlinked and belong to the parent's document, since this sets no document
    // pointer. Inserting C before B in A, B sets C.prev to A, A.next to C and B.prev to C. Before
    // a first child, parent->children becomes C.
    child->parent = parent;
    if (before) {
        child->next = before;
        child->prev = before->prev;
        if (before->prev)
            before->prev->next = child;
        else
            parent->children = child;
        before->prev = child;
    } else {
        child->next = nullptr;
        child->prev = parent->last;
        if (parent->last)
            parent->last->next = child;
        else
            parent->children = child;
        parent->last = child;
    }
}

}  // namespace

// --- DetachedNode ---

void DetachedNode::Free::operator()(_xmlNode* node) const { xmlFreeNode(node); }

// Insertion moves this same node into the tree, so the handle stays usable after the DetachedNode
// is inserted.
XmlNode DetachedNode::node() const { return XmlNode(node_.get()); }

// --- XmlNode ---

NodeKind XmlNode::kind() const {
    // A null handle is None, so callers can test kind() without a separate null check.
    if (!node_)
        return NodeKind::None;
    switch (node_->type) {
    case XML_ELEMENT_NODE:
        return NodeKind::Element;
    case XML_TEXT_NODE:
        return NodeKind::Text;
    case XML_CDATA_SECTION_NODE:
        return NodeKind::CData;
    case XML_COMMENT_NODE:
        return NodeKind::Comment;
    case XML_PI_NODE:
        return NodeKind::ProcessingInstruction;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return NodeKind::Document;
    case XML_DTD_NODE:
    case XML_DOCUMENT_TYPE_NODE:
        return NodeKind::DocumentType;
    default:
        return NodeKind::Other;
    }
}

// The UTF-8 name is converted back to code page 1251 for the caller.
std::string XmlNode::name() const { return node_ ? fromUtf8(nameUtf8(node_)) : std::string(); }

bool XmlNode::hasName(std::string_view name) const {
    // The query is converted to UTF-8, so the comparison runs on libxml2's own strings.
    return node_ && nameEquals(node_, toUtf8(name));
}

std::string XmlNode::text() const { return node_ ? fromUtf8(contentUtf8(node_)) : std::string(); }

std::string XmlNode::textUtf8() const { return node_ ? contentUtf8(node_) : std::string(); }

void XmlNode::setText(std::string_view text) { setTextUtf8(toUtf8(text)); }

void XmlNode::setTextUtf8(std::string_view text) {
    if (!node_)
        return;
    const std::string s(text);
    switch (node_->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        // For these kinds libxml2 copies the text as it is.
        xmlNodeSetContent(node_, xc(s));
        return;
    case XML_ELEMENT_NODE: {
        // All children go, elements included, and are freed; XmlNode handles into them must not be
        // used afterwards.
        while (node_->children) {
            xmlNode* c = node_->children;
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        // One new text node, built from the literal bytes and linked by hand, replaces them. Empty
        // text still gives an empty text node.
        xmlNode* t = xmlNewDocTextLen(node_->doc, xc(s), checkedSize(s.size()));
        if (!t)
            throw XmlError("cannot create a text node");
        link(node_, nullptr, t);
        return;
    }
    default:
        // Documents, attributes and the remaining kinds throw.
        throw XmlError("this node kind has no text of its own");
    }
}

XmlNode XmlNode::parent() const { return XmlNode(node_ ? node_->parent : nullptr); }

XmlNode XmlNode::firstChild() const {
    return XmlNode(node_ && exposesChildren(node_) ? node_->children : nullptr);
}

XmlNode XmlNode::lastChild() const {
    return XmlNode(node_ && exposesChildren(node_) ? node_->last : nullptr);
}

XmlNode XmlNode::nextSibling() const { return XmlNode(node_ ? node_->next : nullptr); }

XmlNode XmlNode::previousSibling() const { return XmlNode(node_ ? node_->prev : nullptr); }

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> result;
    for (XmlNode c = firstChild(); c; c = c.nextSibling())
        result.push_back(c);
    return result;
}

std::vector<XmlNode> XmlNode::childElements() const {
    std::vector<XmlNode> result;
    for (XmlNode c = firstChild(); c; c = c.nextSibling())
        if (c.isElement())
            result.push_back(c);
    return result;
}

std::size_t XmlNode::childCount() const {
    std::size_t n = 0;
    for (XmlNode c = firstChild(); c; c = c.nextSibling())
        ++n;
    return n;
}

// Walks index siblings, and an index at or past the end gives a null node. With three children,
// child(5) is null.
XmlNode XmlNode::child(std::size_t index) const {
    XmlNode c = firstChild();
    for (; c && index > 0; --index)
        c = c.nextSibling();
    return c;
}

// Counts previous siblings of every kind, matching child(), so child(n.index()) is n.
std::size_t XmlNode::index() const {
    std::size_t i = 0;
    for (XmlNode c = previousSibling(); c; c = c.previousSibling())
        ++i;
    return i;
}

XmlNode XmlNode::firstChildNamed(std::string_view name) const {
    const std::string utf8 = toUtf8(name);
    for (XmlNode c = firstChild(); c; c = c.nextSibling())
        if (nameEquals(c.node_, utf8))
            return c;
    return {};
}

// Unlike firstChildNamed, this skips non-elements that share the DOM name, such as "#text".
XmlNode XmlNode::firstChildElement(std::string_view name) const {
    const std::string utf8 = toUtf8(name);
    for (XmlNode c = firstChild(); c; c = c.nextSibling())
        if (c.node_->type == XML_ELEMENT_NODE && nameEquals(c.node_, utf8))
            return c;
    return {};
}

bool XmlNode::hasAttribute(std::string_view name) const {
    return findAttribute(node_, toUtf8(name)) != nullptr;
}

std::optional<std::string> XmlNode::attribute(std::string_view name) const {
    const xmlAttr* a = findAttribute(node_, toUtf8(name));
    if (!a)
        return std::nullopt;
    // The value is the joined content of the attribute's children, converted to code page 1251.
    return fromUtf8(contentUtf8(reinterpret_cast<const xmlNode*>(a)));
}

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
    std::vector<std::pair<std::string, std::string>> result;
    if (!node_ || node_->type != XML_ELEMENT_NODE)
        return result;
    for (const xmlAttr* a = node_->properties; a; a = a->next) {
        const auto* n = reinterpret_cast<const xmlNode*>(a);
        // Attributes come in the element's own order, with names prefixed as in nameUtf8.
        result.emplace_back(fromUtf8(nameUtf8(n)), fromUtf8(contentUtf8(n)));
    }
    return result;
}

void XmlNode::setAttribute(std::string_view name, std::string_view value) {
    if (!node_ || node_->type != XML_ELEMENT_NODE)
        throw XmlError("only elements have attributes");
    const std::string n = toUtf8(name);
    // A name that is not a valid qualified name is rejected before anything changes.
    if (xmlValidateQName(xc(n), 0) != 0)
        throw XmlError("not a valid attribute name: " + std::string(name));
    const std::string v = toUtf8(value);
    if (xmlAttr* a = findAttribute(node_, n)) {
        // Keeps the attribute's namespace; the value is taken literally.
        if (!xmlSetNsProp(node_, a->ns, a->name, xc(v)))
            throw XmlError("cannot set the attribute " + std::string(name));
        return;
    }
    // A new attribute gets no namespace, and its full name is stored as given.
    if (!xmlNewProp(node_, xc(n), xc(v)))
        throw XmlError("cannot create the attribute " + std::string(name));
}

bool XmlNode::removeAttribute(std::string_view name) {
    xmlAttr* a = findAttribute(node_, toUtf8(name));
    // xmlRemoveProp frees the attribute and returns 0. A missing attribute gives false.
    return a && xmlRemoveProp(a) == 0;
}

XmlNode XmlNode::insertChild(std::size_t index, DetachedNode child) {
    // An index past the end appends, because child() then gives a null reference. With two
    // children, index 2 and index 7 both append.
    return insertBefore(std::move(child), this->child(index));
}

XmlNode XmlNode::appendChild(DetachedNode child) { return insertBefore(std::move(child), XmlNode()); }

XmlNode XmlNode::insertBefore(DetachedNode child, XmlNode reference) {
    if (!node_ || !takesChildren(node_))
        throw XmlError("this node cannot take children");
    if (!child)
        throw XmlError("no node to insert");
    xmlNode* c = child.node_.get();
    // link() does not change a node's document, so a node from another document is refused.
    if (c->doc != node_->doc)
        throw XmlError("the node belongs to another document");
    if (reference && reference.node_->parent != node_)
        throw XmlError("the reference node is not a child of this node");
    // Ownership passes to the tree; the returned handle points at the same node.
    link(node_, reference.node_, child.release());
    return XmlNode(c);
}

DetachedNode XmlNode::detach() {
    if (!node_)
        return {};
    // Documents cannot be taken out as children, and libxml2 keeps attributes in a separate list.
    if (node_->type == XML_DOCUMENT_NODE || node_->type == XML_HTML_DOCUMENT_NODE ||
        node_->type == XML_ATTRIBUTE_NODE)
        throw XmlError("this node cannot be taken out of its tree");
    xmlUnlinkNode(node_);
    // The node and its subtree now belong to the returned DetachedNode and are freed when it is
    // dropped.
    return DetachedNode(node_);
}

// The DetachedNode is dropped at once, freeing the node and its subtree; handles to them must not
// be used afterwards.
void XmlNode::remove() { detach(); }

void XmlNode::removeChild(std::size_t index) {
    XmlNode c = child(index);
    if (!c)
        throw XmlError("no child at index " + std::to_string(index));
    c.remove();
}

// --- XmlDocument ---

void XmlDocument::Free::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

// Creates an empty document declaring version 1.0, with no root element.
XmlDocument::XmlDocument() : doc_(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))) {
    if (!doc_)
        throw XmlError("cannot create an XML document");
}

XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::fromBytes(std::string_view bytes) { return XmlDocument(parseBytes(bytes)); }

XmlDocument XmlDocument::fromFile(const std::filesystem::path& path) {
    return XmlDocument(parseFile(path));
}

// The new text is parsed first, so a failed parse throws and leaves the current document in place.
void XmlDocument::loadBytes(std::string_view bytes) { doc_.reset(parseBytes(bytes)); }

void XmlDocument::loadFile(const std::filesystem::path& path) { doc_.reset(parseFile(path)); }

// libxml2's xmlDoc begins with the fields of xmlNode, so the document can be handled as a node.
XmlNode XmlDocument::documentNode() const { return XmlNode(reinterpret_cast<xmlNode*>(doc_.get())); }

XmlNode XmlDocument::documentElement() const {
    // doc_ can be null only after a move.
    return XmlNode(doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr);
}

DetachedNode XmlDocument::createElement(std::string_view name) const {
    const std::string n = toUtf8(name);
    if (n.empty() || xmlValidateName(xc(n), 0) != 0)
        throw XmlError("not a valid element name: " + std::string(name));
    // The element has no namespace and no content, and the DetachedNode owns it until it is
    // inserted.
    xmlNode* e = xmlNewDocNode(doc_.get(), nullptr, xc(n), nullptr);
    if (!e)
        throw XmlError("cannot create the element " + std::string(name));
    return DetachedNode(e);
}

DetachedNode XmlDocument::createText(std::string_view text) const { return createTextUtf8(toUtf8(text)); }

DetachedNode XmlDocument::createTextUtf8(std::string_view text) const {
    // The bytes are taken as given, with no conversion.
    xmlNode* t = xmlNewDocTextLen(doc_.get(), reinterpret_cast<const xmlChar*>(text.data()),
                                  checkedSize(text.size()));
    if (!t)
        throw XmlError("cannot create a text node");
    return DetachedNode(t);
}

std::string XmlDocument::toBytes() const {
    if (!doc_)
        return {};
    xmlChar* mem = nullptr;
    int size = 0;
    // Output uses the encoding the parsed document declared, or UTF-8 when it declared none.
    const char* encoding = doc_->encoding ? reinterpret_cast<const char*>(doc_->encoding) : "UTF-8";
    xmlDocDumpMemoryEnc(doc_.get(), &mem, &size, encoding);
    // Owns the buffer from here on, so it is freed on every return and throw.
    XmlString owner(mem);
    if (!mem)
        throw XmlError(std::string("cannot write the document in ") + encoding);
    return std::string(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size));
}

XmlDocument XmlDocument::clone() const {
    // Makes a deep copy (1 means recursive) that is independent of this document.
    xmlDoc* copy = xmlCopyDoc(doc_.get(), 1);
    if (!copy)
        throw XmlError("cannot copy the document");
    return XmlDocument(copy);
}

}  // namespace xml
