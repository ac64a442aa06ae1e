// Clips: WAV files of each supported encoding, broken files, missing clips and clips made in code.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testsupport::MakeWav;
using testsupport::WavFormat;

// All rows encode the same four interleaved values, so the expected sizes come from the channel
// count. samples() counts per channel: a mono row gives 4, a stereo row 4 / 2 = 2, and at 44100 Hz
// its length is 2 / 44100 s.
TEST_F(AudioTest, WavEncodingsDecodeToTheSameSamples) {
    const std::vector<float> values = {0.0f, 0.5f, -0.5f, 0.25f};
    struct Case {
        const char* what;
        WavFormat format;
        // Largest error allowed per value. An 8-bit step is about 1/128 = 0.0078, so that row
        // needs 0.01, while a 16-bit step of about 0.00003 fits within 1e-4.
        float tolerance;
    } cases[] = {
        {"16-bit mono", {1, 1, 8000, 16}, 1e-4f},
        {"16-bit stereo", {1, 2, 44100, 16}, 1e-4f},
        {"8-bit mono", {1, 1, 8000, 8}, 1.0f / 100},
        {"24-bit mono", {1, 1, 48000, 24}, 1e-4f},
        {"32-bit float", {3, 1, 22050, 32}, 1e-4f},
        {"extensible 16-bit", {1, 2, 8000, 16, true}, 1e-4f},
        {"odd chunk first", {1, 1, 8000, 16, false, true}, 1e-4f},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::Decode(MakeWav(c.format, values), "Sounds/" + std::string(c.what));
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_EQ(clip->channels(), c.format.channels) << c.what;
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.format.rate)) << c.what;
        EXPECT_EQ(clip->samples(), static_cast<int>(values.size() / c.format.channels)) << c.what;
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(values.size() / c.format.channels) / c.format.rate) << c.what;
        // Sized for all channels together, since GetData hands the values back interleaved, just
        // as MakeWav took them.
        std::vector<float> back(values.size());
        ASSERT_TRUE(clip->GetData(back, 0));
        for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(back[i], values[i], c.tolerance) << c.what << " " << i;
    }
    // None of the supported encodings may log anything, not even the row with an unknown chunk
    // ahead of the sound.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AudioTest, BrokenSoundFilesAreReportedAndGiveNothing) {
    auto good = MakeWav({}, {0.1f, 0.2f});
    auto truncated = good;
    // The RIFF header takes 12 bytes and the format chunk 8 + 16 more, so a cut at 30 falls inside
    // the format fields.
    truncated.resize(30);
    auto noData = good;
    // Byte 36 (12 + 8 + 16) is where the data chunk's four-letter id stands. With another id the
    // file still parses, but no chunk holds sound.
    std::memcpy(noData.data() + 36, "junk", 4);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "neither WAV nor Ogg Vorbis"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "neither WAV nor Ogg Vorbis"},
        {"truncated", truncated, "broken format chunk"},
        {"nodata", noData, "no sound data"},
        {"surround", MakeWav({1, 6, 8000, 16}, {0, 0, 0, 0, 0, 0}), "unsupported channel count 6"},
        {"adpcm", MakeWav({2, 1, 8000, 16}, {0}), "unsupported encoding (format 2, 16 bits)"},
        {"badogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0}, "not a readable Ogg Vorbis stream"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AudioClip::Decode(c.bytes, c.name), nullptr) << c.name;
        // Count is given the entire message, so a wrong reason in the parentheses fails as surely
        // as a missing line.
        EXPECT_EQ(log.Count(std::string("Audio clip could not be read: ") + c.name + " (" + c.reason + ")"), 1)
            << c.name;
    }
}

