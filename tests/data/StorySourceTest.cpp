/*
 * Feeds short story texts to StorySource and checks which blocks it keeps and which faults it
 * reports. addText parses one text under a given file name and returns false when it finds a
 * problem; addFolder does the same for the .story files of a folder. Blocks and problems pile up
 * in the object across calls, so a later text is checked against the earlier ones. Tests then look
 * blocks up by kind and key with find, or read the blocks and problems in order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempFolder.h"
#include "tools/story/StorySource.h"

using story::Block;
using story::StorySource;

namespace {

const char* kGoodSource = "# a comment line\n"
                          "@dialog map01_tsw              # trailing comment\n"
                          "talker: 我\n"
                          "content: 院子里 #3 号树。\\n树皮上好像刻着字。  \n"
                          "nemid:   map01_tsw_2\n"
                          "  # repeats: a remark for the lint\n"
                          "\n"
                          "@options map01_well_ask\n"
                          "1: 往井里看\n"
                          "2: 喊一声\n"
                          "@npc map01_tsw\n"
                          "resource_row: 3\n"
                          "pos_y: -12\n"
                          "@use map07_dong liusuan map7_dong_use_liusuan   # object, item, next\n"
                          "@item knife 生锈的 小刀   # name keeps its inner space\n"
                          "@dialog map05.tmx\n";

} // namespace

TEST(StorySource, ReadsEveryKindWithLinesAndExactValues) {
    StorySource src;
    ASSERT_TRUE(src.addText(kGoodSource, "map01.story"));
    ASSERT_EQ(src.blocks().size(), 6u);

    const Block* dialog = src.find(story::kDialog, "map01_tsw");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->file, "map01.story");
    EXPECT_EQ(dialog->line, 2);
    EXPECT_EQ(dialog->text("talker"), "我");
    // Inner spaces, '#' and the backslash-n escape stay as written; so do trailing spaces.
    EXPECT_EQ(dialog->text("content"), "院子里 #3 号树。\\n树皮上好像刻着字。  ");
    EXPECT_EQ(dialog->text("nemid"), "map01_tsw_2");
    EXPECT_EQ(dialog->field("nemid")->line, 5);
    EXPECT_EQ(dialog->text("sound"), "0") << "a field left out is the database's none";
    // A block keeps its own comment lines (not the one before it, nor the header's trailing one).
    EXPECT_EQ(dialog->comments, (std::vector<std::string>{"repeats: a remark for the lint"}));

    const Block* options = src.find(story::kOptions, "map01_well_ask");
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->fields.size(), 2u);
    EXPECT_EQ(options->fields[1].name, "2");
    EXPECT_EQ(options->fields[1].value, "喊一声");

    const Block* npc = src.find(story::kNpc, "map01_tsw");
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->number("resource_row"), 3);
    EXPECT_EQ(npc->number("pos_y"), -12);
    // istop is not in the text; a left-out field reads as 0 through number and as "0" through
    // text.
    EXPECT_EQ(npc->number("istop"), 0);
    EXPECT_EQ(npc->text("resource_name"), "0");

    // A use is found by its first two words joined with a space. The third is kept in keys but is
    // no part of its identity, which is why two uses that differ in it alone clash in the broken
    // cases below.
    const Block* use = src.find(story::kUse, "map07_dong liusuan");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->keys, (std::vector<std::string>{"map07_dong", "liusuan", "map7_dong_use_liusuan"}));

    const Block* item = src.find(story::kItem, "knife");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->keys, (std::vector<std::string>{"knife", "生锈的 小刀"}));

    EXPECT_NE(src.find(story::kDialog, "map05.tmx"), nullptr) << "a map file name is a valid key";
}

// The save point's key is spelled by the game code with capitals.
TEST(StorySource, AcceptsTheSavePointKey) {
    StorySource src;
    EXPECT_TRUE(src.addText("@dialog SavePoint\ncontent: 要记下来吗？\n@npc SavePoint\n", "x.story"));
    EXPECT_NE(src.find(story::kNpc, "SavePoint"), nullptr);
}

TEST(StorySource, ToleratesByteOrderMarkAndWindowsLineEnds) {
    StorySource src;
    // The three mark bytes come before '@'; left in place they would make the header line look
    // like text outside a block.
    ASSERT_TRUE(src.addText("\xEF\xBB\xBF@dialog a_b\r\ncontent: 你好\r\n", "x.story"));
    ASSERT_EQ(src.blocks().size(), 1u);
    // The carriage return must be cut from the value, although trailing spaces are kept.
    EXPECT_EQ(src.blocks()[0].text("content"), "你好");
}

TEST(StorySource, ReportsEachBrokenSourceAtItsLine) {
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* message; // a part of the problem's text
    };
    const Case cases[] = {
        {"text before any block", "content: 你好\n", 1, "outside a block"},
        {"unknown kind", "@dialgo a\n", 1, "unknown block kind '@dialgo'"},
        {"dialog with two keys", "@dialog a b\n", 1, "@dialog needs a key"},
        {"dialog without key", "@dialog\n", 1, "@dialog needs a key"},
        {"key with a dash", "@dialog map01-a\n", 1, "bad key 'map01-a'"},
        {"key with a quote", "@npc it's\n", 1, "bad key"},
        {"unknown field", "@dialog a\n\ncontnet: 你好\n", 3, "unknown field 'contnet'"},
        {"key column as a field", "@npc a\nnpc_id: b\n", 2, "unknown field 'npc_id'"},
        {"field given twice", "@dialog a\nnemid: b\nnemid: c\n", 3, "'nemid' given twice (first at line 2)"},
        {"integer field not a number", "@npc a\nresource_row: three\n", 2,
         "resource_row must be a whole number"},
        {"integer field too large", "@npc a\nanimcount: 99999999999\n", 2, "must be a whole number"},
        {"option id not a number", "@options q\nx1: 是\n", 2, "option id 'x1'"},
        {"option id zero", "@options q\n0: 是\n", 2, "option id '0'"},
        {"question without options", "@options q\n\n@dialog b\n", 1, "no options"},
        {"use with two words", "@use a b\n", 1, "an object, an item and a next line"},
        {"item without name", "@item knife   # no name\n", 1, "a key and a display name"},
        {"use with a field", "@use a b c\nnemid: d\n", 2, "takes no fields"},
        {"line without separator", "@dialog a\njust words\n", 2, "expected 'field: value'"},
        {"invalid UTF-8", "@dialog a\ncontent: \xE4\xBD\n", 2, "not valid UTF-8"},
        {"overlong UTF-8", "@dialog a\ncontent: \xC0\xAF\n", 2, "not valid UTF-8"},
        {"same dialog twice in a file", "@dialog a\n@dialog a\n", 2, "defined twice (first at f.story:1)"},
        {"same use twice", "@use o i x\n@use o i y\n", 2, "@use o i defined twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorySource src;
        EXPECT_FALSE(src.addText(c.text, "f.story"));
        ASSERT_FALSE(src.problems().empty());
        const story::Problem& p = src.problems()[0];
        EXPECT_EQ(p.line, c.line);
        EXPECT_NE(p.message.find(c.message), std::string::npos) << p.describe();
        // rfind from position 0 tests for a prefix, such as "f.story:3: " for the misspelt field.
        EXPECT_EQ(p.describe().rfind("f.story:" + std::to_string(c.line) + ": ", 0), 0u) << p.describe();
    }
}

TEST(StorySource, OneDefinitionPerKindAcrossFiles) {
    StorySource src;
    EXPECT_TRUE(src.addText("@dialog shared\n@npc shared\n", "a.story"));
    // The same key under another kind is fine; under the same kind it is not, even in another file.
    EXPECT_FALSE(src.addText("@item shared 名字\n@dialog shared\n", "b.story"));
    ASSERT_EQ(src.problems().size(), 1u);
    EXPECT_EQ(src.problems()[0].describe(), "b.story:2: @dialog shared defined twice (first at a.story:1)");
    // The three are the dialog and npc of a.story and the item of b.story: a refused text is not
    // rolled back, and its good blocks stay.
    EXPECT_EQ(src.blocks().size(), 3u) << "the second definition is dropped";
}

TEST(StorySource, ReadsAFolderInFileNameOrder) {
    TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    const std::string& dir = temp.path();
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name) << text;
    };
    // Written in reverse, so that the order checked below cannot come from the order of creation.
    write("map02.story", "@dialog second\n");
    write("map01.story", "@dialog first\n");
    write("notes.txt", "@dialog ignored\n");

    StorySource src;
    ASSERT_TRUE(src.addFolder(dir));
    ASSERT_EQ(src.blocks().size(), 2u);
    EXPECT_EQ(src.blocks()[0].key(), "first");
    EXPECT_EQ(src.blocks()[1].key(), "second");
    EXPECT_EQ(src.blocks()[1].file, dir + "/map02.story");

    // A folder that is not there is a reported problem, not an empty story.
    StorySource missing;
    EXPECT_FALSE(missing.addFolder(dir + "/nothing"));
    ASSERT_EQ(missing.problems().size(), 1u);
    EXPECT_NE(missing.problems()[0].message.find("cannot read the folder"), std::string::npos);
}
