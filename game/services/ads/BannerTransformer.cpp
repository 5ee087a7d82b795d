/*
 * Places and shows the banners listed in bannerData, when the component is enabled or disabled, on
 * a button click, or on a direct call. A pass first hides all banners, then takes the entries in
 * turn: Anchors turns the position into anchor points, the view is moved, and ShowSlot sets up the
 * backdrop and reveals both. Anchors leaves its result in the shared member vectors, which
 * ShowSlot reads, so it must run first for each entry. Views and backdrops belong to AdsStarter,
 * while the on and showing flags live in AdsDataManager. An entry that throws is logged and the
 * rest still run.
 */
#include "game/services/ads/BannerTransformer.h"

#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdsController.h"
#include "game/services/ads/AdsStarter.h"

namespace hunt {

namespace {

using engine::sdk::AdPosition;
using engine::Vector2;

constexpr const char kEntrySkipped[] = "{}: banner entry {} skipped: {}";

bool IsSlot(TargetBanner slot) { return static_cast<int>(slot) >= 0 && static_cast<int>(slot) < 8; }
bool IsLarge(TargetBanner slot) { return slot == TargetBanner::largeBanner || slot == TargetBanner::largeBanner2; }

// A custom position in whole units, toward zero; a value no int holds is refused.
int Whole(float v) {
    // Checked before the cast, because converting a float that int cannot hold is undefined
    // behaviour. The bound of 1e9 lies inside the range of a 32-bit int; within it -3.7 becomes
    // -3.
    if (!std::isfinite(v) || std::fabs(v) > 1e9f) throw std::runtime_error("custom position out of range");
    return static_cast<int>(std::trunc(v));
}

}  // namespace

void BannerTransformer::Describe(engine::FieldTable<BannerTransformer>& t) {
    t.Field("showStatus", &BannerTransformer::showStatus)
        .Field("bannerData", &BannerTransformer::bannerData)
        .Field("isAttachedAsBannerManager", &BannerTransformer::isAttachedAsBannerManager);
    t.Method("ShowBannerAds", &BannerTransformer::ShowBannerAds);
}

void BannerTransformer::OnEnable() {
    // As a manager the component ignores its own enabling and disabling and acts only when called.
    if (isAttachedAsBannerManager) return;
    if (showStatus == ShowStatus::OnEnable) {
        ShowBannerAds();
    } else if (showStatus == ShowStatus::OnClick && !listening) {
        auto* button = GetComponent<engine::ui::Button>();
        if (!button) button = &gameObject().AddComponent<engine::ui::Button>();
        engine::Ref<BannerTransformer> self(this);
        button->onClick.AddListener([self] {
            if (auto* t = self.Get()) t->ShowBannerAds();
        });
        // OnDisable leaves the listener in place, so without this flag each further enable would
        // add another and one click would run ShowBannerAds several times.
        listening = true;
    }
}

void BannerTransformer::OnDisable() {
    if (!isAttachedAsBannerManager && showStatus == ShowStatus::OnDisable) ShowBannerAds();
}

// The new list replaces the old one for good: a later enable or click shows it too.
void BannerTransformer::ShowBanners(std::vector<BannerData> banners) {
    bannerData = std::move(banners);
    ShowBannerAds();
}

// Coordinates run from 0 at the left or bottom to 1 at the right or top, so TopRight is (1, 1).
// The same point is stored three times, as anchorMin, anchorMax and pivot, which pins the backdrop
// by its matching corner or edge.
void BannerTransformer::Anchors(AdPosition position) {
    vectors.clear();
    Vector2 v;
    switch (position) {
        case AdPosition::Top: v = {0.5f, 1}; break;
        case AdPosition::Bottom: v = {0.5f, 0}; break;
        case AdPosition::TopLeft: v = {0, 1}; break;
        case AdPosition::TopRight: v = {1, 1}; break;
        case AdPosition::BottomLeft: v = {0, 0}; break;
        case AdPosition::BottomRight: v = {1, 0}; break;
        case AdPosition::Center: v = {0.5f, 0.5f}; break;
        // vectors stays empty here, having been cleared above, so ShowSlot refuses the entry
        // instead of using the previous entry's anchors.
        default: return;
    }
    vectors.assign(3, v);
}

void BannerTransformer::ShowBannerAds() {
    if (AdsController::AdsOff()) return;
    auto* controller = AdsController::Instance();
    if (!controller) {
        engine::Log::Error(fmt::format("{}: no ads controller in the scene: no banners", gameObject().name));
        return;
    }
    // Comes before the entries, so an empty list simply clears the screen.
    controller->HideAllBanners();
    auto* front = AdsStarter::Instance();
    for (size_t i = 0; i < bannerData.size(); ++i) {
        // A copy, so the entry stays valid even if bannerData is replaced during the calls below.
        const BannerData entry = bannerData[i];
        try {
            Anchors(entry.bannerPosition);
            // A number that names no slot is passed over without a log line, unlike a slot with no
            // view, which is reported.
            if (!IsSlot(entry.targetBanner)) continue;
            auto view = front ? front->Banner(entry.targetBanner) : nullptr;
            if (!view) throw std::runtime_error("the slot has no banner view");
            if (entry.customAdPosition) view->SetPosition(Whole(entry.position.x), Whole(entry.position.y));
            else view->SetPosition(entry.bannerPosition);
            if (IsLarge(entry.targetBanner)) {
                if (entry.bannerPosition == AdPosition::Center) continue;   // placed, left hidden
                // Tells ShowSlot which edge of the backdrop the caption goes to; the other kinds
                // pass false, which is not read for them.
                const bool top = entry.bannerPosition == AdPosition::Top || entry.bannerPosition == AdPosition::TopLeft ||
                                 entry.bannerPosition == AdPosition::TopRight;
                ShowSlot(entry, top);
            } else {
                ShowSlot(entry, false);
            }
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format(kEntrySkipped, gameObject().name, i, e.what()));
        }
    }
}

