/*
 * Plays tweens, callbacks and gaps on one shared timeline. The building methods take a tween over
 * with Adopt, record it as an item with start and end times and extend duration_ as needed.
 * Startup sorts the items; Apply then converts loops and positions to timeline times, and
 * MoveTimeline walks the items between two such times, moving tweens through MoveNested and firing
 * callbacks. User code run on the way may end the sequence, so a false return stops the walk at
 * once.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// NaN fails v > 0, so it becomes 0 like negative and infinite values and cannot reach the item
// times.
float NonNegative(float v) { return v > 0 && std::isfinite(v) ? v : 0; }
}  // namespace

// The item list is fixed once the sequence has started, because playback relies on the order
// Startup gave it.
bool Sequence::CanAdd(const char* what) const {
    if (!active_) return false;
    if (locked() || startupDone_) {
        Log::Warning(std::string("Sequence: ") + what + " ignored, the sequence has already started or is nested");
        return false;
    }
    return true;
}

// Checks everything before changing the tween, so a refused one is left as it was. The
// isSequenced_ test keeps a tween from having two parents.
bool Sequence::Adopt(Tween* tween, const char* what) {
    const char* problem = nullptr;
    if (!tween || !tween->active_) problem = "the tween is not active";
    else if (tween == this) problem = "a sequence cannot contain itself";
    else if (tween->isSequenced_) problem = "the tween is already in a sequence";
    else if (tween->locked_ || tween->startupDone_ || tween->playedOnce_) problem = "the tween has already started";
    if (problem) {
        Log::Warning(std::string("Sequence: ") + what + " ignored, " + problem);
        return false;
    }
    // -1 stands for endless looping; as a factor in AddTween it would give a span that runs
    // backwards.
    if (tween->loops_ == -1) {
        Log::Warning("Sequence: a nested tween cannot loop for ever; it plays once");
        tween->loops_ = 1;
    }
    tween->isSequenced_ = true;
    tween->parent_ = this;
    tween->isPlaying_ = true;
    tween->isBackwards_ = false;
    TweenSystem::Get().MarkDirty();  // it leaves the update list
    return true;
}

void Sequence::AddTween(Tween* tween, float at) {
    // The span covers the delay once and every loop: delay 0.5, duration 1 and 2 loops make 2.5,
    // so a tween placed at 3 ends at 5.5.
    const float span = tween->delay_ + tween->duration_ * static_cast<float>(tween->loops_);
    items_.push_back({tween, nullptr, at, at + span});
    duration_ = std::max(duration_, at + span);
    lastInsertTime_ = at;
}

// lastInsertTime_ is not moved along; both callers set it to 0 afterwards.
void Sequence::Shift(float by) {
    for (Item& item : items_) {
        item.start += by;
        item.end += by;
    }
    duration_ += by;
}

Sequence* Sequence::Append(Tween* tween) {
    if (CanAdd("Append") && Adopt(tween, "Append")) AddTween(tween, duration_);
    return this;
}

Sequence* Sequence::Prepend(Tween* tween) {
    if (!CanAdd("Prepend") || !Adopt(tween, "Prepend")) return this;
    const float span = tween->delay_ + tween->duration_ * static_cast<float>(tween->loops_);
    // Shifting has to come before the insertion, or the new item would be moved too.
    Shift(span);
    items_.insert(items_.begin(), Item{tween, nullptr, 0, span});
    lastInsertTime_ = 0;
    return this;
}

Sequence* Sequence::Join(Tween* tween) {
    if (CanAdd("Join") && Adopt(tween, "Join")) AddTween(tween, lastInsertTime_);
    return this;
}

Sequence* Sequence::Insert(float atPosition, Tween* tween) {
    if (CanAdd("Insert") && Adopt(tween, "Insert")) AddTween(tween, NonNegative(atPosition));
    return this;
}

Sequence* Sequence::AppendInterval(float interval) {
    if (!CanAdd("AppendInterval")) return this;
    // The gap is no item, just extra duration. With a duration of 2 and an interval of 1, a
    // following Join starts at 2 and a following Append at 3.
    lastInsertTime_ = duration_;
    duration_ += NonNegative(interval);
    return this;
}

Sequence* Sequence::PrependInterval(float interval) {
    if (!CanAdd("PrependInterval")) return this;
    Shift(NonNegative(interval));
    lastInsertTime_ = 0;
    return this;
}

Sequence* Sequence::AppendCallback(TweenCallback callback) {
    if (!CanAdd("AppendCallback") || !callback) return this;
    items_.push_back({nullptr, std::move(callback), duration_, duration_});
    lastInsertTime_ = duration_;
    return this;
}

Sequence* Sequence::PrependCallback(TweenCallback callback) {
    if (!CanAdd("PrependCallback") || !callback) return this;
    // Placed at the front so that, after the stable sort, it runs ahead of earlier items that also
    // start at 0.
    items_.insert(items_.begin(), Item{nullptr, std::move(callback), 0, 0});
    lastInsertTime_ = 0;
    return this;
}

Sequence* Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (!CanAdd("InsertCallback") || !callback) return this;
    const float at = NonNegative(atPosition);
    items_.push_back({nullptr, std::move(callback), at, at});
    duration_ = std::max(duration_, at);
    lastInsertTime_ = at;
    return this;
}

bool Sequence::Startup() {
    // Stable, so items with the same start keep their list order. The forward walk in MoveTimeline
    // stops at the first item that starts too late and needs this sorting.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    fresh_ = true;
    return true;
}

float Sequence::TimelineAt(int loopIndex, float position) {
    if (duration_ <= 0) return 0;
    // Odd loops of a Yoyo are mirrored: with duration 4, position 1 in loop 1 is time 3 on the
    // timeline.
    const bool inverse = loopType_ == LoopType::Yoyo && loopIndex % 2 == 1;
    const float p = inverse ? duration_ - position : position;
    if (ease_ == Ease::Linear && !hasCurve_ && !easeFunction_) return p;
    // An overshooting ease could leave the timeline, hence the clamp.
    return std::clamp(EvaluateEase(p, duration_) * duration_, 0.0f, duration_);
}

void Sequence::Apply(int previousLoops, float previousPosition, MoveMode mode) {
    const int fromLoop = LoopIndexOf(previousLoops, previousPosition);
    const int toLoop = LoopIndex();
    float from = TimelineAt(fromLoop, previousPosition);
    const float to = TimelineAt(toLoop, position_);
    if (fromLoop != toLoop) {
        // Play out every loop crossed on the way; a restarting loop jumps back to its start.
        const int dir = toLoop > fromLoop ? 1 : -1;
        int loop = fromLoop;
        // Too many loops to play out: jump silently to the loop next to the target and play from
        // there. Callbacks in the skipped loops do not fire.
        if (std::abs(toLoop - fromLoop) > kMaxLoopsPerUpdate) {
            loop = toLoop - dir;
            from = TimelineAt(loop, dir > 0 ? 0 : duration_);
            if (!Teleport(from)) return;
            fresh_ = dir > 0;
        }
        // Going from loop 0 to loop 2 finishes loop 0, plays loop 1 in full and leaves the part
        // within loop 2 to the call after this block. Yoyo loops meet at their ends, so they need
        // no Teleport.
        while (loop != toLoop) {
            if (!MoveTimeline(from, TimelineAt(loop, dir > 0 ? duration_ : 0), mode)) return;
            loop += dir;
            const float next = TimelineAt(loop, dir > 0 ? 0 : duration_);
            if (loopType_ != LoopType::Yoyo) {
                if (!Teleport(next)) return;
                fresh_ = dir > 0;
            }
            from = next;
        }
    }
    MoveTimeline(from, to, mode);
}

bool Sequence::MoveTimeline(float from, float to, MoveMode mode) {
    // A fresh timeline counts a move of no length as forward, so that items at the very start are
    // still reached.
    const bool forward = to > from || (to == from && fresh_);
    if (!forward && to == from) return active_;
    if (forward) {
        // A forward move normally covers times after `from` up to and including `to`, so a
        // callback sitting on `from` does not fire twice. A fresh one includes `from` as well.
        const bool includeStart = fresh_;
        fresh_ = false;
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.start > to) break;  // sorted by start
            if (!item.tween) {
                if (mode == MoveMode::Update && (includeStart ? item.start >= from : item.start > from) &&
                    !FireItem(item))
                    return false;
                continue;
            }
            if (item.end < from || (item.end == from && !includeStart)) continue;  // already played
            if (!MoveNested(item, to, true, mode)) return false;
        }
    } else {
        // Backwards the items run in reverse order, so where two tweens write the same value the
        // earlier one has the last word. Callbacks fire from `to` up to but not including `from`.
        for (size_t i = items_.size(); i-- > 0;) {
            Item& item = items_[i];
            if (!item.tween) {
                if (mode == MoveMode::Update && item.start < from && item.start >= to && !FireItem(item)) return false;
                continue;
            }
            if (item.start >= from) continue;  // not reached: still at its start
            if (item.end <= to) continue;      // stays complete
            if (!MoveNested(item, to, false, mode)) return false;
        }
        if (to <= 0 && mode != MoveMode::Update) fresh_ = true;  // rewound: start callbacks run again
    }
    return active_;
}

bool Sequence::MoveNested(Item& item, float at, bool forward, MoveMode mode) {
    Tween* nested = item.tween;
    if (!nested->active_) return active_;  // died with its own owner; the rest plays on
    // Time within the tween after its delay: at 5, with start 3 and delay 0.5, local is 1.5.
    const double local = static_cast<double>(at) - item.start - nested->delay_;
    const double span = static_cast<double>(nested->duration_) * nested->loops_;
    // Before its first moment a tween goes back to its start if it had begun, and is otherwise
    // left alone so that it does not start early.
    if (local < 0 || (local == 0 && !forward)) {
        if (nested->startupDone_) nested->MoveTo(0, 0, mode);
    } else if (span <= 0) {
        nested->MoveTo(nested->loops_, 0, mode);  // no length: done once reached
    } else {
        // Capping at the span lets a large step land exactly on the tween's end.
        nested->GotoTime(std::min(local, span), mode);
    }
    return active_;
}

// Puts the nested tweens in the state for a time without firing callbacks. Going to the start
// rewinds the started ones, last first; otherwise those that start by `at` are moved there in
// order.
bool Sequence::Teleport(float at) {
    if (at <= 0) {
        for (size_t i = items_.size(); i-- > 0;)
            if (items_[i].tween && items_[i].tween->startupDone_ && !MoveNested(items_[i], 0, false, MoveMode::Silent))
                return false;
    } else {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].tween && items_[i].start <= at && !MoveNested(items_[i], at, true, MoveMode::Silent))
                return false;
    }
    return active_;
}

bool Sequence::FireItem(Item& item) {
    // Checked before the callback, which might use an owner that is gone.
    if (!OwnersAlive()) return Die();
    return Guard([&] { item.callback(); });
}

// The children die with the sequence; those already inactive are passed over.
void Sequence::MarkDead() {
    Tween::MarkDead();
    for (Item& item : items_)
        if (item.tween && item.tween->active_) item.tween->MarkDead();
}

// Has to run before ClearValues, which empties the list this walks.
void Sequence::RecycleChildren() {
    for (Item& item : items_)
        if (item.tween) TweenSystem::Get().Recycle(item.tween);
}

void Sequence::ClearValues() {
    items_.clear();
    lastInsertTime_ = 0;
    fresh_ = true;
}

}  // namespace engine
