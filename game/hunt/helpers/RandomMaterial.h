#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/present/Material.h"

namespace hunt {

// Gives its object's renderer one of its materials, drawn at random each time it is enabled.
class RandomMaterial : public engine::Component {
    ENGINE_TYPE(RandomMaterial, engine::Component)
public:
    std::vector<engine::Ref<engine::Material>> materials;

    static void Describe(engine::FieldTable<RandomMaterial>& t) { t.Field("materials", &RandomMaterial::materials); }

protected:
    void OnEnable() override;
};

}  // namespace hunt
