/*
 * Carries a full-screen picture across a scene switch. StartChange instantiates the changer, keeps
 * it alive through the load and sets its speed and target scene. Update raises nowalpha to 1,
 * calls SwitchScene, then lowers it to 0 and destroys the object, while LateUpdate draws the
 * picture at the current nowalpha.
 */
#include "framework/shell/ChangeScene.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/DOTween.h"

using namespace engine;

PR_REGISTER(ChangeScene) {
    type.Field("image", &ChangeScene::image);
    type.Field("tint", &ChangeScene::tint);
    type.Field("nowalpha", &ChangeScene::nowalpha);
    type.Field("addtime", &ChangeScene::addtime);
    type.Field("isOut", &ChangeScene::isOut);
    type.Field("loadName", &ChangeScene::loadName);
}

namespace {

constexpr float kDefaultAddTime = 5;

void LoadNow(const std::string& scene) {
    if (scene.empty()) {
        Log::Error("ChangeScene: no scene to change to");
        return;
    }
    SceneManager::LoadScene(scene);
}

}  // namespace

void ChangeScene::StartChange(const std::string& scenename, float caddtime) {
    if (GameObject::Find(kObjectName)) return;
    std::shared_ptr<Template> t;
    if (Resources::Exists(kTemplate, {".json"})) t = Resources::Load<Template>(kTemplate);
    if (!t) {
        Log::Error("ChangeScene: the template \"" + kTemplate + "\" is missing or broken; changing to \"" + scenename +
                   "\" without a fade");
        DOTween::KillAll();
        LoadNow(scenename);
        return;
    }
    GameObject* go = Instantiate(t);
    DontDestroyOnLoad(go);
    // StartChange looks for this name on entry, so setting it is what blocks a second change while
    // this one runs.
    go->set_name(kObjectName);
    auto* change = go->GetComponentInChildren<ChangeScene>(true);
    if (!change) change = go->AddComponent<ChangeScene>();
    // The negated comparison catches NaN as well as zero and negative speeds.
    if (!(caddtime > 0)) {
        Log::Warning("ChangeScene: fade speed " + FloatToString(caddtime) + " would never finish; using " +
                     FloatToString(kDefaultAddTime));
        caddtime = kDefaultAddTime;
    }
    change->addtime = caddtime;
    change->loadName = scenename;
}

void ChangeScene::Start() {
    // The clock starts here, so time spent before Start does not count towards the first step.
    lastTime = Time::realtimeSinceStartupAsDouble();
    if (!(addtime > 0)) addtime = kDefaultAddTime;
}

void ChangeScene::Update() {
    const double now = Time::realtimeSinceStartupAsDouble();
    // At a speed of 2, a frame of 0.1 s moves the opacity by 0.2.
    const float step = static_cast<float>((now - lastTime) * addtime);
    lastTime = now;
    if (isOut) {
        nowalpha += step;
        if (nowalpha >= 1) {
            nowalpha = 1;
            // Cleared before the switch so that the next Update fades out, even when loadName is
            // empty and no scene is loaded.
            isOut = false;
            SwitchScene();
        }
    } else {
        nowalpha -= step;
        if (nowalpha <= 0) {
            nowalpha = 0;
            Destroy(gameObject());
        }
    }
}

void ChangeScene::SwitchScene() {
    // The old scene goes, and with it whatever its tweens were doing.
    DOTween::KillAll();
    LoadNow(loadName);
}

void ChangeScene::LateUpdate() {
    // Cleared before the early return, so a quad from the previous frame does not linger once the
    // picture is invisible.
    drawList_.Clear();
    if (nowalpha <= 0) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Corners and texture coordinates are paired by index, so both lists must keep the same order.
    const Vector2 corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Color c = tint;
    // The fade scales the tint's own alpha: a tint alpha of 0.5 at nowalpha 0.5 gives 0.25.
    c.a *= nowalpha > 1 ? 1 : nowalpha;
    drawList_.AddQuad(image.get(), corners, uvs, static_cast<Color32>(c));
    Renderer::SubmitOverlay(&drawList_, kSortingOrder);
}
