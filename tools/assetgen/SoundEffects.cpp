/*
 * Builds short sounds out of layered tones, filtered noise and pitch glides, and registers a
 * recipe for each. A typical recipe makes a silent buffer of the full length, adds enveloped
 * layers at chosen times in seconds, then passes the sum through Finish, which sets the level and
 * softens the ends. Add drops what passes the end of the buffer, so lengths and start times have
 * to be changed together. AddJobs only stores the recipes; the synthesis runs when a job's make is
 * called.
 */
#include "tools/assetgen/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/Biquad.h"
#include "tools/assetgen/Random.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;
double Hz(double midi) { return Synth::MidiToHz(midi); }

// A struck tone that dies away.
SoundBuffer Blip(double f, double seconds, double tau, Wave wave = Wave::Sine, double brightness = 0.9) {
    SoundBuffer b = Synth::Tone(seconds, f, wave, brightness);
    // The 2 ms rise avoids a hard step at the start, and the level falls to about 37% with each
    // tau that passes. In Click, 0.09 s with a tau of 0.012 is 7.5 tau, so the tone is down to
    // about 0.0006 when its buffer ends.
    b.Shape([tau](double t) { return static_cast<float>(std::min(1.0, t / 0.002) * std::exp(-t / tau)); });
    return b;
}

// A note with an attack, a body and a release, `length` seconds before the release.
SoundBuffer Note(double f, double length, Wave wave, double brightness, double attack = 0.005, double release = 0.08) {
    // The release comes after `length`, so a caller must leave room for both: the first note in
    // Coin takes 0.06 + 0.01 = 0.07 s.
    SoundBuffer b = Synth::Tone(length + release, f, wave, brightness);
    b.Shape([=](double t) { return Synth::Adsr(t, length, attack, 0.05, 0.75, release); });
    return b;
}

// An exponential pitch glide.
SoundBuffer Glide(double seconds, double f0, double f1, double glideTime, Wave wave, double brightness) {
    // The pitch moves by equal ratios in equal times, then holds at f1. In Pop, going from 380 to
    // 1300 Hz, it passes about 703 Hz halfway. Both pitches and glideTime must be above zero.
    return Synth::Tone(
        seconds, [=](double t) { return f0 * std::pow(f1 / f0, std::min(t / glideTime, 1.0)); }, wave, brightness);
}

// The filter comes in by value, so running it changes only this copy. Filtering before the
// envelope means that any ringing of the filter is faded out too.
SoundBuffer NoiseHit(double seconds, uint64_t seed, Biquad filter, double tau) {
    SoundBuffer b = Synth::Noise(seconds, seed);
    filter.Run(b);
    b.Shape([tau](double t) { return static_cast<float>(std::min(1.0, t / 0.001) * std::exp(-t / tau)); });
    return b;
}

// Noise through a band-pass whose centre glides from f0 to f1, swelling and fading.
SoundBuffer Whoosh(double seconds, double f0, double f1, uint64_t seed, double q = 1.2) {
    SoundBuffer b = Synth::Noise(seconds, seed);
    Biquad f = Biquad::BandPass(f0, q);
    for (size_t i = 0; i < b.size(); ++i) {
        // The band-pass is worked out again every 32 samples, about 1.5 ms, which is fine enough
        // for a smooth sweep and spares a pow and a filter design per sample.
        if (i % 32 == 0) {
            const double t = static_cast<double>(i) / static_cast<double>(b.size());
            f.Retune(Biquad::BandPass(f0 * std::pow(f1 / f0, t), q));
        }
        b[i] = f.Process(b[i]);
    }
    b.Shape([seconds](double t) {
        // Rise and fall meet at x = 0.55, where both are 1, so the gain peaks a little past the
        // middle. The squared sine leaves and returns to zero gently: at x = 0.275 the ramp is 0.5
        // and so is the gain.
        const double x = t / seconds;
        const double rise = std::min(1.0, x / 0.55), fall = std::min(1.0, (1.0 - x) / 0.45);
        return static_cast<float>(std::pow(std::sin(1.5707963 * std::min(rise, fall)), 2.0));
    });
    return b;
}

// A sung vowel through three formant filters, with gliding pitch and formants. Used for the
// calls for help and the crowd.
struct Vowel {
    // Centre frequencies in Hz for the three band-passes in Voice.
    double f1, f2, f3;
};

