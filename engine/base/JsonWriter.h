// A small streaming JSON writer for the scene dump and the tools.
//
// Text goes out as UTF-8 exactly as given (Chinese stays readable); only the quote, the
// backslash and control characters are escaped. Output is indented two spaces per level so
// that a dump can be read and grepped line by line.
#pragma once

#include <string>
#include <vector>

namespace qe {

class JsonWriter {
public:
    explicit JsonWriter(bool pretty = true) : pretty_(pretty) { stack_.reserve(8); }

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next value's name inside an object.
    void key(const std::string& name);
    void key(const char* name);

    void value(const std::string& text);
    void value(const char* text);
    void value(int number);
    void value(unsigned int number);
    void value(long long number);
    void value(double number);
    void value(float number) { value(static_cast<double>(number)); }
    void value(bool flag);
    void null();

    // Shorthands for a named member.
    template <class T> void field(const std::string& name, const T& v) {
        key(name);
        value(v);
    }
    template <class T> void field(const char* name, const T& v) {
        key(name);
        value(v);
    }

    const std::string& str() const { return out_; }

    // The escaped, quoted form of a text, UTF-8 left as is.
    static std::string quote(const std::string& text);

private:
    void beforeValue();
    void newline();
    void keyOf(const char* name, size_t size);

    struct Level {
        bool isObject;
        bool empty;
    };
    std::string out_;
    std::vector<Level> stack_;
    bool pretty_;
    bool afterKey_ = false;
};

} // namespace qe
