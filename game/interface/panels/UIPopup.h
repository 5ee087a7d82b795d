#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/interface/panels/TimedPopup.h"

namespace hunt {

// The scene's message popup: a title and a message shown for a while.
class UIPopup : public engine::Behaviour {
    ENGINE_TYPE(UIPopup, engine::Behaviour)
public:
    engine::Ref<engine::ui::RectTransform> popupTransform;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> message;

    static UIPopup* Instance() { return instance.Get(); }

    // Shows the message on the live popup; nothing without one.
    static void ShowPopup(const std::string& title, const std::string& message, bool localized, float time, float fadeTime);
    void Show(const std::string& titleText, const std::string& messageText, bool localized, float time, float fadeTime);

    TimedPopup* timedPopup() const { return popup.Get(); }

    static void Describe(engine::FieldTable<UIPopup>& t) {
        t.Field("popupTransform", &UIPopup::popupTransform).Field("title", &UIPopup::title);
        t.Field("message", &UIPopup::message);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Ref<UIPopup> instance;
    engine::Ref<TimedPopup> popup;
};

}  // namespace hunt
