// A property value: nothing, an integer, a float, a bool or a text, or a list or a
// string-keyed map of further values. Map objects, tile properties and property lists
// all arrive as these.
//
// The getters convert rather than fail, so that game code can read a property the way it
// expects it whatever type the file gave it: asInt truncates floats and reads the leading
// integer of a text ("12px" is 12, "3.9" is 3, "abc" is 0), asFloat reads a leading number,
// asString prints numbers, asBool takes "true", "yes" and any non-zero number as true.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qe {

class Value;
class ValueMap;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { None, Int, Float, Bool, String, Vector, Map };

    Value() = default;
    Value(int v) : type_(Type::Int), int_(v) {}
    Value(float v) : type_(Type::Float), float_(v) {}
    Value(double v) : type_(Type::Float), float_(static_cast<float>(v)) {}
    Value(bool v) : type_(Type::Bool), bool_(v) {}
    Value(const char* v) : type_(Type::String), string_(v ? v : "") {}
    Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
    Value(const ValueVector& v);
    Value(ValueVector&& v);
    Value(const ValueMap& v);
    Value(ValueMap&& v);

    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Float; }

    int asInt() const;
    float asFloat() const;
    double asDouble() const { return static_cast<double>(asFloat()); }
    bool asBool() const;
    std::string asString() const;

    // The list or map held; an empty one for any other type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // Writable access; turns the value into an empty list or map first when it is not one.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Same type and same contents (an int and a float of the same number differ).
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    static const Value Null;

private:
    void reset();
    void copyFrom(const Value& o);

    Type type_ = Type::None;
    int int_ = 0;
    float float_ = 0.0f;
    bool bool_ = false;
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

// String-keyed values, iterated in key order (dumps and tests come out the same every run).
class ValueMap {
public:
    using Storage = std::map<std::string, Value>;
    using iterator = Storage::iterator;
    using const_iterator = Storage::const_iterator;

    ValueMap() = default;
    ValueMap(std::initializer_list<Storage::value_type> init) : data_(init) {}

    bool has(const std::string& key) const { return data_.count(key) != 0; }
    // The value under the key, or the null value when absent.
    const Value& get(const std::string& key) const {
        auto it = data_.find(key);
        return it == data_.end() ? Value::Null : it->second;
    }
    // Like get: never throws, the null value when absent.
    const Value& at(const std::string& key) const { return get(key); }
    Value& operator[](const std::string& key) { return data_[key]; }
    void set(const std::string& key, Value value) { data_[key] = std::move(value); }
    bool erase(const std::string& key) { return data_.erase(key) != 0; }
    void clear() { data_.clear(); }

    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    size_t count(const std::string& key) const { return data_.count(key); }
    iterator find(const std::string& key) { return data_.find(key); }
    const_iterator find(const std::string& key) const { return data_.find(key); }
    iterator begin() { return data_.begin(); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }

    bool operator==(const ValueMap& o) const { return data_ == o.data_; }
    bool operator!=(const ValueMap& o) const { return !(*this == o); }

private:
    Storage data_;
};

} // namespace qe