TEST_F(AudioTest, CatalogueClipsLoadOnceAndMissingOnesWarnOnceAndPlaySilence) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Sounds");
    auto bytes = MakeWav({1, 1, 1000, 16}, std::vector<float>(250, 0.1f));
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // first Load. Binary mode keeps them from being changed as text.
    std::ofstream(dir / "Sounds/click.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::ofstream(dir / "Sounds/broken.wav") << "RIFF....WAVEnothing";
    Resources::SetRoots({dir.path()});

    auto click = Resources::Load<AudioClip>("Sounds/click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "click");
    EXPECT_FLOAT_EQ(click->length(), 0.25f);
    // The same pointer must come back, which shows that the second Load did not decode the file
    // again.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/click"), click);

    // Three rounds show that a failed load is remembered: the caller gets a placeholder of length
    // 0 rather than null, yet the counts below stay at 1.
    for (int i = 0; i < 3; ++i) {
        auto missing = Resources::Load<AudioClip>("Sounds/Garege_Horn");
        ASSERT_NE(missing, nullptr);
        EXPECT_TRUE(missing->isPlaceholder);
        EXPECT_EQ(missing->length(), 0.0f);
        auto broken = Resources::Load<AudioClip>("Sounds/broken");
        EXPECT_TRUE(broken->isPlaceholder);
    }
    EXPECT_EQ(log.Count("Audio clip not found: Sounds/Garege_Horn"), 1);
    EXPECT_EQ(log.CountContaining("Audio clip could not be read: Sounds/broken"), 1);

    auto* src = GameObject::Create("Horn")->AddComponent<AudioSource>();
    src->clip = Resources::Load<AudioClip>("Sounds/Garege_Horn");
    src->Play();
    EXPECT_FALSE(src->isPlaying()) << "silence: it ends as it starts";
    // Even a clip of no length leaves a record, with its stop at its start.
    ASSERT_EQ(Played().records().size(), 1u);
    EXPECT_EQ(Played().records()[0].stopTime, Played().records()[0].startTime);
    src->PlayOneShot(src->clip);
    Frames(2);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, ClipsMadeInCodeHoldTheirDataAndRejectImpossibleShapes) {
    auto tone = AudioClip::Create("tone", 4, 2, 8000);
    EXPECT_EQ(tone->samples(), 4);
    EXPECT_EQ(tone->channels(), 2);
    const uint64_t v = tone->version();
    // The clip holds 4 samples x 2 channels = 8 values and is given 10. The two 9s fall past the
    // end and are dropped, and the call still succeeds.
    EXPECT_TRUE(tone->SetData({0.5f, -0.5f, 2.0f, -2.0f, 0.25f, 0.25f, 0.1f, 0.1f, 9, 9}, 0));
    EXPECT_GT(tone->version(), v);
    std::vector<float> back(8);
    ASSERT_TRUE(tone->GetData(back, 0));
    EXPECT_NEAR(back[0], 0.5f, 1e-4);
    EXPECT_NEAR(back[2], 1.0f, 1e-4) << "clamped to [-1, 1]";
    EXPECT_NEAR(back[3], -1.0f, 1e-4);
    // Offsets count samples per channel, so 5 lies beyond the 4 there are and the write is
    // refused.
    EXPECT_FALSE(tone->SetData({0.1f}, 5));
    std::vector<float> tail(4);
    // Offset 3 skips 3 x 2 = 6 values. The last pair (0.1, 0.1) fills tail[0] and tail[1], and the
    // rest lies outside the clip.
    ASSERT_TRUE(tone->GetData(tail, 3));
    EXPECT_NEAR(tail[0], 0.1f, 1e-4);
    EXPECT_EQ(tail[2], 0.0f) << "past the end reads silence";

    struct Bad {
        int samples, channels, frequency;
    } bad[] = {{-1, 1, 8000}, {10, 0, 8000}, {10, 3, 8000}, {10, 1, 0}, {2000000000, 2, 44100}};
    for (const auto& b : bad) {
        auto clip = AudioClip::Create("bad", b.samples, b.channels, b.frequency);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), 0);
        EXPECT_TRUE(clip->isPlaceholder);
    }
    // One line per rejected row: unlike missing files, these warnings are not merged, though all
    // five clips share a name.
    EXPECT_EQ(log.CountContaining("AudioClip.Create: unsupported clip 'bad'"), 5);
}
