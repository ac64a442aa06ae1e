#pragma once
// Whether the primary pointer (first touch or left mouse button) went down in this frame, as the
// tip steps read it. The app installs the input layer's answer; until then it is always false.
#include <functional>

class PrimaryPointer {
public:
    static bool WentDownThisFrame() { return source_ ? source_() : false; }
    // nullptr restores "never".
    static void SetSource(std::function<bool()> source) { source_ = std::move(source); }

private:
    static inline std::function<bool()> source_;
};
