#pragma once
#include "engine/core/Behaviour.h"
#include "engine/present/Material.h"
#include "engine/present/Renderer.h"

namespace hunt {

// Waves on a water surface: its own material's main texture slides back and forth.
class WaterMovement : public engine::Behaviour {
    ENGINE_TYPE(WaterMovement, engine::Behaviour)
public:
    float speed = 0.7f;
    float alpha = 0.5f;
    float waveScale = 3;
    engine::Ref<engine::Renderer> selfRenderer;
    engine::Ref<engine::Material> waterMat;

    static void Describe(engine::FieldTable<WaterMovement>& t) {
        t.Field("speed", &WaterMovement::speed);
        t.Field("alpha", &WaterMovement::alpha);
        t.Field("waveScale", &WaterMovement::waveScale);
    }

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace hunt
