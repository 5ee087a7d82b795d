#pragma once
#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"

namespace engine {

// What a clip does at its end. Stored as these numbers in scenes and stage records.
enum class WrapMode : int32_t {
    Default = 0,        // the player's mode; Once when that is Default too
    Once = 1,           // stops at the end
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,   // holds the last frame and keeps playing
};

// A named clip of the clip animation player.
class AnimationClip final : public Asset {
    ENGINE_TYPE(AnimationClip, Asset)
public:
    float length = 1;   // seconds at speed 1
    WrapMode wrapMode = WrapMode::Default;

    static void Describe(FieldTable<AnimationClip>& t) {
        t.Field("name", &AnimationClip::name);
        t.Field("length", &AnimationClip::length);
        t.Field("wrapMode", &AnimationClip::wrapMode);
    }
};

}  // namespace engine
