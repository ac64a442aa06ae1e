/*
 * Synthesises three looping music tracks from lists of notes. Each track function gets its
 * accompaniment from Backing, adds a tune on top and calls Render, which has Voice make one buffer
 * per note and mixes it in at the note's beat. Times stay in beats until Render turns them into
 * seconds. The beat count given to Render sets the loop's length, so it must equal four times the
 * number of chords.
 */
#include "tools/assetgen/MusicComposer.h"

#include <array>
#include <cmath>
#include <string>

#include "tools/assetgen/Biquad.h"
#include "tools/assetgen/Random.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {
namespace {

using I = MusicComposer::Instrument;
using Note = MusicComposer::Note;
constexpr double kTwoPi = 6.283185307179586;

// Makes one note at its instrument's own level; Render applies the velocity. `len` is the held
// time, and pitched voices add room for their tail. The drums ignore length and pitch, and only
// snare and hat use the seed.
SoundBuffer Voice(const Note& n, double beatSeconds, uint64_t seed) {
    const double len = n.beats * beatSeconds;
    const double f = Synth::MidiToHz(n.midi);
    switch (n.instrument) {
        case I::Pad: {
            const double release = 0.5;
            SoundBuffer a = Synth::Tone(len + release, f, Wave::Saw, 0.12);
            // A second saw 0.4 percent sharper drifts against the first, about 1.8 beats a second
            // at 440 Hz, which makes the pad sound wider.
            SoundBuffer b = Synth::Tone(len + release, f * 1.004, Wave::Saw, 0.12);
            a.Add(b, 0, 0.8f);
            a.Shape([=](double t) { return Synth::Adsr(t, len, 0.18, 0.3, 0.8, release); });
            Biquad::LowPass(1800).Run(a);
            a.Scale(0.22f);
            return a;
        }
        case I::Bass: {
            SoundBuffer a = Synth::Tone(len + 0.08, f, Wave::Sine);
            // The quiet square adds overtones that a pure sine lacks.
            a.Add(Synth::Tone(len + 0.08, f, Wave::Square, 0.06), 0, 0.3f);
            a.Shape([=](double t) { return Synth::Adsr(t, len, 0.005, 0.15, 0.6, 0.08); });
            a.Scale(0.55f);
            return a;
        }
        case I::Pluck: {
            SoundBuffer a = Synth::Tone(len + 0.3, f, Wave::Square, 0.28);
            // The 3 ms ramp avoids a click at the start. The decay falls to about 37 percent every
            // 0.16 seconds whatever the note's length, which only decides where the buffer ends.
            a.Shape([=](double t) { return static_cast<float>(std::min(1.0, t / 0.003) * std::exp(-t / 0.16)); });
            a.Scale(0.18f);
            return a;
        }
        case I::Lead: {
            // Vibrato of 0.6 percent, five times a second, growing over the first 0.3 seconds so
            // that each note starts on a steady pitch.
            SoundBuffer a = Synth::Tone(
                len + 0.12,
                [=](double t) { return f * (1.0 + 0.006 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.3)); },
                Wave::Square, 0.22);
            a.Shape([=](double t) { return Synth::Adsr(t, len, 0.01, 0.1, 0.7, 0.12); });
            a.Scale(0.2f);
            return a;
        }
        case I::Bell: {
            // Rings for at least 0.9 seconds: half a beat at 120 beats a minute is only 0.25
            // seconds and would cut the bell short.
            SoundBuffer a = Synth::Bell(f, std::max(len, 0.9), 0.45);
            a.Scale(0.3f);
            return a;
        }
        case I::Kick: {
            // The pitch drops from 140 Hz towards 45 Hz and is near 80 Hz after 35 ms; this fast
            // fall makes the thump.
            SoundBuffer a = Synth::Tone(0.35, [](double t) { return 45 + 95 * std::exp(-t / 0.035); }, Wave::Sine);
            a.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.002) * std::exp(-t / 0.12)); });
            a.Scale(0.8f);
            return a;
        }
        case I::Snare: {
            SoundBuffer a = Synth::Noise(0.25, seed);
            // Filtered before the 190 Hz tone is added, so the band-pass shapes only the noise and
            // the drum keeps its low body.
            Biquad::BandPass(1900, 0.7).Run(a);
            a.Add(Synth::Tone(0.25, 190, Wave::Sine), 0, 0.4f);
            a.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.001) * std::exp(-t / 0.06)); });
            a.Scale(0.5f);
            return a;
        }
        case I::Hat: {
            SoundBuffer a = Synth::Noise(0.08, seed);
            Biquad::HighPass(7000).Run(a);
            a.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.001) * std::exp(-t / 0.02)); });
            a.Scale(0.3f);
            return a;
        }
    }
    return SoundBuffer();
}

