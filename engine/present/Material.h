#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"
#include "engine/present/Texture.h"

namespace engine {

// The look of a surface: named colours, floats and textures with an offset and scale each, as the
// scene's shaders name them ("_Color", "_MainTex", "_EmissionColor" ...). Renderers share one
// material unless they ask for their own copy.
class Material final : public Asset {
    ENGINE_TYPE(Material, Asset)
public:
    static constexpr const char* MainColor = "_Color";
    static constexpr const char* MainTexture = "_MainTex";

    struct TextureSlot {
        Ref<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};

        static void Describe(FieldTable<TextureSlot>& t) {
            t.Field("texture", &TextureSlot::texture);
            t.Field("offset", &TextureSlot::offset);
            t.Field("scale", &TextureSlot::scale);
        }
    };

    // A new material, or a copy of another, alive as long as the runtime (as loaded assets are).
    static Material* Create(std::string name);
    static Material* Instantiate(const Material& source);

    std::string shader;   // the shader's name, for the reader
    int renderQueue = 2000;

    bool HasProperty(std::string_view property) const;

    // A missing colour reads as (0, 0, 0, 0), a missing float as 0, a missing texture as none,
    // and a missing offset and scale as (0, 0) and (1, 1).
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Texture* GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, Texture* texture);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vector2& scale);

    Color color() const { return GetColor(MainColor); }
    void color(const Color& c) { SetColor(MainColor, c); }
    Texture* mainTexture() const { return GetTexture(MainTexture); }
    void mainTexture(Texture* t) { SetTexture(MainTexture, t); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexture); }
    void mainTextureOffset(const Vector2& o) { SetTextureOffset(MainTexture, o); }
    Vector2 mainTextureScale() const { return GetTextureScale(MainTexture); }
    void mainTextureScale(const Vector2& s) { SetTextureScale(MainTexture, s); }

    static void Describe(FieldTable<Material>& t) {
        t.Field("name", &Material::name);
        t.Field("shader", &Material::shader);
        t.Field("renderQueue", &Material::renderQueue);
        t.Field("colors", &Material::colors);
        t.Field("floats", &Material::floats);
        t.Field("textures", &Material::textures);
    }

private:
    friend class PresentSystem;
    TextureSlot& Slot(std::string_view property);

    int32_t keptSlot = -1;   // in the present system's kept copies, when it is one

    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, TextureSlot, std::less<>> textures;
};

}  // namespace engine
