#include "engine/present/PresentSystem.h"

#include <algorithm>

#include "engine/present/Animation.h"
#include "engine/present/AudioListener.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Camera.h"
#include "engine/present/Material.h"
#include "engine/present/Renderer.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

PresentSystem::PresentSystem() {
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
    kept.push_back(std::move(material));
    return kept.back().get();
}

void PresentSystem::Register(Animation& a) { AddOnce(animations, &a); }
void PresentSystem::Unregister(Animation& a) { RemoveFrom(animations, &a); }
void PresentSystem::Register(AudioSource& s) { AddOnce(sources, &s); }
void PresentSystem::Unregister(AudioSource& s) { RemoveFrom(sources, &s); }
void PresentSystem::Register(Renderer& r) { AddOnce(renderers, &r); }
void PresentSystem::Unregister(Renderer& r) { RemoveFrom(renderers, &r); }
void PresentSystem::Register(Camera& c) { AddOnce(cameras, &c); }
void PresentSystem::Unregister(Camera& c) { RemoveFrom(cameras, &c); }

void PresentSystem::Tick() {
    // Advancing runs no game code, so the lists cannot change under these two loops.
    const float scaled = Time::deltaTime();
    for (Animation* a : animations) a->Advance(scaled);
    if (!AudioListener::pause()) {
        const float real = Time::unscaledDeltaTime();
        for (AudioSource* s : sources) s->Advance(real);
    }
    // Visibility reports run the game's handlers, which may enable, disable or add renderers.
    std::vector<Ref<Renderer>> snapshot(renderers.begin(), renderers.end());
    for (auto& ref : snapshot) {
        Renderer* r = ref.Get();
        if (!r || std::find(renderers.begin(), renderers.end(), r) == renderers.end()) continue;
        r->UpdateVisibility(cameras, forcedVisibility);
    }
}

}  // namespace engine
