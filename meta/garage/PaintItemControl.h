/*
 * Splits the carousel work between a shared base and two small hooks. RepeatedCarousel decides
 * when to build and redraw, PaintItemControl supplies the list, the data and the cells, and Kind
 * and Items choose which of the vehicle's lists is used.
 */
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
#include "meta/garage/RepeatedCarousel.h"

class Garage;
class CarItemsView;

class PaintItemControl : public engine::MonoBehaviour, public RepeatedCarousel<GDEItemData> {
    PR_TYPE(PaintItemControl, engine::MonoBehaviour)
public:
    engine::Handle<engine::RecyclingScroller> scroller;
    engine::Handle<CarItemsView> cellViewPrefab;
    engine::Handle<Garage> garage;
    // Returned for every index, so all cells of the carousel have the same size.
    float CellViewSize = 113;

    void Start() override;
    // True starts the list again, false keeps its position; before Start has loaded the data
    // neither has an effect.
    void FreshView(bool reload) { Rebuild(reload); }
    void JumpTo(int i);

    float GetCellViewSize(engine::RecyclingScroller*, int) override { return CellViewSize; }
    engine::RecyclingCellView* GetCellView(engine::RecyclingScroller* list, int dataIndex, int cellIndex) override;

protected:
    // Kind is stamped on each cell and must agree with the list that Items returns.
    virtual ItemType Kind() const { return ItemType::paint; }
    virtual GDERefList<GDEItemData> Items(const GDECarData& car) const { return car.paint_list(); }

private:
    engine::RecyclingScroller* List() override { return scroller.get(); }
    void Build() override;
};

class WheelItemControl : public PaintItemControl {
    PR_TYPE(WheelItemControl, PaintItemControl)
protected:
    ItemType Kind() const override { return ItemType::wheel; }
    GDERefList<GDEItemData> Items(const GDECarData& car) const override { return car.wheel_list(); }
};
