/*
 * Shows a long horizontal list with only the cell views near the viewport, reusing those that
 * scroll out. ReloadData must run first: it asks the source for counts and sizes and fills the
 * parallel tables sizes_ and starts_, which the position code reads. Every movement, whether drag,
 * glide, tween or jump, goes through set_scrollPosition, which moves the content and has
 * RefreshActive swap views. When looping, the tables hold three copies of the data, and the
 * position is kept around the middle one.
 */
#include "engine/ui/RecyclingScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

PR_ENUM_NAMES(engine::RecyclingScroller::TweenType, "immediate", "linear")

namespace engine {

PR_REGISTER(RecyclingCellView) {
    type.Field("dataIndex", &RecyclingCellView::dataIndex);
    type.Field("cellIndex", &RecyclingCellView::cellIndex);
}

PR_REGISTER(RecyclingScroller) {
    type.Field("content", &RecyclingScroller::content);
    type.Field("spacing", &RecyclingScroller::spacing);
    type.Field("loop", &RecyclingScroller::loop);
    type.Field("snapping", &RecyclingScroller::snapping);
    type.Field("snapVelocityThreshold", &RecyclingScroller::snapVelocityThreshold);
    type.Field("snapWatchOffset", &RecyclingScroller::snapWatchOffset);
    type.Field("snapJumpToOffset", &RecyclingScroller::snapJumpToOffset);
    type.Field("snapCellCenterOffset", &RecyclingScroller::snapCellCenterOffset);
    type.Field("snapTweenTime", &RecyclingScroller::snapTweenTime);
    type.Field("decelerationRate", &RecyclingScroller::decelerationRate);
    type.Field("dataNumberMuti", &RecyclingScroller::dataNumberMuti);
    type.Field("centerNumber", &RecyclingScroller::centerNumber);
}

float RecyclingScroller::ViewportSize() const { return rectTransform() ? rectTransform()->rect().width : 0; }

// Counts the spacing after the last cell too, because the next copy starts beyond it. Three cells
// of 100 with spacing 10 make 330, the distance between equal cells in neighbouring copies.
float RecyclingScroller::CopyLength() const {
    float length = 0;
    for (int i = 0; i < numberOfCells_; ++i) length += sizes_[i] + spacing;
    return length;
}

void RecyclingScroller::ReloadData(float scrollPositionFactor) {
    // Views go back to the pool before the tables change, since their cellIndex refers to the old
    // layout.
    for (auto& h : active_)
        if (RecyclingCellView* v = h.get()) Recycle(v);
    active_.clear();
    numberOfCells_ = source_ ? std::max(0, source_->GetNumberOfCells(this)) : 0;
    const int copies = loop ? 3 : 1;
    sizes_.assign(static_cast<size_t>(numberOfCells_) * copies, 0);
    starts_.assign(sizes_.size(), 0);
    float at = 0;
    for (size_t k = 0; k < sizes_.size(); ++k) {
        sizes_[k] = source_->GetCellViewSize(this, static_cast<int>(k) % numberOfCells_);
        starts_[k] = at;
        at += sizes_[k] + spacing;
    }
    const float copy = CopyLength();
    // Without looping, the trailing spacing is not scrollable. Ten cells of 100 with spacing 10
    // and a viewport of 300 give 1090 - 300 = 790, so factor 0.5 lands at 395. With looping the
    // range is 1100 - 300 = 800, counted from the start of the middle copy at 1100.
    const float range = std::max(0.0f, (loop ? copy : at - spacing) - ViewportSize());
    scrollPosition_ = -1;  // forces the placement
    set_scrollPosition((loop ? copy : 0) + std::clamp(scrollPositionFactor, 0.0f, 1.0f) * range);
}

// Finds the last cell starting at or before the position, so a gap belongs to the cell on its
// left. With starts 0, 110 and 220, position 215 gives cell 1. Positions before the start give 0,
// those past the end give the last cell, and an empty list gives -1.
int RecyclingScroller::CellAt(float position) const {
    if (starts_.empty()) return -1;
    auto it = std::upper_bound(starts_.begin(), starts_.end(), position);
    return std::max(0, static_cast<int>(it - starts_.begin()) - 1);
}

void RecyclingScroller::set_scrollPosition(float p) {
    const float total = starts_.empty() ? 0 : starts_.back() + sizes_.back();
    const float copy = CopyLength();
    // A tween's endpoints are fixed positions that may lie in another copy, so wrapping waits
    // until it ends. The test for copy > 0 keeps the loops below from running forever.
    if (loop && copy > 0 && !tweening_) {
        // Stay in the middle copy: the same cells lie one copy to either side.
        while (p < copy * 0.5f) p += copy;
        while (p > copy * 1.5f) p -= copy;
    }
    // Content shorter than the viewport leaves an upper limit of 0, which pins it to the start.
    p = std::clamp(p, 0.0f, std::max(0.0f, total - ViewportSize()));
    scrollPosition_ = p;
    if (RectTransform* c = content.get()) {
        c->set_sizeDelta(Vector2(total, c->sizeDelta().y));
        c->set_anchoredPosition(Vector2(-p, c->anchoredPosition().y));
    }
    RefreshActive();
}

void RecyclingScroller::RefreshActive() {
    if (sizes_.empty()) {
        for (auto& h : active_)
            if (RecyclingCellView* v = h.get()) Recycle(v);
        active_.clear();
        return;
    }
    const int last = static_cast<int>(sizes_.size()) - 1;
    // One extra cell is kept on each side of the visible ones.
    const int first = std::max(0, CellAt(scrollPosition_) - 1);
    // The last cell in view is the one under the viewport's right edge, exclusive.
    const int end = std::min(last, CellAt(scrollPosition_ + std::max(0.0f, ViewportSize() - 1e-3f)) + 1);
    std::vector<Handle<RecyclingCellView>> keep;
    // Views leaving the range are recycled before new ones are requested, so the same pass can
    // reuse them. Handles whose view is gone are dropped.
    for (auto& h : active_) {
        RecyclingCellView* v = h.get();
        if (!v) continue;
        if (v->cellIndex >= first && v->cellIndex <= end) keep.push_back(h);
        else Recycle(v);
    }
    active_.clear();
    for (int k = first; k <= end; ++k) {
        RecyclingCellView* view = nullptr;
        for (auto& h : keep)
            if (h.get() && h->cellIndex == k) view = h.get();
        if (!view && source_) {
            // Copies share data: with 10 cells, cell 23 shows data index 3.
            const int dataIndex = k % numberOfCells_;
            view = source_->GetCellView(this, dataIndex, k);
            // A cell the source gives no view for is left out, and the next refresh asks for it
            // again.
            if (!view) continue;
            view->dataIndex = dataIndex;
            view->cellIndex = k;
            view->scroller = this;
        }
        if (!view) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(view->transform())) {
            rt->set_anchorMin(Vector2(0, 0.5f));
            rt->set_anchorMax(Vector2(0, 0.5f));
            // The anchored position places the pivot and not the left edge: start 110, size 100
            // and pivot 0.5 give 160.
            rt->set_anchoredPosition(Vector2(starts_[k] + sizes_[k] * rt->pivot().x, 0));
            rt->set_sizeDelta(Vector2(sizes_[k], rt->sizeDelta().y));
        }
        active_.push_back(view);
    }
}

