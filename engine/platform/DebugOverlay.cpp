/*
 * Keeps a list of debug panels and, while visible, draws each one as an ImGui window over the
 * frame. Panels can be added and removed at any time, but ProcessEvent and Render do nothing until
 * Init has succeeded, and Shutdown brings that state back. In a frame, events go through
 * ProcessEvent first, then Render builds and draws the windows.
 */
#include "engine/platform/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Log.h"

namespace engine {

// Allocated once and not destroyed, so calls made during program exit still find it.
DebugOverlay& DebugOverlay::Get() {
    static DebugOverlay* overlay = new DebugOverlay();
    return *overlay;
}

int DebugOverlay::AddPanel(const std::string& name, std::function<void()> draw, const Object* owner) {
    int id = nextId_++;
    // The owned flag is stored beside the handle because an empty handle alone could mean either
    // no owner or one that is gone.
    panels_.push_back({id, name, std::move(draw), owner != nullptr, Handle<Object>(const_cast<Object*>(owner))});
    return id;
}

void DebugOverlay::RemovePanel(int id) {
    std::erase_if(panels_, [id](const Panel& p) { return p.id == id; });
}

void DebugOverlay::DropDeadPanels() {
    std::erase_if(panels_, [](const Panel& p) { return p.owned && !p.owner; });
}

std::vector<std::string> DebugOverlay::PanelNames() {
    DropDeadPanels();
    std::vector<std::string> names;
    for (const auto& p : panels_) names.push_back(p.name);
    return names;
}

bool DebugOverlay::Init(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini left in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        ImGui::DestroyContext();
        Log::Warning("The debug panels are unavailable: ImGui could not use the window");
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        // Undone in reverse order of setup; initialised_ stays false, so a later Shutdown does
        // nothing.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        Log::Warning("The debug panels are unavailable: ImGui could not use OpenGL");
        return false;
    }
    initialised_ = true;
    return true;
}

void DebugOverlay::Shutdown() {
    if (!initialised_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    initialised_ = false;
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
    if (!initialised_) return false;
    // ImGui is fed even while the panels are hidden, so its input state is current when they
    // appear.
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!visible_) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void DebugOverlay::Render(int drawableWidth, int drawableHeight) {
    if (!initialised_ || !visible_) return;
    DropDeadPanels();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // A panel may add or remove panels while it draws: walk a copy.
    auto panels = panels_;
    for (auto& p : panels) {
        // A panel drawn earlier in this walk may have destroyed the owner.
        if (p.owned && !p.owner) continue;
        // Same-named panels stay apart: the id after "##" is not shown.
        std::string title = p.name + "##" + std::to_string(p.id);
        // Begin returns false for a collapsed window, yet ImGui requires End either way.
        if (ImGui::Begin(title.c_str())) p.draw();
        ImGui::End();
    }
    ImGui::Render();
    (void)drawableWidth;
    (void)drawableHeight;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
