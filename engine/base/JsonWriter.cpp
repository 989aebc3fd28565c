/*
 * Builds JSON text by appending to one string as the calls come in, with no tree kept in memory.
 * Each value, key and opening bracket first passes through beforeValue, which uses the stack of
 * open levels and the after-key flag to decide on a comma and a line break. Begin and end calls
 * must pair up, and inside an object a key must come before each value, because nothing here
 * checks the order.
 */
#include "engine/base/JsonWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace qe {

namespace {

// Bytes from 0x80 up count as plain, which lets multi-byte UTF-8 through untouched.
bool plain(unsigned char c) {
    return c >= 0x20 && c != '"' && c != '\\';
}

// Appends the quoted text: a whole run of plain characters at a time, as the dump of a long
// playthrough writes thousands of names a second.
void quoteInto(std::string& out, const char* text, size_t size) {
    out.push_back('"');
    const char* from = text;
    const char* const end = from + size;
    while (from != end) {
        const char* run = from;
        while (run != end && plain(static_cast<unsigned char>(*run)))
            ++run;
        out.append(from, run);
        if (run == end) break;
        const unsigned char c = static_cast<unsigned char>(*run);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        }
        }
        from = run + 1;
    }
    out.push_back('"');
}

} // namespace

std::string JsonWriter::quote(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    quoteInto(out, text.data(), text.size());
    return out;
}

void JsonWriter::newline() {
    if (!pretty_) return;
    out_.push_back('\n');
    out_.append(stack_.size() * 2, ' ');
}

// Writing {"a":1,"b":2}, the key "a" finds its level empty and adds no comma, the 1 only clears
// the flag, and the key "b" adds the comma. At the top level nothing is separated.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    Level& top = stack_.back();
    if (!top.empty) out_.push_back(',');
    top.empty = false;
    newline();
}

void JsonWriter::beginObject() {
    beforeValue();
    out_.push_back('{');
    stack_.push_back({true, true});
}

void JsonWriter::endObject() {
    if (stack_.empty()) return;
    bool empty = stack_.back().empty;
    // Popped before the line break, so that the closing brace lines up with the parent's
    // indentation; an empty object stays {}.
    stack_.pop_back();
    if (!empty) newline();
    out_.push_back('}');
}

void JsonWriter::beginArray() {
    beforeValue();
    out_.push_back('[');
    stack_.push_back({false, true});
}

void JsonWriter::endArray() {
    if (stack_.empty()) return;
    bool empty = stack_.back().empty;
    stack_.pop_back();
    if (!empty) newline();
    out_.push_back(']');
}

void JsonWriter::key(const std::string& name) {
    keyOf(name.data(), name.size());
}

void JsonWriter::key(const char* name) {
    keyOf(name, std::strlen(name));
}

void JsonWriter::keyOf(const char* name, size_t size) {
    beforeValue();
    quoteInto(out_, name, size);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
}

void JsonWriter::value(const std::string& text) {
    beforeValue();
    quoteInto(out_, text.data(), text.size());
}

void JsonWriter::value(const char* text) {
    if (!text) {
        // null() calls beforeValue itself; calling it here as well would add a second comma in an
        // array.
        null();
        return;
    }
    beforeValue();
    quoteInto(out_, text, std::strlen(text));
}

void JsonWriter::value(int number) {
    value(static_cast<long long>(number));
}
void JsonWriter::value(unsigned int number) {
    // Widened to long long, so 4294967295 does not turn negative.
    value(static_cast<long long>(number));
}

void JsonWriter::value(long long number) {
    beforeValue();
    out_ += std::to_string(number);
}

void JsonWriter::value(double number) {
    beforeValue();
    // JSON has no NaN or infinity; a broken number must not break the whole dump.
    if (!std::isfinite(number)) {
        out_ += "null";
        return;
    }
    // Whole numbers below a million read the same in %.6g; most of a dump's numbers are.
    if (number == std::trunc(number) && std::fabs(number) < 1e6 && !(number == 0.0 && std::signbit(number))) {
        out_ += std::to_string(static_cast<long long>(number));
        return;
    }
    char buf[32];
    // Six significant digits: 0.1f widened to double prints as 0.1, and 1234567 as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", number);
    out_ += buf;
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    out_ += "null";
}

} // namespace qe
