#pragma once
// The enabled components of one kind (cameras, lights, renderers), in the order they were
// enabled. Components add themselves in OnEnable and leave in OnDisable; weak handles keep the
// list safe when objects go without their callbacks (a world reset).
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class EnabledList {
public:
    void Add(T* c) {
        if (auto it = positions_.find(c->id().index); it != positions_.end()) {
            if (items_[it->second].id() == c->id()) return;
            // The slot belonged to an object that went without OnDisable.
            items_[it->second] = nullptr;
            positions_.erase(it);
            ++holes_;
        }
        positions_[c->id().index] = items_.size();
        items_.push_back(Handle<T>(c));
    }
    void Remove(T* c) {
        auto it = positions_.find(c->id().index);
        if (it == positions_.end() || items_[it->second].id() != c->id()) return;
        items_[it->second] = nullptr;  // a hole keeps the order of the rest; Live() closes holes
        positions_.erase(it);
        ++holes_;
    }
    // The live ones, in order.
    std::vector<T*> Live() {
        std::vector<T*> out;
        out.reserve(items_.size());
        bool dead = false;
        for (const auto& h : items_) {
            if (T* c = h.get()) out.push_back(c);
            else dead = true;
        }
        if (dead && (holes_ > 16 || holes_ * 2 > items_.size() || holes_ == 0)) Compact();
        return out;
    }
    size_t size() const { return positions_.size(); }

private:
    void Compact() {
        std::vector<Handle<T>> kept;
        kept.reserve(positions_.size());
        positions_.clear();
        for (const auto& h : items_)
            if (T* c = h.get()) {
                positions_[c->id().index] = kept.size();
                kept.push_back(h);
            }
        items_ = std::move(kept);
        holes_ = 0;
    }
    std::vector<Handle<T>> items_;
    std::unordered_map<uint32_t, size_t> positions_;  // object slot -> place in items_
    size_t holes_ = 0;
};

}  // namespace engine
