#pragma once
// Reading XML replies with XPath and registered namespace prefixes. Parsing never reaches the
// network, loads no DTD and expands no entities, so a reply cannot pull in other files or grow.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class XmlDocument;

// A node of a document; valid while its document lives.
class XmlNode {
  public:
    // The node's text content, every descendant's text joined.
    std::string Text() const;
    // The attribute's value, empty when it is not there.
    std::string Attribute(const std::string& name) const;
    // The node written out as XML.
    std::string Xml() const;
    // XPath relative to this node, with the document's prefixes.
    std::vector<XmlNode> Select(const std::string& xpath) const;
    std::string TextOf(const std::string& xpath) const; // first match's text, empty when none

  private:
    friend class XmlDocument;
    XmlNode(const XmlDocument* doc, void* node) : doc_(doc), node_(node) {}
    const XmlDocument* doc_;
    void* node_;
};

class XmlDocument {
  public:
    // Null when the text is not well-formed XML (an empty text included).
    static std::unique_ptr<XmlDocument> Parse(const std::string& text);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    void RegisterNamespace(const std::string& prefix, const std::string& uri);

    std::vector<XmlNode> Select(const std::string& xpath) const;
    std::optional<XmlNode> SelectOne(const std::string& xpath) const;
    std::string TextOf(const std::string& xpath) const; // first match's text, empty when none
    std::string Xml() const;                            // the whole document written out

  private:
    friend class XmlNode;
    XmlDocument() = default;
    std::vector<XmlNode> SelectFrom(void* context, const std::string& xpath) const;
    void* doc_ = nullptr;
    std::vector<std::pair<std::string, std::string>> namespaces_;
};

} // namespace platform
