/*
 * Stores a record for each started voice and the last parameters pushed to it, without making
 * sound. A voice's id is its position in voices_ plus one. That list does not shrink, so ids are
 * not reused and 0 stays free to mean no voice.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
constexpr size_t kNoRecord = static_cast<size_t>(-1);
}

int NullAudioBackend::StartVoice(const VoiceStart& start, const VoiceParams& params) {
    AudioPlayRecord r;
    r.clipName = start.clip ? start.clip->name() : std::string();
    r.sourceName = start.sourceName;
    r.volume = start.volume;
    r.pitch = params.pitch;
    r.loop = params.loop;
    r.mute = start.mute;
    r.oneShot = start.oneShot;
    r.startTime = start.startTime;
    records_.push_back(r);
    // The record is already stored, so its index is the size minus 1: the first voice gets record
    // 0 and id 1.
    voices_.push_back({records_.size() - 1, params, true});
    return static_cast<int>(voices_.size());
}

void NullAudioBackend::UpdateVoice(int voice, const VoiceParams& params) {
    if (voice < 1 || voice > static_cast<int>(voices_.size())) return;
    voices_[voice - 1].params = params;
}

void NullAudioBackend::StopVoice(int voice, double atTime) {
    if (voice < 1 || voice > static_cast<int>(voices_.size())) return;
    Voice& v = voices_[voice - 1];
    // A repeated stop keeps the first stop time.
    if (!v.live) return;
    v.live = false;
    if (v.record != kNoRecord) records_[v.record].stopTime = atTime;
}

std::vector<AudioPlayRecord> NullAudioBackend::RecordsOf(const std::string& clipName) const {
    std::vector<AudioPlayRecord> out;
    for (const auto& r : records_)
        if (r.clipName == clipName) out.push_back(r);
    return out;
}

void NullAudioBackend::ClearRecords() {
    records_.clear();
    // Voices outlive their records. Without this, a later StopVoice would write its time past the
    // end of records_ or into a newer voice's record.
    for (auto& v : voices_) v.record = kNoRecord;
}

const VoiceParams* NullAudioBackend::CurrentParams(int voice) const {
    if (voice < 1 || voice > static_cast<int>(voices_.size())) return nullptr;
    return &voices_[voice - 1].params;
}

int NullAudioBackend::playingVoiceCount() const {
    int n = 0;
    for (const auto& v : voices_) n += v.live ? 1 : 0;
    return n;
}

}  // namespace engine