void RecyclingScroller::RefreshActiveCellViews() {
    for (auto& h : active_)
        if (RecyclingCellView* v = h.get()) v->RefreshCellView();
}

std::vector<RecyclingCellView*> RecyclingScroller::activeCellViews() const {
    std::vector<RecyclingCellView*> out;
    for (const auto& h : active_)
        if (RecyclingCellView* v = h.get()) out.push_back(v);
    return out;
}

RecyclingCellView* RecyclingScroller::GetCellView(RecyclingCellView* cellPrefab) {
    if (!cellPrefab) return nullptr;
    for (size_t i = 0; i < pool_.size(); ++i) {
        if (pool_[i].prefab.get() != cellPrefab) continue;
        RecyclingCellView* v = pool_[i].view.get();
        pool_.erase(pool_.begin() + static_cast<long>(i));
        // The pooled view no longer exists. Its entry is already erased, so the retry works on a
        // smaller pool and ends with a reused view or a new copy.
        if (!v) return GetCellView(cellPrefab);
        v->gameObject()->SetActive(true);
        return v;
    }
    GameObject* copy = Instantiate(cellPrefab->gameObject(), content.get() ? static_cast<Transform*>(content.get()) : transform());
    copy->SetActive(true);
    auto* view = copy->GetComponent<RecyclingCellView>();
    // Remembers which prefab the copy came from, so Recycle can file it where a request for that
    // prefab will find it.
    if (view) prefabOf_.push_back({view, cellPrefab});
    return view;
}

