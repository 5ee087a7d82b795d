#pragma once
#include "game/hunt/animals/AnimalType.h"
#include "game/hunt/events/AttackEntity.h"

namespace hunt {

class Animal;

// Lets other animals and traps attack the animal above it.
class AnimalAttackEntity : public AttackEntity {
    ENGINE_TYPE(AnimalAttackEntity, AttackEntity)
public:
    AnimalType type() const { return animalType; }
    Animal* selfAnimal() const { return animal.Get(); }

    bool IsDead() override;   // the animal's stage is DEAD
    void ApplyDamage(int damage, engine::GameObject* attacker) override;
    void DestroyEntity() override;

protected:
    void OnEnable() override;

private:
    AnimalType animalType = AnimalType::Hare;
    engine::Ref<Animal> animal;
};

}  // namespace hunt
