#include "game/hunt/sound/MusicPlayer.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace hunt {

void MusicPlayer::Awake() {
    index = -1;
    source = GetComponent<engine::AudioSource>();
    if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
}

void MusicPlayer::OnEnable() {
    if (source) source->SetEnabled(true);
    if (randomize) Shuffle();
    StartCoroutine(PlayRoutine(0));
    enableEvent.Invoke(true);
}

void MusicPlayer::OnDisable() {
    if (source) source->SetEnabled(false);
    // Always, not only once a clip is set: a chain left waiting would run beside the next one.
    StopAllCoroutines();
    enableEvent.Invoke(false);
}

void MusicPlayer::SwitchEnableState() {
    const float now = engine::Time::unscaledTime();
    if (!(now > lastChangeTime + duration)) return;
    SetEnabled(!enabled());
    lastChangeTime = now;
}

void MusicPlayer::Shuffle() {
    const size_t n = playlist.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            if (i == j) continue;
            if (engine::Random::value() >= 0.5f) std::swap(playlist[i], playlist[j]);
        }
    // The clip after the one last played must not be that clip again.
    if (n < 2 || !lastPlayed) return;
    const size_t next = index < 0 ? 0 : (static_cast<size_t>(index) + 1) % n;
    if (playlist[next] != lastPlayed) return;
    for (size_t k = 0; k < n; ++k)
        if (playlist[k] != lastPlayed) {
            std::swap(playlist[next], playlist[k]);
            return;
        }
}

engine::Routine MusicPlayer::PlayRoutine(float delay) {
    co_await engine::WaitSeconds(delay);
    while (!playlist.empty()) {
        index = (index + 1) % static_cast<int>(playlist.size());
        engine::AudioClip* clip = playlist[static_cast<size_t>(index)].Get();
        float length = 0;
        if (clip && source) {   // a missing clip plays nothing; the next one follows a frame later
            source->clip = clip;
            source->Play();
            lastPlayed = clip;
            length = std::isfinite(clip->length) ? clip->length : 0.f;
        }
        co_await engine::WaitSeconds(length);
    }
}

}  // namespace hunt
