/*
 * Parses small XML texts and checks what XPath queries read from them, then checks that malformed
 * input and documents declaring entities give no document at all.
 */
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

TEST(XmlDocumentTest, SelectsWithRegisteredPrefixesAndReadsAttributesAndNodes) {
    auto doc = platform::XmlDocument::Parse(
        "<m xmlns='urn:a' xmlns:e='urn:b'><h><Q> ack </Q><R P='12'>https://x/y</R></h>"
        "<e:L><e:Err><e:N>1</e:N></e:Err><e:Err><e:N>2</e:N></e:Err></e:L></m>");
    ASSERT_TRUE(doc);
    // Prefixes in queries are the caller's own and match by namespace URI: the text uses a default
    // namespace and e, while the queries use ns and x.
    doc->RegisterNamespace("ns", "urn:a");
    doc->RegisterNamespace("x", "urn:b");
    EXPECT_EQ(doc->TextOf("//ns:Q"), " ack ");
    EXPECT_EQ(doc->SelectOne("//ns:R")->Attribute("P"), "12");
    EXPECT_EQ(doc->SelectOne("//ns:R")->Attribute("Missing"), "");
    const auto errors = doc->Select("//x:Err");
    ASSERT_EQ(errors.size(), 2u);
    // The path is relative to the second Err, so it reads that element's N, and the prefix
    // registered on the document holds for its nodes too.
    EXPECT_EQ(errors[1].TextOf("x:N"), "2");
    // Without the prefix the namespaced element is not found, and a missing element reads empty.
    EXPECT_EQ(doc->TextOf("//Q"), "");
    EXPECT_EQ(doc->TextOf("//ns:Nothing"), "");
    EXPECT_NE(doc->SelectOne("//ns:h")->Xml().find("<R P=\"12\">https://x/y</R>"), std::string::npos);
}

TEST(XmlDocumentTest, RefusesWhatIsNotXmlAndDocumentsThatDeclareEntities) {
    TempFolder t;
    t.Write("secret.txt", "TOPSECRET");
    const std::string external = "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY x SYSTEM 'file://" +
                                 (t / "secret.txt").string() + "'>]><r>&x;</r>";
    // Expanded, b is only 10 times 10 characters, so the refusal cannot rest on size; declaring an
    // entity is enough.
    const std::string laughs = "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'>"
                               "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>]><r>&b;</r>";
    for (const std::string& text : {std::string(), std::string("<html><body>Proxy error"),
                                    std::string("not xml at all"), external, laughs})
        EXPECT_FALSE(platform::XmlDocument::Parse(text)) << text;
    EXPECT_TRUE(platform::XmlDocument::Parse("<r/>"));
}

} // namespace
