#include "game/interface/rating/AppRater.h"

#include "engine/core/GameObject.h"
#include "engine/os/OperatingSystem.h"
#include "game/interface/rating/MarketPage.h"

namespace hunt {

void AppRater::Show() {
    if (auto* ui = mainUI.Get()) ui->Show();
}

void AppRater::Hide() {
    if (auto* ui = mainUI.Get()) ui->Hide();
}

void AppRater::OnRatingChanged(int rating) {
    if (auto* b = emailButton.Get()) b->gameObject().SetActive(rating > 0 && rating <= rateTreshold);
    if (auto* b = rateButton.Get()) b->gameObject().SetActive(rating > 0 && rating > rateTreshold);
}

void AppRater::OpenMarketPage() { engine::os::OperatingSystem::Current().OpenURL(MarketPage::Url()); }

std::string AppRater::EmailLink() const {
    const auto app = engine::os::OperatingSystem::Current().Application();
    // Encoded, so an address or a name with '&', '?' or a line break cannot add fields to the mail.
    return "mailto:" + PercentEncode(email, "@") + "?subject=" + PercentEncode(app.productName + " v" + app.version);
}

void AppRater::SendEmail() { engine::os::OperatingSystem::Current().OpenURL(EmailLink()); }

}  // namespace hunt
