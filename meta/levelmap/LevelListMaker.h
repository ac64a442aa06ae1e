#pragma once
// Clones a template into a paged grid: `tileX` × `tileY` tiles per page, pages side by side
// (or stacked with `useYDir`), an optional page background behind each page. The templates are
// destroyed once the list is made.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class LevelListMaker : public engine::MonoBehaviour {
    PR_TYPE(LevelListMaker, engine::MonoBehaviour)
public:
    // A bound on the clones, whatever the count asked for.
    static constexpr int kMaxTiles = 1000000;

    engine::Handle<engine::GameObject> copyLevel, pagebg;
    int tileX = 5, tileY = 2;
    float tileXDistance = 10, tileYDistance = 10;
    float pageDistance = 1280;
    int makeNumber = 30;
    engine::Vector2 positionOffset;
    bool useYDir = false;
    bool autoMaker = false;
    bool freashPosition = false;
    std::vector<engine::Handle<engine::GameObject>> list;
    bool FreashPosition_ByHand = false;
    std::vector<engine::Vector3> LevelPosition;

    // Makes at least one tile and stops once `number` are made.
    std::vector<engine::Handle<engine::GameObject>>& MakeList(int number);
    int GetPageCountPer() const { return tileX * tileY; }
    int GetLevelPage(int level) const;
    void SavePositions();
    // The anchored position of tile `index` on the grid.
    engine::Vector2 GridPosition(int index) const;
    int PageBackgrounds() const { return pages_; }

    void Awake() override;
    void Update() override;

private:
    void Layout();
    int pages_ = 0;
};
