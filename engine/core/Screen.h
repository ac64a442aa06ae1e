#pragma once
// The screen the game lays out on: a virtual 1280x720 unless --size says otherwise. In a window the
// picture is scaled to the window; input positions are given in these virtual pixels, origin at the
// bottom left, y up.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return 96.0f; }
    static void SetVirtualSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace engine
