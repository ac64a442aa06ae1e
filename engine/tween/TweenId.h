#pragma once
// What tweens are found by: an int or text id, or an object. An object matches tweens that have it
// as their target or as their id (a component often uses itself as the id of its tweens).
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class TweenId {
public:
    enum class Kind { None, Int, String, Object };

    TweenId() = default;
    TweenId(std::nullptr_t) {}
    TweenId(int id) : kind_(Kind::Int), int_(id) {}
    TweenId(const char* id) : kind_(id ? Kind::String : Kind::None), string_(id ? id : "") {}
    TweenId(std::string id) : kind_(Kind::String), string_(std::move(id)) {}
    TweenId(const Object* object) : kind_(object ? Kind::Object : Kind::None), object_(object ? object->id() : ObjectId{}) {}
    template <class T>
    TweenId(const Handle<T>& handle) : TweenId(static_cast<const Object*>(handle.get())) {}

    Kind kind() const { return kind_; }
    bool empty() const { return kind_ == Kind::None; }
    int intId() const { return int_; }
    const std::string& stringId() const { return string_; }
    ObjectId objectId() const { return object_; }
    // The object of an object id, nullptr once it was destroyed (or for other kinds).
    Object* object() const { return kind_ == Kind::Object ? Object::Resolve(object_) : nullptr; }

    bool operator==(const TweenId& o) const {
        if (kind_ != o.kind_) return false;
        switch (kind_) {
            case Kind::None: return true;
            case Kind::Int: return int_ == o.int_;
            case Kind::String: return string_ == o.string_;
            case Kind::Object: return object_ == o.object_;
        }
        return false;
    }

private:
    Kind kind_ = Kind::None;
    int int_ = 0;
    std::string string_;
    ObjectId object_;
};

}  // namespace engine
