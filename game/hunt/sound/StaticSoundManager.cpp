/*
 * Keeps one music manager alive across scene loads and steps through its track list. Awake decides
 * which manager survives, Start configures the audio source and begins the first track, and Update
 * moves on when the source is silent. The stopped flag tells a deliberate silence from one that
 * should lead to the next track; Play clears it and Stop sets it.
 */
#include "game/hunt/sound/StaticSoundManager.h"

#include "engine/core/GameObject.h"

namespace hunt {

void StaticSoundManager::Awake() {
    audio = GetComponent<engine::AudioSource>();
    if (!audio) audio = &gameObject().AddComponent<engine::AudioSource>();

    StaticSoundManager* current = instance.Get();
    if (current && current != this && destroyInstance) {
        engine::Destroy(&current->gameObject());
        instance = nullptr;
        // Cleared so that the hand-over branch below is skipped and this manager goes on to become
        // the instance.
        current = nullptr;
    }
    if (current && current != this) {
        // The survivor takes over this manager's list before this object is destroyed. With
        // playOnAwake off, the list is only stored and the clip now playing carries on.
        if (overrideLoop) {
            current->musicLoop = musicLoop;
            current->currentSoundIndex = 0;
            current->playOnAwake = playOnAwake;
            if (playOnAwake) current->PlayCurrent();
        }
        engine::Destroy(&gameObject());
        return;
    }

    instance = this;
    engine::DontDestroyOnLoad(gameObject().transform().root().gameObject());
    if (audio->clip) {
        if (stopSound)
            Stop();
        else
            Play();
    }
}

void StaticSoundManager::Start() {
    if (!audio) return;
    audio->bypassReverbZones = true;
    audio->bypassListenerEffects = true;
    audio->bypassEffects = true;
    audio->loop = true;
    // The manager told to keep quiet stays quiet until something plays.
    if (stopSound && instance.Get() == this) stopped = true;
    if ((audio->clip || !musicLoop.empty()) && playOnAwake && !stopSound) PlayCurrent();
}

void StaticSoundManager::Update() {
    if (!audio || stopped) return;
    if (!audio->isPlaying() && audio->clip) PlayNext();
}

void StaticSoundManager::Play() {
    if (!audio) return;
    stopped = false;
    audio->Play();
}

void StaticSoundManager::Stop() {
    if (!audio) return;
    stopped = true;
    audio->Stop();
}

void StaticSoundManager::Pause() {
    if (audio) audio->Pause();
}

void StaticSoundManager::PlayCurrent() {
    if (!audio || currentSoundIndex < 0) return;
    const auto index = static_cast<size_t>(currentSoundIndex);
    if (index >= musicLoop.size()) return;
    engine::AudioClip* clip = musicLoop[index].Get();
    if (!clip) return;   // a missing track keeps whatever plays now
    audio->clip = clip;
    Play();
}

void StaticSoundManager::PlayNext() {
    if (musicLoop.empty()) {
        // From -1 the next step gives index 0, so a list filled later starts at its first track.
        currentSoundIndex = -1;
        return;
    }
    // In 64 bits: an index from data may sit at the end of the int range.
    const auto count = static_cast<long long>(musicLoop.size());
    // With 3 tracks, index 2 wraps to 0; an index of -5 gives -4 % 3 = -1, which the next line
    // lifts to 2.
    long long next = (static_cast<long long>(currentSoundIndex) + 1) % count;
    if (next < 0) next += count;
    currentSoundIndex = static_cast<int>(next);
    PlayCurrent();
}

void StaticSoundManager::Reset() {
    currentSoundIndex = 0;
    if (playOnAwake) PlayCurrent();
}

}  // namespace hunt
