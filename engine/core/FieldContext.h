#pragma once
// What field registration needs to name without the JSON library: the reading and writing
// contexts and the codec template. Headers include this (through TypeRegistry.h); the codecs
// themselves live in FieldCodec.h, which only source files include.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonSpot;

class Object;
class TypeInfo;

// What a codec may ask of the loader while it reads a file.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // {"ref": "Root/Child", "component": "Button"} inside the file being read, or
    // {"id": n, "gen": g} for a live object outside it (cloning). nullptr when not found.
    virtual Object* ResolveReference(const nlohmann::json& ref, const TypeInfo* wanted) = 0;
    // References are resolved once every object of the file exists.
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    void RunDeferred();
    // Logs one warning naming the file and the problem.
    void Warn(const std::string& message);
    std::string source;  // the file or template being read, for messages
    // The place being read, when the reader tracks it (named in messages instead of `source`);
    // its text is made only when a warning needs it.
    const JsonSpot* spot = nullptr;

private:
    std::vector<std::function<void()>> deferred_;
};

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    virtual nlohmann::json ReferenceTo(const Object* object) = 0;
};

// Reads and writes one field type:
//   static void Read(const nlohmann::json&, T&, FieldReadContext&);
//   static nlohmann::json Write(const T&, FieldWriteContext&);
// A value type's header may declare its specialisation with these two members defined in its
// source file; the general codecs are in FieldCodec.h.
template <class T, class = void>
struct FieldCodec;

}  // namespace engine