struct Chord {
    int root;                 // bass note
    std::array<int, 3> tones;  // voiced around middle C
};

// Pads, bass, arpeggio and drums for a progression of one chord a bar.
std::vector<Note> Backing(const std::vector<Chord>& bars, bool driving) {
    std::vector<Note> notes;
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        const double b0 = 4.0 * static_cast<double>(bar);
        const Chord& c = bars[bar];
        // Held for 3.8 of 4 beats, but the pad's half-second release runs into the next bar, so
        // the chords overlap: at 120 beats a minute a pad lasts 2.4 seconds in a 2 second bar.
        for (int t : c.tones) notes.push_back({b0, 3.8, t, 0.8f, I::Pad});
        if (driving) {
            // Every fourth note jumps an octave: root 45 gives 45, 45, 45, 57, twice a bar.
            for (int i = 0; i < 8; ++i)
                notes.push_back({b0 + 0.5 * i, 0.4, c.root + (i % 4 == 3 ? 12 : 0), i % 2 == 0 ? 1.0f : 0.75f, I::Bass});
            for (int i = 0; i < 16; ++i) {
                // Steps through the three tones, with every second group of three an octave
                // higher: 57, 60, 64 gives 57, 60, 64, 69, 72, 76 and round again. Groups of three
                // against accents on every fourth note shift the pattern across the beat.
                const int tone = c.tones[static_cast<size_t>(i % 3)] + 12 * ((i / 3) % 2);
                notes.push_back({b0 + 0.25 * i, 0.2, tone, i % 4 == 0 ? 1.0f : 0.7f, I::Pluck});
            }
            for (int i = 0; i < 4; ++i) notes.push_back({b0 + i, 0.2, 0, 1.0f, I::Kick});
            notes.push_back({b0 + 1, 0.2, 0, 1.0f, I::Snare});
            notes.push_back({b0 + 3, 0.2, 0, 1.0f, I::Snare});
            // The louder hats fall between the beats, where no kick sounds.
            for (int i = 0; i < 8; ++i) notes.push_back({b0 + 0.5 * i, 0.1, 0, i % 2 ? 1.0f : 0.6f, I::Hat});
        } else {
            notes.push_back({b0, 1.4, c.root, 1.0f, I::Bass});
            notes.push_back({b0 + 1.5, 0.4, c.root + 12, 0.7f, I::Bass});
            notes.push_back({b0 + 2, 1.8, c.root, 0.9f, I::Bass});
            const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 3};
            for (int i = 0; i < 8; ++i) {
                const int k = pattern[i];
                const int tone = k == 3 ? c.tones[0] + 12 : c.tones[static_cast<size_t>(k)] + 12;
                notes.push_back({b0 + 0.5 * i, 0.4, tone, 0.8f, I::Pluck});
            }
            notes.push_back({b0, 0.2, 0, 0.6f, I::Kick});
            notes.push_back({b0 + 2, 0.2, 0, 0.5f, I::Kick});
            for (int i = 0; i < 4; ++i) notes.push_back({b0 + i + 0.5, 0.1, 0, 0.5f, I::Hat});
        }
    }
    return notes;
}

