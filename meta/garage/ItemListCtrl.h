#pragma once
// The older item list: one ItemBuyButton a item, copied from a hidden template button, in a row
// under `panel` (x = 60 × i + 35) with the panel sized to 100 × count by 100. No screen of the game
// shows it yet.
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/GDEItemData.h"
#include "meta/garage/ItemBuyButton.h"

class ItemListCtrl : public engine::MonoBehaviour {
    PR_TYPE(ItemListCtrl, engine::MonoBehaviour)
public:
    engine::Handle<engine::RectTransform> panel;
    engine::Handle<ItemBuyButton> itemTemplate;
    std::vector<engine::Handle<ItemBuyButton>> buttons;

    // Destroys the buttons of the previous list and makes one a item.
    void CreatList(const std::vector<std::shared_ptr<GDEItemData>>& items);
};
