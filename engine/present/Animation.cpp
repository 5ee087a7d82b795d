/*
 * Keeps one playback state per named clip and moves the states' time and blend weight forward.
 * States are made lazily: lookups first bring the list in step with the clip fields, so clips
 * assigned later are still found. Playing and cross-fading only set flags, targets and rates; the
 * per-frame advance then carries out the fades and stops what has faded out or ended. No pose is
 * computed here.
 */
#include "engine/present/Animation.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/present/PresentSystem.h"

namespace engine {
namespace {
constexpr const char kNoClip[] = "Animation '{}' has no clip named '{}'";
// Frame times add up in binary fractions; a clip must end in the frame its length is reached.
constexpr float EndEpsilon = 1e-5f;
}  // namespace

// A missing clip and a zero, negative or non-finite length all give 0, which callers can test
// before dividing.
float AnimationState::length() const {
    AnimationClip* c = clip.Get();
    return c && std::isfinite(c->length) && c->length > 0 ? c->length : 0.f;
}

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0 ? time / len : 0.f;
}

void Animation::Awake() { SyncStates(); }

void Animation::OnEnable() {
    PresentSystem::Get().Register(*this);
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnDisable() {
    if (auto* ps = PresentSystem::Find()) ps->Unregister(*this);
}

// Clips added to the lists since the last look get a state each; a name already taken keeps the
// first clip.
void Animation::SyncStates() const {
    auto add = [&](AnimationClip* c) {
        if (!c) return;
        // Matching on the clip as well as the name keeps a clip added under another name from
        // getting a second state.
        for (auto& s : states)
            if (s->clip.Get() == c || s->name == c->name) return;
        auto s = std::make_unique<AnimationState>();
        s->name = c->name;
        s->clip = Ref<AnimationClip>(c);
        s->wrapMode = c->wrapMode;
        // Each state has its own allocation, so pointers handed out by Find stay valid when this
        // vector grows.
        states.push_back(std::move(s));
    };
    // The default clip goes first, so it wins a name it shares with a listed clip.
    add(clip.Get());
    for (auto& c : clips) add(c.Get());
}

AnimationState* Animation::Find(std::string_view name) const {
    SyncStates();
    for (auto& s : states)
        if (s->name == name) return s.get();
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) { return Find(name); }

AnimationClip* Animation::GetClip(std::string_view name) const {
    AnimationState* s = Find(name);
    return s ? s->clip.Get() : nullptr;
}

void Animation::AddClip(AnimationClip* c, std::string name) {
    if (!c) return;
    // Listed clips claim their names before the new one is compared; a taken name leaves the call
    // without effect.
    SyncStates();
    for (auto& s : states)
        if (s->name == name) return;
    auto s = std::make_unique<AnimationState>();
    s->name = std::move(name);
    s->clip = Ref<AnimationClip>(c);
    s->wrapMode = c->wrapMode;
    states.push_back(std::move(s));
}

int Animation::GetClipCount() const {
    SyncStates();
    return static_cast<int>(states.size());
}

void Animation::StopState(AnimationState& s) {
    s.playing = false;
    s.time = 0;
    s.weight = 0;
    s.targetWeight = 0;
    s.fadeRate = 0;
}

bool Animation::Play() {
    AnimationClip* c = clip.Get();
    return c ? Play(c->name) : false;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = Find(name);
    if (!target) {
        Log::Warning(fmt::format(kNoClip, gameObject().name, name));
        return false;
    }
    for (auto& s : states)
        if (s.get() != target) StopState(*s);
    target->playing = true;   // a clip already playing goes on from where it is
    // Equal weight and target make Advance skip the fade.
    target->weight = target->targetWeight = 1;
    target->fadeRate = 0;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    // The negated comparison also catches NaN; a fade of no usable length becomes an abrupt
    // switch.
    if (!(fadeLength > 0) || !std::isfinite(fadeLength)) {
        Play(name);
        return;
    }
    AnimationState* target = Find(name);
    if (!target) {
        Log::Warning(fmt::format(kNoClip, gameObject().name, name));
        return;
    }
    // A fade of 0.25 s gives a rate of 4 per second, so a clip at weight 0.5 is gone after 0.125
    // s.
    const float rate = 1.f / fadeLength;
    for (auto& s : states) {
        if (s.get() == target || !s->playing) continue;
        s->targetWeight = 0;
        s->fadeRate = rate;
    }
    // A target still playing, even one fading out, keeps its time and climbs from its present
    // weight.
    if (!target->playing) {
        target->playing = true;
        target->time = 0;
        target->weight = 0;
    }
    target->targetWeight = 1;
    target->fadeRate = rate;
}

void Animation::Stop() {
    for (auto& s : states) StopState(*s);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name)) StopState(*s);
}

void Animation::Rewind() {
    for (auto& s : states) s->time = 0;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = Find(name)) s->time = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = Find(name);
    return s && s->playing;
}

bool Animation::isPlaying() const {
    for (auto& s : states)
        if (s->playing) return true;
    return false;
}

// The state's own mode comes first, then the player's, then Once.
WrapMode Animation::EffectiveMode(const AnimationState& s) const {
    auto known = [](WrapMode m) {
        switch (m) {
            case WrapMode::Once:
            case WrapMode::Loop:
            case WrapMode::PingPong:
            case WrapMode::ClampForever: return m;
            default: return WrapMode::Default;   // Default, or a number no mode has
        }
    };
    WrapMode m = known(s.wrapMode);
    if (m == WrapMode::Default) m = known(wrapMode);
    return m == WrapMode::Default ? WrapMode::Once : m;
}

void Animation::Advance(float dt) {
    if (!(dt > 0)) return;
    for (auto& sp : states) {
        AnimationState& s = *sp;
        if (!s.playing) continue;
        if (s.weight != s.targetWeight) {
            const float step = s.fadeRate * dt;
            // The clamp stops an overshoot: from 0.9 towards 1, a step of 0.2 lands on 1.
            s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                                 : std::max(s.targetWeight, s.weight - step);
        }
        // Both are tested because a clip starting its fade-in also has weight 0, but its target is
        // 1.
        if (s.targetWeight <= 0 && s.weight <= 0) {   // faded out
            StopState(s);
            continue;
        }
        if (std::isfinite(s.speed)) s.time += dt * s.speed;
        // Other modes are never stopped by time, which runs on past the length unwrapped.
        if (EffectiveMode(s) != WrapMode::Once) continue;
        const float len = s.length();
        // With length 1, a time of 0.999995 already counts as the end. Played backwards, the clip
        // ends at 0 instead.
        const bool ended = s.speed >= 0 ? s.time + EndEpsilon >= len : s.time <= 0;
        if (ended) StopState(s);
    }
}

}  // namespace engine
