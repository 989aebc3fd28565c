// Line breaking and placement of label text, with made-up metrics so the numbers are easy:
// latin letters 10 wide, CJK characters 20, spaces 5, lines 24 high.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/label/TextLayout.h"

namespace {

// Widths depend on the layout's own isBreakAnywhere, so the CJK brackets and stops in these tests
// are 20 wide like the characters. The space is tested first to give it its own width.
class FakeMeasure : public qe::GlyphMeasure {
public:
    float advance(char32_t c) const override {
        if (c == U' ') return 5.0f;
        return qe::isBreakAnywhere(c) ? 20.0f : 10.0f;
    }
    float lineHeight() const override { return 24.0f; }
};

// Turns placed glyphs back into UTF-8 so that lines can be compared as plain strings. It writes
// one to three bytes, which covers code points up to U+FFFF, as far as the line tests go. For
// example 中, U+4E2D, gives E4 B8 AD.
std::string encode(const std::vector<qe::PlacedGlyph>& glyphs) {
    std::string out;
    for (const auto& g : glyphs) {
        char32_t c = g.codePoint;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Zero leaves a limit open. A width both wraps the text and fixes the box, while maxLine wraps and
// lets the box shrink: four CJK characters at 50 give a box 50 wide with the first and 40 wide
// with the second.
qe::TextLayoutOptions opts(float w = 0, float h = 0, float maxLine = 0, float spacing = 0) {
    qe::TextLayoutOptions o;
    o.dimensions = qe::Size(w, h);
    o.maxLineWidth = maxLine;
    o.spacing = spacing;
    return o;
}

TEST(TextLayout, BreaksLinesAndSizesTheBox) {
    struct Case {
        const char* name;
        std::string text;
        qe::TextLayoutOptions options;
        std::vector<std::string> lines;
        qe::Size size;
    };
    // Widths add up from the made-up metrics: "hello world" is ten letters and a space, 10 * 10 +
    // 5 = 105. At 35, three letters take 30 and a fourth would make 40, so ten letters need four
    // lines, 96 high. Spacing of 20 between four digits adds three gaps, 40 + 60 = 100; at 75
    // three digits take 70 and the fourth moves down. Empty lines count in the height, so a
    // leading newline gives 48.
    const std::vector<Case> cases = {
        {"empty text has no lines", "", opts(), {}, {0, 0}},
        {"one line fits the text", "hello world", opts(), {"hello world"}, {105, 24}},
        {"cjk breaks anywhere", "中文字符", opts(50), {"中文", "字符"}, {50, 48}},
        {"latin breaks at spaces and drops them", "hello world", opts(60), {"hello", "world"}, {60, 48}},
        {"a word wider than the line breaks between letters",
         "abcdefghij",
         opts(35),
         {"abc", "def", "ghi", "j"},
         {35, 96}},
        {"latin word then cjk", "hi 中文", opts(40), {"hi", "中文"}, {40, 48}},
        {"cjk then a word that no longer fits", "中文ab", opts(50), {"中文", "ab"}, {50, 48}},
        {"a full stop goes down with the character before it",
         "中文字。",
         opts(60),
         {"中文", "字。"},
         {60, 48}},
        {"an opening bracket goes down with the character after it",
         "中文「字」",
         opts(60),
         {"中文", "「字」"},
         {60, 48}},
        {"newline breaks", "a\nbc", opts(), {"a", "bc"}, {20, 48}},
        {"leading newline makes an empty first line", "\n两个", opts(), {"", "两个"}, {40, 48}},
        {"trailing newline makes an empty last line", "ab\n", opts(), {"ab", ""}, {20, 48}},
        {"tab counts as four spaces", "a\tb", opts(), {"a    b"}, {40, 24}},
        {"outer spaces of a line stay", " 文字 ", opts(), {" 文字 "}, {50, 24}},
        {"a wrapped line does not start with the break's spaces",
         "ab   cd",
         opts(25),
         {"ab", "cd"},
         {25, 48}},
        {"fixed height clips, lines remain", "a\nb\nc", opts(100, 30), {"a", "b", "c"}, {100, 30}},
        {"max line width wraps but shrinks to the text",
         "中文字符",
         opts(0, 0, 50),
         {"中文", "字符"},
         {40, 48}},
        {"spacing goes between characters only", "0191", opts(0, 0, 0, 20), {"0191"}, {100, 24}},
        {"spacing counts when wrapping", "0191", opts(75, 0, 0, 20), {"019", "1"}, {75, 48}},
        {"ideographic full stop and question mark break too",
         "好。好？",
         opts(45),
         {"好。", "好？"},
         {45, 48}},
    };
    FakeMeasure m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::TextLayout layout = qe::layoutText(c.text, m, c.options);
        std::vector<std::string> lines;
        // Lines are rebuilt from the placed glyphs, so spaces dropped at a break, or four put in
        // for a tab, show up in the comparison.
        for (const auto& l : layout.lines)
            lines.push_back(encode(l.glyphs));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(layout.size, c.size);
    }
}

TEST(TextLayout, AlignsLinesInTheBox) {
    struct Case {
        const char* name;
        qe::TextHAlignment h;
        qe::TextVAlignment v;
        float x, top;
    };
    // The text "ab" is 20 wide and 24 high in a box of 100 by 100. Centred it stands at (100 - 20)
    // / 2 = 40 and (100 - 24) / 2 = 38; at the far edges it is 80 and 76.
    const std::vector<Case> cases = {
        {"left top", qe::TextHAlignment::LEFT, qe::TextVAlignment::TOP, 0, 0},
        {"centre centre", qe::TextHAlignment::CENTER, qe::TextVAlignment::CENTER, 40, 38},
        {"right bottom", qe::TextHAlignment::RIGHT, qe::TextVAlignment::BOTTOM, 80, 76},
    };
    FakeMeasure m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::TextLayoutOptions o = opts(100, 100);
        o.hAlignment = c.h;
        o.vAlignment = c.v;
        qe::TextLayout layout = qe::layoutText("ab", m, o);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.top);
    }
    // Each line aligns on its own; the box is the widest line when it fits the text.
    qe::TextLayoutOptions o = opts();
    o.hAlignment = qe::TextHAlignment::RIGHT;
    // With no size given the box is as wide as "abcd", 40, so the shorter line of 20 starts at 20.
    qe::TextLayout layout = qe::layoutText("abcd\nab", m, o);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[1].x, 20.0f);
    EXPECT_FLOAT_EQ(layout.lines[1].top, 24.0f);
}

