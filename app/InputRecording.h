#pragma once
// --record-input FILE: what a person does in the window (keys, touches, taps), written as an
// --input script while the run goes. Each line is flushed as it is written, so a run that is
// closed or killed keeps everything up to its last frame.
#include <string>

class InputRecording {
public:
    // Opens (replaces) `path` and starts recording; false, with an error logged, when it cannot
    // be written.
    static bool Start(const std::string& path);
};