// Runs one source, a saw with a little noise, through three band-passes side by side and sums them
// with falling weights, so the filters set the vowel and `pitch` only the note. The callbacks get
// seconds from the start of this voice. source and breath are indexed by out's size, so all three
// must be made with the same length.
SoundBuffer Voice(double seconds, const std::function<double(double)>& pitch, const std::function<Vowel(double)>& vowel,
                  const std::function<float(double)>& loudness, uint64_t seed) {
    SoundBuffer source = Synth::Tone(seconds, pitch, Wave::Saw, 0.42);
    // A little breath in the voice.
    const SoundBuffer breath = Synth::Noise(seconds, seed);
    SoundBuffer out(seconds);
    Biquad b1 = Biquad::BandPass(500, 6), b2 = Biquad::BandPass(1500, 12), b3 = Biquad::BandPass(2500, 16);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SoundBuffer::kRate;
        // This also holds for i = 0, so the centres given at construction are replaced before the
        // first sample is filtered.
        if (i % 32 == 0) {
            const Vowel v = vowel(t);
            // Dividing the centre by a fixed width gives the q, which keeps the band about 90 Hz
            // wide wherever the formant moves: 600 Hz gives a q of 6.7.
            b1.Retune(Biquad::BandPass(v.f1, v.f1 / 90));
            b2.Retune(Biquad::BandPass(v.f2, v.f2 / 120));
            b3.Retune(Biquad::BandPass(v.f3, v.f3 / 160));
        }
        const float x = source[i] + breath[i] * 0.08f;
        out[i] = (b1.Process(x) * 1.0f + b2.Process(x) * 0.55f + b3.Process(x) * 0.3f) * loudness(t);
    }
    return out;
}

// "Help!": a breathy h, the vowel of "e", an l and a clipped p.
SoundBuffer HelpCall(double basePitch, double formantScale, uint64_t seed) {
    // The parts share one time line: the h from 0 s, the voice from 0.06 s and the puff at 0.64 s.
    // The result has no set level, so the jobs in AddJobs pass it to Finish.
    const double length = 0.72;
    SoundBuffer out(length + 0.1);
    SoundBuffer h = NoiseHit(0.09, seed, Biquad::BandPass(1600 * formantScale, 0.8), 0.05);
    // A second, slower attack on top of the 1 ms one in NoiseHit, so the breath eases in over 30
    // ms instead of popping.
    h.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.03)); });
    out.Add(h, 0.0, 0.35f);
    auto pitch = [=](double t) {
        // Up into the call, then falling away.
        const double x = std::clamp(t / 0.5, 0.0, 1.0);
        // The power of 0.7 pulls the top of the arc forward: the sine peaks at x = 0.37, about
        // 0.19 s in, not halfway. The last term brings the pitch to 0.9 of basePitch at 0.5 s,
        // where it stays.
        return basePitch * (1.0 + 0.28 * std::sin(3.14159265 * std::pow(x, 0.7)) - 0.1 * x);
    };
    auto vowel = [=](double t) {
        const Vowel eh{600 * formantScale, 1850 * formantScale, 2600 * formantScale};
        const Vowel l{380 * formantScale, 1150 * formantScale, 2500 * formantScale};
        // Holds the first vowel until 0.34 s, then slides all three formants to the l within 0.12
        // s.
        const double x = std::clamp((t - 0.34) / 0.12, 0.0, 1.0);
        return Vowel{eh.f1 + (l.f1 - eh.f1) * x, eh.f2 + (l.f2 - eh.f2) * x, eh.f3 + (l.f3 - eh.f3) * x};
    };
    auto loud = [](double t) {
        // The voice is shut at 0.52 s of its own time, which is 0.58 s in the mix, so 60 ms of
        // silence come before the p.
        const double in = std::min(1.0, t / 0.05), out = std::clamp((0.52 - t) / 0.1, 0.0, 1.0);
        return static_cast<float>(std::min(in, out));
    };
    out.Add(Voice(0.55, pitch, vowel, loud, seed + 1), 0.06);
    // The p: a short puff after a gap.
    out.Add(NoiseHit(0.05, seed + 2, Biquad::LowPass(900), 0.012), 0.64, 0.25f);
    return out;
}

// The fades come after the level is set and can only lower it: a sound whose loudest sample sits
// in the first 1 ms or last 12 ms ends up under `peak`.
SoundBuffer Finish(SoundBuffer b, float peak) {
    b.Normalize(peak);
    b.FadeIn(0.001);
    b.FadeOut(0.012);
    return b;
}

// --- the effects ----------------------------------------------------------------------------

