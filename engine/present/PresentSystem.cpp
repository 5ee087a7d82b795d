/*
 * Advances animations, sounds and renderer visibility from one frame task, and owns the materials
 * handed to Keep. The constructor adds the task, which calls Tick; components join and leave the
 * lists through Register and Unregister. The camera list also serves the visibility step.
 */
#include "engine/present/PresentSystem.h"

#include <algorithm>

#include "engine/present/Animation.h"
#include "engine/present/AudioListener.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Camera.h"
#include "engine/present/Material.h"
#include "engine/present/Renderer.h"

namespace engine {

PresentSystem::PresentSystem() {
    // The task holds a bare this, so it must not run after the system is destroyed.
    Runtime::Current().AddFrameTask([this] {
        Tick();
        return true;
    });
}

PresentSystem::~PresentSystem() = default;

PresentSystem& PresentSystem::Get() { return Runtime::Current().Service<PresentSystem>(); }

PresentSystem* PresentSystem::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<PresentSystem>() : nullptr;
}

Material* PresentSystem::Keep(std::unique_ptr<Material> material) {
    // The slot is the index the push below will fill. The raw pointer returned stays valid as the
    // vector grows, since only the owning pointers move.
    material->keptSlot = static_cast<int32_t>(kept.size());
    kept.push_back(std::move(material));
    return kept.back().get();
}

void PresentSystem::Release(Material* material) {
    if (!material || material->keptSlot < 0) return;
    const auto slot = static_cast<size_t>(material->keptSlot);
    // Refuses a material whose slot now holds another one.
    if (slot >= kept.size() || kept[slot].get() != material) return;
    // Swap-remove: the last copy takes the freed place.
    std::swap(kept[slot], kept.back());
    // With three kept, releasing slot 0 moves the material from slot 2 there and renumbers it to
    // 0; the pop then destroys the released one. Releasing the last one swaps it with itself.
    kept[slot]->keptSlot = static_cast<int32_t>(slot);
    kept.pop_back();
}

void PresentSystem::Register(Animation& a) { animations.Add(a, a.presentSlot); }
void PresentSystem::Unregister(Animation& a) { animations.Remove(a.presentSlot); }
void PresentSystem::Register(AudioSource& s) { sources.Add(s, s.presentSlot); }
void PresentSystem::Unregister(AudioSource& s) { sources.Remove(s.presentSlot); }
void PresentSystem::Register(Renderer& r) { renderers.Add(r, r.presentSlot); }
void PresentSystem::Unregister(Renderer& r) { renderers.Remove(r.presentSlot); }

void PresentSystem::Register(Camera& c) {
    // Added once, at the end: Camera::main takes the first match, so the order counts, and removal
    // erases in place to keep it.
    if (std::find(cameras.begin(), cameras.end(), &c) == cameras.end()) cameras.push_back(&c);
}

void PresentSystem::Unregister(Camera& c) {
    auto it = std::find(cameras.begin(), cameras.end(), &c);
    if (it != cameras.end()) cameras.erase(it);
}

void PresentSystem::Tick() {
    // Advancing runs no game code; visibility reports run the game's handlers, which may enable,
    // disable or add renderers: those added wait for the next frame, those removed are skipped.
    const float scaled = Time::deltaTime();
    animations.Each([scaled](Animation& a) { a.Advance(scaled); });
    if (!AudioListener::pause()) {
        // Sounds use unscaled time, so slowing the game does not slow them; a listener pause
        // leaves their playTime where it is.
        const float real = Time::unscaledDeltaTime();
        sources.Each([real](AudioSource& s) { s.Advance(real); });
    }
    // Runs last, so the handlers find animations and sounds already advanced.
    renderers.Each([this](Renderer& r) { r.UpdateVisibility(cameras, forcedVisibility); });
}

}  // namespace engine
