/*
 * Moves the pending point into the vertices; the zero vector means that none is pending.
 */
#include "game/interface/minimap/MinimapPathGraphic.h"

namespace hunt {

void MinimapPathGraphic::RebuildMesh(std::vector<Vertex>& vertices) {
    if (pathPoint == engine::Vec::Zero) return;
    vertices.push_back({pathPoint, pathColor});
    pathPoint = engine::Vec::Zero;
}

}  // namespace hunt
