#pragma once
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/ui/Graphic.h"

namespace hunt {

// The older minimap's trail: the next point of the path, added as one vertex when rebuilt.
class MinimapPathGraphic : public engine::ui::Graphic {
    ENGINE_TYPE(MinimapPathGraphic, engine::ui::Graphic)
public:
    struct Vertex {
        engine::Vector3 position{0, 0, 0};
        engine::Color color;
    };

    engine::Color pathColor{1, 0, 0, 1};
    engine::Vector3 pathPoint{0, 0, 0};

    void DrawPoint(const engine::Vector3& point) { pathPoint = point; }
    // Adds the pending point (when there is one) to the vertices and clears it.
    void RebuildMesh(std::vector<Vertex>& vertices);

    static void Describe(engine::FieldTable<MinimapPathGraphic>& t) {
        t.Field("pathColor", &MinimapPathGraphic::pathColor).Field("pathPoint", &MinimapPathGraphic::pathPoint);
    }
};

}  // namespace hunt
