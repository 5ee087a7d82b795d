#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which: one symmetric matrix, everything on by default.
// Every Bullet group and mask the physics world uses is made from this table.
class PhysicsLayers {
public:
    static constexpr int Count = 32;

    // Both ways: layer a against b and b against a. Layers outside 0..31 are logged and ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool Collides(int a, int b) const { return (CollisionMask(a) & Group(b)) != 0; }

    // The group of a layer (its bit) and the layers it collides with.
    static uint32_t Group(int layer) { return InRange(layer) ? 1u << layer : 0u; }
    uint32_t CollisionMask(int layer) const { return InRange(layer) ? rows[static_cast<std::size_t>(layer)] : 0u; }

    // Bumped on every change, so the world knows to refresh its groups and masks.
    uint64_t Version() const { return version; }

    static bool InRange(int layer) { return layer >= 0 && layer < Count; }

private:
    std::array<uint32_t, Count> rows = MakeAllOn();
    uint64_t version = 0;

    static constexpr std::array<uint32_t, Count> MakeAllOn() {
        std::array<uint32_t, Count> r{};
        for (auto& row : r) row = ~0u;
        return r;
    }
};

}  // namespace engine