// The rules Chinese text is set by: where a line may break, how marks sit against each other,
// and that the text stays in its box.
TEST(TextLayout, SetsChineseTextByItsRules) {
    struct Case {
        const char* name;
        std::string text;
        qe::TextLayoutOptions options;
        std::vector<std::string> lines;
        std::vector<float> widths; // of each line
    };
    // The two keepWords settings differ in width: at 200 the phrases of the long sentence fit on a
    // line of their own, while at 60 a phrase of 120 has to be split.
    qe::TextLayoutOptions keep = opts(200);
    keep.keepWords = true;
    qe::TextLayoutOptions keepNarrow = opts(60);
    keepNarrow.keepWords = true;
    // A stop or closing bracket before another closing bracket counts 10 instead of 20, so "字。」"
    // is 20 + 10 + 20 = 50. The question mark is not narrowed and gives 60. Without kept words,
    // ten characters fill the 200 and the break falls inside a phrase. With them the line ends
    // after the question mark, at 7 * 20 = 140, and the next phrase takes 120.
    const std::vector<Case> cases = {
        {"a closing bracket never starts a line", "中文字」", opts(60), {"中文", "字」"}, {40, 40}},
        {"a stop and its bracket go down together", "中文字。」", opts(60), {"中文", "字。」"}, {40, 50}},
        {"an opening bracket never ends a line", "中文「字", opts(60), {"中文", "「字"}, {40, 40}},
        {"a stop before a closing bracket takes half its room", "去。」", opts(), {"去。」"}, {50}},
        {"a comma before a closing bracket too", "好，」", opts(), {"好，」"}, {50}},
        {"two closing brackets sit close", "『好』」", opts(), {"『好』」"}, {70}},
        {"a question mark keeps its room", "好？」", opts(), {"好？」"}, {60}},
        {"a stop not before a bracket keeps its room", "去。好", opts(), {"去。好"}, {60}},
        {"without kept words a phrase breaks anywhere",
         "确定要退出吗？数据会丢失！",
         opts(200),
         {"确定要退出吗？数据会", "丢失！"},
         {200, 60}},
        {"kept words: the phrase goes down whole",
         "确定要退出吗？数据会丢失！",
         keep,
         {"确定要退出吗？", "数据会丢失！"},
         {140, 120}},
        {"kept words: the text's own breaks stand",
         "退出吗？\n数据会丢失！",
         keep,
         {"退出吗？", "数据会丢失！"},
         {80, 120}},
        {"kept words: a phrase wider than the line still breaks",
         "未保存的数据",
         keepNarrow,
         {"未保存", "的数据"},
         {60, 60}},
        {"kept words: latin still breaks at spaces", "abc def", keepNarrow, {"abc", "def"}, {30, 30}},
    };
    FakeMeasure m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::TextLayout layout = qe::layoutText(c.text, m, c.options);
        std::vector<std::string> lines;
        std::vector<float> widths;
        for (const auto& l : layout.lines) {
            lines.push_back(encode(l.glyphs));
            widths.push_back(l.width);
        }
        EXPECT_EQ(lines, c.lines);
        // Exact comparison of floats works here because the widths are sums of small whole
        // numbers.
        EXPECT_EQ(widths, c.widths);
    }
}

