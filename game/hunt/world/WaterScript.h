#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/present/Material.h"
#include "engine/present/MeshFilter.h"
#include "engine/present/Renderer.h"

namespace hunt {

// Flowing water: one texture of one of its own materials slides back and forth.
class WaterScript : public engine::Behaviour {
    ENGINE_TYPE(WaterScript, engine::Behaviour)
public:
    // Entry `materialIndex` of the renderer's own material copies, taken when enabled; none
    // without one.
    engine::Material* waterMat() const { return ownMaterial.Get(); }

    int materialIndex = 0;
    std::string texture = "_MainTex";
    float speed = 3;
    engine::Ref<engine::Renderer> selfRenderer;
    float moveWater = 0;
    engine::Vector2 offset{0, 0};
    engine::Ref<engine::MeshFilter> meshFilter;

    static void Describe(engine::FieldTable<WaterScript>& t) {
        t.Field("materialIndex", &WaterScript::materialIndex);
        t.Field("texture", &WaterScript::texture);
        t.Field("speed", &WaterScript::speed);
    }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Material> ownMaterial;
};

}  // namespace hunt
