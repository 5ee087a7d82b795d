#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/PassList.h"

namespace engine {

class Animation;
class AudioSource;
class Camera;
class Material;
class Renderer;

// The per-runtime side of the present state objects: the enabled clip players, audio sources,
// renderers and cameras, and the material copies made at run time. Once a frame, at the start of
// the frame after input, it advances clips (scaled time) and sources (real time), then re-checks
// every renderer's visibility against the enabled cameras and reports the changes.
class PresentSystem final : public RuntimeService {
public:
    PresentSystem();   // hooks its frame pass into the current runtime
    ~PresentSystem() override;

    static PresentSystem& Get();    // of the current runtime, made on first use
    static PresentSystem* Find();   // null while there is none

    // Material copies live as long as the runtime, as loaded assets do.
    Material* Keep(std::unique_ptr<Material> material);
    // Frees a kept copy (a renderer's own, as the renderer goes); others are left alone.
    void Release(Material* material);
    size_t KeptMaterials() const { return kept.size(); }

    // Forces every renderer without an override of its own visible or invisible (tests);
    // none hands visibility back to the cameras. Applied on the next frame.
    void ForceAllVisible(std::optional<bool> visible) { forcedVisibility = visible; }
    std::optional<bool> ForcedVisibility() const { return forcedVisibility; }

    const std::vector<Camera*>& Cameras() const { return cameras; }   // enabled, in enable order

    void Register(Animation& a);
    void Unregister(Animation& a);
    void Register(AudioSource& s);
    void Unregister(AudioSource& s);
    void Register(Renderer& r);
    void Unregister(Renderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);

    // One pass: clips, sources, then visibility. Run by the runtime at the start of each frame.
    void Tick();

private:
    PassList<Animation> animations;
    PassList<AudioSource> sources;
    PassList<Renderer> renderers;
    std::vector<Camera*> cameras;   // a handful: kept dense for the visibility tests
    std::vector<std::unique_ptr<Material>> kept;
    std::optional<bool> forcedVisibility;
};

}  // namespace engine
