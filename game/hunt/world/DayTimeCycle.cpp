#include "game/hunt/world/DayTimeCycle.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/present/RenderSettings.h"
#include "game/hunt/world/EmitRenderer.h"
#include "game/hunt/world/UnderWaterController.h"

namespace hunt {
namespace {

constexpr const char kBadDuration[] = "DayTimeCycle on '{}': {} is {}; the sun stands still then";
constexpr const char kNoLight[] = "DayTimeCycle on '{}' has no light to drive";

constexpr float HalfTurn = 180;

// -180 / duration, or no turning at all for a duration that gives no finite speed (0, negative,
// or so small that the speed overflows).
float TurnSpeed(float duration, const char* field, const std::string& owner) {
    const float speed = -HalfTurn / duration;
    if (duration > 0 && std::isfinite(speed)) return speed;
    engine::Log::Warning(fmt::format(kBadDuration, owner, field, duration));
    return 0;
}

// Where h lies between `from` and full height (1), in 0..1. A start point at or above full height
// leaves no range to rise through: the factor is then 1 from that point on, else 0.
float RiseFactor(float h, float from) {
    // With `from` at -0.2 the range is 1.2, so a sun on the horizon (h = 0) gives about 0.17 and h
    // = 0.4 gives 0.5.
    const float range = 1 - from;
    if (!(range > engine::Math::Epsilon)) return h >= from ? 1.f : 0.f;
    return engine::Math::Clamp01((h - from) / range);
}

}  // namespace

void DayTimeCycle::Start() {
    light = GetComponent<engine::Light>();
    if (!light) engine::Log::Warning(fmt::format(kNoLight, gameObject().name));
    // The sky is taken once, so a skybox replaced after this point would not receive the thickness
    // written in Update.
    skyMat = engine::RenderSettings::skybox();
    dayRotateSpeed = {TurnSpeed(dayDuration, "dayDuration", gameObject().name), 0, 0};
    nightRotateSpeed = {TurnSpeed(nightDuration, "nightDuration", gameObject().name), 0, 0};
    // Adds to the materials already listed in the scene; renderers that appear later are not
    // picked up.
    for (EmitRenderer* emit : engine::FindObjectsOfType<EmitRenderer>())
        if (engine::Material* m = emit->material()) emitMaterials.emplace_back(m);
}

void DayTimeCycle::Update() {
    engine::Transform& sun = transform();
    const float h = glm::dot(sun.forward(), engine::Vec::Down);

    // While the camera is under water the under-water look owns the sun and the reflections.
    const UnderWaterController* underwater = UnderWaterController::Holding();
    engine::Light* lamp = light.Get();
    const bool sunHeld = underwater && underwater->sun.Get() == lamp;

    const float i = RiseFactor(h, minPoint);
    const float t = RiseFactor(h, minAmbientPoint);
    engine::RenderSettings::ambientIntensity(minAmbient + (maxAmbient - minAmbient) * t);

    const engine::Color sunColor = nightDayColor.Evaluate(t);
    if (lamp && !sunHeld) {
        lamp->intensity = minIntensity + (maxIntensity - minIntensity) * i;
        lamp->color = sunColor;
    }
    engine::RenderSettings::ambientLight(lamp ? lamp->color : sunColor);   // under water, the held sun's colour

    engine::RenderSettings::fogColor(nightDayFogColor.Evaluate(t));
    engine::RenderSettings::fogDensity(fogDensityCurve.Evaluate(t) * fogScale);

    if (!underwater)
        engine::RenderSettings::reflectionIntensity(engine::Math::Lerp(nightReflectionIntensity, dayReflectionIntensity, t));

    if (engine::Renderer* water = waterRenderer.Get())
        if (engine::Material* m = water->sharedMaterial()) m->SetColor(colorName, engine::Color::Lerp(nightColor, dayColor, t));

    if (engine::Material* m = skyMat.Get())
        m->SetFloat("_AtmosphereThickness", engine::Math::Lerp(nightAtmosphereThickness, dayAtmosphereThickness, t));

    float s = skySpeed;
    if (engine::Input::GetKey(engine::KeyCode::Q)) s *= 0.2f;
    if (engine::Input::GetKey(engine::KeyCode::E)) s *= 5;
    const engine::Vector3 speed = t > 0 ? dayRotateSpeed : nightRotateSpeed;
    const engine::Vector3 turn = speed * s * engine::Time::deltaTime();
    if (std::isfinite(speed.x * s) && std::isfinite(turn.x)) {
        sun.Rotate(turn);
    } else if (!turnWarned) {
        // A sky speed too large for the turn stands the sun still rather than spoil its rotation.
        engine::Log::Warning(fmt::format(kBadDuration, gameObject().name, "skySpeed", skySpeed));
        turnWarned = true;
    }

    const engine::Color emission = engine::Color::Lerp(nightEmission, dayEmission, t);
    for (auto& ref : emitMaterials)
        if (engine::Material* m = ref.Get()) m->SetColor("_EmissionColor", emission);
    const engine::Color projector = engine::Color::Lerp(nightProjectorColor, dayProjectorColor, t);
    for (auto& ref : projectorMaterials)
        if (engine::Material* m = ref.Get()) m->SetColor("_Color", projector);
}

}  // namespace hunt
