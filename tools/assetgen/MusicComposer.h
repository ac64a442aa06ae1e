#pragma once
// "Sounds/Music...": short synthesised music loops (menus, levels, the gift flight). Notes are
// laid on a beat grid; a note that rings past the end carries on at the start, so the loop has
// no seam.
#include <vector>

#include "tools/assetgen/SoundJob.h"

namespace assetgen {

class MusicComposer {
public:
    enum class Instrument { Pad, Bass, Pluck, Lead, Bell, Kick, Snare, Hat };
    struct Note {
        double beat;     // start, in beats from the loop start
        double beats;    // length
        int midi;        // pitch (ignored by drums)
        float velocity;  // 0..1
        Instrument instrument;
    };

    static SoundBuffer Render(const std::vector<Note>& notes, double bpm, int beats);
    static void AddJobs(std::vector<SoundJob>& jobs);
};

}  // namespace assetgen
