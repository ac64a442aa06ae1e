#pragma once
// Widget stack tests: a headless engine on a virtual clock of 0.125 s per frame with the tween
// and UI passes, a scene with a canvas tagged "Parent" and a WidgetManager, and a temporary
// asset root holding a widget database and screen templates written by the test.
//
// The default database (DefaultRows) covers every kind of row:
//   ShopPanel        pooled                Screens/Shop
//   SettingPanel     pooled                Screens/Setting
//   DailyPanel       pooled, dialog        Screens/Daily
//   LevelSelectPanel not pooled            Screens/Level
//   ModesSelectPanel not pooled, dialog    Screens/Modes
//   TopBar           no row
// Every screen has a canvas group and an own tween fading the group's alpha 0 -> 1 in 0.5 s
// (hide 1 -> 0 in 0.5 s), unless a test writes it otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/shell/Notification.h"
#include "framework/widget/OrvixUITween.h"
#include "framework/widget/Widget.h"
#include "framework/widget/WidgetManager.h"
#include "framework/widget/WidgetPopAndCacheButton.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace widgetstacktest {

constexpr double kStep = 0.125;
using Orvix::Widget::PushOptions;
using Orvix::Widget::Widget;
using Orvix::Widget::WidgetManager;
using Orvix::Widget::WidgetName;

// A screen that counts the hooks the stack calls.
class CountingWidget : public Orvix::Widget::Widget {
    PR_TYPE(CountingWidget, Orvix::Widget::Widget)
public:
    int inits = 0;
    int updates = 0;
    bool awoke = false;
    void Init() override { ++inits; }
    void UpdateWidget() override { ++updates; }
    void Awake() override { awoke = true; }  // replaces the creation hook
};

// Counts "SetAllUnchoosed" bus messages.
class UnchooseCounter : public engine::MonoBehaviour {
    PR_TYPE(UnchooseCounter, engine::MonoBehaviour)
public:
    int count = 0;
    std::vector<std::string> senders;
    void SetAllUnchoosed(Notification* note);
};

struct ScreenShape {
    std::string widgetType = "widgetstacktest.CountingWidget";
    bool ownTween = true;
    bool canvasGroup = true;
    bool canvasScaler = false;
};

class WidgetStackTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames covering `seconds` of virtual time.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

    // ---- assets ----
    void WriteAsset(const std::string& relative, const std::string& text);
    static nlohmann::json ScreenJson(const std::string& name, const ScreenShape& shape = {});
    void WriteScreen(const std::string& path, const ScreenShape& shape = {});
    static nlohmann::json Row(const std::string& id, const std::string& path, bool pooled, bool dialog);
    static nlohmann::json DefaultRows();
    void WriteDatabase(const nlohmann::json& rows);
    // Rescans the roots (new files) and forgets the manager's loaded database.
    void Rescan();

    // ---- scene ----
    // The canvas tagged "Parent" and the manager, as a scene sets them up.
    void MakeScene();
    // Removes the manager, its screens and the canvas at once (a fresh start within a test).
    void ClearScene();
    WidgetManager* manager() { return manager_.get(); }
    Widget* Push(WidgetName id, PushOptions options = {}) { return manager()->Push(id, options); }
    std::vector<WidgetName> StackIds();
    static bool Interactable(Widget* w);
    static float Alpha(Widget* w);
    static bool Tweening(Widget* w);
    // Live instances of the id among the objects of the scene.
    int InstancesOf(WidgetName id);

    testsupport::TempDir dir{"widgetstack"};
    engine::Handle<engine::Transform> parent_;
    engine::Handle<WidgetManager> manager_;
};

}  // namespace widgetstacktest
