/*
 * Listens to the button on the same object while enabled and sends one analytics event per press;
 * the listener id kept from enabling lets disabling remove just that handler.
 */
#include "game/interface/rating/GUIAnalyticsButton.h"

#include "engine/core/GameObject.h"
#include "game/services/analytics/AnalyticsConsent.h"

namespace hunt {

void GUIAnalyticsButton::OnEnable() {
    button = gameObject().GetComponent<engine::ui::Button>();
    if (auto* b = button.Get()) listener = b->onClick.AddListener([this] { OnClick(); });
}

void GUIAnalyticsButton::OnDisable() {
    if (auto* b = button.Get(); b && listener) b->onClick.RemoveListener(listener);
    listener = 0;
}

void GUIAnalyticsButton::OnClick() {
    engine::sdk::EngineAnalytics::Parameters parameters;
    // An empty arg sends the event without parameters.
    if (!arg.empty()) parameters["arg"] = arg;
    SendAnalyticsEvent(eventName, parameters);
}

}  // namespace hunt