void RecyclingScroller::Recycle(RecyclingCellView* view) {
    Handle<RecyclingCellView> prefab;
    for (auto& p : prefabOf_)
        if (p.first.get() == view) prefab = p.second;
    // The view is switched off rather than destroyed, and -1 keeps it from matching any cell
    // index.
    view->gameObject()->SetActive(false);
    view->cellIndex = -1;
    pool_.push_back({prefab, view});
}

float RecyclingScroller::PositionForDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing) const {
    if (numberOfCells_ <= 0) return 0;
    // Wraps indices from both sides: with 10 cells, -1 becomes 9 and 12 becomes 2.
    dataIndex = ((dataIndex % numberOfCells_) + numberOfCells_) % numberOfCells_;
    const float view = ViewportSize();
    // Lines up a point of the cell with a point of the viewport, both given as fractions. For
    // start 440, size 100 and viewport 300, offsets of 0.5 without spacing give 440 - 150 + 50 =
    // 340, which centres the cell.
    auto at = [&](int k) {
        const float size = sizes_[k] + (useSpacing ? spacing : 0);
        return starts_[k] - scrollerOffset * view + cellOffset * size;
    };
    float best = at(dataIndex);
    // Of the three equal cells, the one nearest the current position wins, which keeps the scroll
    // short.
    if (loop)
        for (int copy = 1; copy < 3; ++copy) {
            const float p = at(dataIndex + copy * numberOfCells_);
            if (std::fabs(p - scrollPosition_) < std::fabs(best - scrollPosition_)) best = p;
        }
    const float total = starts_.back() + sizes_.back();
    return std::clamp(best, 0.0f, std::max(0.0f, total - view));
}

void RecyclingScroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                        TweenType tweenType, float tweenTime, std::function<void()> jumpComplete) {
    velocity_ = 0;
    gliding_ = false;
    if (numberOfCells_ <= 0) {
        // With nothing to scroll to, the callback still runs, so a caller waiting for it isn't
        // left hanging.
        if (jumpComplete) jumpComplete();
        return;
    }
    const float target = PositionForDataIndex(dataIndex, scrollerOffset, cellOffset, useSpacing);
    if (tweenType == TweenType::immediate || tweenTime <= 0) {
        tweening_ = true;  // no loop shift between the nearest copy and its placement
        set_scrollPosition(target);
        tweening_ = false;
        if (jumpComplete) jumpComplete();
        return;
    }
    tweening_ = true;
    tweenFrom_ = scrollPosition_;
    tweenTo_ = target;
    tweenTime_ = tweenTime;
    tweenElapsed_ = 0;
    // A jump begun while another tween runs replaces that tween's callback, which is then not
    // called.
    tweenDone_ = std::move(jumpComplete);
}

// A drag takes over at once: the tween stops where it is, and its completion callback doesn't run.
void RecyclingScroller::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    gliding_ = false;
    tweening_ = false;
    velocity_ = 0;
}

