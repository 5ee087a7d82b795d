#pragma once
#include <vector>

#include "game/hunt/animals/Animal.h"

namespace hunt {

// An animal of a herd: strays no farther than herdRadius from its leader and joins its herd's chase.
class HerdAnimal : public Animal {
    ENGINE_TYPE(HerdAnimal, Animal)
public:
    float herdRadius = 200;

    bool isHerdLeader() const { return leader; }
    HerdAnimal* herdLeader() const { return herdLeaderRef.Get(); }
    // The herd as found when this animal was made, itself included.
    const std::vector<engine::Ref<HerdAnimal>>& herdAnimals() const { return herd; }

    using Animal::ChangeStage;
    void ChangeStage(AnimalStage newStage) override;
    void UpdateTargetPosition() override;

    static void Describe(engine::FieldTable<HerdAnimal>& t) { t.Field("herdRadius", &HerdAnimal::herdRadius); }

protected:
    void Awake() override;

private:
    engine::Ref<HerdAnimal> herdLeaderRef;
    std::vector<engine::Ref<HerdAnimal>> herd;
    bool leader = false;
};

}  // namespace hunt
