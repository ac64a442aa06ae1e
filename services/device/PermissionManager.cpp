/*
 * Runs one permission flow at a time: CheckPermission stores the finish callback and starts a
 * coroutine, which adapts the list to the Android version, drops what needs no request and asks
 * the system for the rest. Each answer removes its entry from m_waitCheckPermissions, and the flow
 * finishes when that list is empty. A preference flag per permission remembers that it was already
 * handled, so later runs do not ask again. The SDK level read early in the flow decides which
 * storage permissions apply and whether all-files access exists.
 */
#include "services/device/PermissionManager.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/AndroidServices.h"
#include "engine/platform/PlatformIdentity.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

PR_REGISTER(PermissionManager) {
    type.Field("m_curAndroidSDKVersion", &PermissionManager::m_curAndroidSDKVersion);
    type.Method("FinishCheckPermission", &PermissionManager::FinishCheckPermission);
    type.Method("ShowManagerFileSettingsDialog", &PermissionManager::ShowManagerFileSettingsDialog);
}

namespace {

std::string JoinLines(const std::vector<std::string>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += '\n';
        out += list[i];
    }
    return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// All-files access exists from Android API level 30, and from level 33 separate media permissions
// take the place of the general storage read permission.
constexpr int kAllFilesAccessSdk = 30;
constexpr int kNoReadStorageSdk = 33;

}  // namespace

void PermissionManager::Awake() { s_instance = this; }

PermissionManager* PermissionManager::Get() { return s_instance.get(); }

void PermissionManager::CheckPermission(const std::optional<std::vector<std::string>>& requirePermissions,
                                        std::function<void()> callback, const std::string& callbackName) {
    // There is only one callback slot, so the earlier flow's callback is dropped without being
    // called.
    if (m_finishAction)
        Log::Warning("PermissionManager.CheckPermission: a permission flow is still running; its finish callback (" +
                     m_finishActionName + ") is replaced");
    m_finishAction = std::move(callback);
    m_finishActionName = m_finishAction ? callbackName : "";
    Log::Info("PermissionManager.CheckPermission. requirePermissions:\n" +
              (requirePermissions ? JoinLines(*requirePermissions) : std::string("Null")) + "\n\n, finishCallback:(" +
              (m_finishAction ? m_finishActionName : std::string("Null")) + ")");
    StartCoroutine(StartCheckPermission(requirePermissions));
}

