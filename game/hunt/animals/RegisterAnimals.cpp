/*
 * Hands the engine's type registry the behaviours of the hunt's animals and of its bullets, one
 * Add call per type. The calls pass nothing but the type itself, so a new behaviour needs its
 * header included above and its own line below. Plain structs that merely describe their fields,
 * such as StageConfig, have no line here.
 */
#include "game/hunt/animals/RegisterAnimals.h"

#include "engine/core/Type.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/animals/AnimalBlockZone.h"
#include "game/hunt/animals/AnimalLure.h"
#include "game/hunt/animals/AnimalRenderer.h"
#include "game/hunt/animals/AnimalSpawner.h"
#include "game/hunt/animals/AnimalZone.h"
#include "game/hunt/animals/AnimalsContainer.h"
#include "game/hunt/animals/AnimatorParameterController.h"
#include "game/hunt/animals/Bird.h"
#include "game/hunt/animals/BirdZone.h"
#include "game/hunt/animals/HerdAnimal.h"
#include "game/hunt/animals/SpawnPoints.h"
#include "game/hunt/animals/Yeti.h"
#include "game/hunt/bullets/AnimalHit.h"
#include "game/hunt/bullets/Bullet.h"
#include "game/hunt/bullets/Enemy2Target.h"
#include "game/hunt/bullets/EntityStatus.h"
#include "game/hunt/bullets/Qel_BulletHit.h"
#include "game/hunt/bullets/Qel_HitterMain.h"

namespace hunt {

void RegisterAnimalTypes() {
    using engine::TypeRegistry;
    // No include carries this type's name; its declaration arrives through one of the headers
    // above, so trimming them can break this line.
    TypeRegistry::Add<AnimalBehaviour>();
    TypeRegistry::Add<Animal>();
    TypeRegistry::Add<Bird>();
    TypeRegistry::Add<HerdAnimal>();
    TypeRegistry::Add<AnimalRenderer>();
    TypeRegistry::Add<AnimalLure>();
    TypeRegistry::Add<AnimalAttackEntity>();
    TypeRegistry::Add<AnimalZone>();
    TypeRegistry::Add<BirdZone>();
    TypeRegistry::Add<AnimalSpawner>();
    TypeRegistry::Add<SpawnPoints>();
    TypeRegistry::Add<AnimalsContainer>();
    TypeRegistry::Add<AnimalBlockZone>();
    TypeRegistry::Add<Yeti>();
    TypeRegistry::Add<AnimatorParameterController>();
    TypeRegistry::Add<Bullet>();
    TypeRegistry::Add<AnimalHit>();
    TypeRegistry::Add<Qel_BulletHit>();
    TypeRegistry::Add<Qel_HitterMain>();
    // An abstract type: ApplyDamage is pure virtual, so only a derived class can ever be
    // instantiated.
    TypeRegistry::Add<Enemy2Target>();
    TypeRegistry::Add<EntityStatus>();
}

}  // namespace hunt
