/*
 * Holds a light's settings and lists them in a field table; it computes no lighting.
 */
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// The numbers are written out, so reordering the names does not change them.
enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2, Area = 3 };

// A light's settings; the day cycle drives the sun's colour and intensity.
class Light final : public Component {
    ENGINE_TYPE(Light, Component)
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;

    // The text names are separate from the members, so renaming a member leaves its name in the
    // table as it was.
    static void Describe(FieldTable<Light>& t) {
        t.Field("type", &Light::type);
        t.Field("color", &Light::color);
        t.Field("intensity", &Light::intensity);
        t.Field("range", &Light::range);
        t.Field("spotAngle", &Light::spotAngle);
    }
};

}  // namespace engine
