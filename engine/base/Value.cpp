/*
 * Stores one property value of changing type and converts it on reading. The type tag decides
 * which member counts: scalars and text sit in the object, while a list or map is owned through a
 * pointer, so copying a value copies the whole tree below it. Getters switch on the tag and fall
 * back to zero, false or empty text for kinds they cannot convert. Moves leave the source as None,
 * and writable list or map access can replace what was there.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qe {
namespace {

// Shared results for const access to a value that holds no list or map, so a reference can be
// returned without allocating.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Float to int without the undefined behaviour of an out-of-range cast.
int truncateToInt(double v) {
    // NaN compares false with both limits and would reach the cast, so it is handled first. 3.9
    // becomes 3, -3.9 becomes -3, and 3e9 is clamped to INT_MAX.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int leadingInt(const std::string& text) {
    // strtol sets errno on overflow but never clears it, so a stale ERANGE would look like an
    // overflow here.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return 0;
    // Where long is wider than int, the comparison catches large numbers; where both have the same
    // width, only ERANGE does. "99999999999" gives INT_MAX either way.
    if (errno == ERANGE || v > INT_MAX) return v < 0 ? INT_MIN : INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Only the first text is folded, so the second must be given in lower case.
bool equalsNoCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: tolower is undefined for negative values, which a plain char above 127
        // may have.
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

// The shortest text that reads back as the same float ("0.1", not "0.100000001").
std::string formatFloat(float v) {
    char buf[32];
    // Nine significant digits are enough for any float to survive the round trip. 0.25 prints as
    // "0.2" with one digit, which reads back differently, so two digits give "0.25". NaN equals
    // nothing and runs through to the last pass.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

} // namespace

const Value Value::Null;

Value::Value(const ValueVector& v) : type_(Type::Vector), vector_(new ValueVector(v)) {}
Value::Value(ValueVector&& v) : type_(Type::Vector), vector_(new ValueVector(std::move(v))) {}
Value::Value(const ValueMap& v) : type_(Type::Map), map_(new ValueMap(v)) {}
Value::Value(ValueMap&& v) : type_(Type::Map), map_(new ValueMap(std::move(v))) {}

Value::Value(const Value& o) {
    copyFrom(o);
}

Value::Value(Value&& o) noexcept
    : type_(o.type_), int_(o.int_), float_(o.float_), bool_(o.bool_), string_(std::move(o.string_)),
      vector_(std::move(o.vector_)), map_(std::move(o.map_)) {
    // The list or map has moved away, so the old tag would promise contents that are gone.
    o.type_ = Type::None;
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // The copy is finished before anything here changes, so a value can be assigned from an
        // element of its own list or map.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        type_ = o.type_;
        int_ = o.int_;
        float_ = o.float_;
        bool_ = o.bool_;
        string_ = std::move(o.string_);
        vector_ = std::move(o.vector_);
        map_ = std::move(o.map_);
        o.type_ = Type::None;
    }
    return *this;
}

// Defined here because deleting the owned map needs the complete ValueMap, which is only declared
// at the point of the class.
Value::~Value() = default;

void Value::reset() {
    type_ = Type::None;
    int_ = 0;
    float_ = 0.0f;
    bool_ = false;
    string_.clear();
    vector_.reset();
    map_.reset();
}

// Expects empty pointers on this side, as in the copy constructor: a null source pointer does not
// clear an old one.
void Value::copyFrom(const Value& o) {
    type_ = o.type_;
    int_ = o.int_;
    float_ = o.float_;
    bool_ = o.bool_;
    string_ = o.string_;
    if (o.vector_) vector_.reset(new ValueVector(*o.vector_));
    if (o.map_) map_.reset(new ValueMap(*o.map_));
}

int Value::asInt() const {
    switch (type_) {
    case Type::Int:
        return int_;
    case Type::Float:
        return truncateToInt(float_);
    case Type::Bool:
        return bool_ ? 1 : 0;
    case Type::String:
        return leadingInt(string_);
    default:
        return 0;
    }
}

float Value::asFloat() const {
    switch (type_) {
    case Type::Int:
        return static_cast<float>(int_);
    case Type::Float:
        return float_;
    case Type::Bool:
        return bool_ ? 1.0f : 0.0f;
    case Type::String:
        return std::strtof(string_.c_str(), nullptr);
    default:
        return 0.0f;
    }
}

bool Value::asBool() const {
    switch (type_) {
    case Type::Int:
        return int_ != 0;
    case Type::Float:
        return float_ != 0.0f;
    case Type::Bool:
        return bool_;
    case Type::String:
        if (equalsNoCase(string_, "true") || equalsNoCase(string_, "yes")) return true;
        // Other text counts by its leading number: "2px" and "0.5" are true, while "no" and
        // "false" start with no number and give 0.
        return std::strtod(string_.c_str(), nullptr) != 0.0;
    default:
        return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
    case Type::Int:
        return std::to_string(int_);
    case Type::Float:
        return formatFloat(float_);
    case Type::Bool:
        return bool_ ? "true" : "false";
    case Type::String:
        return string_;
    default:
        return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    return vector_ ? *vector_ : kEmptyVector;
}
const ValueMap& Value::asValueMap() const {
    return map_ ? *map_ : kEmptyMap;
}

// Overload resolution picks this version on any non-const Value, even for reading, and a number or
// text held there is then lost. Read through a const reference to keep it.
ValueVector& Value::asValueVector() {
    if (type_ != Type::Vector || !vector_) {
        reset();
        type_ = Type::Vector;
        vector_.reset(new ValueVector());
    }
    return *vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::Map || !map_) {
        reset();
        type_ = Type::Map;
        map_.reset(new ValueMap());
    }
    return *map_;
}

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::None:
        return true;
    case Type::Int:
        return int_ == o.int_;
    case Type::Float:
        return float_ == o.float_;
    case Type::Bool:
        return bool_ == o.bool_;
    case Type::String:
        return string_ == o.string_;
    case Type::Vector:
        // Compares element by element through this same operator, to any depth.
        return asValueVector() == o.asValueVector();
    case Type::Map:
        return asValueMap() == o.asValueMap();
    }
    return false;
}

} // namespace qe
