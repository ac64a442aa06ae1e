#include "app/GameWiring.h"

#include "app/InputRecording.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/GameLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/Display.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/PlatformIdentity.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "app/UiInputBridge.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/ports/SDKManager.h"
#include "framework/ports/UrlOpener.h"
#include "framework/shell/DeveloperOnly.h"
#include "framework/shell/SaveTroubleNotice.h"
#include "gameplay/level/LevelChoice.h"
#include "gameplay/vehicles/NewAudioSource.h"
#include "meta/fuel/OilAdderClock.h"
#include "meta/modes/ModeInfoHolder.h"
#include "services/analytics/FirebaseAnalyticsSink.h"
#include "services/analytics/FirebaseSington.h"
#include "meta/rewardads/RewardWatchAdButton.h"
#include "services/ads/AdDeveloperKeys.h"
#include "services/hub/ServiceHub.h"
#include "promotion/media/PromotPlatform.h"

using namespace engine;

bool GameWiring::Start() {
    Screen::SetVirtualSize(options_.width, options_.height);
    // The command line has checked the name; the desktop is the default.
    PlatformIdentity::Set(PlatformIdentity::Parse(options_.platform).value_or(PlatformKind::Desktop));
    std::vector<std::string> build{"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"};
    // Developer scenes (the widgets, the screenshot feature, the prototype wheel vehicle), after the
    // five game scenes.
    if (options_.dev) {
        build.push_back("DevWidgets");
        build.push_back("DevScreenshot");
        build.push_back("DevWheelVehicle");
    }
    SceneManager::SetBuildList(build);
    // Writes that failed earlier are retried at every scene change (and at quit, by Close).
    SceneManager::AddBeforeSceneChangeListener([] { PlayerPrefs::Save(); });
    // A save that keeps failing, or a repaired save file, is told on the next screen with a canvas.
    SaveTroubleNotice::Install();

    DisplayOptions display;
    display.headless = options_.headless;
    display.width = options_.width;
    display.height = options_.height;
    display.screenshotPath = options_.screenshot;
    display.showDebugPanels = options_.dev;
    Display::Start(display);

    // Pause, focus and quit reach the components from the window's events.
    ApplicationEvents::Install();
    InputSystem::Install();
    Display::AddEventListener([](const SDL_Event& e) {
        InputSystem::HandleSdlEvent(e, [](int x, int y) { return Display::WindowToScreen(Vector2(float(x), float(y))); });
    });
    if (!options_.inputFile.empty() && !InputSystem::LoadScript(options_.inputFile)) return false;
    if (!options_.recordInputFile.empty() && !InputRecording::Start(options_.recordInputFile)) return false;
    PhysicsSystem::Install(Engine::Get());
    GameLayers::Apply();  // before any template names a layer
    TweenSystem::Install();
    UISystem::Install();
    UiInputBridge::Install(!options_.headless);
    AudioSystem::Install(options_.headless);
    // A run with its own profile keeps its caches there too.
    if (!options_.profile.empty()) FileAccess::SetTemporaryCacheRoot(options_.profile + "/cache");
    // The package manager's stand-in reports installed games from the settings only in developer
    // runs: offer-wall coins depend on it.
    PromotSystem::Media::PromotPlatform::LoadInstalledPackagesStandIn(options_.dev);
    // Links are opened only when a person is in front of a window.
    UrlOpener::SetLaunchEnabled(!options_.headless);

    // Developer aids in the scenes (the loading scene's scene switcher) only with --dev.
    DeveloperOnly::SetEnabled(options_.dev);
    // The car controller makes its sound sources through the game's factory, so they follow the
    // sound switches.
    NewAudioSource::Install();

    // Seams of the level code onto the platform layer.

    // The meta game's mode holder behind ModeInfo; made now, so the static configuration follows
    // the stored mode before the first scene reads it.
    ModeInfo::Register([]() -> ModeInfo* { return ModeInfoHolder::GetSington(); });
    ModeInfoHolder::GetSington();
    // The fuel clock of the current mode, made now so it counts (and catches up on the time the
    // game was closed) from the first scene on.
    OilAdder::Register([]() -> OilAdder* { return OilAdderClock::GetSington(); });
    OilAdderClock::GetSington();
    // The info dialog's watch button is a RewardWatchAdButton.
    RewardWatchAdButton::InstallDialogBinder();

    std::string first = options_.scene.empty() ? SceneManager::BuildList().front() : options_.scene;
    if (!SceneManager::IsInBuild(first)) {
        Log::Error("Scene '" + first + "' is not in the build");
        return false;
    }
    // Every analytics event goes through the analytics service's holder, which keeps what is
    // logged before the service is ready; the service hub makes the holder once the ad network
    // has started.
    AnalyticsEvent::RegisterSink(std::make_shared<FirebaseAnalyticsSink>());
    SDKManager::RegisterHubType(&ServiceHub::StaticType());
    // Store links of every layer go through the promotion library's platform forms.
    PromotSystem::Media::PromotPlatform::Register();
    // F7 / F8 show the test adverts in developer runs.
    AdDeveloperKeys::Install(options_.dev);

    // --level N picks the level before the first scene, so "--scene ingame --level N" plays it.
    if (options_.level > 0) LevelChoice::SetCurrentLevel(options_.level);
    SceneManager::LoadScene(first);
    return true;
}

void GameWiring::Stop() {
    ApplicationEvents::Uninstall();
    AudioSystem::Shutdown();
    Display::Stop();
}

bool GameWiring::PacedByDisplay() const { return Display::pacedByDisplay(); }
