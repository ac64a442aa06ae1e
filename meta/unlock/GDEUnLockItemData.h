#pragma once
// A price: the coins asked and the unlock kind naming the ways offered. In templates:
//   "unLockItemPrice": {"money": 1500, "unlockType": "CoinAndWatchAd"}
#include "engine/core/FieldCodec.h"
#include "meta/unlock/GDEUnlockTypeDataKeys.h"

struct GDEUnLockItemData {
    int money = 0;
    GDEUnlockTypeDataKeys unlockType = GDEUnlockTypeDataKeys::None;
};

namespace engine {
template <>
struct FieldCodec<GDEUnLockItemData, void> {
    static void Read(const nlohmann::json& j, GDEUnLockItemData& out, FieldReadContext& ctx) {
        if (!j.is_object()) {
            ctx.Warn("expected a price object, got " + j.dump());
            return;
        }
        if (auto m = j.find("money"); m != j.end()) FieldCodec<int>::Read(*m, out.money, ctx);
        if (auto t = j.find("unlockType"); t != j.end()) FieldCodec<GDEUnlockTypeDataKeys>::Read(*t, out.unlockType, ctx);
    }
    static nlohmann::json Write(const GDEUnLockItemData& v, FieldWriteContext&) {
        return {{"money", v.money}, {"unlockType", static_cast<int>(v.unlockType)}};
    }
};
}  // namespace engine
