/*
 * MakeList clones the tile template until the count is met, adds page backgrounds on the way,
 * places the tiles through Layout and finally destroys both templates. GridPosition turns a tile
 * index into page, row and column, and Layout uses either that or the LevelPosition list kept by
 * hand. SavePositions fills that list from where the tiles stand now. Update repeats the layout
 * only while freashPosition is set, so changed distances show at once.
 */
#include "meta/levelmap/LevelListMaker.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

PR_REGISTER(LevelListMaker) {
    type.Field("copyLevel", &LevelListMaker::copyLevel);
    type.Field("pagebg", &LevelListMaker::pagebg);
    type.Field("tileX", &LevelListMaker::tileX);
    type.Field("tileY", &LevelListMaker::tileY);
    type.Field("tileXDistance", &LevelListMaker::tileXDistance);
    type.Field("tileYDistance", &LevelListMaker::tileYDistance);
    type.Field("pageDistance", &LevelListMaker::pageDistance);
    type.Field("makeNumber", &LevelListMaker::makeNumber);
    type.Field("positionOffset", &LevelListMaker::positionOffset);
    type.Field("useYDir", &LevelListMaker::useYDir);
    type.Field("autoMaker", &LevelListMaker::autoMaker);
    type.Field("freashPosition", &LevelListMaker::freashPosition);
    type.Field("FreashPosition_ByHand", &LevelListMaker::FreashPosition_ByHand);
    type.Field("LevelPosition", &LevelListMaker::LevelPosition);
}

namespace {
// Interface objects are placed by anchored position; an object without a RectTransform gets a
// local position with z 0 instead.
void SetAnchored(engine::GameObject* go, const engine::Vector2& p) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) rect->set_anchoredPosition(p);
    else go->transform()->set_localPosition(engine::Vector3(p.x, p.y, 0));
}

// The copy goes under the original's own parent, so both share one coordinate space, and its name
// extends the original's: a template "Tile" gives "Tile_0", "Tile_1" and so on.
engine::GameObject* Clone(engine::GameObject* original, const std::string& name) {
    engine::Transform* parent = original->transform()->parent();
    engine::GameObject* copy = engine::Instantiate(original, parent);
    copy->transform()->set_localScale(original->transform()->localScale());
    copy->set_name(original->name() + "_" + name);
    return copy;
}
}  // namespace

void LevelListMaker::Awake() {
    if (autoMaker) MakeList(makeNumber);
}

void LevelListMaker::Update() {
    if (!list.empty() && freashPosition) Layout();
}

// Levels count from 1 and pages from 0: with 10 tiles a page, level 10 gives 9 / 10 = page 0 and
// level 11 gives page 1. A page size of zero or less yields page 0 and avoids the division.
int LevelListMaker::GetLevelPage(int level) const {
    const int per = GetPageCountPer();
    return per > 0 ? (level - 1) / per : 0;
}

std::vector<engine::Handle<engine::GameObject>>& LevelListMaker::MakeList(int number) {
    list.clear();
    pages_ = 0;
    engine::GameObject* tile = copyLevel.get();
    if (!tile) {
        engine::Log::Warning("LevelListMaker: no template to copy", this);
        return list;
    }
    const int per = GetPageCountPer();
    int page = 0;
    for (int made = 1; made <= kMaxTiles; ++made) {
        list.emplace_back(Clone(tile, std::to_string(made - 1)));
        // Reached or passed: a count of zero or less still ends after the one tile.
        if (made >= number) break;
        engine::GameObject* bg = pagebg.get();
        // With 10 tiles a page, the first background follows tile 1 and the second follows tile
        // 10, when 10 / 10 reaches page 1. The break above comes first, so a list of exactly 10
        // tiles gets one background and a list of 11 gets two.
        if (bg && per > 0 && made / per == page) {
            engine::GameObject* copy = Clone(bg, std::to_string(page));
            const float at = page * pageDistance;
            SetAnchored(copy, useYDir ? engine::Vector2(0, at) : engine::Vector2(at, 0));
            // Siblings in a canvas are drawn in order, so the first place puts the background
            // behind the tiles beside it.
            copy->transform()->SetAsFirstSibling();
            ++page;
        }
    }
    pages_ = page;
    Layout();
    if (copyLevel.get()) engine::Destroy(copyLevel.get());
    if (pagebg.get()) engine::Destroy(pagebg.get());
    return list;
}

engine::Vector2 LevelListMaker::GridPosition(int index) const {
    const int per = std::max(1, GetPageCountPer());
    const int columns = std::max(1, tileX);
    // Page, row and column in turn: with 5 columns and 10 tiles a page, index 13 is page 1, row 3
    // / 5 = 0, column 3. Both divisors were raised to at least 1 above, so a zero tile count
    // cannot divide by zero.
    const int i = index / per, j = (index % per) / columns, k = (index % per) % columns;
    if (useYDir)
        return {tileXDistance * k + positionOffset.x, positionOffset.y + pageDistance * i + tileYDistance * j};
    return {positionOffset.x + pageDistance * i + tileXDistance * k, tileYDistance * j + positionOffset.y};
}

void LevelListMaker::Layout() {
    for (size_t n = 0; n < list.size(); ++n) {
        engine::GameObject* go = list[n].get();
        if (!go) continue;
        if (FreashPosition_ByHand) {
            // A tile beyond the end of LevelPosition keeps the place it has.
            if (n < LevelPosition.size()) SetAnchored(go, engine::Vector2(LevelPosition[n].x, LevelPosition[n].y));
        } else {
            SetAnchored(go, GridPosition(static_cast<int>(n)));
        }
    }
}

void LevelListMaker::SavePositions() {
    LevelPosition.clear();
    for (const auto& h : list) {
        engine::GameObject* go = h.get();
        if (!go) continue;
        engine::Vector2 p;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) p = rect->anchoredPosition();
        else p = engine::Vector2(go->transform()->localPosition().x, go->transform()->localPosition().y);
        LevelPosition.emplace_back(p.x, p.y, 0);
    }
}
