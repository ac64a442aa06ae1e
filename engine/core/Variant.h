#pragma once
// The one argument a message, an invoke or a UI event may carry: nothing, a number, a flag, a
// text, an object, or a payload object of a higher layer (the bus's notification, for example).
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

// Base of argument objects defined above the engine (they derive from it).
class Payload {
public:
    virtual ~Payload() = default;
};

class Variant {
public:
    using Storage = std::variant<std::monostate, int, float, bool, std::string, Handle<Object>, std::shared_ptr<Payload>>;

    Variant() = default;
    Variant(int v) : value_(v) {}
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(static_cast<float>(v)) {}
    Variant(bool v) : value_(v) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(Object* v) : value_(Handle<Object>(v)) {}
    Variant(Handle<Object> v) : value_(v) {}
    Variant(std::shared_ptr<Payload> v) : value_(std::move(v)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    template <class T>
    bool Is() const { return std::holds_alternative<T>(value_); }

    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;
    Object* AsObject() const;
    Payload* AsPayload() const;
    template <class T>
    T* AsPayloadOf() const { return dynamic_cast<T*>(AsPayload()); }

    const Storage& storage() const { return value_; }

private:
    Storage value_;
};

}  // namespace engine