SoundBuffer Menu() {
    // C, G, Am, F at an easy 120 beats a minute.
    std::vector<Note> n = Backing({{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}},
                                  false);
    const std::vector<std::pair<double, int>> melody = {{0, 76}, {1, 79}, {2.5, 77}, {3, 76}, {4, 74},  {5, 79},
                                                        {6.5, 74}, {8, 72}, {9, 76}, {10.5, 79}, {12, 77}, {13, 76},
                                                        {14, 72}};
    for (const auto& [beat, midi] : melody) n.push_back({beat, 0.9, midi, 0.8f, I::Bell});
    // Four chords of four beats fill the 16 beats, 8 seconds at this tempo.
    return MusicComposer::Render(n, 120, 16);
}

SoundBuffer Level() {
    // Am, F, C, G twice, driving at 128 beats a minute; the lead answers itself the second time.
    const std::vector<Chord> bars = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    std::vector<Chord> twice = bars;
    twice.insert(twice.end(), bars.begin(), bars.end());
    std::vector<Note> n = Backing(twice, true);
    // Beats from 16 on belong to the second pass: the opening returns there but climbs to 84 at
    // beat 18, where beat 2 had 81.
    const std::vector<std::pair<double, int>> motif = {
        {0, 76},  {0.75, 76},  {1.5, 79},  {2, 81},  {8, 79},  {8.75, 79},  {9.5, 76},  {10, 74},
        {16, 76}, {16.75, 76}, {17.5, 79}, {18, 84}, {24, 83}, {24.75, 81}, {25.5, 79}, {26, 76}};
    for (const auto& [beat, midi] : motif) n.push_back({beat, 0.6, midi, 0.9f, I::Lead});
    // Eight chords make 32 beats, which last 15 seconds at 128 beats a minute.
    return MusicComposer::Render(n, 128, 32);
}

SoundBuffer Gift() {
    // C, Am, F, G with a bright bell tune.
    std::vector<Note> n = Backing({{48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}},
                                  false);
    // One note a beat, four to each chord, so the table's 16 entries must stay in step with the
    // chords above.
    const int tune[] = {84, 88, 91, 88, 84, 88, 93, 88, 81, 84, 89, 84, 83, 86, 91, 86};
    for (int i = 0; i < 16; ++i) n.push_back({static_cast<double>(i), 0.5, tune[i], 0.6f, I::Bell});
    return MusicComposer::Render(n, 120, 16);
}

// `music` makes MediaGenerator list the asset as Music instead of Sound; `make` runs later, on a
// worker thread.
SoundJob Music(const std::string& name, std::function<SoundBuffer()> make) {
    SoundJob j;
    j.path = "Sounds/" + name;
    j.loop = true;
    j.music = true;
    j.make = std::move(make);
    return j;
}

}  // namespace

SoundBuffer MusicComposer::Render(const std::vector<Note>& notes, double bpm, int beats) {
    const double beatSeconds = 60.0 / bpm;
    // Exactly one loop long, with no room for tails; that is why notes go in through AddWrapped.
    SoundBuffer out(beatSeconds * beats);
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note& n = notes[i];
        // Adding the index gives each snare and hat its own noise. Inserting a note early in a
        // list therefore changes the noise of those after it.
        out.AddWrapped(Voice(n, beatSeconds, Random::SeedOf("note") + i), n.beat * beatSeconds, n.velocity);
    }
    // Done once on the full mix, so the Scale factors in Voice set the balance between
    // instruments, not the final loudness.
    out.Normalize(0.7f);
    return out;
}

void MusicComposer::AddJobs(std::vector<SoundJob>& jobs) {
    jobs.push_back(Music("MusicMenu", Menu));
    jobs.push_back(Music("MusicLevel", Level));
    jobs.push_back(Music("MusicGift", Gift));
}

}  // namespace assetgen
