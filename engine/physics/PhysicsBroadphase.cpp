#include "engine/physics/detail/Broadphase.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "engine/core/SlabPool.h"

namespace engine {
namespace physics {

namespace {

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

// The bits of a curve code given to each axis.
constexpr int kAxisBits = 21;

// 21 bits spread to every third bit, or every second.
uint64_t Spread(uint64_t v, int axes) {
    v &= 0x1fffff;
    if (axes == 3) {
        v = (v | v << 32) & 0x1f00000000ffffull;
        v = (v | v << 16) & 0x1f0000ff0000ffull;
        v = (v | v << 8) & 0x100f00f00f00f00full;
        v = (v | v << 4) & 0x10c30c30c30c30c3ull;
        v = (v | v << 2) & 0x1249249249249249ull;
    } else if (axes == 2) {
        v = (v | v << 16) & 0x0000ffff0000ffffull;
        v = (v | v << 8) & 0x00ff00ff00ff00ffull;
        v = (v | v << 4) & 0x0f0f0f0f0f0f0f0full;
        v = (v | v << 2) & 0x3333333333333333ull;
        v = (v | v << 1) & 0x5555555555555555ull;
    }
    return v;
}

// A share of an axis, 0 to 1, on the curve's grid; what is not a number lies at 0.
uint64_t Quantize(btScalar f) {
    if (!(f > 0)) return 0;
    return f < 1 ? static_cast<uint64_t>(f * 0x1fffff) : 0x1fffff;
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

constexpr std::align_val_t kProxyAlign{16};   // as Bullet makes them

// Asks for the cache line at `p`, to be read a few steps later.
inline void Ahead(const void* p) { __builtin_prefetch(p); }

}  // namespace

Broadphase::~Broadphase() {
    Settle(nullptr);
    for (const Spare& p : spareProxies) {
        detail::SlabFree(p.memory, sizeof(btDbvtProxy), kProxyAlign);
        if (p.leaf) btAlignedFree(p.leaf);
    }
    for (btDbvtNode* n : spareNodes) btAlignedFree(n);
}

// Every node comes from Bullet's allocator one by one, so the trees may free any of them.
btDbvtNode* Broadphase::NewNode() { return new (TakeNode()) btDbvtNode(); }

// A node's memory, not yet made a node.
btDbvtNode* Broadphase::TakeNode() {
    if (spareNodes.empty()) return static_cast<btDbvtNode*>(btAlignedAlloc(sizeof(btDbvtNode), 16));
    btDbvtNode* node = spareNodes.back();
    spareNodes.pop_back();
    // Kept nodes lie anywhere: the one handed out a few calls on is asked for now.
    if (spareNodes.size() > 8) __builtin_prefetch(spareNodes[spareNodes.size() - 8], 1);
    return node;
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* /*dispatcher*/) {
    // As Bullet makes one, in kept memory.
    Spare spare{nullptr, nullptr};
    if (spareProxies.empty()) {
        // From the slabs: proxies lie packed, none between the tree's nodes, which Bullet's heap gives.
        spare.memory = detail::SlabAllocate(sizeof(btDbvtProxy), kProxyAlign);
    } else {
        spare = spareProxies.back();
        spareProxies.pop_back();
        if (spareProxies.size() > 8) __builtin_prefetch(spareProxies[spareProxies.size() - 8].memory, 1);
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
        // Its leaf is written when its tree is built.
        proxy->leaf = spare.leaf ? spare.leaf : TakeNode();
        collected[set].push_back({volume, proxy->leaf, proxy, proxy->m_uniqueId, false});
        return proxy;
    }
    if (spare.leaf) FreeNode(spare.leaf);
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    Touched(DYNAMIC_SET);
    proxy->leaf = m_sets[DYNAMIC_SET].insert(volume, proxy);
    PairFinder finder(*m_paircache, m_newpairs, proxy->leaf);
    m_sets[DYNAMIC_SET].collideTVNoStackAlloc(m_sets[DYNAMIC_SET].m_root, volume, search, finder);
    m_sets[FIXED_SET].collideTVNoStackAlloc(m_sets[FIXED_SET].m_root, volume, search, finder);
    return proxy;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->leaf) {
        const int set = proxy->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET;
        m_sets[set].remove(proxy->leaf);
        Touched(set);
    }
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    m_needcleanup = true;
    Spared(proxy, nullptr);
}

void Broadphase::Spared(btDbvtProxy* proxy, btDbvtNode* leaf) {
    proxy->~btDbvtProxy();
    spareProxies.push_back({proxy, leaf});
}

Broadphase::Item* Broadphase::CollectedItem(const btDbvtProxy* proxy) {
    // Collected in the order they were made, so by id.
    std::vector<Item>& list = collected[proxy->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET];
    auto it = std::lower_bound(list.begin(), list.end(), proxy->m_uniqueId,
                               [](const Item& item, int id) { return item.id < id; });
    return it != list.end() && it->proxy == proxy ? &*it : nullptr;
}

void Broadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (Item* item = Collecting(proxy) ? CollectedItem(proxy) : nullptr) {
        item->box = btDbvtVolume::FromMM(aabbMin, aabbMax);
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        return;
    }
    // Only static objects are put in the fixed tree (as they come in, in bulk), and an object's
    // kind only changes while it is out of the world: the stage, on the proxy's second line, is
    // read for static objects alone.
    btDbvtNode* leaf = proxy->leaf;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const bool mayBeFixed = !object || object->isStaticObject();
    if (!leaf || (mayBeFixed && proxy->stage == STAGECOUNT)) {   // a fixed one moving goes back to the moving tree
        Touched(DYNAMIC_SET);
        Touched(FIXED_SET);
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // As Bullet does for an object of the moving tree, except that it stays in the stage list it
    // is in: the lists only feed the move to the fixed tree, which this broadphase never makes
    // (see calculateOverlappingPairs), and moving it between them writes to its neighbours there,
    // which lie anywhere in a large scene.
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    btDbvt& tree = m_sets[DYNAMIC_SET];
    Touched(DYNAMIC_SET);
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
    // Bullet's pass reorders the moving tree, and the fixed one while it has moves to make up for.
    Touched(DYNAMIC_SET);
    if (m_fixedleft) Touched(FIXED_SET);
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    m_stageRoots[next] = kept;
}

void Broadphase::Retire(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    proxy->m_clientObject = nullptr;
    auto* p = static_cast<btDbvtProxy*>(proxy);
    if (Item* item = Collecting(p) ? CollectedItem(p) : nullptr) {
        item->gone = true;
        collectedLeft = true;
    }
    retired.push_back({p, p->leaf, p->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET});
}

void Broadphase::Settle(btDispatcher* dispatcher) {
    bulk = false;
    InsertCollected();
    Bury(dispatcher);
}

void Broadphase::InsertCollected() {
    leavesChanged = false;
    if (collected[DYNAMIC_SET].empty() && collected[FIXED_SET].empty()) return;
    leavesChanged = true;
    const bool newDynamic = !collected[DYNAMIC_SET].empty();
    for (int s : {DYNAMIC_SET, FIXED_SET}) {
        btDbvt& tree = m_sets[s];
        std::vector<Item>& list = collected[s];
        // Fewer than the tree holds: each goes in on its own, as a rebuild would cost more.
        if (list.size() >= static_cast<size_t>(tree.m_leaves)) {
            items.clear();
            Strip(tree);
            if (items.empty() && !collectedLeft) {
                items.swap(list);
            } else {
                for (const Item& item : list) {
                    if (!item.gone) {
                        items.push_back(item);
                        continue;
                    }
                    item.proxy->leaf = nullptr;
                    FreeNode(item.leaf);
                }
            }
            Build(tree);
            continue;
        }
        // Collected in the order they lie in memory, which follows the scene's rows.
        std::sort(list.begin(), list.end(),
                  [](const Item& x, const Item& y) { return Scrambled(x.id) < Scrambled(y.id); });
        Touched(s);
        for (const Item& item : list) {
            item.proxy->leaf = item.gone ? nullptr : tree.insert(item.box, item.proxy);
            FreeNode(item.leaf);
        }
    }
    // Every pair of the dynamic tree with either tree, old ones too: the pair cache knows those
    // already. Two static objects never pair, so the fixed tree is not searched against itself.
    PairFinder finder(*m_paircache, m_newpairs);
    btDbvt& dynamic = m_sets[DYNAMIC_SET];
    dynamic.collideTTpersistentStack(dynamic.m_root, m_sets[FIXED_SET].m_root, finder);
    if (newDynamic) dynamic.collideTTpersistentStack(dynamic.m_root, dynamic.m_root, finder);
    collected[DYNAMIC_SET].clear();
    collected[FIXED_SET].clear();
    collectedLeft = false;
}

void Broadphase::Bury(btDispatcher* dispatcher) {
    if (retired.empty()) return;
    int inTree[2] = {0, 0};
    for (size_t i = 0; i < retired.size(); ++i) {
        Retiree& r = retired[i];
        if (leavesChanged) {
            if (i + 8 < retired.size()) Ahead(retired[i + 8].proxy);
            r.leaf = r.proxy->leaf;
        }
        if (r.leaf) inTree[r.set]++;
    }
    // Where at least as many go as stay, the tree and its stage lists are made anew from those
    // that stay: no walk up the tree and no neighbours in the lists for each one that goes. Those
    // a rebuild of their tree dropped already (it was made anew with the ones just added) leave
    // their tree as it is.
    bool remade[2] = {false, false};
    bool emptied[2] = {false, false};
    for (int s : {DYNAMIC_SET, FIXED_SET}) {
        if (inTree[s] < kMany || inTree[s] < m_sets[s].m_leaves - inTree[s]) continue;
        remade[s] = true;
        emptied[s] = inTree[s] == m_sets[s].m_leaves;
        items.clear();
        Strip(m_sets[s], emptied[s]);
        const int first = s == FIXED_SET ? STAGECOUNT : 0;
        const int last = s == FIXED_SET ? STAGECOUNT : STAGECOUNT - 1;
        for (int stage = first; stage <= last; ++stage) m_stageRoots[stage] = nullptr;
        for (const Item& item : items) ListAppend(item.proxy, m_stageRoots[item.proxy->stage]);
        Build(m_sets[s]);
    }
    for (const Retiree& r : retired) {
        if (!remade[r.set]) {
            destroyProxy(r.proxy, dispatcher);   // its pairs went already
            continue;
        }
        // When its whole tree went, `Strip` kept its leaf for it; else it freed it.
        Spared(r.proxy, emptied[r.set] ? r.leaf : nullptr);
    }
    m_needcleanup = true;
    retired.clear();
}

void Broadphase::Strip(btDbvt& tree, bool allRetired) {
    // Level by level, asking for the nodes a few places ahead (and the proxies of leaves among
    // them): a large tree's nodes lie all over memory, and a walk that waits for each in turn
    // waits for memory once a node.
    const int set = &tree == &m_sets[FIXED_SET] ? FIXED_SET : DYNAMIC_SET;
    if (allRetired && asBuilt[set]) {
        // Handed out again last first, so the next build makes them in the order this one did.
        spareNodes.insert(spareNodes.end(), inner[set].rbegin(), inner[set].rend());
        inner[set].clear();
        Touched(set);
        tree.m_root = nullptr;
        tree.m_leaves = 0;
        return;
    }
    Touched(set);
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
            auto* proxy = static_cast<btDbvtProxy*>(node->data);
            items.push_back({node->volume, node, proxy, proxy->m_uniqueId, false});
        } else {
            static_cast<btDbvtProxy*>(node->data)->leaf = nullptr;
            FreeNode(node);
        }
    }
    tree.m_root = nullptr;
    tree.m_leaves = 0;
}

