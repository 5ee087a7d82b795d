/*
 * Forwards death checks, damage and destruction to the Animal found above it at enable; without
 * one, IsDead is false and the other calls do nothing.
 */
#include "game/hunt/animals/AnimalAttackEntity.h"

#include "game/hunt/animals/Animal.h"

namespace hunt {

void AnimalAttackEntity::OnEnable() {
    animal = GetComponentInParent<Animal>();
    if (auto* a = animal.Get()) animalType = a->animalType;
}

bool AnimalAttackEntity::IsDead() {
    auto* a = animal.Get();
    return a && a->HasStage() && a->Stage() == AnimalStage::DEAD;
}

void AnimalAttackEntity::ApplyDamage(int damage, engine::GameObject*) {
    if (auto* a = animal.Get()) a->ApplyDamage(damage, engine::Vec::Zero);
}

void AnimalAttackEntity::DestroyEntity() {
    // Removes the animal's whole object, not just the object this component sits on.
    if (auto* a = animal.Get()) engine::Destroy(&a->gameObject());
}

}  // namespace hunt