SoundBuffer Click() {
    // The three layers start together and differ in decay: the body has a tau of 12 ms, the 2600
    // Hz edge half that and the noise a quarter. Their gains add up to 1.7, which Finish then
    // scales back.
    SoundBuffer b(0.09);
    b.Add(Blip(1500, 0.09, 0.012), 0);
    b.Add(Blip(2600, 0.09, 0.006), 0, 0.4f);
    b.Add(NoiseHit(0.02, Random::SeedOf("Click"), Biquad::HighPass(3000), 0.003), 0, 0.3f);
    return Finish(b, 0.75f);
}

SoundBuffer Toggle() {
    SoundBuffer b(0.16);
    b.Add(Blip(1100, 0.08, 0.01), 0);
    // A fifth above the first blip (1650 / 1100 = 1.5). It ends at 0.155 s, just inside the
    // buffer.
    b.Add(Blip(1650, 0.1, 0.012), 0.055);
    return Finish(b, 0.7f);
}

SoundBuffer Pop() {
    SoundBuffer b = Glide(0.16, 380, 1300, 0.045, Wave::Sine, 0.9);
    b.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.004) * std::exp(-t / 0.035)); });
    return Finish(b, 0.75f);
}

// Two square notes five semitones apart, both moved by `transpose` semitones. It returns the raw
// mix because Buy and GetReward layer it into larger sounds; the Coin job adds Finish itself. The
// second note starts at 0.065 s, 5 ms before the first one ends, so there is no gap.
SoundBuffer Coin(double transpose = 0) {
    SoundBuffer b(0.5);
    b.Add(Note(Hz(83 + transpose), 0.06, Wave::Square, 0.45, 0.002, 0.01), 0, 0.6f);
    SoundBuffer second = Synth::Tone(0.44, Hz(88 + transpose), Wave::Square, 0.45);
    second.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.002) * std::exp(-t / 0.12)); });
    b.Add(second, 0.065, 0.6f);
    return b;
}

// `from` and `to` bound the start times only. A blip can ring 0.06 s past `to`, so `seconds` has
// to allow for that or Add cuts it.
SoundBuffer Sparkle(double seconds, double from, double to, int count, uint64_t seed) {
    SoundBuffer b(seconds);
    Random rng(seed);
    for (int i = 0; i < count; ++i)
        b.Add(Blip(rng.Range(3000, 5500), 0.06, 0.012), rng.Range(from, to), static_cast<float>(rng.Range(0.08, 0.18)));
    return b;
}

SoundBuffer Buy() {
    SoundBuffer b(1.1);
    const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Each bell rings for 0.8 s and the next starts 75 ms later, so the four build into a chord.
    // The last one ends at 0.225 + 0.8 = 1.025 s, inside the 1.1 s buffer.
    for (int i = 0; i < 4; ++i) b.Add(Synth::Bell(Hz(notes[i]), 0.8, 0.35), 0.075 * i, 0.5f);
    b.Add(Coin(), 0, 0.5f);
    b.Add(Sparkle(1.1, 0.3, 0.7, 7, Random::SeedOf("Buy")), 0);
    return Finish(b, 0.8f);
}

SoundBuffer Upgrade() {
    SoundBuffer b(1.0);
    const double notes[] = {72, 76, 79, 84, 88, 91};
    // A note lasts 0.14 s with its release but the next starts after 55 ms, so the run sounds
    // joined.
    for (int i = 0; i < 6; ++i) b.Add(Note(Hz(notes[i]), 0.08, Wave::Square, 0.35, 0.003, 0.06), 0.055 * i, 0.35f);
    SoundBuffer rise = Glide(0.5, 300, 1400, 0.5, Wave::Triangle, 0.5);
    // Half a sine cycle over the glide: silent at both ends and loudest at 0.25 s, so no separate
    // attack or release is needed. The 0.5 must match the length of the glide.
    rise.Shape([](double t) { return static_cast<float>(std::sin(3.14159265 * t / 0.5)); });
    b.Add(rise, 0, 0.2f);
    b.Add(Synth::Bell(Hz(96), 0.6, 0.3), 0.36, 0.45f);
    return Finish(b, 0.8f);
}

SoundBuffer Paint() {
    SoundBuffer b(1.0);
    // The can's rattle, then the spray.
    for (double t : {0.0, 0.05, 0.09, 0.125}) {
        b.Add(Blip(3200, 0.04, 0.005), t, 0.4f);
        // Adding the start time in milliseconds gives each knock its own noise seed, so they do
        // not sound like one sample repeated.
        b.Add(NoiseHit(0.02, Random::SeedOf("Rattle") + static_cast<uint64_t>(t * 1000), Biquad::HighPass(2500),
                       0.004),
              t, 0.3f);
    }
    SoundBuffer spray = Synth::Noise(0.72, Random::SeedOf("Spray"));
    // The filters run in turn on the same buffer, so the second works on noise that has already
    // lost its lows.
    Biquad::HighPass(2800).Run(spray);
    Biquad::BandPass(6000, 0.6).Run(spray);
    // 0.56 s held plus 0.14 s of release is 0.70 s, so the spray has faded out before its 0.72 s
    // of noise ends.
    spray.Shape([](double t) { return Synth::Adsr(t, 0.56, 0.03, 0.05, 0.85, 0.14); });
    b.Add(spray, 0.22, 1.6f);
    return Finish(b, 0.7f);
}

