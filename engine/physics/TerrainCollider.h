#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A height field whose corner is at the object's origin: `resolution` samples along each side
// spread over `size.x` by `size.z`, heights given 0..1 and scaled by `size.y`. Heights are stored
// row by row along z, each row running along x: heights[z * resolution + x].
class TerrainCollider final : public Collider {
    ENGINE_TYPE(TerrainCollider, Collider)
public:
    static constexpr int MaxResolution = 4097;

    int resolution() const { return resolutionValue; }
    Vector3 size() const { return sizeValue; }
    const std::vector<float>& heights() const { return heightValues; }
    void SetHeights(int resolution, const Vector3& size, std::vector<float> heights);

    static void Describe(FieldTable<TerrainCollider>& t) {
        t.Field("resolution", &TerrainCollider::resolutionValue);
        t.Field("size", &TerrainCollider::sizeValue);
        t.Field("heights", &TerrainCollider::heightValues);
    }

protected:
    physics::ShapeRef BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const override;

private:
    int resolutionValue = 0;
    Vector3 sizeValue{1, 1, 1};
    std::vector<float> heightValues;
};

}  // namespace engine
