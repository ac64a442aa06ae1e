/*
 * Turns a stored push record into a call on the scene's WidgetManager, and moves such records to
 * and from JSON. Push looks the manager up at the time of the call, so a record can be kept across
 * scenes. Reading fills only the keys that are present, while writing puts out all seven values.
 */
#include "framework/widget/WidgetPushData.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "framework/widget/WidgetManager.h"

namespace Orvix::Widget {

Widget* WidgetPushData::Push() const {
    WidgetManager* manager = WidgetManager::Instance();
    if (!manager) {
        engine::Log::Error("No WidgetManager in this scene to push " + Orvix::Widget::ToString(id));
        return nullptr;
    }
    return manager->Push(compositieId, id, options());
}

// isPlayShowTween is left out of the text, so two records that print alike can still compare
// unequal.
std::string WidgetPushData::ToString() const {
    using engine::BoolToString;
    return Orvix::Widget::ToString(compositieId) + ", " + Orvix::Widget::ToString(id) + ", " +
           BoolToString(isPlayHideTween) + ", " + BoolToString(lastActive) + ", " + BoolToString(lastInteractive) +
           ", " + BoolToString(firstChild);
}

}  // namespace Orvix::Widget

void engine::FieldCodec<Orvix::Widget::WidgetPushData>::Read(const nlohmann::json& j,
                                                             Orvix::Widget::WidgetPushData& out,
                                                             FieldReadContext& ctx) {
    // A value that is not an object is warned about and leaves `out` as it was.
    if (!j.is_object()) {
        ctx.Warn("expected a widget push record, got " + j.dump());
        return;
    }
    // Both helpers skip an absent key, which is how the record's defaults survive a partial
    // object: {"id": "ShopPanel"} changes nothing but the id.
    auto id = [&](const char* key, Orvix::Widget::WidgetName& v) {
        if (auto it = j.find(key); it != j.end()) FieldCodec<Orvix::Widget::WidgetName>::Read(*it, v, ctx);
    };
    auto flag = [&](const char* key, bool& v) {
        if (auto it = j.find(key); it != j.end()) FieldCodec<bool>::Read(*it, v, ctx);
    };
    id("compositieId", out.compositieId);
    id("id", out.id);
    flag("isPlayHideTween", out.isPlayHideTween);
    flag("lastActive", out.lastActive);
    flag("lastInteractive", out.lastInteractive);
    flag("firstChild", out.firstChild);
    flag("isPlayShowTween", out.isPlayShowTween);
}

nlohmann::json engine::FieldCodec<Orvix::Widget::WidgetPushData>::Write(const Orvix::Widget::WidgetPushData& v,
                                                                        FieldWriteContext&) {
    // Ids are written as numbers, so renaming an enum member does not change the written data, but
    // renumbering one does.
    return {{"compositieId", static_cast<int>(v.compositieId)},
            {"id", static_cast<int>(v.id)},
            {"isPlayHideTween", v.isPlayHideTween},
            {"lastActive", v.lastActive},
            {"lastInteractive", v.lastInteractive},
            {"firstChild", v.firstChild},
            {"isPlayShowTween", v.isPlayShowTween}};
}
