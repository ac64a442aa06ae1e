#pragma once
// The picture fade of a scene change (the resource template "changer"): a full-screen picture
// fades in on real time, the scene is switched synchronously at full opacity (every running tween
// is killed then, as the old scene goes), and the picture fades out again on the far side; then
// the changer destroys itself. One change at a time: while an object named "changer" exists,
// StartChange does nothing.
//
//   ChangeScene::StartChange("Loading", 2);   // 0.5 s in, switch, 0.5 s out
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

class ChangeScene : public engine::MonoBehaviour {
    PR_TYPE(ChangeScene, engine::MonoBehaviour)
public:
    static inline const std::string kTemplate = "changer";
    static inline const std::string kObjectName = "changer";
    // Above every canvas.
    static constexpr int kSortingOrder = 1 << 30;

    std::shared_ptr<engine::Texture> image;  // the picture; none draws the tint alone
    engine::Color tint{1, 1, 1, 1};          // multiplies the picture
    float nowalpha = 0;
    float addtime = 5;  // opacity per second of real time
    bool isOut = true;  // fading in towards the switch
    std::string loadName;
    double lastTime = 0;

    // Starts a change to `scenename` with `caddtime` opacity per second. Without the "changer"
    // template the scene is switched at once, without a fade (one error line).
    static void StartChange(const std::string& scenename, float caddtime);

    // The quads drawn this frame (tests look at them).
    const engine::DrawList2D& drawList() const { return drawList_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SwitchScene();
    engine::DrawList2D drawList_;
};
