#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/present/Renderer.h"

namespace hunt {

// Reports when one of an animal's renderers comes into or goes out of view, so the animal only
// animates while it is seen.
class AnimalRenderer : public engine::Behaviour {
    ENGINE_TYPE(AnimalRenderer, engine::Behaviour)
public:
    using VisibleStateDelegate = engine::Event<engine::Renderer&, bool>;
    VisibleStateDelegate onVisibleStateChanged{"AnimalRenderer.onVisibleStateChanged"};

protected:
    void OnEnable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void Report(bool visible);
    engine::Ref<engine::Renderer> selfRenderer;
};

}  // namespace hunt
