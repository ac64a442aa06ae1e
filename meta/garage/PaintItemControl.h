#pragma once
// The paint carousel's data source: the shown vehicle's paints repeated R times; WheelItemControl
// does the same with its wheels.
//
//   paints->JumpTo(0);   // centres item 0: data index 0 + N − 2
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RecyclingScroller.h"
#include "framework/data/GDECarData.h"
#include "framework/data/GDEItemData.h"
#include "meta/garage/ItemType.h"

class Garage;
class CarItemsView;

class PaintItemControl : public engine::MonoBehaviour, public engine::IRecyclingScrollerDelegate {
    PR_TYPE(PaintItemControl, engine::MonoBehaviour)
public:
    std::vector<std::shared_ptr<GDEItemData>> _data;
    engine::Handle<engine::RecyclingScroller> scroller;
    engine::Handle<CarItemsView> cellViewPrefab;
    engine::Handle<Garage> garage;
    float CellViewSize = 113;

    void Start() override;
    void LoadData();
    void FreshView(bool reload);
    void JumpTo(int i);
    bool loaded() const { return loaded_; }

    int GetNumberOfCells(engine::RecyclingScroller*) override { return static_cast<int>(_data.size()); }
    float GetCellViewSize(engine::RecyclingScroller*, int) override { return CellViewSize; }
    engine::RecyclingCellView* GetCellView(engine::RecyclingScroller* list, int dataIndex, int cellIndex) override;

protected:
    virtual ItemType Kind() const { return ItemType::paint; }
    virtual GDERefList<GDEItemData> Items(const GDECarData& car) const { return car.paint_list(); }

private:
    void Build();
    bool loaded_ = false;
};

class WheelItemControl : public PaintItemControl {
    PR_TYPE(WheelItemControl, PaintItemControl)
protected:
    ItemType Kind() const override { return ItemType::wheel; }
    GDERefList<GDEItemData> Items(const GDECarData& car) const override { return car.wheel_list(); }
};
