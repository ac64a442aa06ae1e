#pragma once
// A horizontal list that shows many cells with few views: its data source says how many cells
// there are, how wide each is, and fills a view for a data index; views that scroll out of sight
// go back to a pool and are handed out again by GetCellView. Only the cells in view, plus one on
// each side, hold a view.
//
//   scroller->SetDataSource(this);          // GetNumberOfCells, GetCellViewSize, GetCellView
//   scroller->ReloadData();
//   scroller->JumpToDataIndex(12, 0, 0, true, RecyclingScroller::TweenType::linear, 0.2f, done);
//
// Looping: the cells are laid out three times over; a jump goes to the nearest copy of its
// target, and a scroll that leaves the middle copy moves back into it unseen. Snapping: after a
// drag the list glides until its speed is at most snapVelocityThreshold (checked at the end of
// each frame), centres the cell under its watch point, and then raises onDragEnd with
// (snapped cell index + centerNumber) mod (cell count / dataNumberMuti): the item index of the
// centre cell when the source repeats its items dataNumberMuti times.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RecyclingScroller;

// A view of one cell; `dataIndex` is the cell it shows now.
class RecyclingCellView : public MonoBehaviour {
    PR_TYPE(RecyclingCellView, MonoBehaviour)
public:
    int dataIndex = -1;
    int cellIndex = -1;
    Handle<RecyclingScroller> scroller;
    // Redraw from the data already held (RefreshActiveCellViews).
    virtual void RefreshCellView() {}
};

class IRecyclingScrollerDelegate {
public:
    virtual ~IRecyclingScrollerDelegate() = default;
    virtual int GetNumberOfCells(RecyclingScroller* scroller) = 0;
    virtual float GetCellViewSize(RecyclingScroller* scroller, int dataIndex) = 0;
    virtual RecyclingCellView* GetCellView(RecyclingScroller* scroller, int dataIndex, int cellIndex) = 0;
};

class RecyclingScroller : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    PR_TYPE(RecyclingScroller, UIBehaviour)
public:
    enum class TweenType { immediate = 0, linear = 1 };

    Handle<RectTransform> content;   // the cells' parent, moved as the list scrolls
    float spacing = 0;
    bool loop = true;
    bool snapping = true;
    float snapVelocityThreshold = 100;  // pixels per second
    float snapWatchOffset = 0.5f;       // fraction of the viewport that picks the snapped cell
    float snapJumpToOffset = 0.5f;      // where the snapped cell ends, as a fraction of the viewport
    float snapCellCenterOffset = 0.5f;
    float snapTweenTime = 0.2f;
    float decelerationRate = 0.135f;    // velocity kept per second after a drag
    int dataNumberMuti = 1;             // how many times each source repeats its items
    int centerNumber = 0;               // cells from the snapped one to the centre one
    UIEvent<int> onDragEnd;

    void SetDataSource(IRecyclingScrollerDelegate* source) { source_ = source; }
    // Builds the layout again and puts the list at `scrollPositionFactor` of its length.
    void ReloadData(float scrollPositionFactor = 0);
    // Asks every active view to redraw; RefreshActive places and fills the active set anew.
    void RefreshActiveCellViews();
    void RefreshActive();
    // A pooled view made from `cellPrefab` (a new copy when the pool has none).
    RecyclingCellView* GetCellView(RecyclingCellView* cellPrefab);
    // Cells in the source (N × R for the garage's sources); on a loop the layout has 3 × that.
    int NumberOfCells() const { return numberOfCells_; }
    // The active views in cell order.
    std::vector<RecyclingCellView*> activeCellViews() const;
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                         TweenType tweenType = TweenType::immediate, float tweenTime = 0,
                         std::function<void()> jumpComplete = nullptr);
    float scrollPosition() const { return scrollPosition_; }
    void set_scrollPosition(float p);
    float velocity() const { return velocity_; }
    bool IsTweening() const { return tweening_; }
    // The list position that puts data index `dataIndex` at the given offsets, the nearest copy
    // on a loop (clamped to the list's range).
    float PositionForDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing) const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void Update() override;
    void LateUpdate() override;

private:
    float ViewportSize() const;
    float CellStart(int cellIndex) const { return starts_.empty() ? 0 : starts_[cellIndex]; }
    int CellAt(float position) const;
    float CopyLength() const;
    void Snap();
    void Layout();
    void Recycle(RecyclingCellView* view);

    IRecyclingScrollerDelegate* source_ = nullptr;
    int numberOfCells_ = 0;
    std::vector<float> sizes_, starts_;  // per laid-out cell (3 copies on a loop)
    float scrollPosition_ = 0;
    float velocity_ = 0;
    bool dragging_ = false, gliding_ = false, tweening_ = false;
    float tweenFrom_ = 0, tweenTo_ = 0, tweenTime_ = 0, tweenElapsed_ = 0;
    std::function<void()> tweenDone_;
    int snappedCell_ = -1;
    std::vector<Handle<RecyclingCellView>> active_;
    struct Pooled {
        Handle<RecyclingCellView> prefab;
        Handle<RecyclingCellView> view;
    };
    std::vector<Pooled> pool_;
    std::vector<std::pair<Handle<RecyclingCellView>, Handle<RecyclingCellView>>> prefabOf_;
};

}  // namespace engine
