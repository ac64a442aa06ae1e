/*
 * Builds the repeated item list of the garage's current vehicle and fills the scroller's cells
 * from it. Start attaches the source and loads it; later rebuilds ask the garage again, so they
 * follow a change of vehicle.
 */
#include "meta/garage/PaintItemControl.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "meta/garage/BuyCarControl.h"
#include "meta/garage/CarItemsView.h"
#include "meta/garage/Garage.h"

PR_REGISTER(PaintItemControl) {
    type.Field("scroller", &PaintItemControl::scroller);
    type.Field("cellViewPrefab", &PaintItemControl::cellViewPrefab);
    type.Field("garage", &PaintItemControl::garage);
    type.Field("CellViewSize", &PaintItemControl::CellViewSize);
}

PR_REGISTER(WheelItemControl) {}

using namespace engine;

// The source is attached before LoadData, whose reload needs it to ask for cells.
void PaintItemControl::Start() {
    if (RecyclingScroller* list = scroller.get()) list->SetDataSource(this);
    LoadData();
}

// Clearing first means that no garage or no vehicle gives an empty carousel instead of the
// previous vehicle's items.
void PaintItemControl::Build() {
    _data.clear();
    Garage* g = garage.get();
    const auto car = g ? g->GetNowCar() : nullptr;
    if (!car) return;
    const auto items = Items(*car);
    for (int r = 0; r < Repeat(); ++r)
        for (const auto& item : items)
            if (item) _data.push_back(item);
}

void PaintItemControl::JumpTo(int i) {
    RecyclingScroller* list = scroller.get();
    if (!loaded() || !list || _data.empty()) return;
    const int repeat = std::max(1, list->dataNumberMuti);
    // Aims at the second copy, two cells early: with 6 items repeated 3 times, item 1 gives 1 + 18
    // / 3 - 2 = 5, and its cell at index 7 stands two places further.
    list->JumpToDataIndex(i + static_cast<int>(_data.size()) / repeat - 2);
}

RecyclingCellView* PaintItemControl::GetCellView(RecyclingScroller* list, int dataIndex, int) {
    auto* cell = dynamic_cast<CarItemsView*>(list->GetCellView(cellViewPrefab.get()));
    if (!cell || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return cell;
    // At least 1, since it divides the data size to get the count of distinct items.
    const int repeat = std::max(1, list->dataNumberMuti);
    cell->number = BuyCarControl::ItemNumber(dataIndex, static_cast<int>(_data.size()) / repeat);
    cell->gameObject()->set_name("Cell_" + std::to_string(dataIndex) + "_" + std::to_string(cell->number));
    cell->scroller = list;
    cell->garage = garage;
    cell->type = Kind();
    cell->SetData(_data[dataIndex]);
    return cell;
}
