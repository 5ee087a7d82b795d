#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/present/Camera.h"

namespace hunt {

// One entry of LayerCullDistances: the layers of `mask` cull at `distance`.
struct LayerDistance {
    std::string name = "name";   // a label for the scene's reader
    int mask = 0;
    int distance = 500;

    static void Describe(engine::FieldTable<LayerDistance>& t) {
        t.Field("name", &LayerDistance::name);
        t.Field("mask", &LayerDistance::mask);
        t.Field("distance", &LayerDistance::distance);
    }
};

// Sets its camera's per-layer cull distances once, when created.
class LayerCullDistances : public engine::Component {
    ENGINE_TYPE(LayerCullDistances, engine::Component)
public:
    engine::Ref<engine::Camera> cam;
    std::vector<LayerDistance> layerDistances;

    static void Describe(engine::FieldTable<LayerCullDistances>& t) {
        t.Field("layerDistances", &LayerCullDistances::layerDistances);
    }

protected:
    void Awake() override;
};

}  // namespace hunt
