/*
 * Converts the single value a message carries into whatever type the receiver asks for. Each
 * accessor tries its own type first, then the alternatives it can convert, and ends with a neutral
 * result such as 0, false, empty text or null. A mismatched argument therefore never throws.
 */
#include "engine/core/Variant.h"

namespace engine {

int Variant::AsInt() const {
    if (auto* i = std::get_if<int>(&value_)) return *i;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&value_)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&value_)) {
        // stoi reads a leading number, so "12abc" gives 12; text without one, or out of range,
        // throws and becomes 0.
        try { return std::stoi(*s); } catch (...) { return 0; }
    }
    return 0;
}

float Variant::AsFloat() const {
    if (auto* f = std::get_if<float>(&value_)) return *f;
    if (auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&value_)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&value_)) {
        try { return std::stof(*s); } catch (...) { return 0.0f; }
    }
    return 0.0f;
}

bool Variant::AsBool() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    if (auto* i = std::get_if<int>(&value_)) return *i != 0;
    if (auto* f = std::get_if<float>(&value_)) return *f != 0.0f;
    // Exact match only: the text "2" is false although the int 2 is true.
    if (auto* s = std::get_if<std::string>(&value_)) return *s == "true" || *s == "True" || *s == "1";
    // A handle whose object has been destroyed counts as false.
    if (auto* h = std::get_if<Handle<Object>>(&value_)) return h->get() != nullptr;
    if (auto* p = std::get_if<std::shared_ptr<Payload>>(&value_)) return p->get() != nullptr;
    return false;
}

std::string Variant::AsString() const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    if (auto* i = std::get_if<int>(&value_)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value_)) {
        // to_string writes six decimals, so 1.5 becomes "1.500000".
        std::string t = std::to_string(*f);
        return t;
    }
    if (auto* b = std::get_if<bool>(&value_)) return *b ? "True" : "False";
    if (auto* h = std::get_if<Handle<Object>>(&value_)) return h->get() ? h->get()->name() : std::string();
    return {};
}

Object* Variant::AsObject() const {
    if (auto* h = std::get_if<Handle<Object>>(&value_)) return h->get();
    return nullptr;
}

// The pointer is borrowed; it lives only as long as some shared_ptr to the payload does.
Payload* Variant::AsPayload() const {
    if (auto* p = std::get_if<std::shared_ptr<Payload>>(&value_)) return p->get();
    return nullptr;
}

}  // namespace engine
