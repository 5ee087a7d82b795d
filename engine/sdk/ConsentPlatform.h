#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/sdk/Seam.h"

namespace engine::sdk {

// The consent platform: what the player agreed to for ads, and the forms that ask. Every callback
// arrives on the main thread at a later frame, never inside the call. An error is a message; none
// means success.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus status);

using ConsentCallback = std::function<void(std::optional<std::string> error)>;

class ConsentPlatform : public Seam<ConsentPlatform> {
public:
    virtual ~ConsentPlatform() = default;

    // Refreshes the consent information (the user is not tagged as under the age of consent).
    virtual void Update(ConsentCallback /*done*/) {}
    virtual ConsentStatus Status() const { return ConsentStatus::Unknown; }
    // Whether ads may be requested now: consent obtained or not required.
    virtual bool CanRequestAds() const { return false; }
    // Loads the consent form and shows it when the status requires it; `done` once it is answered.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback /*done*/) {}
    virtual void ShowPrivacyOptionsForm(ConsentCallback /*done*/) {}
};

}  // namespace engine::sdk
