/*
 * Loads, activates and unloads scenes through one process-wide state and one request queue.
 * Synchronous and background requests share that queue: AdvanceLoads gives work to the front one
 * and ActivatePending activates ready ones in request order, so a held background load also delays
 * a synchronous one requested after it. Activation removes the old scenes for a Single load,
 * registers the new Scene, builds its objects from the template and then tells the listeners. The
 * scene of surviving objects is kept apart from the loaded list, so a Single load leaves it alone.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A background load: parses the scene file, then does a fixed amount of work per frame, so that
// under a virtual clock a load takes the same number of frames on every machine.
class SceneLoadOperation : public AsyncOperation {
public:
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<Template> scene;
    // Set once reading was tried, even when it failed, so activation doesn't read a broken file a
    // second time.
    bool parsed = false;
    int workDone = 0;
    int workTotal = 1;
    // True from the start for a synchronous load; a background load gets it once its work is done
    // and activation is allowed.
    bool readyToActivate = false;
    void Complete() { Finish(); }
    void SetProgress(float p) { progress_ = p; }
};

struct Listener {
    int id;
    std::function<void(Scene*, LoadSceneMode)> fn;
    Handle<Object> owner;
    // Tells a listener registered without an owner from one whose owner has died, since the handle
    // is empty in both cases.
    bool hasOwner;
};

struct State {
    std::vector<std::string> build;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> survivors = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    Scene* active = nullptr;
    std::vector<std::shared_ptr<SceneLoadOperation>> queue;  // sync and async, in request order
    std::vector<Listener> listeners;
    std::vector<std::pair<int, std::function<void()>>> beforeChange;
    int nextId = 1;
    int nextHandle = 1;
    int workPerFrame = 200;
    static constexpr int kMinimumFrames = 4;
};

State& S() {
    // Never freed, so the state stays usable while static objects are destroyed at exit.
    static State* s = new State();
    return *s;
}

// Counts the node itself and its descendants through "children": a node with two children, one of
// which has a child, gives 4. A node that names a template counts as one.
int CountNodes(const nlohmann::json& node) {
    int n = 1;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& c : *it) n += CountNodes(c);
    return n;
}

std::shared_ptr<Template> LoadSceneFile(const std::string& name) {
    auto t = Resources::Load<Template>("Scenes/" + name);
    if (!t) Log::Error("Scene file for '" + name + "' is missing or broken; the scene starts empty");
    return t;
}

void DestroyScene(Scene* s) {
    // A copy, because destroying an object takes it out of the scene's own list.
    auto roots = s->GetRootGameObjects();
    for (GameObject* g : roots)
        if (Handle<GameObject>(g)) World::Get().DestroyImmediate(g);
}

void Activate(SceneLoadOperation& op) {
    State& s = S();
    // Runs for additive loads too. The loop walks a copy, so a callback may register another
    // listener.
    for (auto& [id, fn] : std::vector(s.beforeChange)) fn();
    if (op.mode == LoadSceneMode::Single) {
        // Everything but the survivors goes, as the scene changes.
        auto old = std::move(s.loaded);
        // Emptied before any object dies, so a handler that searches by name no longer finds the
        // outgoing scenes. `old` keeps the Scene objects alive until their objects are gone.
        s.loaded.clear();
        s.active = nullptr;
        for (auto& scene : old) {
            scene->MarkUnloaded();
            DestroyScene(scene.get());
        }
        // Objects created by OnDestroy handlers of the old scene have nowhere to live.
        for (auto& scene : old)
            while (!scene->GetRootGameObjects().empty()) World::Get().DestroyImmediate(scene->GetRootGameObjects().front());
    }
    auto scene = std::make_unique<Scene>(op.name, op.buildIndex);
    scene->AssignHandle(s.nextHandle++);
    Scene* raw = scene.get();
    s.loaded.push_back(std::move(scene));
    // The scene is listed, and active if it is to be, before its objects are built, so code run by
    // the build already finds it. An additive scene becomes active only when there is no active
    // one.
    if (op.mode == LoadSceneMode::Single || !s.active) s.active = raw;
    Log::Info("Scene activated: " + op.name);
    // Synchronous loads arrive here unread and pay for the file now; a background load was read in
    // AdvanceLoads.
    if (!op.parsed) {
        op.scene = LoadSceneFile(op.name);
        op.parsed = true;
    }
    if (op.scene) BuildObjects(*op.scene, nullptr, raw);
    // Walks a copy, so listeners may subscribe or unsubscribe meanwhile. The owner is tested just
    // before each call, which also catches one destroyed by an earlier listener.
    for (auto& l : std::vector(s.listeners))
        if (!l.hasOwner || l.owner) l.fn(raw, op.mode);
    // Comes last, so whoever waits on the operation finds the objects built and the listeners
    // told.
    op.Complete();
}

std::shared_ptr<SceneLoadOperation> Queue(const std::string& name, LoadSceneMode mode, bool async) {
    int index = SceneManager::BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->name = name;
    op->buildIndex = index;
    op->mode = mode;
    // No per-frame work is needed: the next ActivatePending that reaches this entry activates it.
    if (!async) op->readyToActivate = true;
    S().queue.push_back(op);
    return op;
}

}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> names) { S().build = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return S().build; }

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& b = S().build;
    auto it = std::find(b.begin(), b.end(), name);
    return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return Queue(name, mode, false) != nullptr; }

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto& b = S().build;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(b.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build");
        return false;
    }
    return LoadScene(b[buildIndex], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Queue(name, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto& b = S().build;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(b.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build");
        return nullptr;
    }
    return LoadSceneAsync(b[buildIndex], mode);
}

bool SceneManager::UnloadScene(const std::string& name) {
    State& s = S();
    for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it) {
        if ((*it)->name() != name) continue;
        // Taken out before the erase, so the Scene outlives its objects and the comparison with
        // the active one below. With two scenes of the same name, only the first is unloaded.
        std::unique_ptr<Scene> scene = std::move(*it);
        s.loaded.erase(it);
        scene->MarkUnloaded();
        DestroyScene(scene.get());
        if (s.active == scene.get()) s.active = s.loaded.empty() ? nullptr : s.loaded.front().get();
        return true;
    }
    return false;
}

// Returns a scene in every case: the active one, else the first loaded one, else a new untitled
// one that is then kept in the loaded list.
Scene* SceneManager::GetActiveScene() {
    State& s = S();
    if (!s.active) {
        if (s.loaded.empty()) {
            // Objects made before any scene was loaded live in an untitled scene.
            auto scene = std::make_unique<Scene>("", -1);
            scene->AssignHandle(s.nextHandle++);
            s.loaded.push_back(std::move(scene));
        }
        s.active = s.loaded.front().get();
    }
    return s.active;
}

// Accepts only a scene from the loaded list, so null and the survivor scene are refused.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : S().loaded)
        if (s.get() == scene) {
            S().active = scene;
            return true;
        }
    return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : S().loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& l = S().loaded;
    return index >= 0 && index < static_cast<int>(l.size()) ? l[index].get() : nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(S().loaded.size()); }

Scene* SceneManager::DontDestroyOnLoadScene() { return S().survivors.get(); }

std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out;
    for (auto& s : S().loaded) out.push_back(s.get());
    out.push_back(S().survivors.get());
    return out;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> fn, const Object* owner) {
    State& s = S();
    // Both kinds of listener draw from this counter, so an id is not shared between them.
    int id = s.nextId++;
    s.listeners.push_back({id, std::move(fn), Handle<Object>(const_cast<Object*>(owner)), owner != nullptr});
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(S().listeners, [id](const Listener& l) { return l.id == id; });
}

int SceneManager::AddBeforeSceneChangeListener(std::function<void()> fn) {
    State& s = S();
    int id = s.nextId++;
    s.beforeChange.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::AdvanceLoads() {
    State& s = S();
    std::erase_if(s.listeners, [](const Listener& l) { return l.hasOwner && !l.owner; });
    if (s.queue.empty()) return;
    // Loads run one after another; a load held at 0.9 holds the ones behind it.
    auto& op = s.queue.front();
    // Ready and waiting for ActivatePending; the load behind it gets no work until this one leaves
    // the queue.
    if (op->readyToActivate) return;
    if (!op->parsed) {
        op->scene = LoadSceneFile(op->name);
        op->parsed = true;
        int nodes = 0;
        if (op->scene)
            for (const auto& r : op->scene->roots) nodes += CountNodes(r);
        // At 200 units a frame, 50 nodes still cost max(50, 800) = 800 units, so four frames; 3000
        // nodes take 15.
        op->workTotal = std::max(nodes, s.workPerFrame * State::kMinimumFrames);
    }
    op->workDone = std::min(op->workTotal, op->workDone + s.workPerFrame);
    // Work alone brings progress to 0.9 at most: 400 of 800 units gives 0.45.
    op->SetProgress(0.9f * static_cast<float>(op->workDone) / static_cast<float>(op->workTotal));
    if (op->workDone >= op->workTotal && op->allowSceneActivation()) op->readyToActivate = true;
}

void SceneManager::ActivatePending() {
    State& s = S();
    // Activation of a held load can be allowed at any time; check the front again.
    while (!s.queue.empty()) {
        auto op = s.queue.front();
        if (!op->readyToActivate) {
            if (op->parsed && op->workDone >= op->workTotal && op->allowSceneActivation()) op->readyToActivate = true;
            else break;
        }
        // Removed before activation, since the scene's own code may queue further loads. A
        // synchronous one queued there is activated by this same loop when its turn comes.
        s.queue.erase(s.queue.begin());
        Activate(*op);
    }
}

bool SceneManager::HasPendingWork() { return !S().queue.empty(); }

// At least 1, so a load always advances and its total, which progress is divided by, can't be
// zero.
void SceneManager::set_loadWorkPerFrame(int objects) { S().workPerFrame = std::max(1, objects); }

// Drops the scene records and listeners without calling any of them and without destroying the
// objects the scenes point to. The build list, the work rate and the id counters stay as they are.
void SceneManager::Reset() {
    State& s = S();
    s.queue.clear();
    s.listeners.clear();
    s.beforeChange.clear();
    s.loaded.clear();
    s.survivors = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    s.active = nullptr;
}

}  // namespace engine
