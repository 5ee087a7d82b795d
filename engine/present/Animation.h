#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PassList.h"
#include "engine/core/FieldTable.h"
#include "engine/present/AnimationClip.h"

namespace engine {

// One clip's playback in a clip player: time, speed and blend weight.
class AnimationState {
public:
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    float time = 0;     // seconds since the clip started, speed applied
    float weight = 0;   // 0..1 while fading
    WrapMode wrapMode = WrapMode::Default;

    bool enabled() const { return playing; }   // playing
    float length() const;
    float normalizedTime() const;   // time / length; 0 for a clip of no length

private:
    friend class Animation;
    bool playing = false;
    float targetWeight = 0;
    float fadeRate = 0;   // weight per second
};

// The clip animation player: named clips played abruptly or cross-faded. Playing or cross-fading
// to one clip stops every other (a cross-fade fades them out first). Time advances once a frame
// in scaled time; a clip that does not loop stops at its end and rewinds.
class Animation final : public Component {
    ENGINE_TYPE(Animation, Component)
public:
    Ref<AnimationClip> clip;                // the default clip
    std::vector<Ref<AnimationClip>> clips;  // every clip, named by the clip's name
    bool playAutomatically = true;          // plays the default clip when enabled with nothing playing
    WrapMode wrapMode = WrapMode::Default;  // for clips whose own mode is Default

    bool Play();   // the default clip
    bool Play(std::string_view name);   // false (logged) when there is no such clip
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();   // every clip back to its start, playing or not
    void Rewind(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    AnimationClip* GetClip(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    AnimationState* GetState(std::string_view name);   // null when there is no such clip
    void AddClip(AnimationClip* clip, std::string name);
    int GetClipCount() const;

    void Advance(float deltaTime);   // run by the present system once a frame

    static void Describe(FieldTable<Animation>& t) {
        t.Field("clip", &Animation::clip);
        t.Field("clips", &Animation::clips);
        t.Field("playAutomatically", &Animation::playAutomatically);
        t.Field("wrapMode", &Animation::wrapMode);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PresentSystem;
    ListSlot presentSlot;   // in the present system
    AnimationState* Find(std::string_view name) const;
    void SyncStates() const;
    WrapMode EffectiveMode(const AnimationState& s) const;
    static void StopState(AnimationState& s);

    mutable std::vector<std::unique_ptr<AnimationState>> states;
};

}  // namespace engine
