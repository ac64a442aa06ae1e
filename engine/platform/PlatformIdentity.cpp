/*
 * Holds the platform in one process-wide variable that Set overwrites and current() reads, and
 * converts kinds to and from their names.
 */
#include "engine/platform/PlatformIdentity.h"

namespace engine {

namespace {
PlatformKind gPlatform = PlatformKind::Desktop;
}

PlatformKind PlatformIdentity::current() { return gPlatform; }

void PlatformIdentity::Set(PlatformKind kind) { gPlatform = kind; }

// The match is case-sensitive: "Android" gives nullopt.
std::optional<PlatformKind> PlatformIdentity::Parse(const std::string& name) {
    if (name == "android") return PlatformKind::Android;
    if (name == "desktop") return PlatformKind::Desktop;
    return std::nullopt;
}

const char* PlatformIdentity::Name(PlatformKind kind) { return kind == PlatformKind::Android ? "android" : "desktop"; }

}  // namespace engine
