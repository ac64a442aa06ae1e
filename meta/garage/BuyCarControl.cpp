/*
 * Feeds the vehicle carousel from the garage. Start registers this object as the list's data
 * source before it loads, Build fills _data with Repeat() copies of the car list, and GetCellView
 * turns a data index back into a vehicle number as it fills a cell.
 */
#include "meta/garage/BuyCarControl.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "meta/garage/BuyCarItemView.h"
#include "meta/garage/Garage.h"

PR_REGISTER(BuyCarControl) {
    type.Field("scroller", &BuyCarControl::scroller);
    type.Field("startNumber", &BuyCarControl::startNumber);
    type.Field("cellViewPrefab", &BuyCarControl::cellViewPrefab);
    type.Field("garage", &BuyCarControl::garage);
    type.Field("CellViewSize", &BuyCarControl::CellViewSize);
}

using namespace engine;

void BuyCarControl::Start() {
    if (RecyclingScroller* list = scroller.get()) list->SetDataSource(this);
    LoadData();
}

void BuyCarControl::Build() {
    _data.clear();
    Garage* g = garage.get();
    // The old data is already cleared, so without a garage the carousel ends up empty.
    if (!g) return;
    for (int r = 0; r < Repeat(); ++r)
        for (const auto& car : g->cars()) _data.push_back(car);
}

void BuyCarControl::JumpTo(int i) {
    RecyclingScroller* list = scroller.get();
    if (!loaded() || !list || _data.empty()) return;
    // With 5 cars repeated 3 times, _data has 15 entries and vehicle 0 jumps to index 13.
    list->JumpToDataIndex(i + static_cast<int>(_data.size()) - 2);
}

RecyclingCellView* BuyCarControl::GetCellView(RecyclingScroller* list, int dataIndex, int) {
    auto* cell = dynamic_cast<BuyCarItemView*>(list->GetCellView(cellViewPrefab.get()));
    // For an index outside the data the cell is returned without being filled.
    if (!cell || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return cell;
    const int items = Repeat() > 0 ? static_cast<int>(_data.size()) / Repeat() : 0;
    // With 5 cars, data index 13 gives 13 - 2 * 5 = 3.
    cell->number = ItemNumber(dataIndex, items);
    cell->gameObject()->set_name("Cell_" + std::to_string(dataIndex) + "_" + std::to_string(cell->number));
    cell->scroller = list;
    cell->garage = garage;
    cell->SetData(_data[dataIndex]);
    return cell;
}
