#pragma once
// Internal to the physics module: Bullet's bounds trees, with the many objects of a scene load
// or a scene change added and taken out in one go.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace physics {

// A fixed shuffle of creation orders (a 64-bit mix), the same in every run: objects fed to a
// bounds tree one by one in this order leave it balanced where rows of them would make it lopsided.
inline uint64_t Scrambled(uint64_t order) {
    order ^= order >> 33;
    order *= 0xff51afd7ed558ccdull;
    order ^= order >> 33;
    return order;
}

// One insert into a bounds tree walks it from the root and looks for partners with a fresh
// scratch stack, and one removal walks it back up: both miss the cache at every level of a large
// tree. Here objects added between two `Settle` calls, when they are as many as the dynamic tree
// holds, are put in at once: the tree is built anew from all its leaves, sorted along a
// space-filling curve, and their partners are found in one pass of the tree against itself and
// the fixed one. An object that leaves gives up its pairs at once and stays in its tree, inert,
// until the next `Settle`; when at least half of a tree goes, the tree is built anew from those
// that stay instead of taking each out. Proxies and the nodes of rebuilt trees are kept for reuse
// (the heap's own bookkeeping of many small blocks freed and asked for again costs more than the
// trees), and a single insert looks for partners with a stack kept from call to call.
class Broadphase final : public btDbvtBroadphase {
public:
    using btDbvtBroadphase::btDbvtBroadphase;
    ~Broadphase() override;

    // From here to the next `Settle`, objects are collected instead of inserted.
    void BeginBulk() {
        if (bulk) return;
        bulk = true;
        collectFrom = m_gid;
    }
    // Objects this many or more count as many.
    static constexpr int kMany = 64;
    int Leaves(int set) const { return m_sets[set].m_leaves; }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    // Bullet's pair pass, except that nothing is taken for fixed: Bullet moves an object whose
    // bounds were not set for a pass into its tree of fixed objects, but bodies at rest keep theirs
    // unset (see DynamicsWorld::updateAabbs), and a static object made on its own stays where it is.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // Takes an object's pairs out and leaves its proxy inert (it meets nothing, and names no object)
    // until the next `Settle`.
    void Retire(btBroadphaseProxy* proxy, btDispatcher* dispatcher);
    // Inserts the collected objects and buries the retired ones: every tree walk and query after it
    // sees only live objects.
    void Settle(btDispatcher* dispatcher);

private:
    // A proxy kept for reuse, with the leaf it had when its whole tree went at once (else none).
    struct Spare {
        void* memory;
        btDbvtNode* leaf;
    };
    // What building a tree reads of one of its objects, packed together: an object collected keeps its
    // bounds here, and its leaf is not written until its tree is built.
    struct Item {
        btDbvtVolume box;
        btDbvtNode* leaf;
        btDbvtProxy* proxy;
        int id;
        bool gone;   // it left before it went in
    };
    // A proxy that left, with what burying it needs, read as it left.
    struct Retiree {
        btDbvtProxy* proxy;
        btDbvtNode* leaf;
        int set;
    };

    void InsertCollected();
    void Bury(btDispatcher* dispatcher);
    // Gathers the leaves of a tree whose objects live into `items`, freeing every other node. When
    // every object in it was retired, their proxies are not read and their leaves are kept for
    // them: a proxy and its leaf are then reused together, in the order they were made.
    void Strip(btDbvt& tree, bool allRetired = false);
    void Spared(btDbvtProxy* proxy, btDbvtNode* leaf);
    // Builds a tree of the objects in `items`.
    void Build(btDbvt& tree);
    // Sorts `sorted` by code (of `codeBits` bits), ties by id: dealt into buckets first when there
    // are this many.
    void SortAlongCurve(int codeBits);
    static constexpr size_t kSpread = 2048;
    // Made while collecting, so its bounds are kept in its `Item`.
    bool Collecting(const btDbvtProxy* proxy) const { return bulk && proxy->m_uniqueId > collectFrom; }
    Item* CollectedItem(const btDbvtProxy* proxy);
    btDbvtNode* NewNode();
    btDbvtNode* TakeNode();
    void FreeNode(btDbvtNode* node) { spareNodes.push_back(node); }
    // A tree changed since it was built: its inner nodes are no longer those listed.
    void Touched(int set) { asBuilt[set] = false; }

    bool bulk = false;
    int collectFrom = 0;   // the last id made before collecting began
    std::vector<Item> collected[2];   // objects made while collecting, by tree, in the order they came
    bool collectedLeft = false;       // one of them left before it went in
    std::vector<Retiree> retired;
    bool leavesChanged = false;       // inserting took leaves from proxies that left
    // Kept from call to call, so settling allocates only what the trees themselves need.
    std::vector<Item> items;
    std::vector<btDbvtNode*> stack;
    std::vector<std::pair<uint64_t, uint32_t>> sorted;   // curve codes of the leaves, by their place
    std::vector<std::pair<uint64_t, uint32_t>> buckets;
    std::vector<uint32_t> counts;
    std::vector<btDbvtNode*> parents;   // of the leaves, by their place
    std::vector<btDbvtNode*> level;
    btNodeStack search;
    // The inner nodes of each tree in the order they were made, while it is as it was built: when
    // all its objects go they are kept from the list, not from a walk of the tree, and the next
    // build makes them in the same order, so a tree always lies in the order it is built.
    std::vector<btDbvtNode*> inner[2];
    bool asBuilt[2] = {false, false};
    std::vector<Spare> spareProxies;
    std::vector<btDbvtNode*> spareNodes;
};

}  // namespace physics
}  // namespace engine
