#include "game/hunt/world/WaterScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hunt {
namespace {
constexpr float SwingLength = 15;   // the offset swings 0 -> 15 -> 0
}  // namespace

void WaterScript::OnEnable() {
    selfRenderer = GetComponent<engine::Renderer>();
    meshFilter = GetComponent<engine::MeshFilter>();
}

engine::Material* WaterScript::waterMat() const {
    engine::Renderer* r = selfRenderer.Get();
    if (!r || materialIndex < 0) return nullptr;
    const auto index = static_cast<size_t>(materialIndex);
    if (index >= r->sharedMaterials.size()) return nullptr;
    return r->materials()[index];
}

void WaterScript::LateUpdate() {
    const float v = engine::Math::PingPong(engine::Time::time() * speed, SwingLength);
    offset = {v, v};
    moveWater = v;
    if (engine::Material* m = waterMat()) m->SetTextureOffset(texture, offset);
}

}  // namespace hunt
