#pragma once
// The Android services the game uses, as a local stand-in: the SDK level, runtime permissions
// (granted set, one request for a list whose answers arrive later on the main thread), the
// all-files-access check and the settings screens. Tests script it: the SDK level, which
// permissions are granted, what the person answers to each request, and when.
//
//   AndroidServices::SetAnswer("android.permission.WRITE_EXTERNAL_STORAGE", PermissionAnswer::Denied);
//   AndroidServices::RequestPermissions({...}, callbacks, owner);   // answers from the next frame
//
// Game code reaches it only on the Android branch (PlatformIdentity::IsAndroid()).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class PermissionAnswer {
    Granted,
    Denied,
    DeniedAndDontAskAgain,
    None,  // the request stays open until a test answers it (AnswerHeld)
};

// The three answer handlers of one request; each gets the permission's full name.
struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> deniedAndDontAskAgain;
};

class AndroidServices {
public:
    static constexpr const char* kInternetPermission = "android.permission.INTERNET";
    static constexpr const char* kManageAllFilesAccessSettings = "android.settings.MANAGE_APP_ALL_FILES_ACCESS_PERMISSION";
    static constexpr int kDefaultSdkLevel = 34;

    // The platform's SDK level (34 unless set). Throws std::runtime_error with the set message
    // while a test makes the query fail.
    static int SdkLevel();
    static void SetSdkLevel(int level);
    static void SetSdkLevelFailure(const std::string& message);  // empty: the query answers

    // The granted test. The internet permission is always granted, without a question.
    static bool IsPermissionGranted(const std::string& permission);
    static void SetGranted(const std::string& permission, bool granted);

    // What the person answers when `permission` is asked (Granted unless set). A permission
    // once answered with never-ask-again is answered so again at once, without a question.
    static void SetAnswer(const std::string& permission, PermissionAnswer answer);
    // Seconds of real time between a request and its answers (0: the next frame's routine phase).
    static void SetAnswerDelay(float seconds);
    // One system request for every permission in `permissions`. The answers come one by one,
    // in the request's order, on the main thread; they are dropped when `owner` has died.
    // A granted answer adds the permission to the granted set.
    static void RequestPermissions(const std::vector<std::string>& permissions, PermissionCallbacks callbacks,
                                   const Object* owner);
    // The requests made, oldest first.
    static const std::vector<std::vector<std::string>>& Requests();
    // Answers an open request's permission that was held (PermissionAnswer::None) now; false
    // when no held request has it.
    static bool AnswerHeld(const std::string& permission, PermissionAnswer answer);

    // The all-files-access check (false unless set).
    static bool IsExternalStorageManager();
    static void SetExternalStorageManager(bool granted);

    // The application's package name.
    static std::string PackageName();
    static void SetPackageName(const std::string& name);
    // Starting a settings activity: logged as "AndroidServices: settings intent <action> <data>
    // (not started on this machine)" and recorded, never started.
    static void StartSettingsActivity(const std::string& action, const std::string& data);
    static const std::vector<std::string>& StartedIntents();  // "<action> <data>"

    // The device-information class's location zone: the machine's time-zone name (TZ, else
    // /etc/timezone, else the zone /etc/localtime points at; empty when none) unless set. Throws
    // std::runtime_error with the set message while a test makes the call fail.
    static std::string LocationZoneName();
    static void SetLocationZoneName(const std::string& zone);
    static void SetLocationZoneFailure(const std::string& message);  // empty: the call answers

    // The application's temporary cache folder (no trailing "/"): unless set, the app's folder on
    // the simulated shared storage inside the profile,
    // `<profile>/storage/emulated/0/Android/data/<package>/cache`.
    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(const std::string& path);  // empty: the default

    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
