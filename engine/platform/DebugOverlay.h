#pragma once
// The Dear ImGui layer of the window: the registered debug panels, drawn over the presented
// frame at window resolution. Panels are kept whether or not a window exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class DebugOverlay {
public:
    static DebugOverlay& Get();

    int AddPanel(const std::string& name, std::function<void()> draw, const Object* owner);
    void RemovePanel(int id);
    std::vector<std::string> PanelNames();
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }

    // With the window's GL context current. False (panels stay hidden) when ImGui cannot start.
    bool Init(SDL_Window* window, void* glContext);
    void Shutdown();
    bool initialised() const { return initialised_; }
    // Feeds ImGui; true when the visible panels take the event (the game should not see it).
    bool ProcessEvent(const SDL_Event& event);
    // Draws the panels into the current framebuffer (after the frame was presented).
    void Render(int drawableWidth, int drawableHeight);

private:
    struct Panel {
        int id;
        std::string name;
        std::function<void()> draw;
        bool owned;
        Handle<Object> owner;
    };
    void DropDeadPanels();
    std::vector<Panel> panels_;
    int nextId_ = 1;
    bool visible_ = false;
    bool initialised_ = false;
};

}  // namespace engine
