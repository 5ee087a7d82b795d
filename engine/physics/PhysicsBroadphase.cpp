#include "engine/physics/detail/Broadphase.h"

#include <algorithm>
#include <new>

namespace engine {
namespace physics {

namespace {

// The parent of a leaf made while collecting: in no tree yet.
btDbvtNode collecting;

void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

bool Alive(const btDbvtNode* leaf) { return static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject; }

// 21 bits spread to every third bit.
uint64_t Spread(uint64_t v) {
    v &= 0x1fffff;
    v = (v | v << 32) & 0x1f00000000ffffull;
    v = (v | v << 16) & 0x1f0000ff0000ffull;
    v = (v | v << 8) & 0x100f00f00f00f00full;
    v = (v | v << 4) & 0x10c30c30c30c30c3ull;
    v = (v | v << 2) & 0x1249249249249249ull;
    return v;
}

// Pairs of touching leaves, handed to the pair cache as the tree's own collider does.
struct PairFinder final : btDbvt::ICollide {
    PairFinder(btOverlappingPairCache& c, int& n, const btDbvtNode* l = nullptr) : cache(c), found(n), leaf(l) {}
    void Process(const btDbvtNode* other) override { Process(other, leaf); }
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        auto* pa = static_cast<btBroadphaseProxy*>(a->data);
        auto* pb = static_cast<btBroadphaseProxy*>(b->data);
        if (pa > pb) std::swap(pa, pb);
        cache.addOverlappingPair(pa, pb);
        ++found;
    }
    btOverlappingPairCache& cache;
    int& found;
    const btDbvtNode* leaf;   // the one a single insert looks for partners of
};

// Asks for the cache line at `p`, to be read a few steps later.
inline void Ahead(const void* p) { __builtin_prefetch(p); }

}  // namespace

Broadphase::~Broadphase() {
    Settle(nullptr);
    for (const Spare& p : spareProxies) {
        btAlignedFree(p.memory);
        if (p.leaf) btAlignedFree(p.leaf);
    }
    for (btDbvtNode* n : spareNodes) btAlignedFree(n);
}

// Every node comes from Bullet's allocator one by one, so the trees may free any of them.
btDbvtNode* Broadphase::NewNode() {
    if (spareNodes.empty()) return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    btDbvtNode* node = spareNodes.back();
    spareNodes.pop_back();
    // Kept nodes lie anywhere: the one handed out a few calls on is asked for now.
    if (spareNodes.size() > 8) __builtin_prefetch(spareNodes[spareNodes.size() - 8], 1);
    return new (node) btDbvtNode();
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* /*dispatcher*/) {
    // As Bullet makes one, in kept memory.
    Spare spare{nullptr, nullptr};
    if (spareProxies.empty()) {
        // On a line of its own: what a move of its object reads (its bounds and its leaf) lies on the first.
        spare.memory = btAlignedAlloc(sizeof(btDbvtProxy), 64);
    } else {
        spare = spareProxies.back();
        spareProxies.pop_back();
        if (spareProxies.size() > 8) {
            const Spare& next = spareProxies[spareProxies.size() - 8];
            __builtin_prefetch(next.memory, 1);
            if (next.leaf) __builtin_prefetch(next.leaf, 1);
        }
    }
    void* memory = spare.memory;
    auto* proxy = new (memory) btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->stage = m_stageCurrent;
    proxy->m_uniqueId = ++m_gid;
    if (bulk) {
        // Into no tree yet, and no search for partners. A static object goes straight to the fixed
        // tree, where Bullet would move it one by one over the next steps.
        const auto* object = static_cast<const btCollisionObject*>(userPtr);
        const int set = object && object->isStaticObject() ? FIXED_SET : DYNAMIC_SET;
        if (set == FIXED_SET) proxy->stage = STAGECOUNT;
        ListAppend(proxy, m_stageRoots[proxy->stage]);
        btDbvtNode* leaf = spare.leaf ? new (spare.leaf) btDbvtNode() : NewNode();
        leaf->volume = volume;
        leaf->parent = &collecting;
        leaf->data = proxy;
        leaf->childs[1] = nullptr;
        proxy->leaf = leaf;
        collected[set].push_back(leaf);
        return proxy;
    }
    if (spare.leaf) FreeNode(spare.leaf);
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    proxy->leaf = m_sets[DYNAMIC_SET].insert(volume, proxy);
    PairFinder finder(*m_paircache, m_newpairs, proxy->leaf);
    m_sets[DYNAMIC_SET].collideTVNoStackAlloc(m_sets[DYNAMIC_SET].m_root, volume, search, finder);
    m_sets[FIXED_SET].collideTVNoStackAlloc(m_sets[FIXED_SET].m_root, volume, search, finder);
    return proxy;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->leaf) m_sets[proxy->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET].remove(proxy->leaf);
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    m_needcleanup = true;
    Spared(proxy, nullptr);
}

