/*
 * Stores a material's colours, floats and textures in three maps keyed by property name. Getters
 * only look up and fall back to a default, while setters add a missing entry. Create and
 * Instantiate hand the new material to the present system, which owns it, so callers must not
 * delete the pointer they get.
 */
#include "engine/present/Material.h"

#include <memory>

#include "engine/present/PresentSystem.h"

namespace engine {

Material* Material::Create(std::string name) {
    auto m = std::make_unique<Material>();
    m->name = std::move(name);
    return PresentSystem::Get().Keep(std::move(m));
}

Material* Material::Instantiate(const Material& source) {
    // Copied field by field, so a field added to the class needs a line here too. keptSlot is left
    // out because Keep gives the copy its own. The maps are copied, so later changes to either
    // material's properties do not reach the other.
    auto m = std::make_unique<Material>();
    m->name = source.name + " (Instance)";
    m->path = source.path;
    m->shader = source.shader;
    m->renderQueue = source.renderQueue;
    m->colors = source.colors;
    m->floats = source.floats;
    m->textures = source.textures;
    return PresentSystem::Get().Keep(std::move(m));
}

// A property with only a texture offset or scale set counts too, since Slot made an entry for it.
bool Material::HasProperty(std::string_view property) const {
    return colors.find(property) != colors.end() || floats.find(property) != floats.end() ||
           textures.find(property) != textures.end();
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color{0, 0, 0, 0} : it->second;
}

void Material::SetColor(std::string_view property, const Color& value) {
    // The maps' transparent comparison finds a string_view directly; a string is built only for a
    // new entry.
    auto it = colors.find(property);
    if (it == colors.end())
        colors.emplace(std::string(property), value);
    else
        it->second = value;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats.find(property);
    if (it == floats.end())
        floats.emplace(std::string(property), value);
    else
        it->second = value;
}

// A new slot starts with no texture, offset (0, 0) and scale (1, 1), so the three can be set in
// any order.
Material::TextureSlot& Material::Slot(std::string_view property) {
    auto it = textures.find(property);
    if (it == textures.end()) it = textures.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

Texture* Material::GetTexture(std::string_view property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second.texture.Get();
}

// Setting null keeps the entry, with its offset and scale.
void Material::SetTexture(std::string_view property, Texture* texture) { Slot(property).texture = Ref<Texture>(texture); }

Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto it = textures.find(property);
    return it == textures.end() ? Vector2{0, 0} : it->second.offset;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) { Slot(property).offset = offset; }

Vector2 Material::GetTextureScale(std::string_view property) const {
    auto it = textures.find(property);
    return it == textures.end() ? Vector2{1, 1} : it->second.scale;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) { Slot(property).scale = scale; }

}  // namespace engine
