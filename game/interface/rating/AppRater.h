#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Button.h"
#include "game/interface/panels/GUIGroup.h"

namespace hunt {

// Asks for a star rating, then offers the store's page for a good one or a support mail for a
// poor one.
class AppRater : public engine::Behaviour {
    ENGINE_TYPE(AppRater, engine::Behaviour)
public:
    engine::Ref<GUIGroup> mainUI;
    int rateTreshold = 2;   // the highest rating that counts as poor
    engine::Ref<engine::ui::Button> emailButton;
    engine::Ref<engine::ui::Button> rateButton;
    std::string email;      // the support address

    // The enabled rater, or none.
    static AppRater* Instance() { return instance.Get(); }

    void Show();
    void Hide();
    // 0 is no star; a poor rating shows the mail button, a good one the store button.
    void OnRatingChanged(int rating);
    void OpenMarketPage();
    void SendEmail();

    // mailto:<email>?subject=<product> v<version>, the address and the subject percent-encoded.
    std::string EmailLink() const;

    static void Describe(engine::FieldTable<AppRater>& t) {
        t.Field("mainUI", &AppRater::mainUI)
            .Field("rateTreshold", &AppRater::rateTreshold)
            .Field("emailButton", &AppRater::emailButton)
            .Field("rateButton", &AppRater::rateButton)
            .Field("email", &AppRater::email);
        t.Method("Show", &AppRater::Show)
            .Method("Hide", &AppRater::Hide)
            .Method("OnRatingChanged", &AppRater::OnRatingChanged)
            .Method("OpenMarketPage", &AppRater::OpenMarketPage)
            .Method("SendEmail", &AppRater::SendEmail);
    }

protected:
    void OnEnable() override { instance = this; }
    void OnDisable() override {
        if (instance.Get() == this) instance = nullptr;
    }

private:
    static inline engine::Ref<AppRater> instance;
};

}  // namespace hunt
