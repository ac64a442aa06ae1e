#include "engine/ui/UIEnumCodec.h"

namespace engine::ui {

bool ReadNamedEnum(const nlohmann::json& j, const char* const* names, int count, int& value, FieldReadContext& ctx) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v >= count) {
            ctx.Warn("enumeration value " + std::to_string(v) + " is out of range");
            return false;
        }
        value = v;
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (int i = 0; i < count; ++i)
            if (s == names[i]) {
                value = i;
                return true;
            }
        ctx.Warn("unknown enumeration member '" + s + "'");
        return false;
    }
    ctx.Warn("expected an enumeration number or name, got " + j.dump());
    return false;
}

}  // namespace engine::ui
