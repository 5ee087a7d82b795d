/*
 * Tracks what a source is playing, without making sound. Play, Pause, UnPause and Stop move it
 * between playing, paused and stopped, and playing and paused are not both true; Advance moves
 * playTime and stops a clip that has ended. Enabling registers the source with the present system,
 * and disabling stops and unregisters it.
 */
#include "engine/present/AudioSource.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/present/PresentSystem.h"

namespace engine {
namespace {
constexpr const char kDisabled[] = "Audio source on '{}' is disabled and cannot play";
constexpr const char kNoOneShotClip[] = "Audio source on '{}' was asked to play a one-shot without a clip";
// Frame times add up in binary fractions; a clip must end in the frame its length is reached.
constexpr float EndEpsilon = 1e-5f;

// A missing clip, or a length that is zero, negative or not finite, counts as 0, so callers need
// no checks of their own.
float ClipLength(const AudioClip* c) {
    return c && std::isfinite(c->length) && c->length > 0 ? c->length : 0.f;
}
}  // namespace

void AudioSource::OnEnable() {
    PresentSystem::Get().Register(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* ps = PresentSystem::Find()) ps->Unregister(*this);
}

bool AudioSource::CanPlay() {
    if (isActiveAndEnabled()) return true;
    Log::Warning(fmt::format(kDisabled, gameObject().name));
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    paused = false;
    playTime = 0;
    playing = static_cast<bool>(clip);
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    playTime = 0;
}

void AudioSource::Pause() {
    if (!playing) return;
    playing = false;
    paused = true;
}

void AudioSource::UnPause() {
    // Play and Stop clear paused, so this resumes only after a Pause, from the playTime it kept.
    if (!paused) return;
    paused = false;
    playing = static_cast<bool>(clip);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error(fmt::format(kNoOneShotClip, gameObject().name));
        return;
    }
    if (!CanPlay()) return;
    // Only the latest are kept: a gun fired for an hour records a window, not every shot.
    if (shots.size() >= 2 * kKeptOneShots) shots.erase(shots.begin(), shots.begin() + static_cast<std::ptrdiff_t>(kKeptOneShots));
    // With 128 shots held, the erase above leaves the newest 64 and this one makes 65. The name is
    // copied, so the record can still be read without the clip.
    shots.push_back({Ref<AudioClip>(oneShot), oneShot->name, volumeScale, volume, Time::unscaledTime()});
}

void AudioSource::time(float seconds) {
    if (std::isnan(seconds)) return;
    playTime = Math::Clamp(seconds, 0.f, ClipLength(clip.Get()));
}

void AudioSource::Advance(float dt) {
    if (!playing) return;
    AudioClip* c = clip.Get();
    if (!c) {   // the clip went away under it
        Stop();
        return;
    }
    const float len = ClipLength(c);
    if (std::isfinite(pitch)) playTime += dt * pitch;
    if (loop) {
        playTime = len > 0 ? Math::Repeat(playTime, len) : 0.f;
        return;
    }
    // Forward play ends within EndEpsilon of the length: at length 2, a playTime of 1.999995 ends
    // now, not a frame later. With a negative pitch the end is 0.
    const bool ended = pitch >= 0 ? !(playTime + EndEpsilon < len) : playTime <= 0;
    if (ended) Stop();
}

}  // namespace engine
