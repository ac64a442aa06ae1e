#pragma once
// Shows the interface items of the current mode: each entry names a mode button, its items are
// shown while that button's mode is current and hidden otherwise (an item listed under a shown
// and a hidden entry ends shown), and the entry's initAction runs while it is current. Applied at
// start (or at Awake with setInAwake) and on every "SetModeUI" of the scene's bus, which it
// observes again after each scene load.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "meta/modes/ModeSelectBaseButton.h"

struct ModeItems {
    engine::Handle<ModeSelectBaseButton> modeType;
    engine::UIEvent<> initAction;
    std::vector<engine::Handle<engine::GameObject>> items;
};

namespace engine {
// {"modeType": {"ref": ...}, "initAction": [...], "items": [{"ref": ...}, ...]}
template <>
struct FieldCodec<ModeItems, void> {
    static void Read(const nlohmann::json& j, ModeItems& out, FieldReadContext& ctx) {
        if (!j.is_object()) {
            ctx.Warn("expected a mode entry object, got " + j.dump());
            return;
        }
        if (auto it = j.find("modeType"); it != j.end()) FieldCodec<Handle<ModeSelectBaseButton>>::Read(*it, out.modeType, ctx);
        if (auto it = j.find("initAction"); it != j.end()) FieldCodec<UIEvent<>>::Read(*it, out.initAction, ctx);
        if (auto it = j.find("items"); it != j.end())
            FieldCodec<std::vector<Handle<GameObject>>>::Read(*it, out.items, ctx);
    }
    static nlohmann::json Write(const ModeItems& v, FieldWriteContext& ctx) {
        return {{"modeType", FieldCodec<Handle<ModeSelectBaseButton>>::Write(v.modeType, ctx)},
                {"initAction", FieldCodec<UIEvent<>>::Write(v.initAction, ctx)},
                {"items", FieldCodec<std::vector<Handle<GameObject>>>::Write(v.items, ctx)}};
    }
};
}  // namespace engine

class ModeSelectUISetter : public engine::MonoBehaviour {
    PR_TYPE(ModeSelectUISetter, engine::MonoBehaviour)
public:
    bool setInAwake = false;
    std::vector<bool> flags;  // worked out at each apply, so not a template field
    std::vector<ModeItems> modeItems;

    // flags[i] = entry i's button is the current mode; shows and hides the items, then raises
    // the current entries' initAction.
    void SetModeUI();
    // With `all` every entry's items are shown and no initAction runs.
    void SetModeUI(const std::vector<bool>& givenFlags, bool all);

    void Awake() override;
    void Start() override;

private:
    void Observe();
};
