/*
 * Builds JSON text piece by piece in one string, with a stack of open objects and arrays that
 * gives the indentation and tells when a comma is due. Values, keys and opening brackets first
 * pass through beforeValue(), which writes that separator. The caller has to pair begin and end
 * calls and put a key before each object member.
 */
#include "engine/base/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace qe {

std::string JsonWriter::quote(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (unsigned char c : text) {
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
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    out.push_back('"');
    return out;
}

void JsonWriter::newline() {
    if (!pretty_) return;
    out_.push_back('\n');
    out_.append(stack_.size() * 2, ' ');
}

void JsonWriter::beforeValue() {
    // key() has already written the comma and line break for this member, so its value follows
    // directly.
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
    // Popped before newline(), so that the bracket lines up with the parent's level; an empty
    // object stays "{}".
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
    beforeValue();
    out_ += quote(name);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
}

void JsonWriter::value(const std::string& text) {
    beforeValue();
    out_ += quote(text);
}

// Without this overload a string literal would turn into a bool, as that conversion is preferred
// to std::string.
void JsonWriter::value(const char* text) {
    if (!text) {
        null();
        return;
    }
    value(std::string(text));
}

void JsonWriter::value(int number) {
    value(static_cast<long long>(number));
}
void JsonWriter::value(unsigned int number) {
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
    char buf[32];
    // Six significant digits: 0.1 stays 0.1, while 1234567.0 becomes 1.23457e+06.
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
