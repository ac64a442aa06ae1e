#pragma once
// Hands the frame's input to the UI: touches (the mouse is finger 0) become pointer events,
// the wheel scrolls, a free mouse hovers, typed text and editing keys go to the focused field.
class UiInputBridge {
public:
    // Adds an Input-phase hook that runs after the input layer has applied this frame's events.
    static void Install(bool windowed);
};
