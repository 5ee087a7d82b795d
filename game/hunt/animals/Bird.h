#pragma once
#include "game/hunt/animals/Animal.h"

namespace hunt {

// A bird: flies from random point to random point until it dies, then falls.
class Bird : public Animal {
    ENGINE_TYPE(Bird, Animal)
public:
    using Animal::ChangeStage;
    // Every stage but DEAD becomes WALK.
    void ChangeStage(AnimalStage newStage) override;

protected:
    void Update() override;
};

}  // namespace hunt
