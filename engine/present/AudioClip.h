#pragma once
#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"

namespace engine {

// A sound: only its name and length matter headless.
class AudioClip final : public Asset {
    ENGINE_TYPE(AudioClip, Asset)
public:
    float length = 0;   // seconds at pitch 1

    static void Describe(FieldTable<AudioClip>& t) {
        t.Field("name", &AudioClip::name);
        t.Field("length", &AudioClip::length);
    }
};

}  // namespace engine
