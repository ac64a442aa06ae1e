// The UI pass over a canvas of 1,000 elements (a scroll list of 200 laid-out rows, each a panel,
// two labels, a button and an icon) while a finger drags over it, headless:
//   BM_UIPass1000          layout + pointer events + draw lists (the whole UI hook)
//   BM_UILayout1000        layout alone
//   BM_UIRaycast1000       one hit test against the frame's graphics
//   BM_RectSizesBaseline   bare baseline: reading the 1,000 rectangle sizes
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

constexpr int kRows = 200;  // five elements each

// Holds just the elements made through Rect(): row, icon, label, value and button of each row, 200
// * 5 = 1000. The canvas, view and content are created directly, so they stay out of the count and
// out of the size baseline.
std::vector<RectTransform*> g_rects;

void UseAssets() {
    std::vector<std::filesystem::path> roots;
    std::stringstream ss(PR_DEFAULT_ASSETS);
    std::string part;
    // PR_DEFAULT_ASSETS is a colon-separated list. Empty pieces are dropped, so "a::b" gives two
    // roots and no root with an empty path.
    while (std::getline(ss, part, ':'))
        if (!part.empty()) roots.emplace_back(part);
    Resources::SetRoots(roots);
}

RectTransform* Rect(const char* name, Transform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    g_rects.push_back(rt);
    return rt;
}

// Each benchmark starts here, so every one measures the same tree from a freshly reset engine. The
// callers shut the engine down themselves after their loop.
void BuildCanvas() {
    Engine::Get().ResetForTests(1.0 / 60.0);
    Log::SetStderr(false);
    UseAssets();
    Screen::SetVirtualSize(1280, 720);
    UISystem::Install();
    // The benchmark library may run a function several times. Without the clear, pointers from the
    // run before would stay in the list and the element count would grow by 1000 each time.
    g_rects.clear();
    RectTransform* root = RectTransform::Create("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Reference and virtual screen size are both 1280 x 720, so the ratio between them is 1 on
    // both axes.
    scaler->referenceResolution = Vector2(1280, 720);
    RectTransform* view = RectTransform::Create("View", root);
    // The span from 0.1 to 0.9 is 1024 x 576 of the screen. It contains both the finger at (640,
    // 360) and the raycast point (640, 300), so both land on the list.
    view->SetLayoutValues(Vector2(0.1f, 0.1f), Vector2(0.9f, 0.9f), Vector2::zero(), Vector2::zero());
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::Create("Content", view);
    content->set_pivot(Vector2(0.5f, 1));
    content->SetLayoutValues(Vector2(0, 1), Vector2(1, 1), Vector2::zero(), Vector2::zero());
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->set_spacing(4);
    // Rows keep their own height. With a minimum of 48 and a spacing of 4, they ask for at least
    // 200 * 48 + 199 * 4 = 10396 units, far more than the view shows, which leaves the list room
    // to scroll and the mask rows to cut.
    list->set_childForceExpandHeight(false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->set_content(content);
    scroll->horizontal = false;
    for (int i = 0; i < kRows; ++i) {
        RectTransform* row = Rect("Row", content);
        row->gameObject()->AddComponent<Image>();
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->set_padding(RectOffset(8, 8, 4, 4));
        h->set_spacing(8);
        h->set_childForceExpandWidth(false);
        row->gameObject()->AddComponent<LayoutElement>()->set_minHeight(48);
        auto* icon = Rect("Icon", row)->gameObject()->AddComponent<Image>();
        icon->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(40);
        auto* label = Rect("Label", row)->gameObject()->AddComponent<Text>();
        label->set_text("Level " + std::to_string(i + 1));
        label->set_fontSize(20);
        label->gameObject()->AddComponent<LayoutElement>()->set_flexibleWidth(1);
        auto* value = Rect("Value", row)->gameObject()->AddComponent<Text>();
        // The values differ in every row and have one to three digits: row 0 shows "0 pts", row 1
        // "37 pts", row 28 (28 * 37 = 1036) "36 pts".
        value->set_text(std::to_string((i * 37) % 1000) + " pts");
        value->set_fontSize(18);
        auto* button = Rect("Play", row)->gameObject()->AddComponent<Image>();
        button->gameObject()->AddComponent<Button>();
        button->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(120);
    }
    // A finger down on the list; each frame it moves a little, up and down.
    ui::PointerInput::Down(0, Vector2(640, 360));
    // Two whole frames run before any timing, so the first layout and the press are not part of
    // the measured loops.
    Engine::Get().RunFrame();
    Engine::Get().RunFrame();
}

// Moves the held finger by 3 units a call, 20 calls one way and 20 back: calls 0 to 19 add 60,
// calls 20 to 39 take it off again. The position is static because it must last from one call to
// the next.
void MoveFinger(int frame) {
    float dy = (frame / 20) % 2 == 0 ? 3.0f : -3.0f;
    static Vector2 pos(640, 360);
    pos.y += dy;
    ui::PointerInput::Move(0, pos);
}

}  // namespace

static void BM_UIPass1000(benchmark::State& state) {
    BuildCanvas();
    int frame = 0;
    for (auto _ : state) {
        // The move is queued before the pass, so every pass has a drag to handle. Only the UI
        // system runs in the loop; the rest of the engine frame is not measured.
        MoveFinger(frame++);
        UISystem::RunFrame();
    }
    // Counters are filled after the loop, outside the timing, and before Shutdown, while the UI
    // state still exists.
    state.counters["elements"] = static_cast<double>(g_rects.size());
    state.counters["graphics drawn"] = UISystem::drawnGraphicCount();
    Engine::Get().Shutdown();
}
BENCHMARK(BM_UIPass1000)->Unit(benchmark::kMicrosecond);

static void BM_UILayout1000(benchmark::State& state) {
    BuildCanvas();
    // The finger does not move and nothing is edited between iterations, so each call meets the
    // same tree.
    for (auto _ : state) UISystem::LayoutNow();
    Engine::Get().Shutdown();
}
BENCHMARK(BM_UILayout1000)->Unit(benchmark::kMicrosecond);

static void BM_UIRaycast1000(benchmark::State& state) {
    BuildCanvas();
    RaycastResult r;
    for (auto _ : state) {
        // The hit test works on what the two frames in BuildCanvas left behind; no frame runs
        // inside the loop.
        UISystem::Raycast(Vector2(640, 300), r);
        benchmark::DoNotOptimize(r);
    }
    Engine::Get().Shutdown();
}
BENCHMARK(BM_UIRaycast1000)->Unit(benchmark::kMicrosecond);

static void BM_RectSizesBaseline(benchmark::State& state) {
    BuildCanvas();
    for (auto _ : state) {
        float sum = 0;
        for (RectTransform* rt : g_rects) sum += rt->rect().width;
        // The sum is otherwise unused; handing it to the library keeps the compiler from dropping
        // the reads.
        benchmark::DoNotOptimize(sum);
    }
    Engine::Get().Shutdown();
}
BENCHMARK(BM_RectSizesBaseline)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
