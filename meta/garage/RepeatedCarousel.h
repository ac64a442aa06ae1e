#pragma once
// What the garage's looping carousels share (vehicles, paints, wheels): the shown records repeated
// by the list's dataNumberMuti, rebuilt on demand, and the redraw after a rebuild. Each carousel
// says which records it shows and fills its own cells; a picked cell slides to the centre first
// (CentreCarouselCell).
//
//   control->LoadData();       // build and show from the start
//   control->Rebuild(false);   // after a purchase: rebuild, redraw the cells in place
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/RecyclingScroller.h"

template <class Record>
class RepeatedCarousel : public engine::IRecyclingScrollerDelegate {
public:
    std::vector<std::shared_ptr<Record>> _data;

    void LoadData() {
        Build();
        loaded_ = true;
        if (engine::RecyclingScroller* list = List()) list->ReloadData(0);
    }
    // Rebuilds the data and redraws: a reload starts the list again, else only the shown cells
    // redraw. Before LoadData (no data) this does nothing.
    void Rebuild(bool reload) {
        if (!loaded_) return;
        Build();
        engine::RecyclingScroller* list = List();
        if (!list) return;
        if (reload) list->ReloadData(0);
        list->RefreshActiveCellViews();
    }
    bool loaded() const { return loaded_; }
    int GetNumberOfCells(engine::RecyclingScroller*) override { return static_cast<int>(_data.size()); }

protected:
    virtual engine::RecyclingScroller* List() = 0;
    // Fills _data with the shown records, Repeat() times over.
    virtual void Build() = 0;
    // How often the records repeat; once without a list.
    int Repeat() {
        engine::RecyclingScroller* list = List();
        return list ? std::max(0, list->dataNumberMuti) : 1;
    }

private:
    bool loaded_ = false;
};

// Slides the cell's list in a fifth of a second until the cell stands where the list centres, then
// runs `done`; without a list `done` runs at once.
inline void CentreCarouselCell(engine::RecyclingCellView& cell, std::function<void()> done) {
    engine::RecyclingScroller* list = cell.scroller.get();
    if (!list) {
        done();
        return;
    }
    int target = cell.dataIndex - list->centerNumber;
    if (target < 0) target += list->NumberOfCells();
    list->JumpToDataIndex(target, 0, 0, true, engine::RecyclingScroller::TweenType::linear, 0.2f, std::move(done));
}
