#pragma once
// A tip overlay made when needed: it stops the game with a freeze lock of its own, ignores taps
// for its first second of real time, and the next tap (or its OK button) closes it. Closing only
// takes its own lock away, so a scale someone else holds (the win's slow motion, the pause,
// another open tip) stays as it is.
#include "engine/core/MonoBehaviour.h"

class Tip : public engine::MonoBehaviour {
    PR_TYPE(Tip, engine::MonoBehaviour)
public:
    bool readOver = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The OK button's call: closes the tip once it is readable.
    void Close();

    static constexpr float kReadTime = 1;  // seconds of real time
};
