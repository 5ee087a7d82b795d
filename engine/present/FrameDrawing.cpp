#include "engine/present/FrameDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/present/Camera.h"
#include "engine/present/Material.h"
#include "engine/present/MeshFilter.h"
#include "engine/present/PresentSystem.h"
#include "engine/present/Renderer.h"
#include "engine/present/ShapeTriangles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr const char kNotANumber[] = "Screen capture: '{}' is not drawn: its {} is not a number";
constexpr const char kBadCamera[] = "Screen capture: camera '{}' draws nothing: {}";
constexpr const char kCloneSuffix[] = "(Clone)";

// The fixed light comes from above, a little from the left and behind.
const Vector3 kLightTravel = glm::normalize(Vector3{0.4f, -1.f, 0.3f});
constexpr float kAmbient = 0.45f, kDiffuse = 0.55f;
constexpr float kTextLine = 2;   // width of a text box's frame, in screen pixels

std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    for (const GameObject* p = go.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

uint64_t Key(const Object& o) { return (uint64_t(o.Id().generation) << 32) | o.Id().index; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Matrix4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

class Gatherer {
public:
    Gatherer(FrameDrawing& frame, float scale, std::unordered_set<uint64_t>& reported)
        : frame(frame), scale(scale), reported(reported) {}

    void Report(const Object& o, const std::string& line) {
        if (reported.insert(Key(o)).second) Log::Warning(line);
    }

    void Colliders() {
        for (Collider* c : FindObjectsOfType<Collider>())
            if (c->isActiveAndEnabled()) AddCollider(*c);
    }

    void Renderers() {
        for (Renderer* r : FindObjectsOfType<Renderer>())
            if (r->isActiveAndEnabled()) AddRendererMesh(*r);
    }

    void Cameras() {
        PresentSystem* present = PresentSystem::Find();
        if (!present) return;
        std::vector<Camera*> cameras;
        for (Camera* c : present->Cameras())
            if (c->gameObject().activeInHierarchy()) cameras.push_back(c);
        std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
        for (Camera* c : cameras) AddView(*c);
    }

    void Canvases() {
        std::vector<ui::Canvas*> canvases;
        for (ui::Canvas* c : FindObjectsOfType<ui::Canvas>())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](ui::Canvas* a, ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        for (ui::Canvas* canvas : canvases) {
            // A world-space canvas needs the camera it is seen through.
            if (canvas->renderMode == ui::Canvas::RenderMode::WorldSpace && !canvas->EventCamera()) continue;
            for (ui::Graphic* g : canvas->GetComponentsInChildren<ui::Graphic>(false))
                if (g->isActiveAndEnabled()) AddWidget(*canvas, *g);
        }
    }

private:
    // The colour of what an object shows: its (or its nearest parent's) renderer's first
    // material, else one from the name of the body it belongs to, or its own.
    static Color SurfaceColor(GameObject& go, const GameObject& owner) {
        for (GameObject* g = &go; g; g = g->parent())
            if (auto* r = g->GetComponent<Renderer>())
                if (Material* m = r->sharedMaterial()) {
                    if (m->HasProperty(Material::MainColor)) return m->color();
                    return CaptureLook::FromName(m->name);
                }
        std::string_view name = owner.name;
        if (name.size() > sizeof(kCloneSuffix) - 1 && name.ends_with(kCloneSuffix))
            name.remove_suffix(sizeof(kCloneSuffix) - 1);
        return CaptureLook::FromName(name);
    }

    // Adds local triangles placed by `toWorld`, or skips them all when one is not a number.
    template <class Place>
    void Emit(const capture::TriangleList& local, Place toWorld, const Color& base, int layer, bool closed,
              const GameObject& go) {
        if (local.empty()) return;
        if (layer < 0 || layer >= Camera::LayerCount) return;
        world.clear();
        for (const Vector3& p : local) {
            const Vector3 w = toWorld(p);
            if (!Finite(w)) {
                Report(go, fmt::format(kNotANumber, PathOf(go), "shape"));
                return;
            }
            world.push_back(w);
        }
        FrameDrawing::Triangles& into = closed ? frame.layers[size_t(layer)].closed : frame.layers[size_t(layer)].open;
        for (size_t i = 0; i + 2 < world.size(); i += 3) {
            const Vector3 n = glm::cross(world[i + 1] - world[i], world[i + 2] - world[i]);
            const float len = glm::length(n);
            const auto rgba = CaptureLook::Bytes(CaptureLook::Shade(base, len > 0 ? n / len : Vec::Up, !closed));
            for (size_t k = 0; k < 3; ++k) {
                into.positions.insert(into.positions.end(), {world[i + k].x, world[i + k].y, world[i + k].z});
                into.colors.insert(into.colors.end(), rgba.begin(), rgba.end());
            }
        }
    }

    bool PoseIsFinite(const GameObject& go) {
        if (Finite(go.transform().localToWorldMatrix())) return true;
        Report(go, fmt::format(kNotANumber, PathOf(go), "transform"));
        return false;
    }

    void AddCollider(Collider& c) {
        GameObject& go = c.gameObject();
        if (!PoseIsFinite(go)) return;
        const Transform& t = go.transform();
        const Vector3 s = t.lossyScale(), as = glm::abs(s);
        local.clear();
        bool closed = true;
        if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
            capture::AddBox(local, box->center() * s, glm::abs(box->size() * s) * 0.5f);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
            capture::AddCapsule(local, sphere->center() * s, std::fabs(sphere->radius()) * std::max({as.x, as.y, as.z}), 0, 1);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
            const int axis = capsule->direction() >= 0 && capsule->direction() <= 2 ? capsule->direction() : 1;
            const float r = std::fabs(capsule->radius()) * std::max(as[(axis + 1) % 3], as[(axis + 2) % 3]);
            const float length = std::fabs(capsule->height()) * as[axis];
            capture::AddCapsule(local, capsule->center() * s, r, std::max(length - 2 * r, 0.f), axis);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
            const Mesh* shared = mesh->sharedMesh();
            const std::vector<Vector3>& vertices = shared ? shared->vertices : mesh->vertices();
            scaled.clear();
            for (const Vector3& v : vertices) scaled.push_back(v * s);
            if (mesh->convex()) {
                capture::AddHull(local, scaled);
            } else {
                capture::AddMesh(local, scaled, shared ? shared->triangles : mesh->triangles());
                closed = false;
            }
        } else if (auto* terrain = dynamic_cast<TerrainCollider*>(&c)) {
            capture::AddHeightField(local, terrain->resolution(), terrain->heights(), glm::abs(terrain->size() * s));
            closed = false;
        }
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        Rigidbody* body = c.attachedRigidbody();
        Emit(local, [&](const Vector3& p) { return position + rotation * p; },
             SurfaceColor(go, body ? body->gameObject() : go), go.layer(), closed, go);
    }

    void AddRendererMesh(Renderer& r) {
        const Mesh* mesh = nullptr;
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r))
            mesh = skinned->sharedMesh.Get();
        else if (auto* filter = r.GetComponent<MeshFilter>())
            mesh = filter->sharedMesh.Get();
        if (!mesh) return;
        GameObject& go = r.gameObject();
        if (!PoseIsFinite(go)) return;
        local.clear();
        capture::AddMesh(local, mesh->vertices, mesh->triangles);
        const Matrix4 m = go.transform().localToWorldMatrix();
        Emit(local, [&](const Vector3& p) { return Vector3(m * glm::vec4(p, 1)); }, SurfaceColor(go, go), go.layer(),
             false, go);
    }

    void AddView(Camera& c) {
        GameObject& go = c.gameObject();
        const Transform& t = go.transform();
        const char* fault = nullptr;
        if (!(std::isfinite(c.fieldOfView) && c.fieldOfView > 0 && c.fieldOfView < 180))
            fault = "its field of view is not between 0 and 180 degrees";
        else if (!(std::isfinite(c.nearClipPlane) && c.nearClipPlane > 0))
            fault = "its near clip plane is not above 0";
        else if (!(std::isfinite(c.farClipPlane) && c.farClipPlane > c.nearClipPlane))
            fault = "its far clip plane is not beyond the near one";
        else if (!Finite(t.position()) || !Finite(Vector3(t.rotation().x, t.rotation().y, t.rotation().z)) ||
                 !std::isfinite(t.rotation().w))
            fault = "its transform is not a number";
        if (fault) {
            Report(c, fmt::format(kBadCamera, PathOf(go), fault));
            return;
        }
        const Vector4 px = c.pixelRect();
        FrameDrawing::View view;
        view.x = static_cast<int>(std::lround(px.x * scale));
        view.y = static_cast<int>(std::lround(px.y * scale));
        view.width = std::min(static_cast<int>(std::lround((px.x + px.z) * scale)), frame.width) - view.x;
        view.height = std::min(static_cast<int>(std::lround((px.y + px.w) * scale)), frame.height) - view.y;
        if (view.width < 1 || view.height < 1) return;   // a viewport too small to hold a pixel
        // The camera looks along +z; the projection's eye looks along -z: the view mirrors z.
        const Matrix4 eye = glm::translate(Matrix4(1.f), t.position()) * glm::mat4_cast(t.rotation());
        const Matrix4 flip = glm::scale(Matrix4(1.f), Vector3{1, 1, -1});
        const Matrix4 projection =
            glm::perspective(c.fieldOfView * Math::Deg2Rad, px.z / px.w, c.nearClipPlane, c.farClipPlane);
        view.viewProjection = projection * flip * glm::inverse(eye);
        view.cullingMask = static_cast<uint32_t>(c.cullingMask);
        frame.views.push_back(view);
    }

    static float GroupAlpha(GameObject& go) {
        float alpha = 1;
        for (GameObject* g = &go; g; g = g->parent())
            if (auto* group = g->GetComponent<ui::CanvasGroup>()) {
                alpha *= std::isfinite(group->alpha) ? Math::Clamp01(group->alpha) : 0.f;
                if (group->ignoreParentGroups) break;
            }
        return alpha;
    }

    void AddWidget(ui::Canvas& canvas, ui::Graphic& g) {
        ui::RectTransform* rect = g.rectTransform();
        if (!rect) return;
        Color color = g.color;
        color.a *= GroupAlpha(g.gameObject());
        if (!(color.a > 0)) return;
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        Camera* cam = canvas.EventCamera();
        float x0 = Math::Infinity, y0 = Math::Infinity, x1 = -Math::Infinity, y1 = -Math::Infinity;
        for (Vector3 corner : corners) {
            if (cam) corner = cam->WorldToScreenPoint(corner);
            x0 = std::min(x0, corner.x);
            y0 = std::min(y0, corner.y);
            x1 = std::max(x1, corner.x);
            y1 = std::max(y1, corner.y);
        }
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
            Report(g, fmt::format(kNotANumber, PathOf(g.gameObject()), "rectangle"));
            return;
        }
        x0 *= scale, y0 *= scale, x1 *= scale, y1 *= scale;
        const auto rgba = CaptureLook::Bytes(color);
        if (dynamic_cast<ui::Text*>(&g)) {
            // A text shows as the frame of its box.
            const float w = std::max(1.f, std::round(kTextLine * scale));
            frame.overlay.push_back({x0, y0, x1, y0 + w, rgba});
            frame.overlay.push_back({x0, y1 - w, x1, y1, rgba});
            frame.overlay.push_back({x0, y0, x0 + w, y1, rgba});
            frame.overlay.push_back({x1 - w, y0, x1, y1, rgba});
            return;
        }
        if (auto* image = dynamic_cast<ui::Image*>(&g); image && image->type == ui::Image::Type::Filled) {
            // A bar filled part way shows that part, from the side it fills from.
            const float f = image->fillAmount();
            if (image->fillMethod == ui::Image::FillMethod::Horizontal) {
                if (image->fillOrigin == 1) x0 = x1 - (x1 - x0) * f; else x1 = x0 + (x1 - x0) * f;
            } else if (image->fillMethod == ui::Image::FillMethod::Vertical) {
                if (image->fillOrigin == 1) y0 = y1 - (y1 - y0) * f; else y1 = y0 + (y1 - y0) * f;
            }
            if (!(f > 0)) return;
        }
        frame.overlay.push_back({x0, y0, x1, y1, rgba});
    }

    FrameDrawing& frame;
    float scale;
    std::unordered_set<uint64_t>& reported;
    capture::TriangleList local, world;
    std::vector<Vector3> scaled;
};

}  // namespace