SoundBuffer WheelChange() {
    SoundBuffer b(0.85);
    // Impact wrench: a fast train of knocks.
    const uint64_t seed = Random::SeedOf("Wrench");
    for (int i = 0; i < 20; ++i) {
        // That is 45 knocks a second, 22 ms apart, and each lasts 20 ms, so they never overlap.
        // The last starts at 0.42 s, which leaves a short gap before the clunk at 0.52 s.
        const double t = i / 45.0;
        b.Add(NoiseHit(0.02, seed + static_cast<uint64_t>(i), Biquad::LowPass(2500), 0.004), t, 0.6f);
        b.Add(Blip(180, 0.02, 0.006, Wave::Square, 0.2), t, 0.25f);
    }
    // The final clunk of the wheel seating.
    SoundBuffer clunk = Synth::Partials(0.3, 320, {{1, 1}, {2.3, 0.6}, {3.9, 0.35}, {5.1, 0.2}}, 7);
    // The partials are not whole multiples of 320 Hz, which makes the ring metallic rather than a
    // clear note; this envelope cuts it short.
    clunk.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.001) * std::exp(-t / 0.07)); });
    b.Add(clunk, 0.52, 0.45f);
    b.Add(Blip(90, 0.2, 0.05), 0.52, 0.6f);
    return Finish(b, 0.8f);
}

SoundBuffer LevelComplete() {
    SoundBuffer b(2.3);
    struct N {
        // Start and held length in seconds, then the MIDI note number. The release comes on top of
        // `len`.
        double at, len, midi;
    };
    const N melody[] = {{0, 0.11, 67}, {0.12, 0.11, 72}, {0.24, 0.11, 76}, {0.36, 0.22, 79}, {0.6, 0.11, 76},
                        {0.72, 1.1, 79}};
    for (const N& n : melody) {
        b.Add(Note(Hz(n.midi), n.len, Wave::Square, 0.3, 0.01, 0.12), n.at, 0.32f);
        b.Add(Note(Hz(n.midi), n.len, Wave::Sine, 0.9, 0.01, 0.12), n.at, 0.3f);
    }
    // Chord, bass and first bell land together with the long last melody note. The chord ends
    // latest, at 0.72 + 1.1 + 0.35 = 2.17 s, and the 2.3 s buffer has to hold that.
    for (double m : {60.0, 64.0, 67.0}) b.Add(Note(Hz(m), 1.1, Wave::Saw, 0.2, 0.05, 0.35), 0.72, 0.12f);
    b.Add(Note(Hz(48), 1.1, Wave::Triangle, 0.5, 0.01, 0.3), 0.72, 0.35f);
    b.Add(Synth::Bell(Hz(96), 1.2, 0.5), 0.72, 0.25f);
    b.Add(Synth::Bell(Hz(91), 1.2, 0.5), 0.8, 0.2f);
    b.Add(Sparkle(2.3, 0.75, 1.4, 8, Random::SeedOf("Win")), 0);
    return Finish(b, 0.85f);
}

SoundBuffer Fail() {
    SoundBuffer b(2.1);
    // The sad trombone: four falling notes, the last one wobbling.
    const double notes[] = {55, 54, 53, 52};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Notes start 0.38 s apart and a short one lasts 0.3 + 0.12 s, so it overlaps the next by
        // 40 ms. The long one runs from 1.14 to 1.96 s.
        const double len = last ? 0.7 : 0.3;
        const double f = Hz(notes[i]);
        // The vibrato waits 0.15 s: until then max() holds the sine at 0, so the pitch starts
        // steady and moves off without a jump. It then swings 2% either way.
        SoundBuffer n = Synth::Tone(
            len + 0.12, [=](double t) { return f * (last ? 1.0 + 0.02 * std::sin(kTwoPi * 5.5 * std::max(0.0, t - 0.15)) : 1.0); },
            Wave::Saw, 0.16);
        n.Shape([=](double t) { return Synth::Adsr(t, len, 0.06, 0.1, 0.8, 0.12); });
        b.Add(n, 0.38 * i, 0.5f);
    }
    return Finish(b, 0.8f);
}

