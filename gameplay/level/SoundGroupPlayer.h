#pragma once
// Plays a named sound group of the audio manager ("Checkpoint", "Buy"). The app installs the
// audio layer's player; until then a request plays nothing.
#include <functional>
#include <string>

class SoundGroupPlayer {
public:
    static void Play(const std::string& group) {
        if (player_) player_(group);
    }
    // nullptr restores silence.
    static void SetPlayer(std::function<void(const std::string&)> player) { player_ = std::move(player); }

private:
    static inline std::function<void(const std::string&)> player_;
};
