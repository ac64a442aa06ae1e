/*
 * Answers the game's Android queries from one scriptable state held in memory, which the setters
 * fill and the queries read. A permission request settles each permission's answer at once, then
 * either schedules its delivery or parks it until AnswerHeld is called. Both routes end in
 * Deliver, which updates the state and calls the handler. Reset replaces the whole state.
 */
#include "engine/platform/AndroidServices.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

namespace {

// One permission of a request still waiting for its answer. The handlers are shared with the rest
// of that request, and the owner is a handle so that its death can be noticed.
struct HeldAnswer {
    std::string permission;
    std::shared_ptr<PermissionCallbacks> callbacks;
    Handle<Object> owner;
};

struct State {
    int sdkLevel = AndroidServices::kDefaultSdkLevel;
    std::string sdkFailure;
    std::set<std::string> granted;
    std::map<std::string, PermissionAnswer> answers;
    std::set<std::string> neverAskAgain;
    float answerDelay = 0;
    std::vector<std::vector<std::string>> requests;
    std::vector<HeldAnswer> held;
    bool storageManager = false;
    std::string packageName = "com.parkrescue.game";
    std::vector<std::string> intents;
    bool zoneSet = false;
    std::string zone;
    std::string zoneFailure;
    std::string cachePath;
};

std::string MachineTimeZoneName() {
    // An empty TZ counts as unset. The leading colon that POSIX allows is dropped, so
    // ":Europe/Paris" gives "Europe/Paris".
    if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? std::string(tz + 1) : std::string(tz);
    std::ifstream in("/etc/timezone");
    std::string line;
    if (in && std::getline(in, line) && !line.empty()) return line;
    std::error_code ec;
    // The error code form does not throw; a missing file or one that is no link ends in an empty
    // name.
    std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", ec);
    if (ec) return {};
    std::string text = target.string();
    size_t at = text.find("zoneinfo/");
    // Skips the nine characters of "zoneinfo/": "/usr/share/zoneinfo/Europe/Paris" gives
    // "Europe/Paris".
    return at == std::string::npos ? std::string() : text.substr(at + 9);
}

State& S() {
    static State state;
    return state;
}

// The state changes before the handler runs, so a handler that asks IsPermissionGranted sees the
// new answer. A plain denial leaves no mark, and the next request is answered afresh.
void Deliver(const std::string& permission, PermissionAnswer answer, const PermissionCallbacks& callbacks) {
    switch (answer) {
        case PermissionAnswer::Granted:
            S().granted.insert(permission);
            if (callbacks.granted) callbacks.granted(permission);
            break;
        case PermissionAnswer::Denied:
            if (callbacks.denied) callbacks.denied(permission);
            break;
        case PermissionAnswer::DeniedAndDontAskAgain:
            S().neverAskAgain.insert(permission);
            if (callbacks.deniedAndDontAskAgain) callbacks.deniedAndDontAskAgain(permission);
            break;
        case PermissionAnswer::None:
            break;
    }
}

}  // namespace

std::string AndroidServices::LocationZoneName() {
    // A set failure wins over a set zone until it is cleared with an empty message.
    if (!S().zoneFailure.empty()) throw std::runtime_error(S().zoneFailure);
    // The separate flag lets an empty zone be set on purpose, distinct from no zone set.
    return S().zoneSet ? S().zone : MachineTimeZoneName();
}

void AndroidServices::SetLocationZoneName(const std::string& zone) {
    S().zoneSet = true;
    S().zone = zone;
}

void AndroidServices::SetLocationZoneFailure(const std::string& message) { S().zoneFailure = message; }

int AndroidServices::SdkLevel() {
    if (!S().sdkFailure.empty()) throw std::runtime_error(S().sdkFailure);
    return S().sdkLevel;
}

void AndroidServices::SetSdkLevel(int level) { S().sdkLevel = level; }

void AndroidServices::SetSdkLevelFailure(const std::string& message) { S().sdkFailure = message; }

bool AndroidServices::IsPermissionGranted(const std::string& permission) {
    return permission == kInternetPermission || S().granted.count(permission) > 0;
}

