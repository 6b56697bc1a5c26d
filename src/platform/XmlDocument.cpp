/*
 * Wraps a libxml2 document so that callers can query it with XPath and get plain strings back.
 * Parse builds the document, which owns the libxml2 tree; the nodes handed out are bare pointers
 * into that tree plus a pointer to their document. Queries from the document and from a node meet
 * in SelectFrom, which applies the prefixes registered so far, so RegisterNamespace has to come
 * before a query that uses the prefix. Strings allocated by libxml2 are copied and then released
 * with xmlFree.
 */
#include "platform/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <mutex>

namespace platform {

namespace {
// call_once lets several threads parse their first document at the same time, with the library set
// up once before any of them goes on.
void Init() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}
xmlNodePtr Node(void* n) {
    return static_cast<xmlNodePtr>(n);
}
} // namespace

std::unique_ptr<XmlDocument> XmlDocument::Parse(const std::string& text) {
    Init();
    if (text.empty()) return nullptr;
    // No network, no DTD loading or validation, no entity substitution; errors stay quiet.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // The name "reply.xml" only labels the document; the text comes from memory and no such file
    // is opened.
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "reply.xml", nullptr, options);
    if (!doc) return nullptr;
    // Replies carry no document type; one that declares its own could define entities, so it is
    // refused rather than read.
    if (!xmlDocGetRootElement(doc) || doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From the next line on the
    // destructor frees the tree.
    std::unique_ptr<XmlDocument> d(new XmlDocument);
    d->doc_ = doc;
    return d;
}

XmlDocument::~XmlDocument() {
    if (doc_) xmlFreeDoc(static_cast<xmlDocPtr>(doc_));
}

void XmlDocument::RegisterNamespace(const std::string& prefix, const std::string& uri) {
    namespaces_.emplace_back(prefix, uri);
}

std::vector<XmlNode> XmlDocument::SelectFrom(void* context, const std::string& xpath) const {
    std::vector<XmlNode> out;
    xmlXPathContextPtr ctx = xmlXPathNewContext(static_cast<xmlDocPtr>(doc_));
    if (!ctx) return out;
    // The XPath context is new for each query, so the prefixes have to be registered again each
    // time.
    for (const auto& [prefix, uri] : namespaces_)
        xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>(prefix.c_str()),
                           reinterpret_cast<const xmlChar*>(uri.c_str()));
    // Without a context node the query starts at the root element, not above it: "a" finds
    // children of the root, while "/r/a" starts at the document. From a node, "//a" still searches
    // the whole document and ".//a" stays below the node.
    ctx->node = context ? Node(context) : xmlDocGetRootElement(static_cast<xmlDocPtr>(doc_));
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), ctx);
    // An expression that cannot be evaluated gives a null result, and one such as "count(//a)"
    // gives a number; both end as an empty list, the same as no match.
    if (result && result->type == XPATH_NODESET && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            out.push_back(XmlNode(this, result->nodesetval->nodeTab[i]));
    }
    // This frees the list of matches, not the elements and attributes in it, which belong to the
    // document.
    if (result) xmlXPathFreeObject(result);
    xmlXPathFreeContext(ctx);
    return out;
}

std::vector<XmlNode> XmlDocument::Select(const std::string& xpath) const {
    return SelectFrom(nullptr, xpath);
}

std::optional<XmlNode> XmlDocument::SelectOne(const std::string& xpath) const {
    auto nodes = Select(xpath);
    if (nodes.empty()) return std::nullopt;
    return nodes.front();
}

// A missing node and a node without text both give an empty string; SelectOne tells them apart.
std::string XmlDocument::TextOf(const std::string& xpath) const {
    auto n = SelectOne(xpath);
    return n ? n->Text() : std::string();
}

std::string XmlDocument::Xml() const {
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpMemory(static_cast<xmlDocPtr>(doc_), &mem, &size);
    std::string out =
        mem ? std::string(reinterpret_cast<char*>(mem), static_cast<size_t>(size)) : std::string();
    if (mem) xmlFree(mem);
    return out;
}

std::string XmlNode::Text() const {
    xmlChar* content = xmlNodeGetContent(Node(node_));
    std::string out = content ? reinterpret_cast<char*>(content) : "";
    if (content) xmlFree(content);
    return out;
}

std::string XmlNode::Attribute(const std::string& name) const {
    // xmlGetProp matches the local name whatever the attribute's namespace, so the name is given
    // without a prefix.
    xmlChar* value = xmlGetProp(Node(node_), reinterpret_cast<const xmlChar*>(name.c_str()));
    std::string out = value ? reinterpret_cast<char*>(value) : "";
    if (value) xmlFree(value);
    return out;
}

std::string XmlNode::Xml() const {
    xmlBufferPtr buf = xmlBufferCreate();
    // Level 0 and format 0 add no indentation. A namespace declared on an ancestor is not
    // repeated, so the piece written may use a prefix it does not declare.
    xmlNodeDump(buf, Node(node_)->doc, Node(node_), 0, 0);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                    static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return out;
}

std::vector<XmlNode> XmlNode::Select(const std::string& xpath) const {
    return doc_->SelectFrom(node_, xpath);
}

std::string XmlNode::TextOf(const std::string& xpath) const {
    auto nodes = Select(xpath);
    return nodes.empty() ? std::string() : nodes.front().Text();
}

} // namespace platform
