#pragma once
// A vehicle cell of the garage carousel: the vehicle's icon, its lock and its gift mark. A click
// centres the cell and then shows that vehicle.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScroller.h"
#include "framework/data/GDECarData.h"

class Garage;

class BuyCarItemView : public engine::RecyclingCellView {
    PR_TYPE(BuyCarItemView, engine::RecyclingCellView)
public:
    std::shared_ptr<GDECarData> _data;
    engine::Handle<engine::Image> view;
    engine::Handle<engine::GameObject> lockObj, giftImage;
    engine::Handle<Garage> garage;
    int number = 0;
    int _number = 0;

    void SetData(std::shared_ptr<GDECarData> record);
    void SetLock(bool flag);
    void RefreshCellView() override;
    void OnClick();
};