void Broadphase::SortAlongCurve(int codeBits) {
    // Ties by the objects' creation, so one scene always makes one tree.
    const auto before = [this](const std::pair<uint64_t, uint32_t>& x, const std::pair<uint64_t, uint32_t>& y) {
        if (x.first != y.first) return x.first < y.first;
        return items[x.second].id < items[y.second].id;
    };
    const size_t n = sorted.size();
    if (n < kSpread || codeBits == 0) {
        std::sort(sorted.begin(), sorted.end(), before);
        return;
    }
    // Many: dealt into buckets by the codes' top bits, a few dozen a bucket, each then sorted on
    // its own, in a fraction of the comparisons of one sort of them all.
    int bits = 1;
    while (bits < 20 && bits < codeBits && (size_t{1} << (bits + 4)) < n) ++bits;
    const int shift = codeBits - bits;
    counts.assign((size_t{1} << bits) + 1, 0);
    for (const auto& s : sorted) counts[(s.first >> shift) + 1]++;
    for (size_t b = 1; b < counts.size(); ++b) counts[b] += counts[b - 1];
    buckets.resize(n);
    for (const auto& s : sorted) buckets[counts[s.first >> shift]++] = s;
    // Each bucket now ends where the next began.
    size_t from = 0;
    for (size_t b = 0; b + 1 < counts.size(); ++b) {
        const size_t to = counts[b];
        if (to - from > 1) std::sort(buckets.begin() + static_cast<std::ptrdiff_t>(from),
                                     buckets.begin() + static_cast<std::ptrdiff_t>(to), before);
        from = to;
    }
    sorted.swap(buckets);
}

