/*
 * Reads enumerations, groups of floats, rotations and colours from JSON, and writes rotations and
 * colours back as arrays. Input of the wrong form is reported through FieldReadContext::Warn and
 * the codecs then leave the field as it was, so its earlier value survives. Object references are
 * not resolved while reading; they wait in the context's queue until RunDeferred.
 */
#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRead.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void FieldReadContext::RunDeferred() {
    // Deferred work may defer more (nested templates); run until none is left.
    while (!deferred_.empty()) {
        // Moved out first, because a callback that defers more work would otherwise change the
        // list being walked.
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : batch) fn();
    }
}

void FieldReadContext::Warn(const std::string& message) {
    if (spot) {
        Log::Warning(spot->Where() + ": " + message);
        return;
    }
    Log::Warning(source.empty() ? message : source + ": " + message);
}

const TypeInfo& TypeOfGameObject() { return GameObject::StaticType(); }

namespace detail {
// A numbered entry resets the count: "A", "B", {9, "C"}, "D" become 0, 1, 9 and 10.
std::vector<EnumMember> NumberEnumEntries(std::initializer_list<EnumEntry> entries) {
    std::vector<EnumMember> out;
    long long next = 0;
    for (const EnumEntry& e : entries) {
        if (e.numbered) next = e.value;
        out.push_back({next, e.name});
        ++next;
    }
    return out;
}

std::string_view LastNamePart(std::string_view qualified) {
    auto pos = qualified.rfind("::");
    return pos == std::string_view::npos ? qualified : qualified.substr(pos + 2);
}

std::optional<long long> ParseWholeNumber(const std::string& text) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    // Refuses an empty text and a lone minus sign. The limit of ten characters, sign included,
    // keeps std::stoll below from overflowing.
    if (i == text.size() || text.size() > 10) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    return std::stoll(text);
}

std::optional<long long> ReadNamedEnum(const nlohmann::json& j, const std::vector<EnumMember>& members,
                                       FieldReadContext& ctx) {
    if (j.is_number_integer()) {
        const long long v = j.get<long long>();
        for (const EnumMember& m : members)
            if (m.value == v) return v;
        ctx.Warn("enumeration value " + std::to_string(v) + " is out of range");
        return std::nullopt;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (const EnumMember& m : members)
            if (m.name == s) return m.value;
        // Text is tried as a number only after no name matched, so "9" finds the member numbered
        // 9.
        if (auto n = ParseWholeNumber(s))
            for (const EnumMember& m : members)
                if (m.value == *n) return m.value;
        ctx.Warn("unknown enumeration member '" + s + "'");
        return std::nullopt;
    }
    ctx.Warn("expected an enumeration number or name, got " + j.dump());
    return std::nullopt;
}

// On false, out may be partly filled, so callers read into a local array and assign only on
// success.
bool ReadFloats(const nlohmann::json& j, float* out, int count, FieldReadContext& ctx) {
    if (j.is_array() && static_cast<int>(j.size()) == count) {
        for (int i = 0; i < count; ++i) {
            if (!j[i].is_number()) {
                ctx.Warn("expected numbers, got " + j.dump());
                return false;
            }
            out[i] = JsonNumberAs<float>(j[i]);
        }
        return true;
    }
    if (j.is_object()) {
        static const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < count; ++i) {
            auto it = j.find(names[i]);
            // Missing or non-numeric keys count as 0 without a warning: {"y": 90} read as three
            // floats gives 0, 90, 0.
            out[i] = it != j.end() && it->is_number() ? JsonNumberAs<float>(*it) : 0.0f;
        }
        return true;
    }
    ctx.Warn("expected " + std::to_string(count) + " numbers, got " + j.dump());
    return false;
}
}  // namespace detail

void FieldCodec<Quaternion>::Read(const nlohmann::json& j, Quaternion& q, FieldReadContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        float f[4];
        if (detail::ReadFloats(j, f, 4, ctx)) q = Quaternion(f[0], f[1], f[2], f[3]);
        return;
    }
    // Everything but a four-element array is taken as Euler angles, including an object, whose "w"
    // is ignored.
    float e[3];
    if (detail::ReadFloats(j, e, 3, ctx)) q = Quaternion::Euler(e[0], e[1], e[2]);
}

// Four components match the array branch of Read, so a saved rotation skips the Euler conversion.
nlohmann::json FieldCodec<Quaternion>::Write(const Quaternion& q, FieldWriteContext&) { return {q.x, q.y, q.z, q.w}; }

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& c, FieldReadContext& ctx) {
    if (j.is_string()) {
        Color parsed;
        if (ColorUtility::TryParseHtmlString(j.get<std::string>(), parsed)) c = parsed;
        else ctx.Warn("not a colour: " + j.dump());
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
        float f[4] = {0, 0, 0, 1};
        if (detail::ReadFloats(j, f, static_cast<int>(j.size()), ctx)) c = Color(f[0], f[1], f[2], f[3]);
        return;
    }
    ctx.Warn("not a colour: " + j.dump());
}

nlohmann::json FieldCodec<Color>::Write(const Color& c, FieldWriteContext&) { return {c.r, c.g, c.b, c.a}; }

}  // namespace engine
