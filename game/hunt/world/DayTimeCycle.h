#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/present/Light.h"
#include "engine/present/Material.h"
#include "engine/present/Renderer.h"

namespace hunt {

// Turns the sun and derives the scene's light, ambient, fog, reflections, sky and the glowing,
// water and projector colours from its height. Sits on the scene's sun.
class DayTimeCycle : public engine::Behaviour {
    ENGINE_TYPE(DayTimeCycle, engine::Behaviour)
public:
    // Null before Start has run, and also when the object carries no light.
    engine::Light* mainLight() const { return light.Get(); }

    // Sampled at the ambient factor, 0 for night and 1 for full height; the result colours both
    // the sun and the ambient light.
    engine::Gradient nightDayColor;
    // Height at which the sun's intensity starts to rise, on a scale from -1 (shining straight up)
    // to 1 (straight down). At or below it the light stays at minIntensity.
    float minPoint = -0.2f;
    float maxIntensity = 3;
    float minIntensity = 0;
    float maxAmbient = 1;
    float minAmbient = 0;
    // Start point for everything except the sun's intensity. It also decides which turning speed
    // applies, so moving it changes how long day and night last.
    float minAmbientPoint = -0.2f;
    float dayReflectionIntensity = 1;
    float nightReflectionIntensity = 0;
    engine::Gradient nightDayFogColor;
    // Sampled at the same factor as the fog colour, then multiplied by fogScale.
    engine::AnimationCurve fogDensityCurve;
    float fogScale = 1;
    float dayAtmosphereThickness = 0.4f;
    float nightAtmosphereThickness = 0.87f;
    // Seconds for half a turn at skySpeed 1. Read only in Start, so a later change has no effect
    // on the speed.
    float dayDuration = 60;
    float nightDuration = 30;
    engine::Ref<engine::Renderer> waterRenderer;
    // Property name set on the water's shared material, so other renderers using that material
    // change colour too.
    std::string colorName = "_color";
    engine::Color dayColor{0, 0, 1, 1};
    engine::Color nightColor{0, 0, 0, 1};
    // Scene entries come first; Start appends the material of each EmitRenderer it finds.
    std::vector<engine::Ref<engine::Material>> emitMaterials;
    engine::Color dayEmission{0, 0, 0, 1};
    engine::Color nightEmission{1, 1, 1, 1};
    std::vector<engine::Ref<engine::Material>> projectorMaterials;
    engine::Color dayProjectorColor{0, 0, 0, 1};
    engine::Color nightProjectorColor{1, 1, 1, 1};
    engine::Vector3 dayRotateSpeed{0, 0, 0};     // degrees per second about the sun's own axes
    engine::Vector3 nightRotateSpeed{0, 0, 0};
    // Multiplies both turning speeds; 0 stops the sun, and a negative value turns it the other
    // way.
    float skySpeed = 1;
    engine::Ref<engine::Component> sky;   // kept for the scene; nothing reads it
    engine::Ref<engine::Material> skyMat;

    static void Describe(engine::FieldTable<DayTimeCycle>& t) {
        t.Field("nightDayColor", &DayTimeCycle::nightDayColor);
        t.Field("minPoint", &DayTimeCycle::minPoint);
        t.Field("maxIntensity", &DayTimeCycle::maxIntensity);
        t.Field("minIntensity", &DayTimeCycle::minIntensity);
        t.Field("maxAmbient", &DayTimeCycle::maxAmbient);
        t.Field("minAmbient", &DayTimeCycle::minAmbient);
        t.Field("minAmbientPoint", &DayTimeCycle::minAmbientPoint);
        t.Field("dayReflectionIntensity", &DayTimeCycle::dayReflectionIntensity);
        t.Field("nightReflectionIntensity", &DayTimeCycle::nightReflectionIntensity);
        t.Field("nightDayFogColor", &DayTimeCycle::nightDayFogColor);
        t.Field("fogDensityCurve", &DayTimeCycle::fogDensityCurve);
        t.Field("fogScale", &DayTimeCycle::fogScale);
        t.Field("dayAtmosphereThickness", &DayTimeCycle::dayAtmosphereThickness);
        t.Field("nightAtmosphereThickness", &DayTimeCycle::nightAtmosphereThickness);
        t.Field("dayDuration", &DayTimeCycle::dayDuration);
        t.Field("nightDuration", &DayTimeCycle::nightDuration);
        t.Field("waterRenderer", &DayTimeCycle::waterRenderer);
        t.Field("colorName", &DayTimeCycle::colorName);
        t.Field("dayColor", &DayTimeCycle::dayColor);
        t.Field("nightColor", &DayTimeCycle::nightColor);
        t.Field("emitMaterials", &DayTimeCycle::emitMaterials);
        t.Field("dayEmission", &DayTimeCycle::dayEmission);
        t.Field("nightEmission", &DayTimeCycle::nightEmission);
        t.Field("projectorMaterials", &DayTimeCycle::projectorMaterials);
        t.Field("dayProjectorColor", &DayTimeCycle::dayProjectorColor);
        t.Field("nightProjectorColor", &DayTimeCycle::nightProjectorColor);
        t.Field("skySpeed", &DayTimeCycle::skySpeed);
        t.Field("sky", &DayTimeCycle::sky);
    }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Light> light;
    bool turnWarned = false;   // a sky speed that gives no finite turn is logged once
};

}  // namespace hunt
