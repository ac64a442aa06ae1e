// Generated sounds are well-formed 16-bit mono WAVs at the generator's rate, neither silent nor
// clipped; one-shots start and stop without a click and loops join end to start seamlessly.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/tools/assetgen/GeneratedFolder.h"
#include "tests/tools/assetgen/WavClip.h"

using assetgentest::GeneratedFolder;
using assetgentest::ManifestEntry;
using assetgentest::WavClip;

namespace {

// Effects first, then music, so the general checks below cover both kinds.
std::vector<const ManifestEntry*> Sounds() {
    auto out = GeneratedFolder::OfKind("sound");
    const auto music = GeneratedFolder::OfKind("music");
    out.insert(out.end(), music.begin(), music.end());
    return out;
}

// A missing file gives nullopt without a message, while one that doesn't parse also records a
// failure with the parser's reason. Callers assert on the result either way.
std::optional<WavClip> Load(const ManifestEntry& e) {
    const auto bytes = GeneratedFolder::Bytes(e.file);
    if (!bytes) return std::nullopt;
    std::string error;
    auto clip = WavClip::Parse(*bytes, error);
    if (!clip) ADD_FAILURE() << e.file << ": " << error;
    return clip;
}

// The range is cut at the end of the samples but the sum is still divided by `count`, so a range
// running past the end reads as quieter. The max avoids dividing by zero when count is 0.
double Rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / std::max<size_t>(count, 1));
}

// How a loop joins: the step from its last sample back to its first, against its ordinary
// sample-to-sample steps (99th percentile), and the loudness at its two ends.
struct Seam {
    double wrapStep, usualStep, startRms, endRms, rms;
};

// Needs at least two samples, since it takes the first and last and indexes into the list of steps
// between neighbours.
Seam SeamOf(const std::vector<float>& s) {
    std::vector<double> steps;
    for (size_t i = 0; i + 1 < s.size(); ++i) steps.push_back(std::abs(double(s[i + 1]) - s[i]));
    std::sort(steps.begin(), steps.end());
    // At most a quarter of the clip, so the two ends never overlap: 2000 samples give edges of 500
    // instead of 1102.
    const size_t edge = std::min<size_t>(s.size() / 4, 1102);  // 50 ms
    return {std::abs(double(s.front()) - s.back()), steps[steps.size() * 99 / 100], Rms(s, 0, edge),
            Rms(s, s.size() - edge, edge), Rms(s, 0, s.size())};
}

// The ends are judged relative to the whole loop: with an overall rms of 0.2, both must reach
// 0.07. This catches a fade that the step test misses, because faded ends meet near zero.
bool Seamless(const Seam& seam) {
    return seam.wrapStep <= seam.usualStep && seam.startRms >= 0.35 * seam.rms && seam.endRms >= 0.35 * seam.rms;
}

// A whole number of cycles makes the sample after the last equal to the first, so the loop joins;
// a fraction leaves a jump.
std::vector<float> SineLoop(double cycles, size_t n, double fadeSeconds = 0) {
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        double v = 0.5 * std::sin(6.283185307179586 * cycles * double(i) / double(n));
        const double t = double(i) / 22050, left = double(n - 1 - i) / 22050;
        // The gain climbs from 0 at the first sample and falls back to 0 at the last; a fade of
        // 0.1 s covers 2205 samples at either end.
        if (fadeSeconds > 0) v *= std::min({1.0, t / fadeSeconds, left / fadeSeconds});
        s[i] = static_cast<float>(v);
    }
    return s;
}

}  // namespace

TEST(GeneratedSounds, AreMonoSixteenBitPcmAtTheGeneratorRate) {
    const auto sounds = Sounds();
    ASSERT_GT(sounds.size(), 40u);
    for (const ManifestEntry* e : sounds) {
        SCOPED_TRACE(e->path);
        const auto clip = Load(*e);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->format, 1);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->bitsPerSample, 16);
        // Allows 1 ms, about 22 samples at this rate, between the manifest's length and the clip's
        // own.
        EXPECT_NEAR(clip->seconds(), e->seconds, 1e-3);
        EXPECT_GT(clip->seconds(), 0.05);
        EXPECT_LE(clip->seconds(), 16.0);
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GE(peak, 0.3f) << "too quiet";
        EXPECT_LE(peak, 0.95f) << "no headroom left for mixing";
    }
}

TEST(GeneratedSounds, OneShotsStartAndStopWithoutAClick) {
    for (const ManifestEntry* e : Sounds()) {
        if (e->loop) continue;
        const auto clip = Load(*e);
        ASSERT_TRUE(clip) << e->path;
        const auto& s = clip->samples;
        EXPECT_LT(std::abs(s.front()), 0.02f) << e->path;
        float tail = 0;
        // 110 samples are about 5 ms at 22050 Hz. The loudest of them is used, so a single late
        // spike fails too.
        for (size_t i = s.size() - 110; i < s.size(); ++i) tail = std::max(tail, std::abs(s[i]));
        EXPECT_LE(tail, 0.05f) << e->path << " is cut off while still sounding";
    }
}

TEST(GeneratedSounds, LoopsJoinEndToStartSeamlessly) {
    int loops = 0;
    for (const ManifestEntry* e : Sounds()) {
        if (!e->loop) continue;
        const auto clip = Load(*e);
        ASSERT_TRUE(clip) << e->path;
        const Seam seam = SeamOf(clip->samples);
        EXPECT_TRUE(Seamless(seam)) << e->path << ": wrap step " << seam.wrapStep << " usual " << seam.usualStep
                                    << ", ends " << seam.startRms << "/" << seam.endRms << " of " << seam.rms;
        ++loops;
    }
    // Keeps the test from passing when few or no entries are marked as loops.
    EXPECT_GE(loops, 11);
}

TEST(GeneratedSounds, SeamCheckRejectsBrokenLoops) {
    // Whole cycles loop; a loop ending mid-cycle clicks; a loop faded at its ends pulses.
    EXPECT_TRUE(Seamless(SeamOf(SineLoop(220, 22050))));
    // The extra quarter cycle ends near the peak of 0.5, so the wrap step is about 0.5 against
    // usual steps of about 0.03.
    EXPECT_FALSE(Seamless(SeamOf(SineLoop(220.25, 22050))));
    // The 50 ms edge sees only the lower half of the 0.1 s fade: its rms is about 0.10, while 0.35
    // of the whole loop's rms is about 0.115.
    EXPECT_FALSE(Seamless(SeamOf(SineLoop(220, 22050, 0.1))));
}

TEST(GeneratedSounds, MusicLoopsLastEightToSixteenSeconds) {
    const auto music = GeneratedFolder::OfKind("music");
    ASSERT_GE(music.size(), 2u);
    for (const ManifestEntry* e : music) {
        EXPECT_TRUE(e->loop) << e->path;
        EXPECT_GE(e->seconds, 7.9) << e->path;
        EXPECT_LE(e->seconds, 16.0) << e->path;
    }
}