SoundBuffer TimeOut() {
    SoundBuffer b(0.9);
    // 220 and 233 Hz are about a semitone apart and beat 13 times a second, which gives the buzzer
    // its roughness.
    b.Add(Note(220, 0.65, Wave::Square, 0.3, 0.01, 0.1), 0, 0.5f);
    b.Add(Note(233, 0.65, Wave::Square, 0.3, 0.01, 0.1), 0, 0.5f);
    // Filtering changes the peak, so it has to come before Finish sets the level.
    Biquad::LowPass(2200).Run(b);
    return Finish(b, 0.75f);
}

SoundBuffer Beep(double f, double length) {
    // The notes end at length + 0.05, so the last 10 ms are silent and the 12 ms fade in Finish
    // barely touches the release.
    SoundBuffer b(length + 0.06);
    b.Add(Note(f, length, Wave::Sine, 0.9, 0.004, 0.05), 0);
    b.Add(Note(f * 2, length, Wave::Sine, 0.9, 0.004, 0.05), 0, 0.25f);
    return Finish(b, 0.7f);
}

SoundBuffer Horn() {
    SoundBuffer b(0.72);
    // The two pitches are about a major third apart (523 / 415 = 1.26).
    b.Add(Note(415, 0.55, Wave::Square, 0.3, 0.02, 0.1), 0, 0.5f);
    b.Add(Note(523, 0.55, Wave::Square, 0.3, 0.02, 0.1), 0, 0.45f);
    Biquad::LowPass(2600).Run(b);
    return Finish(b, 0.8f);
}

// The indicator relay: a tick as the lamps go on and a softer tock as they go off, one blink
// period (0.5 s) apart, so the loop keeps time with the lamps.
SoundBuffer IndicatorTick() {
    SoundBuffer b(1.0);
    for (int i = 0; i < 2; ++i) {
        // The 10 ms lead keeps the first tick clear of the 1 ms fade-in in Finish, which would
        // blunt its attack. The hits fall at 0.01 and 0.51 s.
        const double at = 0.01 + 0.5 * i;
        const float gain = i == 0 ? 1.0f : 0.7f;
        b.Add(Blip(i == 0 ? 2100 : 1700, 0.05, 0.006, Wave::Square, 0.5), at, 0.5f * gain);
        b.Add(NoiseHit(0.03, Random::SeedOf("Tick") + i, Biquad::BandPass(3200, 2), 0.004), at, 0.5f * gain);
    }
    return Finish(b, 0.6f);
}

// Brake pads squealing as the car comes to a stop: a high whine with a wobble, over hiss.
SoundBuffer BrakeSqueal() {
    SoundBuffer b(0.8);
    // The centre drifts from 2900 down to 2660 Hz by 0.8 s, while the wobble moves it 120 Hz
    // either way, 11 times a second.
    SoundBuffer whine = Synth::Tone(
        0.8, [](double t) { return 2900 + 120 * std::sin(kTwoPi * 11 * t) - 300 * t; }, Wave::Sine, 0.9);
    whine.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.04) * std::max(0.0, 1 - t / 0.8)); });
    b.Add(whine, 0, 0.6f);
    SoundBuffer hiss = NoiseHit(0.8, Random::SeedOf("Squeal"), Biquad::BandPass(4200, 3), 0.3);
    b.Add(hiss, 0, 0.2f);
    return Finish(b, 0.65f);
}

SoundBuffer Crash() {
    SoundBuffer b(1.1);
    const uint64_t seed = Random::SeedOf("Crash");
    // The pitch drops within 0.2 s and then holds at 40 Hz, while the level goes on fading with a
    // tau of 0.15 s.
    SoundBuffer thud = Glide(0.5, 130, 40, 0.2, Wave::Sine, 0.9);
    thud.Shape([](double t) { return static_cast<float>(std::exp(-t / 0.15)); });
    b.Add(thud, 0, 0.9f);
    b.Add(NoiseHit(0.6, seed, Biquad::LowPass(1400), 0.12), 0, 0.7f);
    SoundBuffer metal = Synth::Partials(0.9, 420, {{1, 1}, {2.69, 0.7}, {4.45, 0.5}, {6.3, 0.3}}, seed);
    metal.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.002) * std::exp(-t / 0.22)); });
    b.Add(metal, 0.01, 0.3f);
    Random rng(seed);
    for (int i = 0; i < 9; ++i)
        b.Add(Blip(rng.Range(4000, 7000), 0.05, 0.01), rng.Range(0.05, 0.55), static_cast<float>(rng.Range(0.05, 0.12)));
    return Finish(b, 0.9f);
}