void Broadphase::Spared(btDbvtProxy* proxy, btDbvtNode* leaf) {
    proxy->~btDbvtProxy();
    spareProxies.push_back({proxy, leaf});
}

void Broadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    btDbvtNode* leaf = proxy->leaf;
    if (leaf && leaf->parent == &collecting) {
        leaf->volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        return;
    }
    // Only static objects are put in the fixed tree (as they come in, in bulk), and an object's
    // kind only changes while it is out of the world: the stage, on the proxy's second line, is
    // read for static objects alone.
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const bool mayBeFixed = !object || object->isStaticObject();
    if (!leaf || (mayBeFixed && proxy->stage == STAGECOUNT)) {   // a fixed one moving goes back to the moving tree
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // As Bullet does for an object of the moving tree, except that it stays in the stage list it
    // is in: the lists only feed the move to the fixed tree, which this broadphase never makes
    // (see calculateOverlappingPairs), and moving it between them writes to its neighbours there,
    // which lie anywhere in a large scene.
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    btDbvt& tree = m_sets[DYNAMIC_SET];
    bool grown = true;
    ++m_updates_call;
    if (Intersect(leaf->volume, volume)) {
        // Moving: its box reaches ahead along the way it goes, by a share of its size.
        btVector3 ahead = (proxy->m_aabbMax - proxy->m_aabbMin) / 2 * m_prediction;
        const btVector3 delta = aabbMin - proxy->m_aabbMin;
        for (int k = 0; k < 3; ++k)
            if (delta[k] < 0) ahead[k] = -ahead[k];
        grown = tree.update(leaf, volume, ahead, gDbvtMargin);
    } else {
        tree.update(leaf, volume);   // teleported
    }
    if (grown) ++m_updates_done;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (!grown) return;
    m_needcleanup = true;
    PairFinder finder(*m_paircache, m_newpairs, proxy->leaf);
    m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy->leaf, finder);
    tree.collideTTpersistentStack(tree.m_root, proxy->leaf, finder);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The pass moves the objects of the stage it turns to: that stage is handed back after it,
    // its objects now counted as set in this pass.
    const int next = (m_stageCurrent + 1) % STAGECOUNT;
    btDbvtProxy* kept = m_stageRoots[next];
    m_stageRoots[next] = nullptr;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    m_stageRoots[next] = kept;
}

void Broadphase::Retire(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    proxy->m_clientObject = nullptr;
    retired.push_back(static_cast<btDbvtProxy*>(proxy));
}

void Broadphase::Settle(btDispatcher* dispatcher) {
    bulk = false;
    InsertCollected();
    Bury(dispatcher);
}

