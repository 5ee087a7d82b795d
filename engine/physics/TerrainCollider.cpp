/*
 * Builds a Bullet height field from a square grid of samples. SetHeights stores the grid and
 * reports the change; BuildShape checks it, scales the heights into a buffer of its own and hands
 * the shape over through Own, unshared. Too few samples or a bad resolution are logged and give an
 * empty ref, as does a non-finite extent, without a log.
 */
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/Internals.h"

namespace engine {

namespace {

constexpr const char* kBadHeights =
    "TerrainCollider on '{}': {} heights do not fill a grid of {} samples a side (2 to {}); no terrain";

struct TerrainShape final : physics::ColliderShape {
    // Bullet keeps a pointer into `heights`. Members die before the base's `shape`, so the shape
    // is dropped here first, while the buffer still exists.
    ~TerrainShape() override { shape.reset(); }
    std::vector<float> heights;   // world heights the Bullet shape reads
};

}  // namespace

void TerrainCollider::SetHeights(int resolution, const Vector3& size, std::vector<float> heights) {
    resolutionValue = resolution;
    sizeValue = size;
    heightValues = std::move(heights);
    ShapeChanged();
}

physics::ShapeRef TerrainCollider::BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const {
    const int res = resolutionValue;
    // Zero stands for a resolution out of range. Samples beyond res * res are allowed and ignored.
    const size_t needed = res >= 2 && res <= MaxResolution ? static_cast<size_t>(res) * static_cast<size_t>(res) : 0;
    if (needed == 0 || heightValues.size() < needed) {
        Log::Error(fmt::format(kBadHeights, gameObject().name, heightValues.size(), res, MaxResolution));
        return {};
    }
    const Vector3 extent = glm::abs(sizeValue * scale);
    if (!physics::IsFinite(extent)) return {};
    auto built = std::make_unique<TerrainShape>();
    built->concave = true;
    built->fieldCells = res - 1;
    built->heights.resize(needed);
    float lo = 0, hi = 0;
    for (size_t i = 0; i < needed; ++i) {
        const float h = physics::FiniteOr(heightValues[i] * extent.y, 0);
        built->heights[i] = h;
        // The range starts from the first sample, not from 0: heights of 2 to 10 give 2 and 10,
        // and a vertical offset of 6.
        lo = i == 0 ? h : std::min(lo, h);
        hi = i == 0 ? h : std::max(hi, h);
    }
    auto field = physics::MakeShape<btHeightfieldTerrainShape>(res, res, built->heights.data(), lo, hi, 1, false);
    // Samples sit on cell corners, so 5 a side over a width of 100 make 4 cells of 25. The y scale
    // stays 1 because the heights are already scaled.
    const float cells = static_cast<float>(res - 1);
    field->setLocalScaling(btVector3(extent.x / cells, 1, extent.z / cells));
    built->shape = std::move(field);
    // Bullet centres a height field on its bounds; ours starts at the object's origin.
    offset = Vector3(extent.x * 0.5f, (lo + hi) * 0.5f, extent.z * 0.5f);
    return make.Own(std::move(built));
}

}  // namespace engine