SoundBuffer BodyHit() {
    SoundBuffer b(0.45);
    // Layered like Crash but without debris, and duller: the thud fades with a tau of 0.08 s
    // instead of 0.15, and the noise is cut at 900 Hz instead of 1400.
    SoundBuffer thud = Glide(0.3, 95, 50, 0.12, Wave::Sine, 0.9);
    thud.Shape([](double t) { return static_cast<float>(std::exp(-t / 0.08)); });
    b.Add(thud, 0, 0.9f);
    b.Add(NoiseHit(0.3, Random::SeedOf("BodyHit"), Biquad::LowPass(900), 0.05), 0, 0.6f);
    SoundBuffer clank = Synth::Partials(0.3, 600, {{1, 1}, {2.5, 0.5}}, 3);
    clank.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.002) * std::exp(-t / 0.07)); });
    b.Add(clank, 0.005, 0.2f);
    return Finish(b, 0.85f);
}

SoundBuffer Splash() {
    SoundBuffer b(1.1);
    const uint64_t seed = Random::SeedOf("Splash");
    SoundBuffer wash = Whoosh(0.8, 2600, 700, seed, 0.8);
    // This multiplies the swell already applied in Whoosh, which alone would peak at 0.44 s. The
    // added decay pulls the loudest point forward to about 0.32 s.
    wash.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.01) * std::exp(-t / 0.3)); });
    b.Add(wash, 0, 1.2f);
    SoundBuffer bloop = Glide(0.2, 190, 90, 0.1, Wave::Sine, 0.9);
    bloop.Shape([](double t) { return static_cast<float>(std::exp(-t / 0.06)); });
    b.Add(bloop, 0, 0.6f);
    Random rng(seed + 1);
    for (int i = 0; i < 12; ++i) {
        SoundBuffer drop = Glide(0.05, rng.Range(1500, 3500), rng.Range(3000, 5000), 0.02, Wave::Sine, 0.9);
        drop.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.002) * std::exp(-t / 0.01)); });
        b.Add(drop, rng.Range(0.1, 0.8), static_cast<float>(rng.Range(0.08, 0.2)));
    }
    return Finish(b, 0.8f);
}

SoundBuffer Star(double midi) {
    SoundBuffer b(0.9);
    b.Add(Synth::Bell(Hz(midi), 0.9, 0.4), 0, 0.7f);
    b.Add(Synth::Bell(Hz(midi + 12), 0.9, 0.25), 0.02, 0.25f);
    // Adding the note number gives each of the three stars its own sparkle seed.
    b.Add(Sparkle(0.9, 0.05, 0.4, 5, Random::SeedOf("Star") + static_cast<uint64_t>(midi)), 0);
    return Finish(b, 0.8f);
}

SoundBuffer GetReward() {
    SoundBuffer b(1.3);
    // i doubles as the transpose, so the six coins climb a semitone at a time. A coin lasts 0.5 s,
    // so from 0.4 to 0.5 s all six sound together.
    for (int i = 0; i < 6; ++i) b.Add(Coin(i), 0.08 * i, 0.35f);
    b.Add(Synth::Bell(Hz(96), 0.8, 0.35), 0.5, 0.4f);
    return Finish(b, 0.8f);
}

SoundBuffer Checkpoint() {
    SoundBuffer b(0.55);
    b.Add(Blip(Hz(81), 0.3, 0.12, Wave::Triangle, 0.6), 0);
    b.Add(Blip(Hz(88), 0.45, 0.15, Wave::Triangle, 0.6), 0.08);
    return Finish(b, 0.75f);
}

SoundBuffer MissionComplete() {
    SoundBuffer b(1.3);
    const double notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) b.Add(Note(Hz(notes[i]), 0.09, Wave::Square, 0.3, 0.005, 0.08), 0.1 * i, 0.35f);
    // This note, the chord and the bell start at 0.3 s, where a fourth step of the 0.1 s run would
    // fall, so the run lands on them in time.
    b.Add(Note(Hz(84), 0.55, Wave::Square, 0.3, 0.01, 0.3), 0.3, 0.35f);
    for (double m : {60.0, 64.0, 67.0}) b.Add(Note(Hz(m), 0.55, Wave::Triangle, 0.5, 0.02, 0.3), 0.3, 0.2f);
    b.Add(Synth::Bell(Hz(96), 0.9, 0.35), 0.3, 0.25f);
    return Finish(b, 0.8f);
}