// The list is taken by value because the coroutine suspends before using it, when the caller's
// list may already be gone.
Routine PermissionManager::StartCheckPermission(std::optional<std::vector<std::string>> requirePermissions) {
    Log::Info("PermissionManager.StartCheckPermission. wait for first paint");
    co_await WaitForEndOfFrame();
    m_waitCheckPermissions.clear();
    // Must come before the steps below: both the version check and the all-files access test read
    // this member.
    m_curAndroidSDKVersion = GetAndroidSdkVersion();
    if (requirePermissions && !requirePermissions->empty()) {
        m_waitCheckPermissions = *requirePermissions;
        Log::Info("PermissionManager.StartCheckPermission. before android version check m_waitCheckPermissions:\n" +
                  JoinLines(m_waitCheckPermissions) + "\n\n");
        // An unknown level of -1 is below 33, so it selects the older storage permission.
        CheckPermissionVerions(m_waitCheckPermissions, ReadStotrage_Less33, ReadStotrageMedias_EqualOrBig33,
                               m_curAndroidSDKVersion < kNoReadStorageSdk);
        Log::Info("PermissionManager.StartCheckPermission. after android version check m_waitCheckPermissions:\n" +
                  JoinLines(m_waitCheckPermissions) + "\n\n");
        // Ask once: a removal leaves the index where it is, so the next entry is not skipped.
        for (size_t i = 0; i < m_waitCheckPermissions.size();) {
            std::string p = m_waitCheckPermissions[i];
            bool granted = HasUserAuthorizedPermission(p);
            bool asked = CheckHasRequestPermission(p);
            Log::Info("PermissionManager.StartCheckPermission. m_waitCheckPermissions[" + std::to_string(i) + "/" +
                      std::to_string(m_waitCheckPermissions.size()) + "]:(" + p + ").\n curHasPermission:(" +
                      BoolToString(granted) + "), hasRequestFlag:(" + BoolToString(asked) + ")");
            // An entry already asked for is removed even if it was refused. A new one is flagged
            // now and stays only if it is not yet granted. With A asked before, B new but granted
            // and C new and not granted, only C is left to request.
            bool remove = asked;
            if (!asked) {
                SetHasRequestPermission(p, true);
                remove = granted;
            }
            if (remove) m_waitCheckPermissions.erase(m_waitCheckPermissions.begin() + static_cast<long>(i));
            else ++i;
        }
    }
    Log::Info("PermissionManager.StartCheckPermission. before requestPermission m_waitCheckPermissions:\n" +
              JoinLines(m_waitCheckPermissions) + "\n\n");
    if (!m_waitCheckPermissions.empty()) {
        // The answers may arrive after this object has been destroyed, so the callbacks reach it
        // through a handle and then do nothing.
        Handle<PermissionManager> self(this);
        PermissionCallbacks callbacks;
        callbacks.granted = [self](const std::string& p) {
            if (auto* m = self.get()) m->OnPermissionGranted(p);
        };
        callbacks.denied = [self](const std::string& p) {
            if (auto* m = self.get()) m->OnPermissionDenied(p);
        };
        callbacks.deniedAndDontAskAgain = [self](const std::string& p) {
            if (auto* m = self.get()) m->OnPermissionDeniedAndDontAskAgain(p);
        };
        AndroidServices::RequestPermissions(m_waitCheckPermissions, std::move(callbacks), this);
    } else {
        // Nothing is left to ask, so no answer will come to end the flow; it has to be finished
        // here.
        FinishCheckPermission();
    }
    co_await WaitForEndOfFrame();
}

std::string PermissionManager::HasRequestPermissionKey(const std::string& permission) {
    std::string key = PrefsKey_HasRequestPermission;
    // The key pattern must contain "{0}". Without it, find returns npos and replace throws.
    key.replace(key.find("{0}"), 3, permission);
    return key;
}

bool PermissionManager::CheckHasRequestPermission(const std::string& permission) const {
    return PlayerPrefs::GetInt(HasRequestPermissionKey(permission), 0) == 1;
}

void PermissionManager::SetHasRequestPermission(const std::string& permission, bool value) const {
    PlayerPrefs::SetInt(HasRequestPermissionKey(permission), value ? 1 : 0);
}

int PermissionManager::GetAndroidSdkVersion() {
    int level = -1;  // the desktop has no Android class to ask
    if (PlatformIdentity::IsAndroid()) {
        try {
            level = AndroidServices::SdkLevel();
        } catch (const std::exception& e) {
            Log::Error(std::string("PermissionManager.GetAndroidSdkVersion exception:\n") + e.what());
            // A failed query gives the same -1 as the desktop, which the comparisons treat as a
            // very old version.
            level = -1;
        }
    }
    Log::Info("GetAndroidSdkVersion. Android Version: " + std::to_string(level));
    return level;
}

// All-files access is tested before the platform, so away from Android it counts as not granted
// while every other permission counts as granted.
bool PermissionManager::HasUserAuthorizedPermission(const std::string& permission) {
    if (permission == ManageExternalStoragePermission) return CheckIsManageExternalStoragePermissionGranted();
    if (!PlatformIdentity::IsAndroid()) return true;
    return AndroidServices::IsPermissionGranted(permission);
}

bool PermissionManager::CheckIsManageExternalStoragePermissionGranted() {
    // Relies on the level stored by StartCheckPermission, and below 30 the system is not asked at
    // all.
    if (!PlatformIdentity::IsAndroid() || m_curAndroidSDKVersion < kAllFilesAccessSdk) return false;
    return AndroidServices::IsExternalStorageManager();
}

void PermissionManager::OnPermissionGranted(const std::string& permission) {
    Log::Info("PermissionManager.OnPermissionGranted. permission:(" + permission + ")");
    OnAnswer(permission, false);
}

