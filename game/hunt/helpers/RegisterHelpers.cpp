/*
 * Hands the scene helper component classes to the engine's TypeRegistry, so that files can refer
 * to them by type. RegisterHelperTypes is the whole of it: one Add per class, with no result and
 * no state kept here. It creates no component; it only announces the types.
 */
#include "game/hunt/helpers/RegisterHelpers.h"

#include "engine/core/Type.h"
#include "game/hunt/helpers/LayerCullDistances.h"
#include "game/hunt/helpers/MaterialRenderQueue.h"
#include "game/hunt/helpers/MaterialUpdateExample.h"
#include "game/hunt/helpers/MouseOrbitImproved.h"
#include "game/hunt/helpers/Move.h"
#include "game/hunt/helpers/ObjectLifetime.h"
#include "game/hunt/helpers/ParticleSystemController.h"
#include "game/hunt/helpers/PreviewCamera.h"
#include "game/hunt/helpers/RandomIdleAnimationController.h"
#include "game/hunt/helpers/RandomMaterial.h"
#include "game/hunt/helpers/RandomSceneObject.h"
#include "game/hunt/helpers/SavedAnswerSwitch.h"
#include "game/hunt/helpers/SkinnedMeshCollider.h"
#include "game/hunt/helpers/TimedEvents.h"
#include "game/hunt/helpers/TimedObjectDisabler.h"
#include "game/hunt/helpers/lookat.h"

namespace hunt {

// Call this before loading a scene, template or resource file that uses one of these helpers. A
// new helper needs two edits in this file: its header among the includes, since Add is
// instantiated on the complete class, and its own Add line below.
void RegisterHelperTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<TimedEvents>();
    TypeRegistry::Add<TimedObjectDisabler>();
    TypeRegistry::Add<ObjectLifetime>();
    TypeRegistry::Add<ParticleSystemController>();
    TypeRegistry::Add<RandomSceneObject>();
    TypeRegistry::Add<RandomMaterial>();
    TypeRegistry::Add<RandomIdleAnimationController>();
    TypeRegistry::Add<MaterialRenderQueue>();
    TypeRegistry::Add<lookat>();
    TypeRegistry::Add<Move>();
    TypeRegistry::Add<SkinnedMeshCollider>();
    TypeRegistry::Add<LayerCullDistances>();
    TypeRegistry::Add<PreviewCamera>();
    TypeRegistry::Add<MouseOrbitImproved>();
    TypeRegistry::Add<MaterialUpdateExample>();
    TypeRegistry::Add<SavedAnswerSwitch>();
}

}  // namespace hunt