SoundBuffer Cheer() {
    const double length = 1.7;
    SoundBuffer b(length);
    const uint64_t seed = Random::SeedOf("Cheer");
    Random rng(seed);
    // A crowd: many voices shouting "yay" at their own pitch, plus clapping.
    for (int v = 0; v < 14; ++v) {
        // Even numbers give high voices and odd ones low, seven of each. The high ones also get
        // formants 15% higher, because raising the pitch alone would not suggest a smaller
        // speaker.
        const bool high = v % 2 == 0;
        const double base = high ? rng.Range(260, 380) : rng.Range(140, 210);
        const double scale = high ? 1.15 : 1.0;
        const double dur = rng.Range(0.8, 1.3);
        // dur is drawn once per voice and copied into all three lambdas, so pitch, vowel and
        // loudness follow the same time span.
        auto pitch = [=](double t) { return base * (1.0 + 0.25 * std::sin(3.14159265 * std::min(t / dur, 1.0))); };
        auto vowel = [=](double t) {
            const double x = std::clamp(t / (dur * 0.6), 0.0, 1.0);  // "eh" opening to "ah"
            return Vowel{(500 + 250 * x) * scale, (1800 - 600 * x) * scale, 2600 * scale};
        };
        auto loud = [=](double t) {
            return static_cast<float>(std::min(1.0, t / 0.08) * std::clamp((dur - t) / 0.3, 0.0, 1.0));
        };
        b.Add(Voice(dur, pitch, vowel, loud, seed + static_cast<uint64_t>(v)), rng.Range(0.0, 0.2), 0.25f);
    }
    // Clap seeds start at seed + 100, clear of seed to seed + 13, which the voices use for their
    // breath.
    for (int i = 0; i < 30; ++i)
        b.Add(NoiseHit(0.04, seed + 100 + static_cast<uint64_t>(i), Biquad::BandPass(1400, 0.9), 0.008),
              rng.Range(0.15, 1.45), static_cast<float>(rng.Range(0.3, 0.6)));
    // Fades the whole crowd from 1.3 s on, so that late voices and claps, which can last until
    // about 1.5 s, die away together.
    b.Shape([length](double t) { return static_cast<float>(std::clamp((length - t) / 0.4, 0.0, 1.0)); });
    return Finish(b, 0.8f);
}

SoundBuffer Explosion(double seconds, double cutoff, double tau, const char* name) {
    SoundBuffer b(seconds);
    const uint64_t seed = Random::SeedOf(name);
    b.Add(NoiseHit(seconds, seed, Biquad::LowPass(cutoff, 0.9), tau), 0, 1.0f);
    SoundBuffer sub = Glide(seconds, 70, 28, seconds * 0.6, Wave::Sine, 0.9);
    // The sub fades faster than the noise, at 0.8 of its tau, so the noise makes the tail.
    sub.Shape([tau](double t) { return static_cast<float>(std::exp(-t / (tau * 0.8))); });
    b.Add(sub, 0, 0.9f);
    b.Add(NoiseHit(0.01, seed + 1, Biquad::HighPass(2500), 0.003), 0, 0.6f);
    Random rng(seed + 2);
    for (int i = 0; i < 14; ++i)
        b.Add(NoiseHit(0.03, seed + 10 + static_cast<uint64_t>(i), Biquad::BandPass(rng.Range(1500, 4000), 1.5), 0.006),
              rng.Range(0.05, seconds * 0.6), static_cast<float>(rng.Range(0.1, 0.3)));
    return Finish(b, 0.9f);
}

SoundBuffer SmashWood() {
    SoundBuffer b(0.6);
    const uint64_t seed = Random::SeedOf("SmashWood");
    // Start times in seconds. Only the first crack has full gain, so it reads as the break and the
    // rest as pieces giving way.
    const double cracks[] = {0, 0.03, 0.07, 0.15};
    for (int i = 0; i < 4; ++i)
        b.Add(NoiseHit(0.08, seed + static_cast<uint64_t>(i), Biquad::BandPass(1800, 1.2), 0.015), cracks[i],
              i == 0 ? 1.0f : 0.6f);
    SoundBuffer knock = Synth::Partials(0.3, 190, {{1, 1}, {2.26, 0.6}}, seed);
    knock.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.001) * std::exp(-t / 0.05)); });
    b.Add(knock, 0, 0.5f);
    Random rng(seed + 9);
    // Splinters start at 0.18 s or later, after the last crack at 0.15 s.
    for (int i = 0; i < 8; ++i)
        b.Add(NoiseHit(0.02, seed + 20 + static_cast<uint64_t>(i), Biquad::BandPass(rng.Range(2000, 4500), 2), 0.004),
              rng.Range(0.18, 0.5), static_cast<float>(rng.Range(0.1, 0.25)));
    return Finish(b, 0.85f);
}