void Broadphase::Build(btDbvt& tree) {
    const int set = &tree == &m_sets[FIXED_SET] ? FIXED_SET : DYNAMIC_SET;
    std::vector<btDbvtNode*>& made = inner[set];
    made.clear();
    asBuilt[set] = true;
    const size_t n = items.size();
    tree.m_leaves = static_cast<int>(n);
    tree.m_opath = 0;
    if (n == 0) {
        tree.m_root = nullptr;
        return;
    }
    // Sorted along a Z curve over the leaves' centres, then paired level by level: a balanced tree
    // whose neighbours lie near each other, built in one pass over each level. What is read of
    // the leaves lies in `items`; the leaves themselves are written once, in the order they came,
    // as the curve's order meets them all over memory.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const Item& item : items) {
        const btVector3 c = item.box.Center();
        lo.setMin(c);
        hi.setMax(c);
    }
    // An axis all the centres share adds nothing to the curve's order: the others are interleaved
    // alone, in the same order, and the codes' top bits then part them evenly.
    const btVector3 extent = hi - lo;
    int axis[3];
    int axes = 0;
    for (int k = 0; k < 3; ++k)
        if (extent[k] > 0) axis[axes++] = k;
    sorted.clear();
    for (size_t i = 0; i < n; ++i) {
        const btVector3 c = items[i].box.Center() - lo;
        uint64_t code = 0;
        for (int j = 0; j < axes; ++j) code |= Spread(Quantize(c[axis[j]] / extent[axis[j]]), axes) << j;
        sorted.emplace_back(code, static_cast<uint32_t>(i));
    }
    SortAlongCurve(axes * kAxisBits);
    // The lowest level from the items; those above from the nodes just made.
    parents.assign(n, nullptr);
    level.clear();
    for (size_t i = 0; i < n; i += 2) {
        const uint32_t a = sorted[i].second;
        if (i + 1 == n) {
            level.push_back(items[a].leaf);
            break;
        }
        const uint32_t b = sorted[i + 1].second;
        btDbvtNode* node = NewNode();
        made.push_back(node);
        node->childs[0] = items[a].leaf;
        node->childs[1] = items[b].leaf;
        parents[a] = node;
        parents[b] = node;
        Merge(items[a].box, items[b].box, node->volume);
        level.push_back(node);
    }
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(items[i + 8].leaf, 1);
        const Item& item = items[i];
        btDbvtNode* leaf = item.leaf;
        leaf->volume = item.box;
        leaf->parent = parents[i];
        leaf->data = item.proxy;
        leaf->childs[1] = nullptr;
    }
    while (level.size() > 1) {
        size_t out = 0;
        for (size_t i = 0; i < level.size(); i += 2) {
            if (i + 1 == level.size()) {
                level[out++] = level[i];
                break;
            }
            btDbvtNode* node = NewNode();
            made.push_back(node);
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
