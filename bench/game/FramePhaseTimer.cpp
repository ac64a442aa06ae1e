#include "bench/game/FramePhaseTimer.h"

#include <climits>

#include "engine/core/Engine.h"

using engine::Engine;
using engine::FramePhase;

const char* FramePhaseTimer::Name(Part part) {
    switch (part) {
        case Part::Input: return "input";
        case Part::FixedUpdate: return "fixed_update";
        case Part::Physics: return "physics";
        case Part::Update: return "update";
        case Part::Tweens: return "tweens";
        case Part::LateUpdate: return "late_update";
        case Part::UI: return "ui";
        case Part::Render: return "render";
        case Part::FrameEnd: return "frame_end";
        case Part::Count: break;
    }
    return "?";
}

FramePhaseTimer::~FramePhaseTimer() { Uninstall(); }

void FramePhaseTimer::Mark(Part closes) {
    if (!running_) return;
    Clock::time_point now = Clock::now();
    seconds_[static_cast<int>(closes)] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
}

// The first hook of a phase closes the stretch before the phase; the last closes the phase.
void FramePhaseTimer::AddMarkers(FramePhase phase, Part before, Part inside) {
    hooks_.push_back(Engine::Get().AddHook(phase, [this, before] { Mark(before); }, INT_MIN));
    hooks_.push_back(Engine::Get().AddHook(phase, [this, inside] { Mark(inside); }, INT_MAX));
}

void FramePhaseTimer::Install() {
    Uninstall();
    // The clock's frame start counts with the input.
    AddMarkers(FramePhase::Input, Part::Input, Part::Input);
    AddMarkers(FramePhase::PhysicsStep, Part::FixedUpdate, Part::Physics);
    // A frame without a fixed step: Starts and Update alike count as the update part.
    AddMarkers(FramePhase::Tweens, Part::Update, Part::Tweens);
    AddMarkers(FramePhase::UI, Part::LateUpdate, Part::UI);
    AddMarkers(FramePhase::Render, Part::UI, Part::Render);
    AddMarkers(FramePhase::FrameEnd, Part::FrameEnd, Part::FrameEnd);
}

void FramePhaseTimer::Uninstall() {
    for (int id : hooks_) Engine::Get().RemoveHook(id);
    hooks_.clear();
    running_ = false;
}

void FramePhaseTimer::Begin() {
    running_ = true;
    last_ = Clock::now();
}

void FramePhaseTimer::End() {
    Mark(Part::FrameEnd);
    running_ = false;
}

void FramePhaseTimer::Reset() { seconds_.fill(0); }
