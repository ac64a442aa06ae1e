/*
 * Builds a small widget world for each test and offers helpers to read its state. SetUp starts the
 * tween and UI systems, writes five screen templates and a database into a temporary directory and
 * points the asset roots there; it creates no scene. A test may then rewrite files, must call
 * Rescan for them to be seen, and calls MakeScene before pushing. The query helpers read the
 * manager's stack and the widgets directly, so they need a live scene. Static widget state is
 * cleared both before and after a test, because it outlives the scene.
 */
#include "tests/framework/widget/widgetstack/WidgetStackFixture.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "framework/widget/MainBackButton.h"

// The empty body registers the type without fields, which is enough for a template to name it as a
// component.
PR_REGISTER(widgetstacktest::CountingWidget) {}

// The method is registered under its message name so that it can be called by that name.
PR_REGISTER(widgetstacktest::UnchooseCounter) {
    type.Method("SetAllUnchoosed", &widgetstacktest::UnchooseCounter::SetAllUnchoosed);
}

namespace widgetstacktest {

// A message without a note or sender adds an empty string, so senders stays as long as count.
void UnchooseCounter::SetAllUnchoosed(Notification* note) {
    ++count;
    senders.push_back(note && note->sender ? note->sender->name() : std::string());
}

void WidgetStackTest::SetUp() {
    EngineTest::SetUp();
    engine::Engine::Get().virtualClock()->set_step(kStep);
    engine::TweenSystem::Install();
    engine::UISystem::Install();
    Frames(1);  // the first frame has no delta
    WidgetPopAndCacheButton::cacheWidgets.clear();
    MainBackButton::levelMapPanel = {};
    // Files are written before SetRoots below; those added later need a Rescan.
    for (const char* name : {"Shop", "Setting", "Daily", "Level", "Modes"}) WriteScreen(std::string("Screens/") + name);
    WriteDatabase(DefaultRows());
    engine::Resources::SetRoots({dir.path()});
}

void WidgetStackTest::TearDown() {
    WidgetPopAndCacheButton::cacheWidgets.clear();
    MainBackButton::levelMapPanel = {};
    engine::TweenSystem::Get().Reset();
    // A test may have changed the time scale, so it goes back to 1 before the next test.
    engine::Time::set_timeScale(1);
    EngineTest::TearDown();
    testsupport::UseBuildAssets();
}

// The path includes the extension, unlike in WriteScreen. The stream is a temporary, so the file
// is closed when the statement ends and can be read at once. An existing file is replaced.
void WidgetStackTest::WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::path p = dir / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

nlohmann::json WidgetStackTest::ScreenJson(const std::string& name, const ScreenShape& shape) {
    nlohmann::json components = nlohmann::json::array();
    components.push_back({{"type", "RectTransform"}});
    if (shape.canvasGroup) components.push_back({{"type", "CanvasGroup"}});
    if (shape.canvasScaler) {
        components.push_back({{"type", "Canvas"}});
        components.push_back({{"type", "CanvasScaler"}});
    }
    if (!shape.widgetType.empty()) components.push_back({{"type", shape.widgetType}});
    if (shape.ownTween)
        components.push_back({{"type", "Orvix.Widget.UITween"},
                              {"fields",
                               {{"tweenType", 5},
                                {"tweenName", name},
                                {"startAlpha", 0},
                                {"showTargetAlpha", 1},
                                {"hideAlpha", 0},
                                {"showTime", 0.5},
                                {"hideTime", 0.5}}}});
    return {{"name", name}, {"components", components}};
}

void WidgetStackTest::WriteScreen(const std::string& path, const ScreenShape& shape) {
    // "Screens/Shop" gives "Shop". Without a slash rfind returns npos, npos + 1 wraps to 0, and
    // the whole path is the name.
    std::string name = path.substr(path.rfind('/') + 1);
    WriteAsset(path + ".json", ScreenJson(name, shape).dump(2));
}

nlohmann::json WidgetStackTest::Row(const std::string& id, const std::string& path, bool pooled, bool dialog) {
    return {{"Id", id}, {"perfabPath", path}, {"PoolOnLoad", pooled}, {"dialogWidget", dialog}};
}

// The order is part of the contract: tests replace rows by index, such as rows[3] for
// LevelSelectPanel.
nlohmann::json WidgetStackTest::DefaultRows() {
    return nlohmann::json::array({Row("ShopPanel", "Screens/Shop", true, false),
                                  Row("SettingPanel", "Screens/Setting", true, false),
                                  Row("DailyPanel", "Screens/Daily", true, true),
                                  Row("LevelSelectPanel", "Screens/Level", false, false),
                                  Row("ModesSelectPanel", "Screens/Modes", false, true)});
}

void WidgetStackTest::WriteDatabase(const nlohmann::json& rows) {
    WriteAsset("WidgetDatabase.json", nlohmann::json{{"database", rows}}.dump(2));
}

void WidgetStackTest::Rescan() {
    engine::Resources::SetRoots({dir.path()});
    // Without this a live manager would keep using the database it loaded before the files
    // changed.
    if (WidgetManager* m = manager()) m->m_database = nullptr;
}

void WidgetStackTest::MakeScene() {
    engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    canvas->gameObject()->set_tag("Parent");
    parent_ = canvas;
    manager_ = engine::GameObject::Create("WidgetManager")->AddComponent<WidgetManager>();
}

// The stack is unwound while the manager still exists, and the canvas goes last. The null checks
// allow a call with no scene, and the closing frame lets pending destroy requests finish.
void WidgetStackTest::ClearScene() {
    if (WidgetManager* m = manager()) {
        m->UnWindStack();
        engine::DestroyImmediate(m->gameObject());
    }
    if (engine::Transform* p = parent_.get()) engine::DestroyImmediate(p->gameObject());
    Frames(1);
}

std::vector<WidgetName> WidgetStackTest::StackIds() {
    std::vector<WidgetName> out;
    // A destroyed widget still on the stack shows up as None instead of being dropped, so the
    // result has one entry per stack slot.
    for (auto& h : manager()->m_stack) out.push_back(h ? h->m_id : WidgetName::None);
    return out;
}

bool WidgetStackTest::Interactable(Widget* w) {
    auto* g = w->GetComponent<engine::CanvasGroup>();
    return g && g->interactable();
}

float WidgetStackTest::Alpha(Widget* w) {
    auto* g = w->GetComponent<engine::CanvasGroup>();
    // -1 marks a missing group, which keeps it apart from a fully faded one at 0.
    return g ? g->alpha() : -1;
}

bool WidgetStackTest::Tweening(Widget* w) {
    Orvix::Widget::UITween* t = w->UITweens();
    return t && t->isTweening;
}

// Objects asked to be destroyed stay around until the end of the frame. They are skipped whether
// the request was made on the widget or on its object.
int WidgetStackTest::InstancesOf(WidgetName id) {
    int n = 0;
    for (Widget* w : engine::FindObjectsOfType<Widget>(true))
        if (w->m_id == id && !w->IsDestroyRequested() && !w->gameObject()->IsDestroyRequested()) ++n;
    return n;
}

}  // namespace widgetstacktest
