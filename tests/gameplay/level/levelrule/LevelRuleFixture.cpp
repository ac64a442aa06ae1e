/*
 * Builds the world a level-rule test runs in, and takes it down again. The set-up installs the
 * engine's systems, empties the stored state and puts a temporary asset root in front of the
 * others. Helpers then write templates into that root and mark the catalogue stale, and LoadIngame
 * rescans before it loads the scene, so content must be written before that call. The remaining
 * helpers step frames on the virtual clock and look through live objects, tweens and recorded
 * sounds.
 */
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/level/GuideNodeReward.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/vehicles/DriveCarChange.h"

using namespace engine;
using PromotSystem::InterstitialAdPosition;

namespace levelrule {

// One list lives for the whole test run, because the hub that fills it is created by type and has
// no link to the fixture. The set-up therefore clears it for each test.
std::vector<InterstitialAdPosition>& Interstitials() {
    static std::vector<InterstitialAdPosition> asked;
    return asked;
}

// The hub the services subsystem would register, recording what the level asks of it.
class RecordingHub : public SDKManager {
    PR_TYPE(RecordingHub, SDKManager)
protected:
    void ShowInterstitialAd(InterstitialAdPosition position, bool) override { Interstitials().push_back(position); }
};

}  // namespace levelrule

PR_REGISTER(levelrule::RecordingHub) {}

namespace levelrule {

void LevelRuleTest::SetUp() {
    EngineTest::SetUp();
    // Each frame now advances by kStep whatever the machine's speed, which makes the waits counted
    // in frames repeatable.
    Engine::Get().virtualClock()->set_step(kStep);
    Screen::SetVirtualSize(1280, 720);
    SceneManager::SetBuildList(kBuild);
    TweenSystem::Install();
    UISystem::Install();
    Renderer::Install(std::make_unique<NullRenderer>());
    PlayerPrefs::Close();
    // Preferences are emptied before the user data is read below, so the car and plane names are
    // not those an earlier test saved.
    PlayerPrefs::DeleteAll();
    GDEDataExtensions::ResetForTests();
    ModeInfo::ResetDefaultTable();
    GameConfiguration::AgreeWithMode(ModeTypes::LevelMode);
    testsupport::SoundGroupLog::Install(kLevelSounds);
    SDKManager::RegisterHubType(&RecordingHub::StaticType());
    Interstitials().clear();
    Loading::loadName.clear();
    // A fixed seed gives the rule the same random choices in each run.
    CarParkGameRule::SeedRandom(7);

    root_ = std::make_unique<testsupport::TempDir>("parkrescue-levelrule");
    auto user = Main::Sington()->GetUserData();
    // The file takes the name of the user's current car, so it stands in front of a generated
    // template with the same path.
    WriteAsset("Car/" + user->nowCar() + ".json", R"({"name": "Car", "tag": "Player"})");
    WriteAsset("Plane/" + user->nowPlane() + ".json",
               // The least helicopter the flight model accepts: body with "Center" and "Up", a
               // rigid body and the probe.
               R"({"name": "Plane", "tag": "Player",
                   "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
                                  {"type": "Helicopter", "fields": {"body": {"ref": "Plane/body"}}}],
                   "children": [{"name": "body", "children": [{"name": "Center"}, {"name": "Up"}]},
                                {"name": "ParkCube"}]})");
    auto roots = Resources::Roots();
    // First place lets a file written by a test win over one of the same path in the later roots.
    roots.insert(roots.begin(), root_->path());
    Resources::SetRoots(roots);
}

// Undoes what would outlast the fixture: time scale, hub type, mode table and preferences are
// global, so a value left behind would reach the next test. The base class comes last because its
// engine was set up first.
void LevelRuleTest::TearDown() {
    TweenSystem::Get().Reset();
    Renderer::Uninstall();
    Time::set_timeScale(1);
    SDKManager::RegisterHubType(nullptr);
    ModeInfo::ResetDefaultTable();
    GameConfiguration::AgreeWithMode(ModeTypes::LevelMode);
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    testsupport::UseBuildAssets();
    EngineTest::TearDown();
}

void LevelRuleTest::WriteAsset(const std::string& relative, const std::string& text) {
    auto path = root_->path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // later rescan reads it.
    std::ofstream(path) << text;
    catalogueStale_ = true;
}

void LevelRuleTest::WriteLevel(const std::string& path, const std::vector<Step>& steps) {
    // An explicit array keeps nodeList a JSON list even when no steps are given; a default value
    // would be written as null.
    nlohmann::json list = nlohmann::json::array();
    for (const Step& s : steps)
        list.push_back({{"name", s.nodeName},
                        {"prefab", s.prefab},
                        {"depth", 0},
                        {"exData", {{{"Name", "nodeName"}, {"type", "System.String"}, {"value", s.nodeName}}}}});
    // The root object is named after the last part of the path: "Level/Level4" gives "Level4".
    // Without a slash, rfind returns npos, and npos + 1 wraps to 0, which keeps the whole name.
    nlohmann::json level = {
        {"name", path.substr(path.rfind('/') + 1)},
        {"components", {{{"type", "EasyPrefabNode"},
                         {"fields", {{"assetName", path}, {"AutoCreat", true}, {"nodeList", list}}}}}}};
    WriteAsset(path + ".json", level.dump(1));
}

