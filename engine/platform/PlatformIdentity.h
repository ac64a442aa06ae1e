#pragma once
// Which platform the program plays: the desktop (the default) or Android, set once by the app
// from `--platform`. Game code asks it where a feature takes a platform branch; on Android the
// branches run against the local stand-ins (AndroidServices). The branch each feature takes on
// the desktop is listed in docs/ARCHITECTURE.md ("Platform branches").
#include <optional>
#include <string>

namespace engine {

enum class PlatformKind { Desktop, Android };

class PlatformIdentity {
public:
    static PlatformKind current();
    static void Set(PlatformKind kind);
    static bool IsAndroid() { return current() == PlatformKind::Android; }
    static bool IsDesktop() { return current() == PlatformKind::Desktop; }

    // "android" or "desktop"; anything else gives nothing.
    static std::optional<PlatformKind> Parse(const std::string& name);
    static const char* Name(PlatformKind kind);
};

}  // namespace engine
