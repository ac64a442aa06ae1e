#pragma once
// The backend of headless runs and tests: plays nothing and records every voice that started.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioPlayRecord {
    std::string clipName;
    std::string sourceName;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool oneShot = false;
    double startTime = 0;
    double stopTime = -1;  // -1 while it plays
    bool stopped() const { return stopTime >= 0; }
};

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    int StartVoice(const VoiceStart& start, const VoiceParams& params) override;
    void UpdateVoice(int voice, const VoiceParams& params) override;
    void SeekVoice(int, double) override {}
    void StopVoice(int voice, double atTime) override;
    void SetListener(const Vector3& position, const Vector3&, const Vector3&, float gain) override {
        listenerPosition_ = position;
        listenerGain_ = gain;
    }

    // Every voice started since the backend was made (or cleared), in start order.
    const std::vector<AudioPlayRecord>& records() const { return records_; }
    // Records of one clip.
    std::vector<AudioPlayRecord> RecordsOf(const std::string& clipName) const;
    void ClearRecords();
    // The last parameters pushed to a voice (tests of volume, mute, pitch and 3D position).
    const VoiceParams* CurrentParams(int voice) const;
    // Voices started and not stopped.
    int playingVoiceCount() const;
    Vector3 listenerPosition() const { return listenerPosition_; }
    float listenerGain() const { return listenerGain_; }

private:
    struct Voice {
        size_t record;  // index into records_, or npos after ClearRecords
        VoiceParams params;
        bool live = true;
    };
    std::vector<AudioPlayRecord> records_;
    std::vector<Voice> voices_;  // voice id - 1
    Vector3 listenerPosition_;
    float listenerGain_ = 1;
};

}  // namespace engine
