/*
 * Opens the file first and hands the input system a recorder only once that has worked, so a
 * failed start leaves the recorder untouched.
 */
#include "app/InputRecording.h"

#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

using namespace engine;

bool InputRecording::Start(const std::string& path) {
    auto out = std::make_shared<std::ofstream>(path, std::ios::trunc);
    if (!*out) {
        Log::Error("Cannot write the input recording " + path);
        return false;
    }
    *out << "# Recorded by parkrescue --record-input; replay with --input.\n" << std::flush;
    // The lambda's share of the stream keeps the file open after Start returns.
    InputSystem::SetRecorder([out](const InputScriptEvent& e) { *out << InputScript::FormatLine(e) << '\n' << std::flush; });
    Log::Info("Recording input to " + path);
    return true;
}
