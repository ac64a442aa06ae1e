#pragma once
// The promotion library's log wrapper. Every line reads "PromotSystem:\t{text} -> Time:{seconds}"
// with the real time since start. Plain lines appear only with the debug switch on (off at
// start); messages, warnings and errors always.
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace PromotSystem {

class PromotDebug {
public:
    static constexpr const char* WaitForLastOneRequest = "Wait For Last One Request";
    static constexpr const char* HasDisablePromot = "Has Disable Promot";
    static constexpr const char* HasReachTheEnd = "Has Reach The End";

    static std::string AppendInfo(std::string_view message);

    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void PrintMessage(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    static void LogToDoTestInfo(std::string_view message, const engine::Object* context = nullptr);

    static void SetDebug(bool flag) { showDebugLog_ = flag; }
    static bool showDebugLog() { return showDebugLog_; }

private:
    static inline bool showDebugLog_ = false;
};

}  // namespace PromotSystem
