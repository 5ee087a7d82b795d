#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/present/Camera.h"

namespace engine::ui {

// The root of a tree of widgets. An overlay canvas covers the screen with one canvas unit per
// pixel times the scale factor: its widgets' world positions are screen pixels. A camera canvas
// stands `planeDistance` in front of its camera and fills its view; without a camera it behaves
// as an overlay. The canvas keeps its own rectangle and pose in step with the screen each frame.
class Canvas final : public Component {
    ENGINE_TYPE(Canvas, Component)
public:
    enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    float scaleFactor = 1;   // pixels per canvas unit; a value that is not above 0 counts as 1
    int sortingOrder = 0;    // higher canvases are hit first

    bool isRootCanvas() const;
    Canvas* rootCanvas();   // the topmost canvas above, itself included
    float ScaleFactor() const;
    // The camera that turns screen points into this canvas's plane; null for an overlay.
    Camera* EventCamera() const;
    // Puts a root canvas's rectangle and pose where the screen and the camera are now.
    void Refresh();

    static void Describe(FieldTable<Canvas>& t) {
        t.Field("renderMode", &Canvas::renderMode).Field("worldCamera", &Canvas::worldCamera);
        t.Field("planeDistance", &Canvas::planeDistance).Field("scaleFactor", &Canvas::scaleFactor);
        t.Field("sortingOrder", &Canvas::sortingOrder);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace engine::ui
