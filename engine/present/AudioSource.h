#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PassList.h"
#include "engine/core/FieldTable.h"
#include "engine/present/AudioClip.h"

namespace engine {

// A sound player on an object. Playback time advances once a frame in real time, times the
// pitch; a clip that does not loop ends after length / pitch seconds. One-shots play over the
// clip without changing it and are recorded for tests.
class AudioSource final : public Component {
    ENGINE_TYPE(AudioSource, Component)
public:
    struct OneShot {
        Ref<AudioClip> clip;
        std::string clipName;
        float volumeScale = 1;
        float volume = 1;   // the source's volume at the time
        float at = 0;       // real seconds
    };

    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;   // plays each time the source is enabled
    bool mute = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;

    // From the start of the clip. A disabled source does not play (logged); without a clip
    // nothing plays.
    void Play();
    void Stop();
    void Pause();     // isPlaying is false until UnPause
    void UnPause();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    bool isPlaying() const { return playing; }
    bool isPaused() const { return paused; }
    float time() const { return playTime; }
    void time(float seconds);   // clamped to the clip

    // The one-shots played, oldest first: at least the latest kKeptOneShots, at most twice that.
    static constexpr size_t kKeptOneShots = 64;
    const std::vector<OneShot>& oneShots() const { return shots; }
    void ClearOneShots() { shots.clear(); }

    void Advance(float realDeltaTime);   // run by the present system once a frame

    static void Describe(FieldTable<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip);
        t.Field("volume", &AudioSource::volume);
        t.Field("pitch", &AudioSource::pitch);
        t.Field("loop", &AudioSource::loop);
        t.Field("playOnAwake", &AudioSource::playOnAwake);
        t.Field("mute", &AudioSource::mute);
        t.Field("bypassEffects", &AudioSource::bypassEffects);
        t.Field("bypassListenerEffects", &AudioSource::bypassListenerEffects);
        t.Field("bypassReverbZones", &AudioSource::bypassReverbZones);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PresentSystem;
    ListSlot presentSlot;   // in the present system
    bool CanPlay();

    bool playing = false;
    bool paused = false;
    float playTime = 0;
    std::vector<OneShot> shots;
};

}  // namespace engine
