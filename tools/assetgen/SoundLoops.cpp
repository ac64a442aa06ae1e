/*
 * Builds sounds meant to repeat end to end, so the end of each buffer has to join up with its
 * start. Steady tones and gain curves make whole cycles over the length, looped noise is filtered
 * with RunLoop, and short hits that may cross the end go in with AddWrapped. Finish only sets the
 * level here, since fades would leave a dip at every repeat. AddJobs stores the recipes with the
 * loop flag set.
 */
#include "tools/assetgen/SoundLoops.h"

#include <cmath>
#include <string>

#include "tools/assetgen/Biquad.h"
#include "tools/assetgen/Random.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A periodic wave of `harmonics` partials over exactly `seconds`.
SoundBuffer Harmonics(double seconds, double frequency, int count, double rolloff, uint64_t seed,
                      double evenBoost = 1.0) {
    const double f = Synth::LoopFrequency(frequency, seconds);
    std::vector<std::pair<double, double>> partials;
    // If f makes whole cycles in the buffer, each whole multiple does too, so the sum joins up.
    // Levels fall as (1/k)^rolloff: with 0.9 and an evenBoost of 1.7, as in EngineIdle, the second
    // partial is 0.54 * 1.7 = 0.91 of the first.
    for (int k = 1; k <= count; ++k)
        partials.push_back({static_cast<double>(k), std::pow(1.0 / k, rolloff) * (k % 2 == 0 ? evenBoost : 1.0)});
    return Synth::Partials(seconds, f, partials, seed);
}

// A gain curve made of whole cycles over the loop.
float Wobble(double t, double seconds, double cycles, double depth, double phase = 0) {
    // Rounding keeps the cycles whole, and the minimum of 1 stops small values from giving a flat
    // curve. Two cycles over 3 s make 0.67 Hz. With depth below 1 the gain stays positive.
    const double rate = std::max(1.0, std::round(cycles)) / seconds;
    return static_cast<float>(1.0 + depth * std::sin(kTwoPi * rate * t + phase));
}

SoundBuffer LoopNoise(double seconds, uint64_t seed, Biquad filter) {
    SoundBuffer n = Synth::Noise(seconds, seed);
    // A filter carries state from one sample to the next, so the start of a loop has to follow on
    // from its end; hence RunLoop and not Run.
    filter.RunLoop(n);
    return n;
}

SoundBuffer Finish(SoundBuffer b, float peak) {
    b.Normalize(peak);
    return b;
}

SoundBuffer EngineIdle() {
    const double s = 1.0;
    SoundBuffer b = Harmonics(s, 32, 40, 0.9, Random::SeedOf("Idle"), 1.7);
    // Each pair of firings gives the chug.
    b.Shape([s](double t) { return Wobble(t, s, 16, 0.35); });
    SoundBuffer rumble = LoopNoise(s, Random::SeedOf("IdleNoise"), Biquad::LowPass(700));
    // With the 0.6 in Add, the rumble is mixed at 0.36 overall. It pulses 32 times a second, in
    // time with the 32 Hz fundamental.
    rumble.Shape([s](double t) { return 0.6f * Wobble(t, s, 32, 0.8); });
    b.Add(rumble, 0, 0.6f);
    Biquad::LowPass(1800).RunLoop(b);
    return Finish(b, 0.6f);
}

SoundBuffer EngineRev() {
    const double s = 1.0;
    SoundBuffer b = Harmonics(s, 96, 60, 0.7, Random::SeedOf("Rev"), 1.4);
    b.Add(Harmonics(s, 48, 12, 1.0, Random::SeedOf("RevSub")), 0, 0.3f);
    b.Shape([s](double t) { return Wobble(t, s, 48, 0.15); });
    SoundBuffer hiss = LoopNoise(s, Random::SeedOf("RevNoise"), Biquad::BandPass(2000, 0.8));
    b.Add(hiss, 0, 0.5f);
    Biquad::LowPass(4000).RunLoop(b);
    return Finish(b, 0.6f);
}

SoundBuffer Rotor() {
    const double s = 1.0;
    const int blades = 17;  // blade passes a second
    SoundBuffer b(s);
    const uint64_t seed = Random::SeedOf("Rotor");
    for (int i = 0; i < blades; ++i) {
        SoundBuffer slap = Synth::Noise(0.12, seed + static_cast<uint64_t>(i));
        Biquad::LowPass(900).Run(slap);
        slap.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.004) * std::exp(-t / 0.015)); });
        // The last hit starts at 16/17, about 0.94 s, and lasts 0.12 s, so some 60 ms of it wrap
        // to the start. Plain Add would cut that off.
        b.AddWrapped(slap, static_cast<double>(i) / blades, 3.0f);
        SoundBuffer thump = Synth::Tone(0.12, 70, Wave::Sine);
        thump.Shape([](double t) { return static_cast<float>(std::min(1.0, t / 0.004) * std::exp(-t / 0.025)); });
        b.AddWrapped(thump, static_cast<double>(i) / blades, 0.5f);
    }
    b.Add(LoopNoise(s, seed + 99, Biquad::LowPass(300)), 0, 0.4f);
    b.Add(Synth::Partials(s, Synth::LoopFrequency(2600, s), {{1, 1}, {2, 0.35}}, seed), 0, 0.03f);
    return Finish(b, 0.65f);
}

