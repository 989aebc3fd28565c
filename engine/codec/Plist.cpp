/*
 * Turns an XML property list into a tree of Value objects. plistParse checks the bytes, lets
 * pugixml build the document and hands the one element under the root to parseValue, which picks a
 * reader by element name and recurses through dicts and arrays. Errors travel up as text beside a
 * false return, and each level assigns its output only when it has succeeded. The two file
 * functions add lookup and logging on top, so callers of those get a log line instead of the text.
 */
#include "engine/codec/Plist.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/codec/Base64.h"
#include "engine/platform/FileUtils.h"

namespace qe {
namespace codec {
namespace {

// The text of an element: its character data and CDATA, whitespace kept.
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        // Text on both sides of a CDATA section is joined into one string; child elements are
        // passed over.
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
    }
    return text;
}

// An all-blank string becomes empty, which parseInteger and parseReal then read as zero.
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool isElement(const pugi::xml_node& n) {
    return n.type() == pugi::node_element;
}

bool parseValue(const pugi::xml_node& node, Value& out, std::string& error, int depth);

// Walks the children in pairs: c stands on a key, v looks ahead to the next element, and setting c
// to v at the end makes the loop step move past the whole pair.
bool parseDict(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    ValueMap map;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (!isElement(c)) continue;
        if (std::strcmp(c.name(), "key") != 0) {
            error = std::string("<") + c.name() + "> in a dict where a <key> belongs";
            return false;
        }
        std::string key = textOf(c);
        pugi::xml_node v = c.next_sibling();
        while (v && !isElement(v))
            v = v.next_sibling();
        // Two keys in a row are refused here. Taking the second as a value would shift the pairing
        // of what follows.
        if (!v || std::strcmp(v.name(), "key") == 0) {
            error = "key '" + key + "' has no value";
            return false;
        }
        Value value;
        if (!parseValue(v, value, error, depth + 1)) return false;
        // A repeated key overwrites the earlier entry, so the last value wins.
        map[key] = std::move(value);
        c = v;
    }
    out = Value(std::move(map));
    return true;
}

bool parseInteger(const std::string& raw, Value& out, std::string& error) {
    std::string text = trimmed(raw);
    // Emitter files carry <integer></integer> for zero.
    if (text.empty()) {
        out = Value(0);
        return true;
    }
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // strtoll stops at the first character it cannot use: 12abc leaves end on the a and is
    // refused, and so is 0x10, since base 10 stops at the x.
    if (*end != '\0') {
        error = "bad integer '" + text + "'";
        return false;
    }
    // strtoll clamps a number it cannot hold, so the text is read again below. 3000000000 is above
    // INT_MAX, 2147483647, and becomes a floating-point value, so a reader of an integer element
    // can meet either type.
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN) {
        // Too wide for an int: keep the number as a float rather than wrapping it.
        out = Value(static_cast<double>(std::strtod(text.c_str(), nullptr)));
        return true;
    }
    out = Value(static_cast<int>(v));
    return true;
}

bool parseReal(const std::string& raw, Value& out, std::string& error) {
    std::string text = trimmed(raw);
    if (text.empty()) {
        out = Value(0.0f);
        return true;
    }
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end != '\0') {
        error = "bad real '" + text + "'";
        return false;
    }
    out = Value(v);
    return true;
}

bool parseValue(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    // The top value has depth 0 and each dict or array adds one, so depth 64 is accepted and 65 is
    // refused. This bounds the stack that nested input can use.
    if (depth > 64) {
        error = "values nested too deeply";
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return parseDict(node, out, error, depth);
    if (std::strcmp(name, "array") == 0) {
        ValueVector list;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (!isElement(c)) continue;
            Value v;
            // One bad item fails the whole array, and the items already read are dropped with the
            // local list.
            if (!parseValue(c, v, error, depth + 1)) return false;
            list.push_back(std::move(v));
        }
        out = Value(std::move(list));
        return true;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
        out = Value(textOf(node));
        return true;
    }
    if (std::strcmp(name, "integer") == 0) return parseInteger(textOf(node), out, error);
    if (std::strcmp(name, "real") == 0) return parseReal(textOf(node), out, error);
    if (std::strcmp(name, "true") == 0) {
        out = Value(true);
        return true;
    }
    if (std::strcmp(name, "false") == 0) {
        out = Value(false);
        return true;
    }
    if (std::strcmp(name, "data") == 0) {
        std::vector<uint8_t> bytes;
        std::string why;
        if (!base64Decode(textOf(node), bytes, why)) {
            error = "bad <data>: " + why;
            return false;
        }
        // Built from a range rather than a C string, so zero bytes in the data survive and the
        // length stays right.
        out = Value(std::string(bytes.begin(), bytes.end()));
        return true;
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

} // namespace

bool plistParse(const uint8_t* data, size_t length, Value& out, std::string& error) {
    if (!data || length == 0) {
        error = "empty file";
        return false;
    }
    if (length >= 6 && std::memcmp(data, "bplist", 6) == 0) {
        error = "binary property lists are not supported (save it as XML)";
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(data, length, pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        error =
            std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description();
        return false;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        error = "no <plist> element";
        return false;
    }
    pugi::xml_node first;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (!isElement(c)) continue;
        if (first) {
            error = "more than one value under <plist>";
            return false;
        }
        first = c;
    }
    if (!first) {
        error = "empty <plist>";
        return false;
    }
    Value value;
    if (!parseValue(first, value, error, 0)) return false;
    out = std::move(value);
    return true;
}

bool plistReadFile(const std::string& name, Value& out) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (!FileUtils::getInstance()->isFileExist(path)) {
        QE_LOG("plist", "cannot find property list %s", name.c_str());
        return false;
    }
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    std::string error;
    // out can be passed straight through because plistParse assigns it only on success.
    if (!plistParse(bytes.data(), bytes.size(), out, error)) {
        QE_LOG("plist", "cannot read property list %s: %s", name.c_str(), error.c_str());
        return false;
    }
    return true;
}

// A valid list with an array on top gets past plistReadFile, so the type is tested here before the
// map is moved out. Failures in plistReadFile are already logged there, hence the silent return.
bool plistReadDictFile(const std::string& name, ValueMap& out) {
    Value value;
    if (!plistReadFile(name, value)) return false;
    if (value.getType() != Value::Type::Map) {
        QE_LOG("plist", "cannot read property list %s: the top level is not a dict", name.c_str());
        return false;
    }
    out = std::move(value.asValueMap());
    return true;
}

} // namespace codec
} // namespace qe
