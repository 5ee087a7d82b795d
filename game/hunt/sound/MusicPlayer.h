#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/present/AudioClip.h"
#include "engine/present/AudioSource.h"
#include "game/hunt/events/BoolEvent.h"

namespace hunt {

// A scene's playlist: plays its clips one after another, optionally shuffled, while enabled. The
// scene's music switch turns it on and off.
class MusicPlayer : public engine::Behaviour {
    ENGINE_TYPE(MusicPlayer, engine::Behaviour)
public:
    // Flips the enabled state, at most once per `duration` of real time.
    void SwitchEnableState();

    int Index() const { return index; }   // of the clip last played; -1 before the first

    std::vector<engine::Ref<engine::AudioClip>> playlist;
    float duration = 0.5f;
    bool randomize = false;
    BoolEvent enableEvent;

    static void Describe(engine::FieldTable<MusicPlayer>& t) {
        t.Field("playlist", &MusicPlayer::playlist);
        t.Field("duration", &MusicPlayer::duration);
        t.Field("randomize", &MusicPlayer::randomize);
        t.Field("enableEvent", &MusicPlayer::enableEvent);
        t.Method("SwitchEnableState", &MusicPlayer::SwitchEnableState);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlayRoutine(float delay);
    void Shuffle();

    engine::Ref<engine::AudioSource> source;
    int index = -1;
    float lastChangeTime = 0;
    engine::Ref<engine::AudioClip> lastPlayed;
};

}  // namespace hunt
