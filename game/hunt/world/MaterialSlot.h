#pragma once
#include "engine/present/Material.h"
#include "engine/present/Renderer.h"

namespace hunt {

// Material `index` of a renderer: the shared asset, or the renderer's own copy (made on first
// use). None without a renderer or such an entry.
engine::Material* MaterialSlot(engine::Renderer* renderer, int index, bool shared);

}  // namespace hunt
