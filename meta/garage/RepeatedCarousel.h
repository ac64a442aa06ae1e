#pragma once
// What the garage's looping carousels share (vehicles, paints, wheels): the shown records repeated
// by the list's dataNumberMuti, rebuilt on demand, and the redraw after a rebuild. Each carousel
// says which records it shows and fills its own cells.
//
//   control->LoadData();       // build and show from the start
//   control->Rebuild(false);   // after a purchase: rebuild, redraw the cells in place
#include <algorithm>
#include <memory>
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
