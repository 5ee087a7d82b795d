#include "game/hunt/animals/AnimalBlockZone.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/prefs/Utilities.h"

namespace hunt {

void AnimalBlockZone::OnTriggerEnter(engine::Collider& other) {
    auto& object = other.gameObject();
    if (!Utilities::IsMaskContainsLayer(mask, object.layer())) return;
    if (logCollisions) engine::Log::Info(fmt::format("ENTER. self: {0} collision {1}", gameObject().name, object.name));
    // Deactivating twice is harmless, so an enter reported again changes nothing.
    if (auto* animal = object.GetComponentInParent<Animal>()) animal->gameObject().SetActive(false);
}

}  // namespace hunt
