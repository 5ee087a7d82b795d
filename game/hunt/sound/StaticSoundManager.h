#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/present/AudioClip.h"
#include "engine/present/AudioSource.h"

namespace hunt {

// The music that plays on through scene loads. The first manager becomes the instance and
// survives; a later scene's manager may hand it a new track list or take its place.
class StaticSoundManager : public engine::Behaviour {
    ENGINE_TYPE(StaticSoundManager, engine::Behaviour)
public:
    static StaticSoundManager* Instance() { return instance.Get(); }

    // For the scene's buttons.
    void Play();
    void Stop();   // stays stopped until something plays again
    void Pause();   // the next track starts on the next frame
    void PlayCurrent();
    void PlayNext();
    void Reset();

    engine::AudioSource* Audio() const { return audio.Get(); }

    bool playOnAwake = true;
    std::vector<engine::Ref<engine::AudioClip>> musicLoop;
    bool overrideLoop = false;
    bool destroyInstance = false;
    bool stopSound = false;
    int currentSoundIndex = 0;   // -1: none

    static void Describe(engine::FieldTable<StaticSoundManager>& t) {
        t.Field("playOnAwake", &StaticSoundManager::playOnAwake);
        t.Field("musicLoop", &StaticSoundManager::musicLoop);
        t.Field("overrideLoop", &StaticSoundManager::overrideLoop);
        t.Field("destroyInstance", &StaticSoundManager::destroyInstance);
        t.Field("stopSound", &StaticSoundManager::stopSound);
        t.Field("currentSoundIndex", &StaticSoundManager::currentSoundIndex);
        t.Method("Play", &StaticSoundManager::Play);
        t.Method("Stop", &StaticSoundManager::Stop);
        t.Method("Pause", &StaticSoundManager::Pause);
        t.Method("PlayCurrent", &StaticSoundManager::PlayCurrent);
        t.Method("PlayNext", &StaticSoundManager::PlayNext);
        t.Method("Reset", &StaticSoundManager::Reset);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static inline engine::Ref<StaticSoundManager> instance;
    engine::Ref<engine::AudioSource> audio;
    bool stopped = false;   // stopped on purpose: the frame step must not start the next track
};

}  // namespace hunt