void PermissionManager::OnPermissionDenied(const std::string& permission) {
    Log::Info("PermissionManager.OnPermissionDenied. permission:(" + permission + ")");
    OnAnswer(permission, true);
}

void PermissionManager::OnPermissionDeniedAndDontAskAgain(const std::string& permission) {
    Log::Info("PermissionManager.OnPermissionDeniedAndDontAskAgain. permission:(" + permission + ")");
    OnAnswer(permission, true);
}

// Shared end of the three answer handlers. With A and B waiting, the answer for A only shortens
// the list, and the answer for B empties it and finishes the flow. A refusal also ends the wait
// for its permission.
void PermissionManager::OnAnswer(const std::string& permission, bool denied) {
    auto it = std::find(m_waitCheckPermissions.begin(), m_waitCheckPermissions.end(), permission);
    bool wasWaiting = it != m_waitCheckPermissions.end();
    if (wasWaiting) m_waitCheckPermissions.erase(it);
    if (m_waitCheckPermissions.empty()) {
        // A stray answer while a new flow has not yet made its list must not finish that flow.
        if (wasWaiting || !m_finishAction) FinishCheckPermission();
    }
    // Comes after the finish step, so when the last answer is a refusal of all-files access, the
    // finish callback has run before the settings page is opened.
    if (denied) {
        Log::Info("PermissionManager.CheckShowManagerFileSettingsDialog. permission:(" + permission + ")");
        if (permission == ManageExternalStoragePermission) ShowManagerFileSettingsDialog();
    }
}

void PermissionManager::FinishCheckPermission() {
    Log::Info("PermissionManager.FinishCheckPermission. finishCallback:(" +
              (m_finishAction ? m_finishActionName : std::string("Null")) + ")");
    // The slot is emptied before the callback runs, so the callback can start a new flow without
    // having its own new callback wiped here. A second finish finds no action and only logs.
    auto action = std::move(m_finishAction);
    m_finishAction = nullptr;
    m_finishActionName.clear();
    if (action) action();
}

void PermissionManager::ShowManagerFileSettingsDialog() {
    Log::Info("PermissionManager.ShowManagerFileSettingsDialog.");
    if (m_curAndroidSDKVersion < kAllFilesAccessSdk) return;
    // The "package:" address makes the system page open on this app's own entry.
    AndroidServices::StartSettingsActivity(AndroidServices::kManageAllFilesAccessSettings,
                                           "package:" + AndroidServices::PackageName());
}

// One shared entry is enough for true, and an empty `some` gives false.
bool PermissionManager::CheckPerListContain(const std::vector<std::string>& all, const std::vector<std::string>& some) {
    for (const auto& s : some)
        if (Contains(all, s)) return true;
    return false;
}

void PermissionManager::RemovePerList(std::vector<std::string>& all, const std::vector<std::string>& some) {
    std::erase_if(all, [&](const std::string& p) { return Contains(some, p); });
}

void PermissionManager::AddPerListByCheckContain(std::vector<std::string>& all, const std::vector<std::string>& some) {
    for (const auto& s : some)
        if (!Contains(all, s)) all.push_back(s);
}

// Swaps one generation of permissions for the other, where oldFlag means the old set is the right
// one. The list is left alone unless it holds something from the wrong set. With old {R}, new {X,
// Y} and oldFlag false, {R, C} becomes {C, X, Y}, while {X, C} stays as it is and does not gain Y.
void PermissionManager::CheckPermissionVerions(std::vector<std::string>& all, const std::vector<std::string>& oldPers,
                                               const std::vector<std::string>& newPers, bool oldFlag) {
    const auto& other = oldFlag ? newPers : oldPers;
    if (!CheckPerListContain(all, other)) return;
    // Both sets are removed, not just the wrong one, so the right set is then added whole at the
    // end of the list.
    RemovePerList(all, oldPers);
    RemovePerList(all, newPers);
    AddPerListByCheckContain(all, oldFlag ? oldPers : newPers);
}
