/*
 * Builds and drives one persistent screen object holding a full-screen advert and a banner strip,
 * both built hidden and then switched on and off. ShowAdvert stores the start time and countdown,
 * and both the countdown text and the close decision are worked out from that pair. The close
 * button does not hide the advert itself: it tells SimulatedAdNetwork whether the countdown had
 * run out. The frozen_ flag pairs a time freeze with its release, on hiding or on destruction.
 * Showing creates the object on demand, while hiding only acts on one that exists.
 */
#include "services/ads/SimulatedAdScreen.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ports/TimeManager.h"
#include "services/ads/SimulatedAdNetwork.h"

using namespace engine;

PR_REGISTER(SimulatedAdScreen) {
    type.Method("OnCloseButton", &SimulatedAdScreen::OnCloseButton);
}

namespace {

// Anchors from (0, 0) to (1, 1) with no extra size stretch the label over its whole parent, so
// callers place the parent and not the text. Raycasts are off so that the label does not take the
// pointer from the image behind it.
Text* MakeLabel(const std::string& name, Transform* parent, const std::string& text, int size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetLayoutValues(Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->set_text(text);
    label->set_fontSize(size);
    label->set_alignment(TextAnchor::MiddleCenter);
    label->set_color(Color(1, 1, 1, 1));
    label->set_raycastTarget(false);
    return label;
}

// Gives the position as fractions of the parent, x from left to right and y from bottom to top, so
// TopRight is (1, 1). SetBanner uses the result as both anchor and pivot.
Vector2 BannerAnchor(AdViewPosition p) {
    switch (p) {
        case AdViewPosition::TopLeft: return Vector2(0, 1);
        case AdViewPosition::TopCenter: return Vector2(0.5f, 1);
        case AdViewPosition::TopRight: return Vector2(1, 1);
        case AdViewPosition::Centered: return Vector2(0.5f, 0.5f);
        case AdViewPosition::CenterLeft: return Vector2(0, 0.5f);
        case AdViewPosition::CenterRight: return Vector2(1, 0.5f);
        case AdViewPosition::BottomLeft: return Vector2(0, 0);
        case AdViewPosition::BottomCenter: return Vector2(0.5f, 0);
        case AdViewPosition::BottomRight: return Vector2(1, 0);
    }
    return Vector2(0.5f, 1);
}

}  // namespace

// An object whose destruction has been requested counts as gone, so GetOrCreate builds a fresh
// screen instead of reusing a dying one.
SimulatedAdScreen* SimulatedAdScreen::UnSafeInstance() {
    SimulatedAdScreen* s = instance_.get();
    return s && !s->IsDestroyRequested() ? s : nullptr;
}

SimulatedAdScreen* SimulatedAdScreen::GetOrCreate() {
    if (SimulatedAdScreen* s = UnSafeInstance()) return s;
    RectTransform* root = RectTransform::Create("SimulatedAdScreen");
    root->gameObject()->AddComponent<Canvas>()->set_sortingOrder(kSortingOrder);
    DontDestroyOnLoad(root->gameObject());
    auto* screen = root->gameObject()->AddComponent<SimulatedAdScreen>();
    screen->Build();
    // This may replace the handle to a dying predecessor, which is why OnDestroy clears the handle
    // only when it still points at itself.
    instance_ = screen;
    return screen;
}

void SimulatedAdScreen::Build() {
    Transform* root = gameObject()->transform();
    // The advert covers the screen and catches every pointer.
    RectTransform* advert = RectTransform::Create("TestAdvert", root);
    advert->SetLayoutValues(Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
    advert->gameObject()->AddComponent<Image>()->set_color(Color(0.05f, 0.07f, 0.12f, 0.97f));
    RectTransform* titleArea = RectTransform::Create("Title", advert);
    // The anchors cut the advert into bands by height: the title takes 55% to 80% and the
    // countdown 40% to 55%.
    titleArea->SetLayoutValues(Vector2(0, 0.55f), Vector2(1, 0.8f), Vector2(0, 0), Vector2(0, 0));
    title_ = MakeLabel("Text", titleArea, "Test advert", 48);
    RectTransform* countdownArea = RectTransform::Create("Countdown", advert);
    countdownArea->SetLayoutValues(Vector2(0, 0.4f), Vector2(1, 0.55f), Vector2(0, 0), Vector2(0, 0));
    countdownText_ = MakeLabel("Text", countdownArea, "", 32);
    RectTransform* close = RectTransform::Create("CloseButton", advert);
    // Both anchors are the same point, so 260 by 90 is the button's full size rather than an
    // addition to a stretched area.
    close->SetLayoutValues(Vector2(0.5f, 0.15f), Vector2(0.5f, 0.15f), Vector2(260, 90), Vector2(0, 0));
    close->gameObject()->AddComponent<Image>()->set_color(Color(0.85f, 0.25f, 0.2f, 1));
    auto* button = close->gameObject()->AddComponent<Button>();
    button->onClick().AddListener(this, [this] { OnCloseButton(); });
    MakeLabel("Text", close, "Close", 36);
    advert->gameObject()->SetActive(false);
    advert_ = advert->gameObject();

    RectTransform* banner = RectTransform::Create("TestBanner", root);
    banner->gameObject()->AddComponent<Image>()->set_color(Color(0.15f, 0.45f, 0.85f, 1));
    MakeLabel("Text", banner, "Test banner", 28);
    banner->gameObject()->SetActive(false);
    banner_ = banner->gameObject();
}

// A call while an advert is already up restarts the clock with the new countdown but takes no
// second freeze. A countdown above 0 selects the rewarded title.
void SimulatedAdScreen::ShowAdvert(AdFormat format, float countdown) {
    SimulatedAdScreen* s = GetOrCreate();
    s->shownAt_ = Time::realtimeSinceStartupAsDouble();
    s->countdown_ = countdown;
    if (Text* t = s->title_.get())
        t->set_text(countdown > 0 ? "Test rewarded advert" : "Test interstitial");
    if (GameObject* a = s->advert_.get()) a->SetActive(true);
    if (!s->frozen_) {
        TimeManager::FreezeTime(s->gameObject());
        s->frozen_ = true;
    }
    // Fills in the countdown text at once, so no text from an earlier advert lingers. It must
    // follow SetActive, because Update returns early while the advert is inactive.
    s->Update();
}

void SimulatedAdScreen::HideAdvert() {
    SimulatedAdScreen* s = UnSafeInstance();
    if (!s) return;
    if (GameObject* a = s->advert_.get()) a->SetActive(false);
    if (s->frozen_) {
        TimeManager::UnFreezeTime(s->gameObject());
        s->frozen_ = false;
    }
}

void SimulatedAdScreen::SetBanner(bool visible, AdViewPosition position) {
    SimulatedAdScreen* s = visible ? GetOrCreate() : UnSafeInstance();
    if (!s) return;
    GameObject* banner = s->banner_.get();
    if (!banner) return;
    if (auto* rect = dynamic_cast<RectTransform*>(banner->transform())) {
        Vector2 anchor = BannerAnchor(position);
        // With pivot and anchor equal, the strip grows inwards from its edge: at TopRight its own
        // top right corner sits on the parent's, and its 640 by 100 area extends left and down.
        rect->set_pivot(anchor);
        rect->SetLayoutValues(anchor, anchor, Vector2(640, 100), Vector2(0, 0));
    }
    banner->SetActive(visible);
}

void SimulatedAdScreen::CloseAll() {
    HideAdvert();
    SetBanner(false, AdViewPosition::TopCenter);
}

void SimulatedAdScreen::OnCloseButton() {
    if (!advertShown()) return;
    // An advert without a countdown counts as watched straight away. With a countdown of 5,
    // closing after 3 seconds leaves 2, so watched is false.
    bool watched = countdown_ <= 0 || secondsLeft() <= 0;
    SimulatedAdNetwork::Get().CloseShownAdvert(watched);
}

bool SimulatedAdScreen::advertShown() const {
    GameObject* a = advert_.get();
    return a && a->activeSelf();
}

bool SimulatedAdScreen::bannerShown() const {
    GameObject* b = banner_.get();
    return b && b->activeSelf();
}

// Uses real time because the game's time is frozen while the advert is up. With a countdown of 5
// shown at 100.0, the result at 103.2 is 1.8; past 105.0 it stays at 0.
float SimulatedAdScreen::secondsLeft() const {
    double left = countdown_ - (Time::realtimeSinceStartupAsDouble() - shownAt_);
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void SimulatedAdScreen::Update() {
    if (!advertShown()) return;
    Text* t = countdownText_.get();
    if (!t) return;
    // Rounding up makes 1.8 seconds read as 2, and the last fraction of a second still reads as 1.
    if (countdown_ <= 0) t->set_text("");
    else if (secondsLeft() > 0) t->set_text("Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft()))) + " s");
    else t->set_text("Reward earned: close to collect it");
}

void SimulatedAdScreen::OnDestroy() {
    // Destroying the screen while an advert is up must release the freeze, or its lock on time
    // would outlive it.
    if (frozen_) {
        TimeManager::UnFreezeTime(gameObject());
        frozen_ = false;
    }
    if (instance_.get() == this) instance_ = nullptr;
}
