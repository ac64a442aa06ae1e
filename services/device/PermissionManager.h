#pragma once
// The start-up runtime-permission flow. Each permission is asked at most once in the app's life
// on the device ("HasRequestPermission_(<name>)" = 1 once handled): a permission asked before,
// granted or not, never holds start-up up again. The flow finishes, running the finish callback
// exactly once, when nothing is left to ask or the last asked permission has been answered.
// From SDK level 33 on the read-storage permission is not asked.
//
//   PermissionManager::Get()->CheckPermission(std::vector<std::string>{...}, [] { ... }, "OnPermissionsDone");
//
// On the desktop (PlatformIdentity) the SDK level is -1 and every permission counts as granted;
// on Android the answers come from AndroidServices.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"

class PermissionManager : public engine::MonoBehaviour {
    PR_TYPE(PermissionManager, engine::MonoBehaviour)
public:
    static constexpr const char* PrefsKey_HasRequestPermission = "HasRequestPermission_({0})";
    static constexpr const char* ManageExternalStoragePermission = "android.permission.MANAGE_EXTERNAL_STORAGE";

    std::vector<std::string> m_waitCheckPermissions;
    std::function<void()> m_finishAction;
    std::string m_finishActionName;
    std::vector<std::string> ReadStotrage_Less33{"android.permission.READ_EXTERNAL_STORAGE"};
    std::vector<std::string> ReadStotrageMedias_EqualOrBig33;
    int m_curAndroidSDKVersion = -1;

    // The instance stored when the component was created.
    static PermissionManager* Get();

    // Stores the finish callback (replacing an earlier one) and starts StartCheckPermission. A
    // missing list (nullopt) and an empty one both finish one frame later. `callbackName` names
    // the callback in the log lines.
    void CheckPermission(const std::optional<std::vector<std::string>>& requirePermissions,
                         std::function<void()> callback, const std::string& callbackName = "Action");
    engine::Routine StartCheckPermission(std::optional<std::vector<std::string>> requirePermissions);

    bool CheckHasRequestPermission(const std::string& permission) const;
    void SetHasRequestPermission(const std::string& permission, bool value) const;
    static std::string HasRequestPermissionKey(const std::string& permission);

    int GetAndroidSdkVersion();
    bool HasUserAuthorizedPermission(const std::string& permission);
    bool CheckIsManageExternalStoragePermissionGranted();

    // The platform's answers for one permission.
    void OnPermissionGranted(const std::string& permission);
    void OnPermissionDenied(const std::string& permission);
    void OnPermissionDeniedAndDontAskAgain(const std::string& permission);

    // Takes the finish callback, clears it and runs it.
    void FinishCheckPermission();
    void ShowManagerFileSettingsDialog();

    // List helpers over permission names.
    static bool CheckPerListContain(const std::vector<std::string>& all, const std::vector<std::string>& some);
    static void RemovePerList(std::vector<std::string>& all, const std::vector<std::string>& some);
    static void AddPerListByCheckContain(std::vector<std::string>& all, const std::vector<std::string>& some);
    // When `all` holds an entry of the side that does not apply, both sides are taken out and
    // the side that applies (oldPers when oldFlag) is put in.
    static void CheckPermissionVerions(std::vector<std::string>& all, const std::vector<std::string>& oldPers,
                                       const std::vector<std::string>& newPers, bool oldFlag);

    void Awake() override;

private:
    void OnAnswer(const std::string& permission, bool denied);
    static inline engine::Single<PermissionManager> s_instance;
};
