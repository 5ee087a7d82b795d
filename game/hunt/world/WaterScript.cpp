#include "game/hunt/world/WaterScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/hunt/world/MaterialSlot.h"

namespace hunt {
namespace {
constexpr float SwingLength = 15;   // the offset swings 0 -> 15 -> 0
}  // namespace

void WaterScript::OnEnable() {
    selfRenderer = GetComponent<engine::Renderer>();
    meshFilter = GetComponent<engine::MeshFilter>();
    // Taken once: asking the renderer each frame would build its list of copies each frame.
    ownMaterial = MaterialSlot(selfRenderer.Get(), materialIndex, false);
}

void WaterScript::LateUpdate() {
    const float v = engine::Math::PingPong(engine::Time::time() * speed, SwingLength);
    offset = {v, v};
    moveWater = v;
    if (engine::Material* m = ownMaterial.Get()) m->SetTextureOffset(texture, offset);
}

}  // namespace hunt