namespace CaptureLook {

Color Sky() { return {0.62f, 0.76f, 0.88f, 1}; }

Color FromName(std::string_view name) {
    // FNV-1a: the same name gives the same colour in every run and on every machine.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    const float hue = static_cast<float>(h % 360u) / 60.f;
    const float saturation = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.f;
    const float value = 0.6f + static_cast<float>((h >> 17) % 30u) / 100.f;
    const float c = value * saturation;
    const float x = c * (1 - std::fabs(std::fmod(hue, 2.f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

Color Shade(const Color& base, const Vector3& normal, bool twoSided) {
    float facing = glm::dot(normal, -kLightTravel);
    if (twoSided) facing = std::fabs(facing);
    const float light = kAmbient + kDiffuse * std::max(0.f, std::isfinite(facing) ? facing : 0.f);
    return {base.r * light, base.g * light, base.b * light, 1};
}

std::array<uint8_t, 4> Bytes(const Color& c) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround((std::isfinite(v) ? Math::Clamp01(v) : 0.f) * 255.f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace CaptureLook

FrameDrawing GatherFrame(int width, int height, float scale, std::unordered_set<uint64_t>& reported) {
    FrameDrawing frame;
    frame.width = width;
    frame.height = height;
    Gatherer g(frame, scale, reported);
    g.Colliders();
    g.Renderers();
    g.Cameras();
    g.Canvases();
    return frame;
}

}  // namespace engine
