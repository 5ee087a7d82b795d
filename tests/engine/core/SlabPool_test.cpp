// Objects come from size-class slabs: blocks of every class are aligned for their type, and
// blocks made and freed in any order never overlap a live one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <cstring>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SlabPool.h"
#include "engine/core/Transform.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

struct Block {
    void* at;
    size_t size;
    unsigned char mark;
};

bool Intact(const Block& b) {
    const auto* p = static_cast<const unsigned char*>(b.at);
    for (size_t i = 0; i < b.size; ++i)
        if (p[i] != b.mark) return false;
    return true;
}

}  // namespace

TEST(SlabPool, LiveBlocksKeepTheirContentsWhileOthersComeAndGo) {
    const size_t sizes[] = {1, 16, 17, 48, 64, 65, 184, 264, 1000, 1024, 1025, 5000};
    std::vector<Block> live;
    unsigned char mark = 1;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i)
            for (size_t size : sizes) {
                void* p = detail::SlabAllocate(size);
                ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
                std::memset(p, mark, size);
                live.push_back({p, size, mark});
                mark = static_cast<unsigned char>(mark % 250 + 1);
            }
        // Every other block goes, so the next round reuses freed blocks between live ones.
        std::vector<Block> kept;
        for (size_t i = 0; i < live.size(); ++i) {
            ASSERT_TRUE(Intact(live[i])) << "block of " << live[i].size << " bytes";
            if (i % 2)
                detail::SlabFree(live[i].at, live[i].size);
            else
                kept.push_back(live[i]);
        }
        live = std::move(kept);
    }
    for (auto& b : live) {
        EXPECT_TRUE(Intact(b)) << "block of " << b.size << " bytes";
        detail::SlabFree(b.at, b.size);
    }
}

// Blocks freed in any order come back lowest first, so objects made after a scene went lie in
// memory in the order they were made. (Pooling is off under the address sanitizer.)
TEST(SlabPool, FreedBlocksComeBackInTheOrderOfTheirMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "blocks come from the general heap";
#endif
    constexpr size_t kSize = 1008;   // a class no engine type uses
    std::vector<void*> blocks(600);
    for (auto& b : blocks) b = detail::SlabAllocate(kSize);
    std::vector<void*> freed;
    for (size_t i = 0; i < blocks.size(); ++i)
        if ((i * 7919) % 3 != 0) freed.push_back(blocks[i]);   // two in three, scattered
    for (size_t i = 0; i < freed.size(); ++i) detail::SlabFree(freed[(i * 389) % freed.size()], kSize);
    std::vector<void*> again(freed.size());
    for (auto& b : again) b = detail::SlabAllocate(kSize);
    std::sort(freed.begin(), freed.end(), std::less<>());
    EXPECT_EQ(again, freed);
    for (size_t i = 0; i < blocks.size(); ++i)
        if ((i * 7919) % 3 == 0) detail::SlabFree(blocks[i], kSize);
    for (void* b : again) detail::SlabFree(b, kSize);
}

// A component whose state is kept on cache lines of its own.
class alignas(64) LineAligned : public Component {
    ENGINE_TYPE(LineAligned, Component)
public:
    float values[20] = {};
};

// One too large for the slabs, which the general heap makes.
class alignas(64) LargeLineAligned : public Component {
    ENGINE_TYPE(LargeLineAligned, Component)
public:
    float values[400] = {};
};

TEST(SlabPool, OverAlignedObjectsStartOnTheirAlignment) {
    test::World world;
    for (int round = 0; round < 2; ++round) {   // the second round reuses freed blocks
        std::vector<GameObject*> made;
        for (int i = 0; i < 50; ++i) {
            auto& go = GameObject::Create("g");
            auto& c = go.AddComponent<LineAligned>();
            EXPECT_EQ(reinterpret_cast<uintptr_t>(&c) % 64, 0u);
            auto& large = go.AddComponent<LargeLineAligned>();
            EXPECT_EQ(reinterpret_cast<uintptr_t>(&large) % 64, 0u);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(&go.transform()) % alignof(Transform), 0u);
            made.push_back(&go);
        }
        for (auto* go : made) Destroy(go);
        world.Step();
    }
}
