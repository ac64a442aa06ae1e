#pragma once
// Registers a serialised field read and written through accessors (for values whose setter does
// more than store them); see TypeBuilder::Property. Source files only: it brings in the codecs.
#include <string>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {

template <class V, class T, class Get, class Set>
void Property(TypeBuilder<T>& type, const std::string& name, Get get, Set set) {
    type.template Property<V>(name, std::move(get), std::move(set));
}

}  // namespace engine::ui
