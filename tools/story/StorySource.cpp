/*
 * Parses story text into blocks and collects problems instead of stopping at the first. addFolder
 * feeds files to addFile and that feeds addText, which reads line by line: an '@' line opens a
 * block, the lines below it become fields, and the next '@' or the end of the text sends the block
 * to finishBlock. There it is checked against its KindRule and the database schema and compared
 * with blocks_, which grows across files, so a key may be defined once per kind in the whole
 * source. Reading order decides which definition counts as the first.
 */
#include "tools/story/StorySource.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>

#include "data/Schema.h"

namespace story {
namespace {

// What each kind of block becomes in the database, and what its header and fields look like.
struct KindRule {
    const char* kind;
    const char* table;
    // Header words after the kind; for "item" the last word takes the rest of the line.
    int headerWords;
    bool restOfLineName;
    // Fields are the table's columns after the key, or option ids, or none at all.
    enum class Fields { Columns, OptionIds, None } fields;
};

// headerWords also picks the text in kShapes inside addText, so a kind with more than three words
// needs another entry there.
const KindRule kRules[] = {
    {kDialog, schema::kDialogs, 1, false, KindRule::Fields::Columns},
    {kOptions, schema::kOptions, 1, false, KindRule::Fields::OptionIds},
    {kNpc, schema::kNpcInfo, 1, false, KindRule::Fields::Columns},
    {kUse, schema::kThingUse, 3, false, KindRule::Fields::None},
    {kItem, schema::kDaoju, 2, true, KindRule::Fields::None},
};

const KindRule* ruleFor(const std::string& kind) {
    for (const KindRule& rule : kRules) {
        if (kind == rule.kind) return &rule;
    }
    return nullptr;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// A whole number in decimal, optionally negative, that fits an int.
bool parseWholeNumber(const std::string& text, int& out) {
    if (text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    // Turns away what strtol would accept by itself, such as "+5", " 5" or "5x"; "007" passes and
    // gives 7.
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
    }
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number. The INT bounds matter where long is wider than int.
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned char c = p[i];
        size_t len;
        unsigned int cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the line; without this the loop below would read past
        // it.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            // Six bits at a time: E2 82 AC starts as 0x2 from the first byte, becomes 0x82, then
            // 0x20AC.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Smallest code point for each length, indexed by len; C0 80 decodes to 0, below 0x80, and
        // is refused as overlong.
        static const unsigned int kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Header lines may carry a trailing comment: a '#' after a space. Field values never do, so a
// dialog line can show '#'.
std::string withoutTrailingComment(const std::string& line) {
    // Starts at 1 because a '#' needs a blank before it: "a#b" stays whole, "a #b" is cut to "a ".
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '#' && isSpace(line[i - 1])) return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::string word;
    for (char c : s) {
        if (isSpace(c)) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Digits may come first because option ids are field names too.
bool isFieldName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

} // namespace

// The static string lets a block without keys return a reference that stays valid.
const std::string& Block::key() const {
    static const std::string empty;
    return keys.empty() ? empty : keys[0];
}

const Field* Block::field(const std::string& name) const {
    for (const Field& f : fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

std::string Block::text(const std::string& name) const {
    const Field* f = field(name);
    // Missing fields read as "0", while a field that is present but empty stays empty.
    return f ? f->value : std::string("0");
}

int Block::number(const std::string& name) const {
    const Field* f = field(name);
    int v = 0;
    // A missing field and one that is no whole number both give 0.
    if (f && parseWholeNumber(f->value, v)) return v;
    return 0;
}

std::string Problem::describe() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

bool isValidKey(const std::string& key) {
    // Dots are allowed inside, for names like "map19.tmx", but not at either end.
    if (key.empty() || key.front() == '.' || key.back() == '.') return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string identityOf(const Block& block) {
    // A use is known by object and item together; the next line is left out, so the same pair with
    // another next line counts as a duplicate.
    if (block.kind == kUse && block.keys.size() >= 2) return block.keys[0] + " " + block.keys[1];
    return block.key();
}

void StorySource::problem(const std::string& file, int line, const std::string& message) {
    problems_.push_back({file, line, message});
}

// Checks a finished block against its kind and the blocks read before it, then keeps it.
void StorySource::finishBlock(Block& block) {
    const KindRule* rule = ruleFor(block.kind);
    if (!rule) return; // already reported at the header
    const schema::Table* table = schema::findTable(rule->table);
    std::string what = "@" + block.kind + " " + identityOf(block);

    for (size_t i = 0; i < block.fields.size(); ++i) {
        const Field& f = block.fields[i];
        // Stops at the first match, so a third use of the name points to the first line too. The
        // repeated fields stay in the block, and Block::field returns the earliest.
        for (size_t k = 0; k < i; ++k) {
            if (block.fields[k].name == f.name) {
                problem(block.file, f.line,
                        what + ": field '" + f.name + "' given twice (first at line " +
                            std::to_string(block.fields[k].line) + ")");
                break;
            }
        }
        int number = 0;
        switch (rule->fields) {
        case KindRule::Fields::None:
            problem(block.file, f.line, what + ": @" + block.kind + " takes no fields");
            break;
        case KindRule::Fields::OptionIds:
            if (!parseWholeNumber(f.name, number) || number < 1) {
                problem(block.file, f.line, what + ": option id '" + f.name + "' is not a number from 1 up");
            }
            break;
        case KindRule::Fields::Columns: {
            const schema::Column* column = table ? schema::findColumn(*table, f.name) : nullptr;
            // The first column is the key, already given in the header, so naming it as a field is
            // refused like an unknown one. Without a table each field is unknown.
            if (!column || column == &table->columns.front()) {
                problem(block.file, f.line, what + ": unknown field '" + f.name + "'");
            } else if (column->type == schema::ColumnType::Integer && !parseWholeNumber(f.value, number)) {
                problem(block.file, f.line,
                        what + ": " + f.name + " must be a whole number, not '" + f.value + "'");
            }
            break;
        }
        }
    }
    if (rule->fields == KindRule::Fields::OptionIds && block.fields.empty()) {
        problem(block.file, block.line, what + ": no options");
    }

    std::string identity = identityOf(block);
    for (const Block& earlier : blocks_) {
        if (earlier.kind == block.kind && identityOf(earlier) == identity) {
            problem(block.file, block.line,
                    what + " defined twice (first at " + earlier.file + ":" + std::to_string(earlier.line) +
                        ")");
            return;
        }
    }
    // Kept even when its fields had problems; those are recorded, and addText's result tells its
    // caller. The caller's block must not be read after the move; addText replaces it at the next
    // header.
    blocks_.push_back(std::move(block));
}

bool StorySource::addText(const std::string& text, const std::string& file) {
    // Lets the result speak for this text alone, not for problems left by earlier files.
    size_t before = problems_.size();
    files_.push_back(file);

    std::string body = text;
    // A byte order mark would otherwise hide the '@' of a header on the first line.
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) body.erase(0, 3);

    Block current;
    bool inBlock = false;
    bool headerOk = false; // a broken header's fields are skipped, not reported again
    std::istringstream in(body);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!isValidUtf8(line)) {
            problem(file, lineNo, "not valid UTF-8");
            continue;
        }
        std::string bare = trimmed(line);
        // A comment goes to the block it stands in; one just above the next header is therefore
        // kept with the block before.
        if (!bare.empty() && bare[0] == '#' && inBlock && headerOk)
            current.comments.push_back(trimmed(bare.substr(1)));
        if (bare.empty() || bare[0] == '#') continue;

        if (bare[0] == '@') {
            if (inBlock && headerOk) finishBlock(current);
            current = Block();
            inBlock = true;
            // Becomes true only after the header checks below; a `continue` on the way there
            // leaves the coming fields to be skipped.
            headerOk = false;
            current.file = file;
            current.line = lineNo;

            std::string header = trimmed(withoutTrailingComment(bare));
            size_t space = header.find_first_of(" \t");
            // For "@npc d20" space is 4, and substr(1, 3) gives "npc" without the '@'.
            current.kind = header.substr(1, space == std::string::npos ? std::string::npos : space - 1);
            std::string rest = space == std::string::npos ? std::string() : trimmed(header.substr(space));
            const KindRule* rule = ruleFor(current.kind);
            if (!rule) {
                problem(file, lineNo, "unknown block kind '@" + current.kind + "'");
                continue;
            }
            std::vector<std::string> words = splitWords(rest);
            if (rule->restOfLineName && !words.empty()) {
                // "@item key name with spaces": the key, then everything after it.
                std::string name = trimmed(rest.substr(rest.find(words[0]) + words[0].size()));
                // Without a name one word is left, and the count check below reports it.
                words.resize(1);
                if (!name.empty()) words.push_back(name);
            }
            if (static_cast<int>(words.size()) != rule->headerWords) {
                static const char* const kShapes[] = {"", "a key", "a key and a display name",
                                                      "an object, an item and a next line"};
                problem(file, lineNo, "@" + current.kind + " needs " + kShapes[rule->headerWords]);
                continue;
            }
            size_t keyWords = rule->restOfLineName ? 1 : words.size();
            bool keysOk = true;
            for (size_t i = 0; i < keyWords; ++i) {
                if (!isValidKey(words[i])) {
                    problem(file, lineNo,
                            "bad key '" + words[i] + "' (letters, digits, '_' or a map file name)");
                    keysOk = false;
                }
            }
            if (!keysOk) continue;
            current.keys = words;
            headerOk = true;
            continue;
        }

        if (!inBlock) {
            problem(file, lineNo, "text outside a block (a block starts with '@kind key')");
            continue;
        }
        size_t colon = bare.find(':');
        std::string name = colon == std::string::npos ? std::string() : trimmed(bare.substr(0, colon));
        if (colon == std::string::npos || !isFieldName(name)) {
            problem(file, lineNo, "expected 'field: value'");
            continue;
        }
        // Comes after the shape check, so a malformed line is reported even under a broken header.
        if (!headerOk) continue;
        // The value keeps every character after the separator's spaces, trailing ones included.
        size_t start = line.find(':') + 1;
        while (start < line.size() && isSpace(line[start]))
            ++start;
        // Cut from `line`, since `bare` has already lost the trailing blanks.
        current.fields.push_back({name, line.substr(start), lineNo});
    }
    // The last block has no header after it to close it.
    if (inBlock && headerOk) finishBlock(current);
    return problems_.size() == before;
}

bool StorySource::addFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem(path, 0, "cannot read the file");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return addText(text.str(), path);
}

bool StorySource::addFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        problem(folder, 0, "cannot read the folder");
        return false;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        const std::string ext = ".story";
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    // readdir promises no order; sorting fixes it, and with it which of two blocks with the same
    // identity is kept.
    std::sort(names.begin(), names.end());

    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix.push_back('/');
    bool ok = true;
    // addFile stands before `&& ok`, so the files after a bad one are still read and their
    // problems reported.
    for (const std::string& name : names)
        ok = addFile(prefix + name) && ok;
    return ok;
}

const Block* StorySource::find(const std::string& kind, const std::string& key) const {
    // For a use block `key` has to be the object and the item with a space between, as identityOf
    // joins them.
    for (const Block& block : blocks_) {
        if (block.kind == kind && identityOf(block) == key) return &block;
    }
    return nullptr;
}

} // namespace story
