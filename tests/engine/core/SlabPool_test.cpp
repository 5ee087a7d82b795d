// Objects come from size-class slabs: blocks of every class are aligned for their type, and
// blocks made and freed in any order never overlap a live one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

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
                if (size > 64 && size <= 1024) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u) << size;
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

TEST(SlabPool, OverAlignedObjectsStartOnTheirAlignment) {
    test::World world;
    for (int i = 0; i < 50; ++i) {
        auto& go = GameObject::Create("g");
        EXPECT_EQ(reinterpret_cast<uintptr_t>(&go.transform()) % alignof(Transform), 0u);
        if (i % 3 == 0) Destroy(&go);
    }
    world.Step();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(&GameObject::Create("h").transform()) % alignof(Transform), 0u);
}
