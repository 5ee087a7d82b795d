#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// Gathers the player's consent for ads through the consent platform, pausing the game while the
// platform's form is up, and shows the privacy options form on request.
class AdsConsentController : public engine::Behaviour {
    ENGINE_TYPE(AdsConsentController, engine::Behaviour)
public:
    using Done = std::function<void(std::optional<std::string> error)>;

    // Whether ads may be requested now.
    static bool CanRequestAds();

    // Refreshes the consent information, then, unless ads may already be requested, shows the
    // platform's form when it requires one; `done` gets the error of whichever step failed.
    void GatherConsent(Done done);
    void ShowPrivacyOptionsForm(Done done);

    static void Describe(engine::FieldTable<AdsConsentController>&) {}
};

}  // namespace hunt
