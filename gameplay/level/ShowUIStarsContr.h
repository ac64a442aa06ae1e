#pragma once
// The star hint of the HUD: shows the threshold still to beat for the best star left and plays a
// star's loss ("ShowStar3", "ShowStar2", "ShowStar1") once, in the frame the clock falls below
// its threshold.
#include <array>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CarParkGameRule;

class ShowUIStarsContr : public engine::MonoBehaviour {
    PR_TYPE(ShowUIStarsContr, engine::MonoBehaviour)
public:
    engine::Handle<CarParkGameRule> carParkGameRule;  // the scene's rule when unset
    engine::Handle<engine::RectTransform> startPoint;  // not used by the behaviour
    engine::Handle<engine::RectTransform> endPoint;    // not used by the behaviour
    float totalTime = 0;
    std::vector<engine::Handle<engine::Image>> Stars;   // not used by the behaviour
    engine::Handle<engine::Image> timeFillImage;        // not used by the behaviour
    bool _enable = true;
    engine::Handle<engine::Text> StarText;
    float goodtime1 = 0;
    float goodtime2 = 0;
    float goodtime3 = 0;
    std::array<bool, 3> showStarFlag{true, true, true};  // index 0 for star 1

    void Start() override;
    void Update() override;

private:
    CarParkGameRule* Rule() const;
    void SetStarText(float seconds);
};
