/*
 * Gives the module's log lines a common form, a prefix in front and the time since startup at the
 * end, and passes them to the engine's log at the fitting level. Only Log obeys showDebugLog_;
 * PrintMessage writes at the same level regardless.
 */
#include "promotion/protocol/PromotDebug.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"

namespace PromotSystem {

std::string PromotDebug::AppendInfo(std::string_view message) {
    return fmt::format("PromotSystem:\t{} -> Time:{}", message,
                       engine::FloatToString(engine::Time::realtimeSinceStartup()));
}

void PromotDebug::Log(std::string_view message, const engine::Object* context) {
    // The switch is tested before AppendInfo runs, so a silenced message costs no formatting here.
    if (showDebugLog_) engine::Log::Info(AppendInfo(message), context);
}
void PromotDebug::PrintMessage(std::string_view message, const engine::Object* context) {
    engine::Log::Info(AppendInfo(message), context);
}
void PromotDebug::LogWarning(std::string_view message, const engine::Object* context) {
    engine::Log::Warning(AppendInfo(message), context);
}
void PromotDebug::LogError(std::string_view message, const engine::Object* context) {
    engine::Log::Error(AppendInfo(message), context);
}
void PromotDebug::LogToDoTestInfo(std::string_view message, const engine::Object* context) {
    engine::Log::Warning(AppendInfo(std::string(" <- todo test log -> ") + std::string(message)), context);
}

}  // namespace PromotSystem