void Broadphase::InsertCollected() {
    if (collected[DYNAMIC_SET].empty() && collected[FIXED_SET].empty()) return;
    for (int s : {DYNAMIC_SET, FIXED_SET}) {
        btDbvt& tree = m_sets[s];
        // Fewer than the tree holds: each goes in on its own, as a rebuild would cost more.
        const bool remake = collected[s].size() >= static_cast<size_t>(tree.m_leaves);
        leaves.clear();
        if (remake) {
            Strip(tree);
        } else {
            // Collected in the order they lie in memory, which follows the scene's rows.
            std::sort(collected[s].begin(), collected[s].end(), [](const btDbvtNode* x, const btDbvtNode* y) {
                return Scrambled(static_cast<const btBroadphaseProxy*>(x->data)->m_uniqueId) <
                       Scrambled(static_cast<const btBroadphaseProxy*>(y->data)->m_uniqueId);
            });
        }
        for (btDbvtNode* leaf : collected[s]) {
            auto* proxy = static_cast<btDbvtProxy*>(leaf->data);
            if (remake && Alive(leaf)) {
                leaves.push_back(leaf);
                continue;
            }
            proxy->leaf = Alive(leaf) ? tree.insert(leaf->volume, proxy) : nullptr;
            FreeNode(leaf);
        }
        if (remake) Build(tree);
    }
    // Every pair of the dynamic tree with either tree, old ones too: the pair cache knows those
    // already. Two static objects never pair, so the fixed tree is not searched against itself.
    PairFinder finder(*m_paircache, m_newpairs);
    btDbvt& dynamic = m_sets[DYNAMIC_SET];
    dynamic.collideTTpersistentStack(dynamic.m_root, m_sets[FIXED_SET].m_root, finder);
    if (!collected[DYNAMIC_SET].empty()) dynamic.collideTTpersistentStack(dynamic.m_root, dynamic.m_root, finder);
    collected[DYNAMIC_SET].clear();
    collected[FIXED_SET].clear();
}

void Broadphase::Bury(btDispatcher* dispatcher) {
    if (retired.empty()) return;
    auto setOf = [](const btDbvtProxy* p) { return p->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET; };
    int inTree[2] = {0, 0};
    for (size_t i = 0; i < retired.size(); ++i) {
        if (i + 8 < retired.size()) Ahead(retired[i + 8]);
        if (retired[i]->leaf) inTree[setOf(retired[i])]++;
    }
    // Where at least as many go as stay, the tree and its stage lists are made anew from those
    // that stay: no walk up the tree and no neighbours in the lists for each one that goes. Those
    // a rebuild of their tree dropped already (it was made anew with the ones just added) leave
    // their tree as it is.
    bool remade[2] = {false, false};
    for (int s : {DYNAMIC_SET, FIXED_SET}) {
        if (inTree[s] < kMany || inTree[s] < m_sets[s].m_leaves - inTree[s]) continue;
        remade[s] = true;
        leaves.clear();
        Strip(m_sets[s], inTree[s] == m_sets[s].m_leaves);
        const int first = s == FIXED_SET ? STAGECOUNT : 0;
        const int last = s == FIXED_SET ? STAGECOUNT : STAGECOUNT - 1;
        for (int stage = first; stage <= last; ++stage) m_stageRoots[stage] = nullptr;
        for (btDbvtNode* leaf : leaves) {
            auto* proxy = static_cast<btDbvtProxy*>(leaf->data);
            ListAppend(proxy, m_stageRoots[proxy->stage]);
        }
        Build(m_sets[s]);
    }
    for (size_t i = 0; i < retired.size(); ++i) {
        if (i + 8 < retired.size()) Ahead(retired[i + 8]);
        btDbvtProxy* p = retired[i];
        if (!remade[setOf(p)]) {
            destroyProxy(p, dispatcher);   // its pairs went already
            continue;
        }
        Spared(p, p->leaf);   // a leaf it still has was kept for it by `Strip`
    }
    m_needcleanup = true;
    retired.clear();
}

