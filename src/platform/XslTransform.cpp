/*
 * Runs an XSLT style sheet from disk over an XML text and returns the serialised result. The sheet
 * and the text both pass through ReadText; libxslt then transforms the one with the other under
 * the shared security preferences. Each failure leaves by the local fail, which stores the reason
 * and returns nothing. The libxml2 and libxslt objects are held in unique_ptrs declared in order
 * of dependence, so that the result and the context go before the input and the sheet they refer
 * to.
 */
#include "platform/XslTransform.h"

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <memory>
#include <mutex>

#include "platform/FileSystem.h"

namespace platform {

namespace {

constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The set is built at the first call and kept for the life of the process. Reading local files is
// not among the things forbidden, so a sheet can still include others from the disk.
xsltSecurityPrefsPtr Forbidding() {
    // One set of preferences for the program: no file written, no folder made, no network either way.
    static xsltSecurityPrefsPtr prefs = [] {
        xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        // Includes and imports are loaded while the sheet is parsed, before there is a transform
        // context, and are checked against these defaults.
        xsltSetDefaultSecurityPrefs(p);
        return p;
    }();
    return prefs;
}

// Swallows libxslt's messages, which would otherwise go to stderr.
void Quiet(void*, const char*, ...) {}

// Null stands both for text that is not well-formed and for a document with a type declaration.
// The name becomes the document's URL, the base for its relative references.
xmlDocPtr ReadText(const std::string& text, const char* name) {
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), name, nullptr, ParseOptions);
    if (doc && (doc->intSubset || doc->extSubset)) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

struct DocFree {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct SheetFree {
    void operator()(xsltStylesheetPtr s) const { xsltFreeStylesheet(s); }
};
struct ContextFree {
    void operator()(xsltTransformContextPtr c) const { xsltFreeTransformContext(c); }
};

} // namespace

std::optional<std::string> ApplyStylesheet(const std::filesystem::path& stylesheet,
                                           const std::string& document, std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xsltSetGenericErrorFunc(nullptr, Quiet);
    });
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Must come before the sheet is parsed, since it also sets the default preferences.
    xsltSecurityPrefsPtr prefs = Forbidding();
    std::string sheetText;
    try {
        // At most 1 << 20 = 1048576 bytes are accepted; whatever the read throws becomes the
        // reason in error.
        sheetText = ReadWholeFile(stylesheet, 1 << 20);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // The sheet's own relative references resolve beside it.
    xmlDocPtr sheetDoc = ReadText(sheetText, stylesheet.string().c_str());
    if (!sheetDoc) return fail("The style sheet " + stylesheet.filename().string() + " is not well-formed.");
    // On success the style sheet owns sheetDoc and frees it with itself. On failure the document
    // is still ours, hence the xmlFreeDoc below.
    std::unique_ptr<xsltStylesheet, SheetFree> sheet(xsltParseStylesheetDoc(sheetDoc));
    if (!sheet) {
        xmlFreeDoc(sheetDoc);
        return fail("The style sheet " + stylesheet.filename().string() + " cannot be used.");
    }
    std::unique_ptr<xmlDoc, DocFree> input(ReadText(document, "notice.xml"));
    if (!input) return fail("The notice is not well-formed XML.");
    std::unique_ptr<xsltTransformContext, ContextFree> context(
        xsltNewTransformContext(sheet.get(), input.get()));
    if (!context || xsltSetCtxtSecurityPrefs(prefs, context.get()) != 0)
        return fail("The transformation cannot start.");
    // Documents the sheet loads itself with document() are parsed under the same options.
    xsltSetCtxtParseOptions(context.get(), ParseOptions);
    std::unique_ptr<xmlDoc, DocFree> result(
        xsltApplyStylesheetUser(sheet.get(), input.get(), nullptr, nullptr, nullptr, context.get()));
    // A result can exist although the run went wrong or the sheet stopped it, so the state is
    // checked as well.
    if (!result || context->state != XSLT_STATE_OK) return fail("The style sheet could not be applied.");
    xmlChar* text = nullptr;
    int size = 0;
    // Serialises by the sheet's xsl:output. An empty result leaves text null and is returned as an
    // empty string, which is a success and not a failure.
    if (xsltSaveResultToString(&text, &size, result.get(), sheet.get()) != 0) return fail("No result.");
    std::string out =
        text ? std::string(reinterpret_cast<char*>(text), static_cast<size_t>(size)) : std::string();
    if (text) xmlFree(text);
    return out;
}

} // namespace platform
