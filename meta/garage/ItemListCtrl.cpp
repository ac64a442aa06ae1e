/*
 * Rebuilds a row of item buttons from scratch by copying a template, and keeps handles to the
 * copies so that the next call can remove them.
 */
#include "meta/garage/ItemListCtrl.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

PR_REGISTER(ItemListCtrl) {
    type.Field("panel", &ItemListCtrl::panel);
    type.Field("itemTemplate", &ItemListCtrl::itemTemplate);
}

using namespace engine;

void ItemListCtrl::CreatList(const std::vector<std::shared_ptr<GDEItemData>>& items) {
    for (auto& b : buttons)
        if (ItemBuyButton* button = b.get()) Destroy(button->gameObject());
    buttons.clear();
    RectTransform* parent = panel.get();
    if (parent) parent->set_sizeDelta(Vector2(100.0f * static_cast<float>(items.size()), 100));
    ItemBuyButton* original = itemTemplate.get();
    // By now the old buttons are gone and the panel is resized, so a missing template leaves an
    // empty row.
    if (!original) {
        if (!items.empty()) Log::Warning("Item list: no template button; the list stays empty", gameObject());
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        GameObject* copy = Instantiate(original->gameObject(), parent ? static_cast<Transform*>(parent) : transform());
        // The template is hidden, so its copy has to be switched on.
        copy->SetActive(true);
        Transform* t = copy->transform();
        const Vector3 at = original->transform()->localPosition();
        // Three items stand at x = 35, 95 and 155 in a panel 300 wide; the height comes from the
        // template.
        t->set_localPosition(Vector3(60.0f * static_cast<float>(i) + 35, at.y, 0));
        t->set_localScale(Vector3(1, 1, 1));
        auto* button = copy->GetComponent<ItemBuyButton>();
        button->LoadData(items[i]);
        buttons.push_back(button);
    }
}
