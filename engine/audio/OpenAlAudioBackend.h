#pragma once
// Voices on a sound device through OpenAL Soft: a pool of sources, one buffer per clip (made on
// first play, again after the clip's samples change, deleted once the clip is gone).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // Opens the default device; null when there is none (or it cannot be used).
    static std::unique_ptr<OpenAlAudioBackend> Open();
    ~OpenAlAudioBackend() override;

    const char* name() const override { return "OpenAL"; }
    int StartVoice(const VoiceStart& start, const VoiceParams& params) override;
    void UpdateVoice(int voice, const VoiceParams& params) override;
    void SeekVoice(int voice, double seconds) override;
    void StopVoice(int voice, double atTime) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain) override;
    void EndFrame() override;

private:
    OpenAlAudioBackend() = default;
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned int id = 0;
        uint64_t version = 0;
    };
    struct Voice {
        unsigned int source = 0;
        bool busy = false;
        bool paused = false;
        std::shared_ptr<AudioClip> clip;  // kept alive while its buffer is attached
    };
    unsigned int BufferFor(const std::shared_ptr<AudioClip>& clip);
    void Apply(Voice& v, const VoiceParams& params);
    Voice* Find(int voice);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<Voice> voices_;
    bool reportedFull_ = false;
};

}  // namespace engine