SoundBuffer Siren() {
    // A wail: rising and falling twice over the loop. The average pitch times the length is a
    // whole number of cycles, so the wave itself wraps cleanly.
    const double s = 4.0, period = 2.0;
    const double low = 700, high = 1200;
    SoundBuffer b = Synth::Tone(
        s, [=](double t) { return low + (high - low) * (0.5 - 0.5 * std::cos(kTwoPi * t / period)); }, Wave::Square, 0.3);
    // Repeats the pitch curve of the square, so the two layers stay in step. The cosine averages
    // out over whole periods and leaves 950 Hz, which makes 3800 cycles in 4 s.
    b.Add(Synth::Tone(s, [=](double t) { return low + (high - low) * (0.5 - 0.5 * std::cos(kTwoPi * t / period)); },
                      Wave::Sine),
          0, 0.6f);
    Biquad::LowPass(3500).RunLoop(b);
    return Finish(b, 0.55f);
}

SoundBuffer Skid() {
    const double s = 1.0;
    SoundBuffer b = Synth::Tone(
        s, [s](double t) { return Synth::LoopFrequency(1900, s) + 40 * std::sin(kTwoPi * 7 * t / s); }, Wave::Sine);
    // Doubles the wobble along with the pitch, so this layer stays an exact octave up. Seven whole
    // wobbles average to zero and leave the number of cycles unchanged.
    b.Add(Synth::Tone(s, [s](double t) { return 2 * (Synth::LoopFrequency(1900, s) + 40 * std::sin(kTwoPi * 7 * t / s)); },
                      Wave::Sine),
          0, 0.25f);
    b.Add(LoopNoise(s, Random::SeedOf("Skid"), Biquad::BandPass(1200, 0.7)), 0, 1.2f);
    b.Shape([s](double t) { return Wobble(t, s, 5, 0.2); });
    return Finish(b, 0.55f);
}

SoundBuffer WaterJet() {
    const double s = 2.0;
    SoundBuffer b = LoopNoise(s, Random::SeedOf("Steam"), Biquad::HighPass(1500));
    Biquad::BandPass(4000, 0.5).RunLoop(b);
    // Added after the two filters above, which would take out most of a layer this low.
    b.Add(LoopNoise(s, Random::SeedOf("SteamLow"), Biquad::LowPass(400)), 0, 0.3f);
    b.Shape([s](double t) { return Wobble(t, s, 6, 0.1); });
    return Finish(b, 0.5f);
}

SoundBuffer Fire() {
    const double s = 2.0;
    const uint64_t seed = Random::SeedOf("FireLoop");
    SoundBuffer b = LoopNoise(s, seed, Biquad::LowPass(250));
    // Shaping comes before the crackles are added, so only the bed rises and falls.
    b.Shape([s](double t) { return Wobble(t, s, 3, 0.25); });
    Random rng(seed + 1);
    for (int i = 0; i < 40; ++i) {
        SoundBuffer crackle = Synth::Noise(0.03, seed + 10 + static_cast<uint64_t>(i));
        Biquad::BandPass(rng.Range(2000, 5000), 1.5).Run(crackle);
        const double tau = rng.Range(0.002, 0.006);
        crackle.Shape([tau](double t) { return static_cast<float>(std::min(1.0, t / 0.0005) * std::exp(-t / tau)); });
        // A crackle may start anywhere in the 2 s; one near the end carries on at the start.
        b.AddWrapped(crackle, rng.Range(0, s), static_cast<float>(rng.Range(0.5, 1.5)));
    }
    return Finish(b, 0.55f);
}

SoundBuffer Crowd() {
    const double s = 3.0;
    const uint64_t seed = Random::SeedOf("Crowd");
    SoundBuffer b(s);
    // Murmur: noise in the bands of speech, rising and falling in whole cycles.
    const double bands[][2] = {{500, 2.0}, {1500, 2.5}, {2500, 3.0}};
    for (int i = 0; i < 3; ++i) {
        SoundBuffer band = LoopNoise(s, seed + static_cast<uint64_t>(i), Biquad::BandPass(bands[i][0], bands[i][1]));
        // Phase and cycle counts differ from band to band, so the bands do not swell together, yet
        // each curve still makes whole cycles in 3 s.
        const double phase = i * 1.3;
        band.Shape([=](double t) { return Wobble(t, s, 2 + i, 0.3, phase) * Wobble(t, s, 7 + i, 0.15, phase); });
        b.Add(band, 0, i == 0 ? 1.0f : 0.6f);
    }
    return Finish(b, 0.45f);
}

SoundJob Loop(const std::string& name, std::function<SoundBuffer()> make) {
    SoundJob j;
    j.path = "Sounds/" + name;
    j.loop = true;
    j.make = std::move(make);
    return j;
}

}  // namespace

void SoundLoops::AddJobs(std::vector<SoundJob>& jobs) {
    jobs.push_back(Loop("EngineIdle", EngineIdle));
    jobs.push_back(Loop("EngineRev", EngineRev));
    jobs.push_back(Loop("HelicopterRotor", Rotor));
    jobs.push_back(Loop("Siren", Siren));
    jobs.push_back(Loop("Skid", Skid));
    jobs.push_back(Loop("Steam_Loop", WaterJet));
    jobs.push_back(Loop("Fire_Loop", Fire));
    jobs.push_back(Loop("CrowdLoopBig", Crowd));
}

}  // namespace assetgen
