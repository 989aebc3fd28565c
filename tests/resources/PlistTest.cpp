/*
 * Checks the plist reader: the value each element turns into, the errors for malformed input, and
 * the helper that reads a dictionary from a file. Most cases pass through wrap(), which adds the
 * XML header and root element, and parse(), which hands the text to the reader as bytes with a
 * length. A failed parse must return false, explain itself in the error string and leave the
 * output value as it was.
 */
#include <gtest/gtest.h>

#include "Support.h"
#include "engine/codec/Plist.h"

using qe::Value;

namespace {

// The size is passed along, so the reader does not depend on a terminating zero.
bool parse(const std::string& text, Value& out, std::string& error) {
    return qe::codec::plistParse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out, error);
}

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Example//DTD PLIST 1.0//EN\" \"plist.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

} // namespace

TEST(Plist, ReadsEveryValueKind) {
    // The spaces around the name are part of the string and must survive, while the line break and
    // indentation inside <data> must be ignored: SGVs and bG8= join up and decode to Hello. The
    // two character references are A in hexadecimal and B in decimal.
    std::string text = wrap(R"(
<!-- a comment between values -->
<dict>
  <key>name</key><string>  雾 &amp; &lt;fog&gt; &#x41;&#66; </string>
  <key>empty</key><string/>
  <key>count</key><integer>-12</integer>
  <key>blank</key><integer></integer>
  <key>ratio</key><real>2.5E-1</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>bytes</key><data>
    SGVs
    bG8=
  </data>
  <key>when</key><date>2024-01-02T03:04:05Z</date>
  <key>list</key><array><integer>1</integer><array/><dict/></array>
  <key>cdata</key><string><![CDATA[<raw>]]></string>
</dict>)");
    Value v;
    std::string error;
    ASSERT_TRUE(parse(text, v, error)) << error;
    const auto& d = v.asValueMap();
    EXPECT_EQ(d.get("name").asString(), "  雾 & <fog> AB ");
    EXPECT_EQ(d.get("empty").getType(), Value::Type::String);
    EXPECT_EQ(d.get("count"), Value(-12));
    // An integer element with no text counts as 0, not as an error.
    EXPECT_EQ(d.get("blank"), Value(0));
    EXPECT_EQ(d.get("ratio"), Value(0.25f));
    EXPECT_EQ(d.get("on"), Value(true));
    EXPECT_EQ(d.get("off"), Value(false));
    EXPECT_EQ(d.get("bytes").asString(), "Hello");
    EXPECT_EQ(d.get("when").asString(), "2024-01-02T03:04:05Z");
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(d.get("list").asValueVector().size(), 3u);
    EXPECT_EQ(d.get("list").asValueVector()[1].getType(), Value::Type::Vector);
    EXPECT_EQ(d.get("list").asValueVector()[2].getType(), Value::Type::Map);
    EXPECT_EQ(d.get("cdata").asString(), "<raw>");
}

TEST(Plist, RejectsMalformedInputAndLeavesTheResultAlone) {
    struct Case {
        const char* name;
        std::string text;
        const char* errorPart;
    };
    // A key can lose its value in two ways, through the end of the dict or through another key,
    // and both must name the key left waiting. The last column is only a part of the message, so
    // the rest of the wording may change.
    const Case cases[] = {
        {"binary", "bplist00\x01\x02garbage", "binary"},
        {"unclosed element", wrap("<dict><key>a</key><string>x</dict>"), "XML error"},
        {"key without value", wrap("<dict><key>a</key></dict>"), "key 'a' has no value"},
        {"two keys in a row", wrap("<dict><key>a</key><key>b</key><true/></dict>"), "key 'a' has no value"},
        {"value without key", wrap("<dict><string>x</string></dict>"), "where a <key> belongs"},
        {"bad integer", wrap("<integer>12abc</integer>"), "bad integer"},
        {"bad real", wrap("<real>1.5.2</real>"), "bad real"},
        {"bad data", wrap("<data>@@@@</data>"), "bad <data>"},
        {"unknown element", wrap("<color>red</color>"), "unknown element"},
        {"no plist root", "<?xml version=\"1.0\"?><dict/>", "no <plist>"},
        {"empty plist", wrap(""), "empty <plist>"},
        {"two top values", wrap("<true/><false/>"), "more than one"},
        {"empty file", "", "empty file"},
    };
    for (const auto& c : cases) {
        // A recognizable value goes in, so a parser that wrote partial results before it failed
        // would be noticed.
        Value v("untouched");
        std::string error;
        EXPECT_FALSE(parse(c.text, v, error)) << c.name;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(v, Value("untouched")) << c.name;
    }
}

TEST(Plist, FileReadLogsOneLineNamingTheFile) {
    // These are plain tests without a fixture class, so the asset root for the relative names
    // below is set here.
    qe::FileUtils::getInstance()->setAssetRoot(QM_ROOM_FIXTURES);
    qe_test::LogCapture log;
    qe::ValueMap d;
    EXPECT_FALSE(qe::codec::plistReadDictFile("no_such.plist", d));
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_TRUE(log.contains("no_such.plist"));
    // A map in, not a list: the top level must be a dict for atlases and emitters.
    EXPECT_TRUE(qe::codec::plistReadDictFile("atlas2.plist", d));
    EXPECT_TRUE(d.has("frames"));
}
