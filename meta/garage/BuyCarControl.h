#pragma once
// The vehicle carousel's data source: the shown page's vehicles, repeated by the list's
// dataNumberMuti (R) so the looping list has N × R cells.
//
//   control->JumpTo(0);   // centres vehicle 0: data index 0 + N × R − 2
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RecyclingScroller.h"
#include "framework/data/GDECarData.h"
#include "meta/garage/RepeatedCarousel.h"

class Garage;
class BuyCarItemView;

class BuyCarControl : public engine::MonoBehaviour, public RepeatedCarousel<GDECarData> {
    PR_TYPE(BuyCarControl, engine::MonoBehaviour)
public:
    engine::Handle<engine::RecyclingScroller> scroller;
    int startNumber = 2;
    engine::Handle<BuyCarItemView> cellViewPrefab;
    engine::Handle<Garage> garage;
    float CellViewSize = 113;

    void Start() override;
    // Before Start (no data) this does nothing.
    void freshData(bool reload) { Rebuild(reload); }
    void JumpTo(int i);
    // Item index of data index d with N distinct items: d − trunc(d / N) × N.
    static int ItemNumber(int dataIndex, int items) { return items > 0 ? dataIndex - (dataIndex / items) * items : 0; }

    float GetCellViewSize(engine::RecyclingScroller*, int) override { return CellViewSize; }
    engine::RecyclingCellView* GetCellView(engine::RecyclingScroller* list, int dataIndex, int cellIndex) override;

private:
    engine::RecyclingScroller* List() override { return scroller.get(); }
    void Build() override;
};