// Returns quietly when the slot is switched off in the config, which leaves the view moved but
// hidden. Its exceptions are caught per entry in ShowBannerAds, and both checks that throw come
// before the backdrop is touched.
void BannerTransformer::ShowSlot(const BannerData& entry, bool top) {
    auto* config = AdsDataManager::Instance();
    auto* front = AdsStarter::Instance();
    const auto& flags = AdsDataManager::Flags(entry.targetBanner);
    if (!config || !(config->*flags.on) || !front) return;
    auto view = front->Banner(entry.targetBanner);
    if (!view) return;
    if (vectors.size() != 3) throw std::runtime_error("no anchors for the banner position");
    auto* backdrop = front->Backdrop(entry.targetBanner);
    if (!backdrop) throw std::runtime_error("the slot has no backdrop");
    backdrop->anchorMin = vectors[0];
    backdrop->anchorMax = vectors[1];
    backdrop->pivot = vectors[2];
    // The caption sits on the edge facing the middle of the screen: the lower edge for a banner at
    // the top, the upper edge otherwise. The search includes inactive objects, since the backdrop
    // may still be hidden at this point.
    if (IsLarge(entry.targetBanner))
        if (auto* caption = backdrop->gameObject().GetComponentInChildren<engine::ui::Text>(true))
            if (auto* rect = caption->GetComponent<engine::ui::RectTransform>()) {
                const Vector2 edge = top ? Vector2{0.5f, 0} : Vector2{0.5f, 1};
                rect->anchorMin = edge;
                rect->anchorMax = edge;
                rect->pivot = edge;
            }
    // Set after the anchors and pivot, so the custom place has the last word.
    if (entry.customAdPosition) backdrop->transform().position({entry.position.x, entry.position.y, 0});
    backdrop->gameObject().SetActive(true);
    view->Show();
    // Set last, so an entry that failed earlier is not marked as showing.
    config->*flags.showing = true;
}

}  // namespace hunt
