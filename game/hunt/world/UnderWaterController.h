#pragma once
#include "engine/core/Behaviour.h"
#include "engine/present/Light.h"
#include "engine/core/Transform.h"

namespace hunt {

// Switches the sun and the reflections between the scene's own look and an under-water look.
class UnderWaterController : public engine::Behaviour {
    ENGINE_TYPE(UnderWaterController, engine::Behaviour)
public:
    struct GraphicConfig {
        engine::Color sunColor{0, 0, 0, 1};
        float sunIntencity = 1;
        float reflectionIntensity = 1;

        static void Describe(engine::FieldTable<GraphicConfig>& t) {
            t.Field("sunColor", &GraphicConfig::sunColor);
            t.Field("sunIntencity", &GraphicConfig::sunIntencity);
            t.Field("reflectionIntensity", &GraphicConfig::reflectionIntensity);
        }
    };

    // The under-water look when true, the captured default look otherwise.
    void SetUnderwater(bool value);
    void ApplyGraphicConfig(const GraphicConfig& config);

    // The controller whose under-water look is on now, or none: the day cycle leaves that look
    // alone while it holds.
    static const UnderWaterController* Holding() { return holding.Get(); }

    engine::Ref<engine::Transform> waterTransform;
    engine::Ref<engine::Light> sun;
    GraphicConfig underwaterConfig;
    GraphicConfig defaultConfig;

    static void Describe(engine::FieldTable<UnderWaterController>& t) {
        t.Field("waterTransform", &UnderWaterController::waterTransform);
        t.Field("sun", &UnderWaterController::sun);
        t.Field("underwaterConfig", &UnderWaterController::underwaterConfig);
        t.Field("defaultConfig", &UnderWaterController::defaultConfig);
    }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static inline engine::Ref<UnderWaterController> holding;
};

}  // namespace hunt
