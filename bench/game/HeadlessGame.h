#pragma once
// The game as `parkrescue --headless --fixed-dt 1/60 --scene ingame --level N --profile <tmp>` runs
// it: the same wiring the program installs (app/GameWiring), a virtual clock, the build's asset
// roots and a fresh temporary profile that is removed afterwards. One at a time per process.
//
//   HeadlessGame game(1);
//   if (!game.SettleUntilDriving()) ... game.error() ...
//   game.RunFrame();
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameWiring.h"

namespace engine {
class CarController;
class GameObject;
}  // namespace engine

class HeadlessGame {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // `scene` is the start scene ("ingame" plays `level`; "Cover", "Garage" show a menu);
    // `extraRoots` are searched before the build's asset roots (fixture levels).
    explicit HeadlessGame(int level, const std::string& scene = "ingame",
                          const std::vector<std::filesystem::path>& extraRoots = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // False once start-up or settling failed; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Runs frames until the level has spawned the car and handed it to the player, then `restFrames`
    // more so the suspension has settled. False (with error()) when that takes over `limitFrames`.
    bool SettleUntilDriving(int limitFrames = 60 * 30, int restFrames = 60);

    // Any level: runs frames until the level rule hands its vehicle (car or helicopter) to the
    // player, then `restFrames` more. False (with error()) when that takes over `limitFrames`.
    bool SettleUntilControllable(int limitFrames = 60 * 30, int restFrames = 60);

    // Level 2 and the like: runs frames until the helicopter is handed over, then holds lift
    // (the "W" key) until it has taken off and climbed for `climbFrames`, and lets go, so it
    // hovers. False (with error()) when that takes over `limitFrames`.
    bool SettleUntilHovering(int limitFrames = 60 * 30, int climbFrames = 30);

    // Runs `frames` frames (intro fades and tweens); false (with error()) when the active scene
    // is not `scene` afterwards.
    bool SettleOnScene(const std::string& scene, int frames);

    void RunFrame();
    int framesRun() const { return frames_; }

    // The player's car and its controller, null before the level spawned it.
    engine::GameObject* car() const;
    engine::CarController* carController() const;

private:
    std::filesystem::path profile_;
    CommandLine options_;
    std::unique_ptr<GameWiring> wiring_;
    std::string error_;
    int frames_ = 0;
};