void Broadphase::Strip(btDbvt& tree, bool allRetired) {
    // Level by level, asking for the nodes a few places ahead (and the proxies of leaves among
    // them): a large tree's nodes lie all over memory, and a walk that waits for each in turn
    // waits for memory once a node.
    stack.clear();
    if (tree.m_root) stack.push_back(tree.m_root);
    for (size_t i = 0; i < stack.size(); ++i) {
        if (i + 8 < stack.size()) Ahead(stack[i + 8]);
        if (!allRetired && i + 4 < stack.size() && stack[i + 4]->isleaf()) Ahead(stack[i + 4]->data);
        btDbvtNode* node = stack[i];
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
            FreeNode(node);
        } else if (allRetired) {
            // kept for its proxy, which is made anew before either is read again
        } else if (Alive(node)) {
            leaves.push_back(node);
        } else {
            static_cast<btDbvtProxy*>(node->data)->leaf = nullptr;
            FreeNode(node);
        }
    }
    tree.m_root = nullptr;
    tree.m_leaves = 0;
}

void Broadphase::Build(btDbvt& tree) {
    tree.m_leaves = static_cast<int>(leaves.size());
    tree.m_opath = 0;
    if (leaves.empty()) {
        tree.m_root = nullptr;
        return;
    }
    // Sorted along a Z curve over the leaves' centres, then paired level by level: a balanced tree
    // whose neighbours lie near each other, built in one pass over each level. The leaves are read
    // once, in the order they came: their boxes and ids are copied out, as the curve's order
    // meets them all over memory.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    boxes.clear();
    ids.clear();
    for (size_t i = 0; i < leaves.size(); ++i) {
        if (i + 8 < leaves.size()) Ahead(leaves[i + 8]);
        if (i + 4 < leaves.size()) Ahead(leaves[i + 4]->data);
        boxes.push_back(leaves[i]->volume);
        ids.push_back(static_cast<const btBroadphaseProxy*>(leaves[i]->data)->m_uniqueId);
        const btVector3 c = boxes.back().Center();
        lo.setMin(c);
        hi.setMax(c);
    }
    const btVector3 extent = hi - lo;
    sorted.clear();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const btVector3 c = boxes[i].Center() - lo;
        uint64_t code = 0;
        for (int k = 0; k < 3; ++k) {
            const btScalar f = extent[k] > 0 ? c[k] / extent[k] : 0;
            const auto q = static_cast<uint64_t>(std::clamp(f, btScalar(0), btScalar(1)) * 0x1fffff);
            code |= Spread(q) << k;
        }
        sorted.emplace_back(code, static_cast<uint32_t>(i));
    }
    // Ties by the objects' creation, so one scene always makes one tree.
    std::sort(sorted.begin(), sorted.end(), [this](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return ids[x.second] < ids[y.second];
    });
    // The lowest level from the copied boxes; those above from the nodes just made.
    level.clear();
    for (size_t i = 0; i < sorted.size(); i += 2) {
        btDbvtNode* a = leaves[sorted[i].second];
        if (i + 1 == sorted.size()) {
            level.push_back(a);
            break;
        }
        btDbvtNode* b = leaves[sorted[i + 1].second];
        btDbvtNode* node = NewNode();
        node->childs[0] = a;
        node->childs[1] = b;
        a->parent = node;
        b->parent = node;
        Merge(boxes[sorted[i].second], boxes[sorted[i + 1].second], node->volume);
        level.push_back(node);
    }
    while (level.size() > 1) {
        size_t out = 0;
        for (size_t i = 0; i < level.size(); i += 2) {
            if (i + 1 == level.size()) {
                level[out++] = level[i];
                break;
            }
            btDbvtNode* node = NewNode();
            node->childs[0] = level[i];
            node->childs[1] = level[i + 1];
            level[i]->parent = node;
            level[i + 1]->parent = node;
            Merge(level[i]->volume, level[i + 1]->volume, node->volume);
            level[out++] = node;
        }
        level.resize(out);
    }
    tree.m_root = level[0];
    tree.m_root->parent = nullptr;
}

}  // namespace physics
}  // namespace engine