void RecyclingScroller::OnDrag(PointerEventData& eventData) {
    const float dx = eventData.delta().x;
    // Content follows the pointer, so moving right by 20 lowers the position by 20.
    set_scrollPosition(scrollPosition_ - dx);
    const float dt = Time::unscaledDeltaTime();
    // Over 0.02 seconds that same move gives a velocity of -1000 per second. A zero frame time
    // keeps the previous value.
    if (dt > 0) velocity_ = -dx / dt;
}

void RecyclingScroller::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    gliding_ = true;
}

void RecyclingScroller::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (tweening_) {
        tweenElapsed_ += dt;
        const float t = tweenTime_ > 0 ? std::min(1.0f, tweenElapsed_ / tweenTime_) : 1.0f;
        set_scrollPosition(tweenFrom_ + (tweenTo_ - tweenFrom_) * t);
        if (t >= 1) {
            tweening_ = false;
            // Places the same position again with the tween flag off, so a looping list can now
            // wrap back to the middle copy.
            set_scrollPosition(scrollPosition_);
            // The callback is moved out and the member cleared before the call, so a callback that
            // starts another tween doesn't have its own new callback wiped.
            auto done = std::move(tweenDone_);
            tweenDone_ = nullptr;
            if (done) done();
        }
        return;
    }
    if (gliding_ && !dragging_) {
        set_scrollPosition(scrollPosition_ + velocity_ * dt);
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25
        // halves the speed in half a second.
        velocity_ *= std::pow(decelerationRate, dt);
    }
}

void RecyclingScroller::LateUpdate() {
    // The speed is checked once the frame's movement is done.
    if (!gliding_ || dragging_) return;
    // A drag released without movement has velocity 0, so it passes this test and snaps straight
    // away.
    if (std::fabs(velocity_) > (snapping ? snapVelocityThreshold : 1.0f)) return;
    gliding_ = false;
    velocity_ = 0;
    if (snapping) Snap();
}

void RecyclingScroller::Snap() {
    if (numberOfCells_ <= 0) return;
    // The watch point is a fraction of the viewport; 0.5 means its middle. With starts 0 and 110,
    // a watch point at 60 picks cell 1, because 50 is less than 60.
    const float watch = scrollPosition_ + snapWatchOffset * ViewportSize();
    int cell = CellAt(watch);
    if (cell < 0) return;
    // The cell whose start lies nearest the watch point.
    if (cell + 1 < static_cast<int>(starts_.size()) && starts_[cell + 1] - watch < watch - starts_[cell]) ++cell;
    snappedCell_ = cell;
    const float view = ViewportSize();
    const float size = sizes_[cell] + spacing;
    const float total = starts_.back() + sizes_.back();
    // Lines the cell up as a jump does, with spacing counted in its size. Clamping can stop cells
    // near either end short of the wanted spot.
    const float target = std::clamp(starts_[cell] - snapJumpToOffset * view + snapCellCenterOffset * size, 0.0f,
                                    std::max(0.0f, total - view));
    const int dataIndex = cell % numberOfCells_;
    tweening_ = true;
    tweenFrom_ = scrollPosition_;
    tweenTo_ = target;
    tweenTime_ = snapTweenTime;
    tweenElapsed_ = 0;
    // The handle tells whether the scroller still exists before its members are touched.
    tweenDone_ = [this, h = Handle<RecyclingScroller>(this), dataIndex] {
        if (!h.get()) return;
        // The cell count is divided by the multiplier to get the number of distinct items. Twelve
        // cells with multiplier 3 are 4 items, so data index 11 with centerNumber 1 reports 12 % 4
        // = 0.
        const int items = dataNumberMuti > 0 ? numberOfCells_ / dataNumberMuti : 0;
        if (items > 0) onDragEnd.Invoke((dataIndex + centerNumber) % items);
    };
}

}  // namespace engine