void LevelRuleTest::WriteCheckpointLevel(int n) {
    WriteLevel(CarParkGameRule::LevelTemplatePath(n), {{"Level/Test/Steps/StartPlane", "Start"},
                                                       {"Level/Test/Steps/Checkpoint", "Gate"},
                                                       {"Level/Test/Steps/Success", "Finish"}});
}

// Overwrites the values of an existing record, so n must be a level that has one.
void LevelRuleTest::SetLevelRecord(int n, const LevelValues& v) {
    auto r = LevelRecord(n);
    r->set_Time(v.Time);
    r->set_g1st(v.g1st);
    r->set_g2st(v.g2st);
    r->set_g3st(v.g3st);
    r->set_money(v.money);
    r->set_itemmoney(v.itemmoney);
    r->set_nowStars(v.nowStars);
}

// The records share a root with the generated templates, so that root can't simply be dropped. Its
// gde_data.json is first copied to a directory of its own, which then takes the root's place at
// the end of the list.
void LevelRuleTest::WithoutGeneratedLevels() {
    auto records = Resources::Find("gde_data", {".json"});
    ASSERT_TRUE(records);
    recordsOnly_ = std::make_unique<testsupport::TempDir>("parkrescue-levelrule-records");
    std::filesystem::copy_file(*records, recordsOnly_->path() / "gde_data.json");
    std::vector<std::filesystem::path> roots;
    for (const auto& r : Resources::Roots())
        if (!std::filesystem::equivalent(r, records->parent_path())) roots.push_back(r);
    roots.push_back(recordsOnly_->path());
    Resources::SetRoots(roots);
}

void LevelRuleTest::WithGeneratedVehicles() {
    auto user = Main::Sington()->GetUserData();
    std::filesystem::remove(root_->path() / ("Car/" + user->nowCar() + ".json"));
    std::filesystem::remove(root_->path() / ("Plane/" + user->nowPlane() + ".json"));
    catalogueStale_ = true;
}

CarParkGameRule* LevelRuleTest::LoadIngame() {
    if (catalogueStale_) {
        Resources::Rescan();
        catalogueStale_ = false;
    }
    SceneManager::LoadScene("ingame");
    // A level that can't start leaves the running state without ever placing a vehicle, so either
    // sign ends the wait. The rule may not exist in the first frames, hence the null check.
    const bool ready = RunUntil([] {
        CarParkGameRule* r = CarParkGameRule::single.get();
        return r && (r->userCar || r->gameState != CarParkGameRule::GameState::running);
    }, 5);
    EXPECT_TRUE(ready) << "the play scene did not start";
    // The level's start-up calls (music and camera index, patient count, vehicle placement).
    if (ready) Seconds(0.15);
    return CarParkGameRule::single.get();
}

// Finds the first reward whose own mission step is active and calls its enter handler directly, so
// no physics is needed. Rewards of steps that are waiting or done are passed over, and finding
// none fails the test.
void LevelRuleTest::ReachCheckpoint(GameObject* levelRoot) {
    ASSERT_TRUE(levelRoot);
    for (auto* reward : levelRoot->GetComponentsInChildren<GuideNodeReward>()) {
        auto* step = reward->GetComponent<MissionNode>();
        if (!step || !step->isActive) continue;
        GameObject* probe = GameObject::Create("ParkCube");
        reward->OnEntered(probe);
        // 0.25 s is exactly 8 frames. The probe is kept until the wait is over.
        Seconds(0.25);  // the checkpoint waits 0.1 s of real time
        Destroy(probe);
        return;
    }
    ADD_FAILURE() << "no running checkpoint under " << levelRoot->name();
}

void LevelRuleTest::TakeControl() {
    DriveCarChange::single()->ChangeToPlane();
    Frames(1);
}

// Runs a frame before each check, so a condition that already holds still costs one frame. The
// limit is in unscaled seconds: 2 allows 64 frames, and a frozen game still times out.
bool LevelRuleTest::RunUntil(const std::function<bool()>& done, double limit) {
    const double end = Now() + limit;
    while (Now() < end) {
        Frames(1);
        if (done()) return true;
    }
    return false;
}

GameObject* LevelRuleTest::FindEvenInactive(const std::string& name) {
    for (GameObject* g : AllLiveGameObjects())
        if (g->name() == name) return g;
    return nullptr;
}

// Several tweens may share a name, and one that isn't shown is enough for false.
bool LevelRuleTest::TweenShown(const std::string& name) {
    bool any = false;
    for (GameObject* g : AllLiveGameObjects())
        for (auto* t : g->GetComponents<UITween>())
            if (t->tweenName == name) {
                if (!t->isShow) return false;
                any = true;
            }
    return any;
}

// Not the opposite of TweenShown: with no tween of that name, or with some shown and others
// hidden, both return false.
bool LevelRuleTest::TweenHidden(const std::string& name) {
    bool any = false;
    for (GameObject* g : AllLiveGameObjects())
        for (auto* t : g->GetComponents<UITween>())
            if (t->tweenName == name) {
                if (!t->isHide) return false;
                any = true;
            }
    return any;
}

int LevelRuleTest::SoundCount(const std::string& group) const {
    int n = 0;
    // Adds 1 for each exact match of the group name.
    for (const auto& s : testsupport::SoundGroupLog::Played()) n += s == group;
    return n;
}

}  // namespace levelrule
