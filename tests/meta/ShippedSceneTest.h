#pragma once
// The fixture of the tests that load a shipped menu scene ("Cover", "Garage") with the build's
// records: the null renderer, the build's scene list, no scene change pending, and a dialog left
// open closed at the end. Helpers tap a scene's buttons and read its records and markers.
//
//   class TitleSceneTest : public scenetest::ShippedSceneTest { ... };
//   ASSERT_TRUE(SceneManager::LoadScene("Cover"));
//   PressButton("Canvas/Settings");
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/shell/Loading.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "tests/meta/modes/ModesFixture.h"

namespace scenetest {

class ShippedSceneTest : public modestest::ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        engine::Renderer::Install(std::make_unique<engine::NullRenderer>());
        engine::SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
        Loading::loadName.clear();
    }
    void TearDown() override {
        InfoWindowsCtrl::ClearInfo();
        DropHolder();
        engine::Renderer::Uninstall();
        ModesTest::TearDown();
    }
    // Clicks the button at `path`; a missing object or button fails the test. Runs no frame.
    static void PressButton(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        engine::Button* b = go->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick().Invoke();
    }
    // The object at `path` is there at this scale (the menus show and hide panels by scale).
    static bool ScaledTo(const std::string& path, const engine::Vector3& scale) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->transform()->localScale() == scale;
    }
    // The build's record `key` of type R, or null.
    template <class R>
    static std::shared_ptr<R> Record(const std::string& key) {
        std::shared_ptr<R> r;
        GDEDataExtensions::TryGetCustom<R>(key, r);
        return r;
    }
};

}  // namespace scenetest
