#pragma once
// Small stateless helpers over scene objects, lists and number texts.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ExtensityMethodLibrary {

class ExtensityMethod {
public:
    // Depth first: the root's component of that type, then each child's results in order.
    // Objects inactive in the hierarchy are skipped with their subtree unless includeInactive.
    static std::vector<engine::Component*> GetComponentsInChildren(engine::GameObject* root, const std::string& typeName,
                                                                   bool includeInactive);
    static engine::Component* GetComponentInChildren(engine::GameObject* root, const std::string& typeName,
                                                     bool includeInactive);
    // True when the bit of the object's layer (taken modulo 32) is set in the mask.
    static bool IsInLayerMask(const engine::GameObject* object, int layerMask);
    // Inserts `separator` before every n-th character counted leftwards from the decimal point.
    static std::string ToSeparatedNumber(const std::string& text, int n, const std::string& separator);

    // Sorts by object name with the game's fixed name order (see CompareNames).
    template <class T>
    static void SortByName(std::vector<T*>& list, bool decrease) {
        std::sort(list.begin(), list.end(), [decrease](const T* a, const T* b) {
            int c = CompareNames(a ? a->name() : std::string(), b ? b->name() : std::string());
            return decrease ? c > 0 : c < 0;
        });
    }
    // Removes, in place, every entry that is missing or destroyed, keeping the order of the rest.
    template <class T>
    static void ClearNullItem(std::vector<engine::Handle<T>>& list) {
        std::erase_if(list, [](const engine::Handle<T>& h) { return !h; });
    }

    // The one culture-aware name order of the game: letters compare
    // without case first (ASCII), digits and punctuation by code point, and only names equal
    // without case are ordered by case, lower case first.
    static int CompareNames(const std::string& a, const std::string& b);
};

}  // namespace ExtensityMethodLibrary
