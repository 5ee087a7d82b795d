#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/CanvasGroup.h"

namespace hunt {

// A panel that shows and hides with a fade of its canvas group (and optionally a scale), on
// scaled time, so a paused game leaves it where it stands.
class GUIGroup : public engine::Behaviour {
    ENGINE_TYPE(GUIGroup, engine::Behaviour)
public:
    enum class Stage : int32_t { NONE = 0, SHOWING = 1, SHOWN = 2, HIDING = 3 };

    bool autoShow = false;
    bool fade = true;
    float fadeDuration = 0.1f;   // 0 or less: showing and hiding are immediate
    bool useScale = false;
    float minScale = 0.5f;
    float maxScale = 1;
    engine::Ref<engine::ui::CanvasGroup> group;
    float timer = 0;   // 0 fully hidden, fadeDuration fully shown
    Stage stage = Stage::NONE;

    bool IsShown() const;   // the panel's own active flag
    engine::ui::CanvasGroup* Group();

    // Activates a hidden panel and fades it in; a panel fading out turns back from where it stands.
    void Show();
    void Show(float delay);   // after `delay` scaled seconds, even while the panel is hidden
    void Hide();
    void Hide(float delay);
    void SetVisible(bool visible);

    virtual void OnHidden();
    virtual void OnShown();
    virtual void Refresh();

    static void Describe(engine::FieldTable<GUIGroup>& t) {
        t.Field("autoShow", &GUIGroup::autoShow).Field("fade", &GUIGroup::fade);
        t.Field("fadeDuration", &GUIGroup::fadeDuration).Field("useScale", &GUIGroup::useScale);
        t.Field("minScale", &GUIGroup::minScale).Field("maxScale", &GUIGroup::maxScale);
        t.Field("group", &GUIGroup::group).Field("timer", &GUIGroup::timer).Field("stage", &GUIGroup::stage);
        t.Method("Show", static_cast<void (GUIGroup::*)()>(&GUIGroup::Show));
        t.Method("Hide", static_cast<void (GUIGroup::*)()>(&GUIGroup::Hide));
        t.Method("Show", static_cast<void (GUIGroup::*)(float)>(&GUIGroup::Show));   // a bound delay picks these
        t.Method("Hide", static_cast<void (GUIGroup::*)(float)>(&GUIGroup::Hide));
        t.Method("SetVisible", &GUIGroup::SetVisible);
    }

protected:
    void OnEnable() override;
    void LateUpdate() override;

    bool Fades() const;   // fading on, over a time longer than nothing
    float FadeRatio() const;   // 0 hidden .. 1 shown

private:
    void ShowSteps();
};

}  // namespace hunt
