#pragma once
// Key-by-key reading for hand-written codecs of value types (a wheel, a camera view, a sound
// group): each key that is there is read with its field's codec, an absent key keeps the value it
// had (the default).
//
//   ReadKey(j, "SteerAngle", out.SteerAngle, ctx);
#include "engine/core/FieldCodec.h"

namespace engine {

template <class T>
void ReadKey(const nlohmann::json& j, const char* key, T& value, FieldReadContext& ctx) {
    auto it = j.find(key);
    if (it != j.end()) FieldCodec<T>::Read(*it, value, ctx);
}

}  // namespace engine
