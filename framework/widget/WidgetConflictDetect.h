#pragma once
// Switches objects, scales and positions by whether listed widgets are on the stack: it is
// "available" while none of `conflictWidgets` is on top (or, with `requireTopWidget` false,
// anywhere on the stack). The state is applied before the first frame and then whenever it
// changes.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "framework/widget/WidgetName.h"

namespace engine {
class RectTransform;
}

class WidgetConflictDetect : public engine::MonoBehaviour {
    PR_TYPE(WidgetConflictDetect, engine::MonoBehaviour)
public:
    bool stateFlag = false;     // availability found by the last check
    bool preStateFlag = true;   // availability last applied
    std::vector<engine::Handle<engine::GameObject>> setActiveItems;
    std::vector<engine::Handle<engine::GameObject>> setInverseActiveItems;
    std::vector<engine::Handle<engine::RectTransform>> scaleItems;
    engine::Vector3 availableStateScale{1, 1, 1};
    engine::Vector3 unAvailableStateScale{1, 1, 1};
    std::vector<engine::Handle<engine::RectTransform>> positionItems;
    engine::Vector3 availableStatePosition;
    engine::Vector3 unAvailableStatePosition;
    bool requireTopWidget = true;
    std::vector<Orvix::Widget::WidgetName> conflictWidgets;

    // No listed widget conflicts.
    bool CheckAvailable() const;
    void CheckState();
    void SetState();
    void SetState(bool flag);
    void SetScale(const engine::Vector3& scale);
    void SetPosition(const engine::Vector3& position);

    static bool CheckWidgetContainInList(const std::vector<Orvix::Widget::WidgetName>& ids, bool requireTopWidget);
    static bool CheckIsTargetWidgetState(Orvix::Widget::WidgetName id, bool requireTopWidget);

    void Start() override;
    void Update() override;
};