SoundBuffer EatStart() {
    SoundBuffer b = Glide(0.22, 600, 1800, 0.14, Wave::Square, 0.35);
    // 0.15 s held plus 0.07 s of release fills the 0.22 s buffer exactly, so the three numbers
    // have to change together.
    b.Shape([](double t) { return Synth::Adsr(t, 0.15, 0.004, 0.05, 0.8, 0.07); });
    return Finish(b, 0.7f);
}

// loop and music keep their false defaults here.
SoundJob Job(const std::string& name, std::function<SoundBuffer()> make) {
    SoundJob j;
    j.path = "Sounds/" + name;
    j.make = std::move(make);
    return j;
}

}  // namespace

// Recipes that end in Finish and take no arguments are passed by name. The others are wrapped in a
// lambda that supplies the arguments, and Finish where the recipe returns a raw mix. Coin needs
// one in any case, because a function pointer loses the default argument. The strings become the
// paths and can differ from the function, as WheelUpdate does from WheelChange, so renaming a
// function leaves the path alone.
void SoundEffects::AddJobs(std::vector<SoundJob>& jobs) {
    jobs.push_back(Job("Menu_Click01", Click));
    jobs.push_back(Job("Toggle", Toggle));
    jobs.push_back(Job("Pop", Pop));
    jobs.push_back(Job("Coin", [] { return Finish(Coin(), 0.75f); }));
    jobs.push_back(Job("Buy", Buy));
    jobs.push_back(Job("upgrade", Upgrade));
    jobs.push_back(Job("Paint", Paint));
    jobs.push_back(Job("WheelUpdate", WheelChange));
    jobs.push_back(Job("LevelComplete", LevelComplete));
    jobs.push_back(Job("Fail", Fail));
    jobs.push_back(Job("TimeOut", TimeOut));
    jobs.push_back(Job("CountdownBeep", [] { return Beep(880, 0.12); }));
    jobs.push_back(Job("CountdownGo", [] { return Beep(1760, 0.35); }));
    jobs.push_back(Job("Horn4", Horn));
    jobs.push_back(Job("Crash", Crash));
    jobs.push_back(Job("IndicatorTick", IndicatorTick));
    jobs.push_back(Job("BrakeSqueal", BrakeSqueal));
    jobs.push_back(Job("BodyHit", BodyHit));
    jobs.push_back(Job("Splash", Splash));
    // Show and Hide are the same sweep in opposite directions, three octaves between 450 and 3600
    // Hz.
    jobs.push_back(Job("QEMOUIShow", [] { return Finish(Whoosh(0.35, 450, 3600, Random::SeedOf("Show")), 0.6f); }));
    jobs.push_back(Job("QEMOUIHide", [] { return Finish(Whoosh(0.35, 3600, 450, Random::SeedOf("Hide")), 0.6f); }));
    jobs.push_back(Job("Ride", [] { return Finish(Whoosh(0.6, 500, 2400, Random::SeedOf("Ride"), 0.9), 0.65f); }));
    jobs.push_back(Job("ShowStar1", [] { return Star(88); }));
    jobs.push_back(Job("ShowStar2", [] { return Star(91); }));
    jobs.push_back(Job("ShowStar3", [] { return Star(96); }));
    jobs.push_back(Job("GetReward", GetReward));
    jobs.push_back(Job("Checkpoint", Checkpoint));
    jobs.push_back(Job("missioncomcomplete", MissionComplete));
    jobs.push_back(Job("Cheer", Cheer));
    jobs.push_back(Job("Explo", [] { return Explosion(1.8, 500, 0.5, "Explo"); }));
    jobs.push_back(Job("Explo_Small", [] { return Explosion(0.8, 900, 0.18, "Explo_Small"); }));
    jobs.push_back(Job("Smash_Wood", SmashWood));
    jobs.push_back(Job("Eat_Start", EatStart));
    // The second argument moves all formants together: at 1.17 the first one goes from 600 to 702
    // Hz, which suggests a smaller throat.
    jobs.push_back(Job("Help_Female1", [] { return Finish(HelpCall(340, 1.17, Random::SeedOf("HelpF1")), 0.8f); }));
    jobs.push_back(Job("Help_Male1", [] { return Finish(HelpCall(165, 1.0, Random::SeedOf("HelpM1")), 0.8f); }));
    jobs.push_back(Job("Help_Male2", [] { return Finish(HelpCall(125, 0.94, Random::SeedOf("HelpM2")), 0.8f); }));
}

}  // namespace assetgen
