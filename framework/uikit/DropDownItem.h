#pragma once
// A drop-down list of texts for the developer screens. The display element (selectValue) shows
// the current value; opening unfolds the list of elements under itemButtonRoot towards
// `direction` with a short scale, fade and arrow animation, lifts the menu above everything else
// on its canvas and shows a mask that catches stray touches. Picking an element sets the value;
// every change of the value raises ValueChangeEvent with the drop-down.
//
// Template arrangement: the display element's toggleEvent and a button on menuBgMask call
// "ToggleFold"; taps on list elements reach OnElementToggle by themselves (the drop-down listens
// to every element it fills).
//
//   dropDown->Init(std::vector<std::string>{"Cover", "Garage"}, "Garage");
//   dropDown->ValueChangeEvent.AddListener(owner, [](DropDownItem* d) { Load(d->Value()); });
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/UIEvent.h"
#include "framework/uikit/DropDownItemElement.h"

class DropDownItem : public engine::MonoBehaviour {
    PR_TYPE(DropDownItem, engine::MonoBehaviour)
public:
    enum class DropDownDirction { Up = 0, Down = 1, Left = 2, Right = 3 };
    using ItemValueChangeEvent = engine::UIEvent<DropDownItem*>;

    static inline const std::string emptyValue = "";
    // Seconds of animation per unit of distance.
    static constexpr float foldTweenTime = 0.5f;

    bool alignElementWithContent = true;
    bool AutoInit = false;
    float autoInitDelayTime = 0;
    bool foldFlag = true;
    engine::Vector3 foldScale{1, 0, 1};
    engine::Vector3 unfoldScale{1, 1, 1};
    DropDownDirction direction = DropDownDirction::Down;
    engine::Vector3 foldArrowRotation{0, 0, 90};
    engine::Vector3 unfoldArrowRotation{0, 0, 0};
    engine::Handle<engine::RectTransform> foldArrowFlag;
    engine::Handle<DropDownItemElement> selectValue;
    engine::Handle<DropDownItemElement> itemPrefab;
    engine::Handle<engine::RectTransform> itemButtonRoot;
    engine::Handle<engine::RectTransform> menuBgMask;
    engine::Handle<engine::Transform> _menuRoot;
    engine::Vector3 offset;
    engine::Vector3 interval;
    std::vector<std::string> itemList;
    std::vector<engine::Handle<DropDownItemElement>> itemButtons;
    ItemValueChangeEvent ValueChangeEvent;
    engine::Handle<engine::Canvas> _rootCanvas;
    int oldSiblingIndex = -1;
    engine::Handle<engine::Transform> oldParent;
    std::string _value;

    // The part lifted to the top while open: _menuRoot, or this object.
    engine::Transform* menuRoot() const;
    // The canvas on the root of this hierarchy, else the first canvas below that root.
    engine::Canvas* rootCanvas();

    const std::string& Value() const { return _value; }
    const std::string& value() const { return _value; }
    // A value not in the list is logged and becomes empty; a change raises ValueChangeEvent.
    void set_Value(const std::string& v);

    void Init() { Init(itemList); }
    void Init(const std::vector<std::string>& targetList);
    void Init(const std::string& selectItem) { Init(itemList, selectItem); }
    // Rebuilds the elements (reusing, creating and destroying them) and selects selectItem.
    void Init(const std::vector<std::string>& targetList, const std::string& selectItem);
    template <class T>
        requires std::is_enum_v<T>
    void Init(T selectItem) {
        Init(GetEnumStringList<T>(), engine::EnumName(selectItem));
    }
    static void Init(const std::vector<std::string>& targetList, const std::string& selectItem,
                     const std::vector<engine::Handle<DropDownItem>>& items);
    template <class T>
        requires std::is_enum_v<T>
    static void Init(T selectItem, const std::vector<engine::Handle<DropDownItem>>& items) {
        Init(GetEnumStringList<T>(), engine::EnumName(selectItem), items);
    }
    template <class T>
        requires std::is_enum_v<T>
    static void Init(const std::vector<T>& targetList, T selectItem,
                     const std::vector<engine::Handle<DropDownItem>>& items) {
        std::vector<std::string> names;
        for (T v : targetList) names.push_back(engine::EnumName(v));
        Init(names, engine::EnumName(selectItem), items);
    }

    // The enumeration's member names, ordered by value.
    template <class T>
    static std::vector<std::string> GetEnumStringList() {
        std::vector<std::string> names;
        auto members = engine::EnumMembers<T>();
        std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
            return static_cast<std::underlying_type_t<T>>(a.first) < static_cast<std::underlying_type_t<T>>(b.first);
        });
        for (const auto& member : members) names.push_back(member.second);
        return names;
    }
    // The current value as a member of T; nullopt when it names none.
    template <class T>
    std::optional<T> GetEnumValue() const {
        return engine::EnumFromName<T>(_value);
    }
    // As GetEnumValue; on failure logs it, leaves target unchanged and returns false.
    template <class T>
    bool TryGetEnumValue(T& target) const {
        if (std::optional<T> parsed = GetEnumValue<T>()) {
            target = *parsed;
            return true;
        }
        engine::Log::Error("Parse Value(" + _value + ") to  EnumType(" + engine::EnumTypeName<T>() +
                               ") Exception :Requested value '" + _value + "' was not found.",
                           gameObject());
        return false;
    }
    // Adds `call` to ValueChangeEvent of every drop-down of the list.
    static void AddListener(const std::function<void(DropDownItem*)>& call,
                            const std::vector<engine::Handle<DropDownItem>>& items);

    void ToggleFold() { ToggleFold(!foldFlag); }
    // Folds (true) or unfolds (false), animating from wherever the list stands.
    void ToggleFold(bool flag);
    // A pick: marks only that element and sets the value to its item (empty when not listed).
    void OnElementToggle(DropDownItemElement* clickItem);
    void UpdateSizeInfo() { UpdateSizeInfo(direction); }
    void UpdateSizeInfo(DropDownDirction targetDirection);
    void CheckAlignElementSize();
    // Lifts the mask and the menu to the top of the root canvas (true) or puts them back.
    void SetSortOrder(bool topFlag);

    void Start() override;

private:
    void RefreshDisplay();
    void ListenToElements();
    bool IsVerticalList() const { return direction == DropDownDirction::Up || direction == DropDownDirction::Down; }
};

PR_ENUM_NAMES(DropDownItem::DropDownDirction, "Up", "Down", "Left", "Right")
