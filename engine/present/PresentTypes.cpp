/*
 * Adds the present types to the type registry, one call per type. Each type is passed as a
 * template argument, so its header is included here, and a new present type needs both an include
 * and a line in the list.
 */
#include "engine/present/PresentTypes.h"

#include "engine/core/Type.h"
#include "engine/present/Animation.h"
#include "engine/present/AnimationClip.h"
#include "engine/present/Animator.h"
#include "engine/present/AudioClip.h"
#include "engine/present/AudioListener.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Camera.h"
#include "engine/present/Light.h"
#include "engine/present/Material.h"
#include "engine/present/MeshFilter.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/Renderer.h"
#include "engine/present/Texture.h"

namespace engine {

void RegisterPresentTypes() {
    TypeRegistry::Add<AnimationClip>();
    TypeRegistry::Add<Animation>();
    TypeRegistry::Add<Animator>();
    TypeRegistry::Add<AudioClip>();
    TypeRegistry::Add<AudioSource>();
    TypeRegistry::Add<AudioListener>();
    TypeRegistry::Add<Texture>();
    TypeRegistry::Add<Material>();
    TypeRegistry::Add<MeshFilter>();
    // The base Renderer is not in the list; its two final kinds are added in its place.
    TypeRegistry::Add<MeshRenderer>();
    TypeRegistry::Add<SkinnedMeshRenderer>();
    TypeRegistry::Add<Light>();
    TypeRegistry::Add<ParticleSystem>();
    TypeRegistry::Add<Camera>();
}

}  // namespace engine
