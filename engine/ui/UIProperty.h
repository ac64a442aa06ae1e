#pragma once
// Registers a serialised field read and written through accessors (for values whose setter does
// more than store them). A value that cannot be read leaves the current one in place.
#include <string>
#include <utility>

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

template <class V, class T, class Get, class Set>
void Property(TypeBuilder<T>& type, const std::string& name, Get get, Set set) {
    type.info().AddField({name,
                          [get, set](Object* o, const nlohmann::json& j, FieldReadContext& ctx) {
                              T& self = *static_cast<T*>(o);
                              V value = get(std::as_const(self));
                              FieldCodec<V>::Read(j, value, ctx);
                              set(self, value);
                          },
                          [get](const Object* o, FieldWriteContext& ctx) {
                              return FieldCodec<V>::Write(get(*static_cast<const T*>(o)), ctx);
                          }});
}

}  // namespace engine::ui
