/*
 * Plays clips through OpenAL by handing out numbered voices, each backed by one source. StartVoice
 * gets the clip's buffer from BufferFor, takes an idle source or creates one, and returns a number
 * that later calls turn back into a voice through Find. Sources outlive StopVoice and are reused
 * until the destructor deletes them, while EndFrame deletes the buffers of expired clips. A busy
 * voice shares ownership of its clip, so its buffer is not dropped while it plays.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Enough for every sound of a busy level; OpenAL Soft offers 256 by default.
constexpr size_t kMaxVoices = 64;

// OpenAL's axes are right-handed; the engine's are left-handed (z forward).
void ToAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Negating one axis switches handedness: a sound 5 units ahead, (0, 0, 5), becomes (0, 0, -5).
    out[2] = -v.z;
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context goes before the device, because a device that still has a context cannot be
        // closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
    b->device_ = device;
    b->context_ = context;
    // With the rolloff of 1 that Apply sets, gain is reference distance / distance, held constant
    // below the reference and beyond the maximum. For a reference of 1, a sound 4 units away plays
    // at 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Sources go before buffers, since OpenAL refuses to delete a buffer that is still attached.
    // Both need the context, so it is released only afterwards.
    for (auto& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned int OpenAlAudioBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    // A first request inserts an entry with id 0 and an empty weak pointer, which counts as stale
    // and falls through to the upload.
    Buffer& b = buffers_[clip.get()];
    // The same address may now hold another clip than the one the buffer was made for.
    bool stale = b.clip.lock() != clip;
    if (b.id && !stale && b.version == clip->version()) return b.id;
    // Clears any earlier error, so that the check below speaks only for alGenBuffers.
    alGetError();
    if (!b.id) alGenBuffers(1, &b.id);
    if (alGetError() != AL_NO_ERROR || !b.id) return 0;
    // A buffer still attached to a voice cannot be refilled; detach those voices first.
    for (auto& v : voices_) {
        ALint attached = 0;
        alGetSourcei(v.source, AL_BUFFER, &attached);
        if (static_cast<ALuint>(attached) == b.id) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
        }
    }
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& pcm = clip->pcm();
    // The size is in bytes: 2000 samples are passed as 4000.
    alBufferData(b.id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    b.clip = clip;
    b.version = clip->version();
    return alGetError() == AL_NO_ERROR ? b.id : 0;
}

OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(int voice) {
    // Voice numbers are index + 1, which leaves 0 to mean "no voice". A number whose voice has
    // stopped gives null, so calls with it do nothing until StartVoice hands the same number out
    // again.
    if (voice < 1 || voice > static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[voice - 1];
    return v.busy ? &v : nullptr;
}

void OpenAlAudioBackend::Apply(Voice& v, const VoiceParams& p) {
    alSourcef(v.source, AL_GAIN, std::max(0.0f, p.gain));
    // OpenAL rejects a pitch of zero, hence the small floor.
    alSourcef(v.source, AL_PITCH, std::max(0.01f, p.pitch));
    alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.spatial) {
        ALfloat pos[3];
        ToAl(p.position, pos);
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(v.source, AL_POSITION, pos);
        alSourcef(v.source, AL_REFERENCE_DISTANCE, std::max(0.0001f, p.minDistance));
        alSourcef(v.source, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // A position of zero relative to the listener stays with the listener as it moves, and
        // zero rolloff takes distance out of the gain.
        const ALfloat zero[3] = {0, 0, 0};
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcefv(v.source, AL_POSITION, zero);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Acts only on a change, because alSourcePlay on a source that is already playing restarts it
    // from the beginning.
    if (p.paused != v.paused) {
        v.paused = p.paused;
        if (p.paused) alSourcePause(v.source);
        else alSourcePlay(v.source);
    }
}

int OpenAlAudioBackend::StartVoice(const VoiceStart& start, const VoiceParams& params) {
    if (!start.clip || start.clip->samples() == 0) return 0;
    ALuint buffer = BufferFor(start.clip);
    if (!buffer) return 0;
    // Stays equal to the size when no idle voice is found, which leads to creating a new source
    // below.
    size_t index = voices_.size();
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].busy) {
            index = i;
            break;
        }
    if (index == voices_.size()) {
        ALuint source = 0;
        if (voices_.size() < kMaxVoices) {
            alGetError();
            alGenSources(1, &source);
        }
        if (voices_.size() >= kMaxVoices || alGetError() != AL_NO_ERROR) {
            if (!reportedFull_) Log::Warning("All sound voices are busy; further sounds play silent");
            reportedFull_ = true;
            return 0;
        }
        // Growing the vector may move the voices, so the reference is taken after this. Voices are
        // never erased, which keeps the numbers already handed out valid.
        voices_.push_back({source, false, false, nullptr});
    }
    Voice& v = voices_[index];
    v.busy = true;
    v.clip = start.clip;
    v.paused = false;
    // A source must be stopped before its buffer can be changed.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    // Start parameters are applied as unpaused, so Apply changes no playback state before the
    // offset is set. A voice that should begin paused is played and then paused at once, leaving
    // it ready to resume from its offset.
    VoiceParams p = params;
    p.paused = false;
    Apply(v, p);
    if (start.offsetSeconds > 0) alSourcef(v.source, AL_SEC_OFFSET, static_cast<ALfloat>(start.offsetSeconds));
    alSourcePlay(v.source);
    if (params.paused) Apply(v, params);
    return static_cast<int>(index + 1);
}

void OpenAlAudioBackend::UpdateVoice(int voice, const VoiceParams& params) {
    if (Voice* v = Find(voice)) Apply(*v, params);
}

void OpenAlAudioBackend::SeekVoice(int voice, double seconds) {
    if (Voice* v = Find(voice)) alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
}

void OpenAlAudioBackend::StopVoice(int voice, double) {
    Voice* v = Find(voice);
    if (!v) return;
    alSourceStop(v->source);
    // Detaching lets EndFrame delete the buffer once the clip is gone; dropping the clip below may
    // be what makes it expire.
    alSourcei(v->source, AL_BUFFER, 0);
    v->busy = false;
    v->clip.reset();
}

void OpenAlAudioBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain) {
    ALfloat pos[3];
    ToAl(position, pos);
    ALfloat f[3], u[3];
    ToAl(forward, f);
    ToAl(up, u);
    // OpenAL expects the forward vector first, then up, in one array of six.
    const ALfloat orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenAlAudioBackend::EndFrame() {
    // Buffers of clips nobody holds any more.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
    alGetError();
}

}  // namespace engine