void AndroidServices::SetGranted(const std::string& permission, bool granted) {
    if (granted) S().granted.insert(permission);
    else S().granted.erase(permission);
}

void AndroidServices::SetAnswer(const std::string& permission, PermissionAnswer answer) {
    S().answers[permission] = answer;
}

void AndroidServices::SetAnswerDelay(float seconds) { S().answerDelay = seconds < 0 ? 0 : seconds; }

void AndroidServices::RequestPermissions(const std::vector<std::string>& permissions, PermissionCallbacks callbacks,
                                         const Object* owner) {
    S().requests.push_back(permissions);
    // Shared because the handlers must outlive this call, in the delayed delivery, in held entries
    // or in both.
    auto shared = std::make_shared<PermissionCallbacks>(std::move(callbacks));
    std::vector<std::pair<std::string, PermissionAnswer>> answers;
    // Answers are fixed here, not at delivery: a SetAnswer made during the delay affects later
    // requests only.
    for (const auto& p : permissions) {
        PermissionAnswer a = PermissionAnswer::Granted;
        // The order decides: a grant beats an earlier never-ask-again, which beats the scripted
        // answer. With none of them the answer is Granted.
        if (IsPermissionGranted(p)) a = PermissionAnswer::Granted;
        else if (S().neverAskAgain.count(p)) a = PermissionAnswer::DeniedAndDontAskAgain;
        else if (auto it = S().answers.find(p); it != S().answers.end()) a = it->second;
        if (a == PermissionAnswer::None) S().held.push_back({p, shared, Handle<Object>(const_cast<Object*>(owner))});
        else answers.emplace_back(p, a);
    }
    // Nothing to schedule when the list is empty or every permission is held.
    if (answers.empty()) return;
    // The platform answers between frames, never inside the request.
    Handle<Object> alive(const_cast<Object*>(owner));
    Scheduler::Get().DelayedCall(
        owner, S().answerDelay,
        [answers, shared, alive] {
            for (const auto& [permission, answer] : answers) {
                // Checked before each answer, since the handler for the previous one may have
                // ended the owner.
                if (!alive) return;  // a handler destroyed its owner
                Deliver(permission, answer, *shared);
            }
        },
        true);
}

// Refers to the live list, which grows with later requests and is emptied by Reset; copy it to
// keep a snapshot.
const std::vector<std::vector<std::string>>& AndroidServices::Requests() { return S().requests; }

bool AndroidServices::AnswerHeld(const std::string& permission, PermissionAnswer answer) {
    auto& held = S().held;
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->permission != permission) continue;
        // Copied and erased before delivery, because a handler may make a new request that adds to
        // this list and invalidates the iterator. The oldest match is taken, and one call answers
        // one entry.
        HeldAnswer h = *it;
        held.erase(it);
        if (h.owner) Deliver(permission, answer, *h.callbacks);
        // True even if the owner has died: the entry is closed, though no handler ran.
        return true;
    }
    return false;
}

bool AndroidServices::IsExternalStorageManager() { return S().storageManager; }

void AndroidServices::SetExternalStorageManager(bool granted) { S().storageManager = granted; }

std::string AndroidServices::PackageName() { return S().packageName; }

void AndroidServices::SetPackageName(const std::string& name) { S().packageName = name; }

void AndroidServices::StartSettingsActivity(const std::string& action, const std::string& data) {
    S().intents.push_back(action + " " + data);
    Log::Info("AndroidServices: settings intent " + action + " " + data + " (not started on this machine)");
}

const std::vector<std::string>& AndroidServices::StartedIntents() { return S().intents; }

std::string AndroidServices::TemporaryCachePath() {
    if (!S().cachePath.empty()) return S().cachePath;
    // Built on each call, so a changed package name moves the default path. The folder is not
    // created here.
    return (PlayerPrefs::ProfileDir() / "storage" / "emulated" / "0" / "Android" / "data" / S().packageName / "cache").string();
}

void AndroidServices::SetTemporaryCachePath(const std::string& path) { S().cachePath = path; }

// Held entries go with the old state, undelivered.
void AndroidServices::Reset() { S() = State(); }

}  // namespace engine
