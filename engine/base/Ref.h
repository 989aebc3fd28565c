// Reference counting with an autorelease pool, and the retaining containers.
//
// Every engine object starts with one reference owned by whoever created it. `create`
// functions hand that reference to the autorelease pool, which drops it after the current
// frame; keep an object past the frame by `retain`ing it (a parent retains its children,
// the containers below retain what they hold).
//
// NOTE: callbacks, timers, menu handlers and touch listeners never retain their receiver;
// a scene that retained itself through its own timers would never be destroyed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qe {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

public:
    virtual ~Ref();

private:
    unsigned int referenceCount_ = 1;
};

// Drops the references handed to it, once per frame (the director calls clear()).
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    // Releases everything added so far; objects autoreleased while clearing wait for the next clear.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

// A list of counted objects: insertion retains, removal and destruction release.
template <class T> class Vector {
    static_assert(std::is_convertible<T, const Ref*>::value, "Vector holds pointers to Ref objects");

public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(const Vector& o) : data_(o.data_) { retainAll(); }
    Vector(Vector&& o) noexcept : data_(std::move(o.data_)) {}
    Vector& operator=(const Vector& o) {
        if (this != &o) {
            Vector copy(o);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& o) noexcept {
        if (this != &o) {
            clear();
            data_ = std::move(o.data_);
        }
        return *this;
    }
    ~Vector() { clear(); }

    void swap(Vector& o) noexcept { data_.swap(o.data_); }
    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    T at(size_t i) const { return data_.at(i); }
    T operator[](size_t i) const { return data_[i]; }
    T front() const { return data_.front(); }
    T back() const { return data_.back(); }
    iterator begin() { return data_.begin(); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }
    bool contains(T object) const { return std::find(data_.begin(), data_.end(), object) != data_.end(); }
    long getIndex(T object) const {
        auto it = std::find(data_.begin(), data_.end(), object);
        return it == data_.end() ? -1 : static_cast<long>(it - data_.begin());
    }

    void pushBack(T object) {
        if (!object) return;
        object->retain();
        data_.push_back(object);
    }
    void insert(size_t index, T object) {
        if (!object) return;
        object->retain();
        data_.insert(data_.begin() + static_cast<long>(index), object);
    }
    // Removes the first occurrence; returns whether it was found.
    bool eraseObject(T object) {
        auto it = std::find(data_.begin(), data_.end(), object);
        if (it == data_.end()) return false;
        data_.erase(it);
        object->release();
        return true;
    }
    void erase(size_t index) {
        T object = data_.at(index);
        data_.erase(data_.begin() + static_cast<long>(index));
        object->release();
    }
    void clear() {
        std::vector<T> old;
        old.swap(data_);
        for (T o : old)
            o->release();
    }
    // Plain access for stable sorting by owners (the retain counts are unchanged).
    std::vector<T>& raw() { return data_; }
    const std::vector<T>& raw() const { return data_; }

private:
    void retainAll() {
        for (T o : data_)
            o->retain();
    }
    std::vector<T> data_;
};

// A map of counted objects by key: insertion retains, overwrite, erase and destruction release.
template <class K, class V> class Map {
    static_assert(std::is_convertible<V, const Ref*>::value, "Map holds pointers to Ref objects");

public:
    using const_iterator = typename std::map<K, V>::const_iterator;

    Map() = default;
    Map(const Map& o) : data_(o.data_) {
        for (auto& kv : data_)
            kv.second->retain();
    }
    Map& operator=(const Map& o) {
        if (this != &o) {
            Map copy(o);
            data_.swap(copy.data_);
        }
        return *this;
    }
    ~Map() { clear(); }

    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }
    // None when absent.
    V at(const K& key) const {
        auto it = data_.find(key);
        return it == data_.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return data_.count(key) != 0; }
    std::vector<K> keys() const {
        std::vector<K> out;
        for (auto& kv : data_)
            out.push_back(kv.first);
        return out;
    }
    void insert(const K& key, V object) {
        if (!object) return;
        object->retain();
        auto it = data_.find(key);
        if (it != data_.end()) {
            V old = it->second;
            it->second = object;
            old->release();
        } else {
            data_.emplace(key, object);
        }
    }
    bool erase(const K& key) {
        auto it = data_.find(key);
        if (it == data_.end()) return false;
        V old = it->second;
        data_.erase(it);
        old->release();
        return true;
    }
    void clear() {
        std::map<K, V> old;
        old.swap(data_);
        for (auto& kv : old)
            kv.second->release();
    }

private:
    std::map<K, V> data_;
};

// A counted string, for the tables that keep text in retaining containers.
class RefString : public Ref {
public:
    static RefString* create(const std::string& text);
    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    int intValue() const;
    float floatValue() const;

private:
    explicit RefString(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace qe