// A box holds its text: lines too many for it start at its top, whatever the alignment, and a
// stop's half room moves the glyph after it, not the stop itself.
TEST(TextLayout, KeepsTextInsideItsBox) {
    FakeMeasure m;
    for (qe::TextVAlignment v :
         {qe::TextVAlignment::TOP, qe::TextVAlignment::CENTER, qe::TextVAlignment::BOTTOM}) {
        // Three lines need 72 in a box of 40. Plain centring would put the first at (40 - 72) / 2
        // = -16 and bottom alignment at -32, above the box, so the top is held at 0.
        qe::TextLayoutOptions o = opts(100, 40);
        o.vAlignment = v;
        qe::TextLayout layout = qe::layoutText("a\nb\nc", m, o);
        ASSERT_EQ(layout.lines.size(), 3u);
        EXPECT_FLOAT_EQ(layout.lines[0].top, 0.0f);
    }
    qe::TextLayout layout = qe::layoutText("去。」", m, opts());
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].glyphs.size(), 3u);
    // The stop stays at 20, right after the first character. The bracket comes 10 later instead of
    // 20, at 30.
    EXPECT_FLOAT_EQ(layout.lines[0].glyphs[1].x, 20.0f);
    EXPECT_FLOAT_EQ(layout.lines[0].glyphs[2].x, 30.0f);
}

// Broken input gives one U+FFFD for each byte that cannot be used, not one for the whole sequence:
// the two bytes of a cut-off character give two, and the three bytes of an encoded surrogate give
// three. Decoding then goes on, so the "b" after a stray byte is kept.
TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // The literal with the stray byte is split in two because a hex escape takes in all hex digits
    // that follow, and "b" is one.
    const std::vector<Case> cases = {
        {"ascii and cjk", "a中", U"a中"},
        {"four-byte character", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"cut-off sequence at the end", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"overlong encoding", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qe::decodeUtf8(c.bytes), c.expected);
    }
}

} // namespace
