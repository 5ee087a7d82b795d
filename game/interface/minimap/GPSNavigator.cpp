/*
 * Turns world positions into map positions and lays out the player marker, legend and object icons
 * from them. Enabling measures the reference spans, which CalculateScreenPosition then relies on,
 * and takes on the objects that were waiting for a map. Zooming only stores new scales; RefreshMap
 * applies them, driven by either FixedUpdate or OnGUI. Icons live in mapObjects from
 * ProjectTransform until StopTransformProjection, or until RefreshMap finds their object gone.
 */
#include "game/interface/minimap/GPSNavigator.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "game/interface/common/HostRegistry.h"
#include "game/interface/minimap/MapProjectable.h"

namespace hunt {
namespace {

constexpr const char* kNoIcon = "{} : cannot make a map icon for {}: the icon template is missing";

engine::Vector3 WorldOf(const engine::Ref<engine::GameObject>& go) {
    const auto* g = go.Get();
    return g ? g->transform().position() : engine::Vec::Zero;
}

engine::Vector3 MapOf(const engine::Ref<engine::ui::RectTransform>& rect) {
    const auto* r = rect.Get();
    return r ? r->transform().localPosition() : engine::Vec::Zero;
}

// Map units per world unit; nothing when the reference points coincide.
float Ratio(float map, float world) { return world > 0 ? map / world : 0.f; }

}  // namespace

// An infinite, NaN or below 1 setting gives 1, so the clamps to 1..MaxZoom() never get an inverted
// range.
float GPSNavigator::MaxZoom() const { return std::isfinite(maxZoomFactor) ? std::max(maxZoomFactor, 1.f) : 1.f; }

// The legend gets the reciprocal scale: at factor 4 it is 0.25, and 4 * 0.25 = 1 cancels the map's
// enlargement. NaN is caught first because a clamp need not remove it.
void GPSNavigator::ZoomFactor(float value) {
    zoomFactor = std::isnan(value) ? 1.f : engine::Math::Clamp(value, 1.f, MaxZoom());
    mapScale = {zoomFactor, zoomFactor, zoomFactor};
    legendZoomFactor = 1.f / zoomFactor;
    legendScale = {legendZoomFactor, legendZoomFactor, legendZoomFactor};
}

void GPSNavigator::OnEnable() {
    // The world points are sampled only here, so moving one later has no effect until the next
    // enabling.
    const engine::Vector3 bl = WorldOf(bottomLeft.pos3dTransform), br = WorldOf(bottomRight.pos3dTransform),
                          tr = WorldOf(topRight.pos3dTransform);
    const engine::Vector3 bl2 = MapOf(bottomLeft.pos2dTransform), br2 = MapOf(bottomRight.pos2dTransform),
                          tr2 = MapOf(topRight.pos2dTransform);
    xDistance3d = std::fabs(br.x - bl.x);
    yDistance3d = std::fabs(tr.z - br.z);
    xDistance2d = std::fabs(br2.x - bl2.x);
    yDistance2d = std::fabs(tr2.y - br2.y);
    bottomRightPointPosition = {br.x, 0, br.z};
    targetZoom = MaxZoom();
    ZoomFactor(MaxZoom());   // the map opens fully zoomed in
    if (auto* t = targetTransform.Get()) t->gameObject().SetActive(false);
    canvas = GetComponentInParent<engine::ui::Canvas>();
    // Map() is asked again because a waiting object may by now belong to another navigator.
    for (auto& waiting : HostRegistry<GPSNavigator, MapProjectable>::HostEnabled(*this))
        if (MapProjectable* p = waiting.Get(); p && p->isActiveAndEnabled() && p->Map() == this) p->ProjectOn(*this);
}

// Registered icons stay in mapObjects; each object still unregisters itself through its own
// OnDisable, even while this map is off.
void GPSNavigator::OnDisable() {
    HostRegistry<GPSNavigator, MapProjectable>::HostDisabled(*this);
    if (zoom.Valid()) StopCoroutine(zoom);
}

// Offsets are measured from the bottom right corner. With 1000 world units across 500 map units
// the ratio is 0.5, so a point 200 units west of the corner lands 100 map units to its left. World
// z becomes map y.
engine::Vector3 GPSNavigator::CalculateScreenPosition(const engine::Vector3& p) const {
    const engine::Vector3 br2 = MapOf(bottomRight.pos2dTransform);
    const engine::Vector3& br = bottomRightPointPosition;
    return {br2.x - std::fabs(br.x - p.x) * Ratio(xDistance2d, xDistance3d),
            br2.y + (p.z - br.z) * Ratio(yDistance2d, yDistance3d), 0};
}

engine::GameObject* GPSNavigator::ProjectTransform(MapProjectable& projectable) {
    if (auto* held = mapObjects.Find(projectable.Id())) {
        if (auto* icon = held->Get()) return &icon->gameObject();
        mapObjects.Remove(projectable.Id());   // its icon went away: make a new one
    }
    engine::GameObject* original = objectTemplate.Get();
    if (!original) {
        engine::Log::Error(fmt::format(kNoIcon, name(), projectable.name()));
        return nullptr;
    }
    engine::Transform* parent = container ? &container->transform() : &transform();
    engine::GameObject* made = engine::Instantiate(*original, parent);
    if (!made) return nullptr;
    auto* rect = made->GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = &made->AddComponent<engine::ui::RectTransform>();
    mapObjects.Add(projectable, rect);
    return made;
}

// An entry whose icon is already gone is still removed and counts as success.
bool GPSNavigator::StopTransformProjection(MapProjectable& projectable) {
    auto* held = mapObjects.Find(projectable.Id());
    if (!held) return false;
    if (auto* icon = held->Get()) engine::Destroy(&icon->gameObject());
    mapObjects.Remove(projectable.Id());
    return true;
}

engine::ui::RectTransform* GPSNavigator::IconOf(const MapProjectable& projectable) const {
    const auto* held = mapObjects.Find(projectable.Id());
    return held ? held->Get() : nullptr;
}

// Steps from targetZoom rather than the current factor, so quick presses add up: two presses while
// heading for 3 head for 5.
void GPSNavigator::ZoomIn() {
    targetZoom = engine::Math::Clamp(targetZoom + 1, 1.f, MaxZoom());
    StartZoom();
}

void GPSNavigator::ZoomOut() {
    targetZoom = engine::Math::Clamp(targetZoom - 1, 1.f, MaxZoom());
    StartZoom();
}

void GPSNavigator::StartZoom() {
    // A running zoom must stop first, or two routines would both write the factor.
    if (zoom.Valid()) StopCoroutine(zoom);
    zoom = StartCoroutine(Zoom());
}

engine::Routine GPSNavigator::Zoom() {
    co_await engine::NextFrame();
    const float start = zoomFactor;
    float timer = zoomTime;
    while (timer >= 0) {
        // The share of the way still to go, from 1 down to 0. Going from 1 to 2 over 0.2 s, a
        // timer of 0.1 gives 0.5 and a factor of 1.5. A zero zoomTime gives 0, which jumps to the
        // target without dividing by zero.
        const float left = zoomTime > 0 ? engine::Math::Clamp01(timer / zoomTime) : 0.f;
        ZoomFactor(targetZoom + (start - targetZoom) * left);
        co_await engine::WaitSeconds(engine::Time::fixedDeltaTime());
        timer -= engine::Time::fixedDeltaTime();
    }
    ZoomFactor(targetZoom);   // the steps rarely land on 0: end exactly where it was heading
}

// The point is computed once per call, so the marker does not follow a moving destination. Null
// hides the marker and keeps the last stored point.
void GPSNavigator::SetTarget(engine::GameObject* destination) {
    auto* marker = targetTransform.Get();
    if (!marker) return;
    marker->gameObject().SetActive(destination != nullptr);
    if (!destination) return;
    targetScreenPosition = CalculateScreenPosition(destination->transform().position());
    marker->transform().localPosition(targetScreenPosition);
}

void GPSNavigator::FixedUpdate() {
    if (calculateOnFixedUpdate) RefreshMap();
}

void GPSNavigator::OnGUI() {
    if (!calculateOnFixedUpdate) RefreshMap();
}

// Reads minimapRect unchecked when holding an icon, so the caller must have made sure it is set,
// as RefreshMap does.
void GPSNavigator::PlaceIcon(const MapProjectable& projectable, engine::ui::RectTransform& icon,
                             const engine::Vector3& q) const {
    if (!projectable.holdInMap) {
        icon.transform().localPosition(q);
        return;
    }
    const engine::Vector3 m = minimapRect->transform().localPosition();
    const float maskWidth = maskRect ? maskRect->rect().width : 0.f;
    const float radius = maskWidth * 0.5f - icon.rect().width * 0.5f;
    engine::Vector3 w = q + m;
    const float length = glm::length(w);
    // A mask 200 wide and an icon 20 wide give a radius of 90; a vector of length 120 is scaled by
    // 0.75 back to 90. The length test avoids dividing by zero.
    if (length * length > radius * radius && length > 0) w = w * (std::max(radius, 0.f) / length);
    icon.transform().localPosition(w - m);
}

void GPSNavigator::RefreshMap() {
    engine::ui::RectTransform* map = minimapRect.Get();
    engine::GameObject* player = target.Get();
    if (!map || !player) return;
    const engine::Vector3 p = CalculateScreenPosition(player->transform().position());
    map->transform().localScale(mapScale);
    if (type == MapType::STATIC || type == MapType::DYNAMIC) {
        auto* marker = positionRect.Get();
        if (type == MapType::STATIC) {
            if (marker) marker->transform().localPosition(p);
        } else {
            // The map's scale multiplies p, so the shift must too: at zoom 2 and p = (30, 40) the
            // map moves to (-60, -80), bringing the player's point to the origin, where the marker
            // sits.
            map->transform().localPosition(-zoomFactor * p);
            if (marker) marker->transform().localPosition(engine::Vec::Zero);
        }
        const float heading = player->transform().eulerAngles().y;
        if (marker) marker->transform().localEulerAngles({0, 0, -(heading + rotationOffset.y)});
    }
    for (auto& legend : legendIcons)
        if (auto* l = legend.Get()) l->transform().localScale(legendScale);
    const auto& registered = mapObjects.All();
    for (auto it = registered.begin(); it != registered.end();) {
        const engine::ObjectId id = it->Id();
        const MapProjectable* projectable = it->Get();
        // The id is copied and the iterator advanced first, because Remove below erases the
        // current entry.
        ++it;   // the entry may go below
        engine::ui::RectTransform* icon = mapObjects.Find(id)->Get();
        if (!projectable) {
            // Its object went away without unregistering: its icon goes with it.
            if (icon) engine::Destroy(&icon->gameObject());
            mapObjects.Remove(id);
            continue;
        }
        if (const engine::GameObject* self = projectable->selfTransform.Get(); self && icon)
            PlaceIcon(*projectable, *icon, CalculateScreenPosition(self->transform().position()));
    }
}

}  // namespace hunt
