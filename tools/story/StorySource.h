// Reader of the story sources (content/story/*.story), shared by the database builder and the
// content lint.
//
// A source is a list of blocks: a header line "@<kind> <key...>" and the "field: value" lines under
// it. Reading checks everything that can be checked without the rest of the game: known kinds and
// fields, key spelling, whole numbers where the database wants integers, valid UTF-8, and one
// definition per key and kind across every source read into the same StorySource. Each problem is
// kept with its file and line, so tools can print "file:line: message".
//
// Values are kept exactly as written (after the separator): a "\n" in a text stays the two
// characters backslash and n, which is how the dialog box wants them in the database.
#pragma once

#include <string>
#include <vector>

namespace story {

// The kinds of block a source may hold.
constexpr const char* kDialog = "dialog";   // one row of `dialogs`
constexpr const char* kOptions = "options"; // the choices of one question line
constexpr const char* kNpc = "npc";         // one row of `t_npcinfo`
constexpr const char* kUse = "use";         // one row of `thinguse`: object, item, next line
constexpr const char* kItem = "item";       // one row of `daoju`: key and display name

struct Field {
    std::string name;
    std::string value;
    int line = 0;
};

struct Block {
    std::string kind;
    // The words after the kind: the key for most kinds; object, item and next line for "use";
    // key and display name for "item" (the name is the rest of the header line).
    std::vector<std::string> keys;
    std::vector<Field> fields;
    // The comment lines between the header and the next block, without their "#" (a remark such
    // as "repeats: ..." that the lint reads; the database never sees them).
    std::vector<std::string> comments;
    std::string file;
    int line = 0;

    // The first header word, or empty.
    const std::string& key() const;
    // The field of that name, or none.
    const Field* field(const std::string& name) const;
    // The field's value, or "0" (the database's none) when the field is left out.
    std::string text(const std::string& name) const;
    // The field's value as a whole number, or 0 when it is left out.
    int number(const std::string& name) const;
};

struct Problem {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message"
    std::string describe() const;
};

class StorySource {
public:
    // Reads one source's text; `file` is the name used in problems. False when it added a problem.
    bool addText(const std::string& text, const std::string& file);
    // Reads a file from disk; problems name it by the path as given.
    bool addFile(const std::string& path);
    // Reads every "*.story" file of the folder in file-name order. A folder that cannot be read is a
    // problem; an empty one is not.
    bool addFolder(const std::string& folder);

    const std::vector<Block>& blocks() const { return blocks_; }
    const std::vector<Problem>& problems() const { return problems_; }
    bool ok() const { return problems_.empty(); }

    // The first block of that kind and key, or none. For "use" the key is "object item".
    const Block* find(const std::string& kind, const std::string& key) const;
    // The files read, in order.
    const std::vector<std::string>& files() const { return files_; }

private:
    void problem(const std::string& file, int line, const std::string& message);
    void finishBlock(Block& block);

    std::vector<Block> blocks_;
    std::vector<Problem> problems_;
    std::vector<std::string> files_;
};

// True for a key the database can hold: letters, digits and underscores, or a map file name such as
// "map05.tmx". Story keys are lower case except the few the game code spells otherwise ("SavePoint").
bool isValidKey(const std::string& key);

// The key a block is filed under for the one-definition rule: the key, or "object item" for "use".
std::string identityOf(const Block& block);

} // namespace story
