/*
 * Fills the scene with randomly chosen animals at enable, then tops it up from a timed routine.
 * Spawn asks GetObject for a copy, and GetObject first prunes the spawned list through
 * UpdateActive and refuses once the limit is reached. That list is both the population count and
 * the record of what to destroy, so an animal counts only while its object stays active.
 */
#include "game/hunt/animals/AnimalSpawner.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "game/hunt/animals/AnimalsContainer.h"
#include "game/hunt/animals/SpawnPoints.h"

namespace hunt {

namespace {
constexpr const char kNoSpawnPoints[] = "AnimalSpawner {}: no SpawnPoints, animals appear at the origin";
constexpr const char kTemplateMissing[] = "AnimalSpawner {}: template {} is missing, skipped";
}  // namespace

void AnimalSpawner::OnEnable() {
    auto* pointsHolder = GetComponentInChildren<SpawnPoints>(false);
    points = pointsHolder ? &pointsHolder->transform() : nullptr;
    if (!pointsHolder) engine::Log::Warning(fmt::format(kNoSpawnPoints, gameObject().name));
    auto* container = GetComponentInChildren<AnimalsContainer>(false);
    pool = container ? &container->transform() : nullptr;
    // The list survives a disable, so enabling again fills only the free places: with a limit of 3
    // and one animal left, two passes create and the third gets null.
    for (int i = 0; i < maxSceneCount; ++i) Spawn();
    StartCoroutine(UpdatePopulation());
}

void AnimalSpawner::OnDisable() { StopAllCoroutines(); }

void AnimalSpawner::Spawn() {
    engine::GameObject* obj = GetObject();
    if (!obj) return;
    // A copy left inactive would be taken for a hidden animal and destroyed by the next
    // UpdateActive.
    obj->SetActive(true);
    engine::Vector3 at{0, 0, 0};
    if (auto* p = points.Get(); p && p->childCount() > 0) {
        const int count = p->childCount();
        // The clamp keeps the index valid even if the upper bound itself is drawn: with 4 points,
        // a 4 becomes 3.
        if (auto* child = p->GetChild(std::clamp(engine::Random::Range(0, count), 0, count - 1))) at = child->position();
    }
    obj->transform().position(at);
}

engine::GameObject* AnimalSpawner::GetObject() {
    if (UpdateActive() >= maxSceneCount) return nullptr;
    if (templates.empty()) return nullptr;
    const int count = static_cast<int>(templates.size());
    const int index = std::clamp(engine::Random::Range(0, count), 0, count - 1);
    auto* original = templates[static_cast<size_t>(index)].Get();
    if (!original) {
        engine::Log::Warning(fmt::format(kTemplateMissing, gameObject().name, index));
        return nullptr;
    }
    auto* obj = engine::Instantiate(*original, pool.Get());
    if (obj) spawned.emplace_back(obj);
    return obj;
}

int AnimalSpawner::UpdateActive() {
    // A hidden animal (picked up, or taken by a block zone) never comes back and never counts:
    // it is destroyed here, so a long hunt holds only the animals in play, not every one it made.
    std::erase_if(spawned, [](const engine::Ref<engine::GameObject>& o) {
        // The object was already destroyed elsewhere, so only its entry is dropped.
        if (!o) return true;
        if (o->activeSelf()) return false;
        engine::Destroy(o.Get());
        return true;
    });
    return static_cast<int>(spawned.size());
}

engine::Routine AnimalSpawner::UpdatePopulation() {
    // OnEnable has just filled the scene, so the first check waits a full period.
    co_await engine::WaitSeconds(static_cast<float>(updatePopulationSeconds));
    for (;;) {
        // Adds at most one animal a period, so three losses take three periods to make good. A
        // count above a lowered limit also passes this test, but GetObject then refuses.
        if (UpdateActive() != maxSceneCount) Spawn();
        co_await engine::WaitSeconds(static_cast<float>(updatePopulationSeconds));
    }
}

}  // namespace hunt
