// The ads front's eight banner slots and the backdrops that frame them.
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/OperatingSystem.h"
#include "engine/present/Screen.h"
#include "game/services/ads/AdsStarter.h"

namespace hunt {

using engine::Log;
using engine::sdk::AdSize;

namespace {

constexpr const char kBannerLoaded[] = "Banner view loaded an ad with response : ";
constexpr const char kBannerLoadFailed[] = "Banner view failed to load an ad with error : ";
// The amount is logged in micros, millionths of the currency unit: 2500000 USD in this line means
// 2.50 dollars.
constexpr const char kBannerPaid[] = "Banner view paid {0} {1}.";
constexpr const char kBannerImpression[] = "Banner view recorded an impression.";
constexpr const char kBannerClicked[] = "Banner view was clicked.";
constexpr const char kBannerOpened[] = "Banner view full screen content opened.";
constexpr const char kBannerClosed[] = "Banner view full screen content closed.";

// What sets one slot apart from another. The last three are pointers to members, so the table
// holds no values itself: each use reads the unit id and margin from the current config and the
// size from the current front.
struct Slot {
    const char* requestLine;
    std::string AdsDataManager::*unitId;
    engine::Vector2 AdsStarter::*size;
    engine::Vector2 AdsDataManager::*margin;
};

// Indexed by the number of a TargetBanner, so the rows must keep that enum's order, as must the
// list in Backdrop. The two slots of a kind differ only in unit id. The medium kind uses the large
// margin and the adaptive kind the small one.
const Slot kSlots[8] = {
    {"Requesting Small Banner ad.", &AdsDataManager::smallBannerID, &AdsStarter::smallBannerSize,
     &AdsDataManager::safetyMarginForSmallBanners},
    {"Requesting Small Banner ad.", &AdsDataManager::smallBannerID2, &AdsStarter::smallBannerSize,
     &AdsDataManager::safetyMarginForSmallBanners},
    {"Requesting Medium Banner ad.", &AdsDataManager::mediumBannerID, &AdsStarter::mediumBannerSize,
     &AdsDataManager::safetyMarginForLargeBanners},
    {"Requesting Medium Banner ad.", &AdsDataManager::mediumBannerID2, &AdsStarter::mediumBannerSize,
     &AdsDataManager::safetyMarginForLargeBanners},
    {"Requesting Large Banner ad.", &AdsDataManager::largeBannerID, &AdsStarter::largeBannerSize,
     &AdsDataManager::safetyMarginForLargeBanners},
    {"Requesting Large Banner ad.", &AdsDataManager::largeBannerID2, &AdsStarter::largeBannerSize,
     &AdsDataManager::safetyMarginForLargeBanners},
    {"Requesting Adaptive Banner ad.", &AdsDataManager::adaptiveBannerID, &AdsStarter::adaptiveBannerSize,
     &AdsDataManager::safetyMarginForSmallBanners},
    {"Requesting Adaptive Banner ad.", &AdsDataManager::adaptiveBannerID2, &AdsStarter::adaptiveBannerSize,
     &AdsDataManager::safetyMarginForSmallBanners},
};

int Index(TargetBanner slot) { return static_cast<int>(slot); }
// An enum variable can hold a number that names no slot, so this is asked before an array of eight
// is indexed.
bool Valid(TargetBanner slot) { return Index(slot) >= 0 && Index(slot) < 8; }

// The service's size of a slot, in density-independent units.
AdSize SizeOf(TargetBanner slot, float dpi) {
    switch (slot) {
        case TargetBanner::smallBanner:
        case TargetBanner::smallBanner2: return AdSize::Banner();
        case TargetBanner::mediumBanner:
        case TargetBanner::mediumBanner2: return {320, 100};
        case TargetBanner::largeBanner:
        case TargetBanner::largeBanner2: return AdSize::MediumRectangle();
        default: break;
    }
    // k is screen pixels per density-independent unit, 1 at 160 dpi. A screen 1080 pixels wide at
    // 480 dpi gives k = 3 and a width of 360; with the density unknown (0) k is 1 and the width
    // stays 1080.
    const float k = dpi > 0 ? dpi / 160.0f : 1.0f;
    return AdSize::AnchoredAdaptive(static_cast<int>(std::lround(engine::Screen::width() / k)));
}

}  // namespace

// Null for a number outside the slots and for a slot that holds no view. The caller shares
// ownership, so its pointer outlives DestroyBanner, though the view behind it has been destroyed
// by then.
std::shared_ptr<engine::sdk::BannerView> AdsStarter::Banner(TargetBanner slot) const {
    return Valid(slot) ? banners[static_cast<size_t>(Index(slot))] : nullptr;
}

bool AdsStarter::BannerLoaded(TargetBanner slot) const {
    return Valid(slot) && banners[static_cast<size_t>(Index(slot))] && bannerLoaded[static_cast<size_t>(Index(slot))];
}

engine::ui::RectTransform* AdsStarter::Backdrop(TargetBanner slot) const {
    const engine::Ref<engine::ui::RectTransform>* backdrops[8] = {
        &BG_For_Small_Banner, &BG_For_Small_Banner2,   &BG_For_Medium_Banner,   &BG_For_Medium_Banner2,
        &BG_For_Large_Banner, &BG_For_Large_Banner2,   &BG_For_Adaptive_Banner, &BG_For_Adaptive_Banner2};
    return Valid(slot) ? backdrops[Index(slot)]->Get() : nullptr;
}

// Replaces whatever the slot holds with a new view and starts its load. Retries come through here
// too, so the failure count is left as it is; a successful load sets it back to 0.
void AdsStarter::RequestBanner(TargetBanner slot) {
    if (!Valid(slot)) return;
    const auto i = static_cast<size_t>(Index(slot));
    Log::Info(kSlots[i].requestLine);
    DestroyBanner(slot);
    std::string unit;
    if (auto* config = AdsDataManager::Instance()) unit = UnitId(config->*kSlots[i].unitId, config->admobBannerTestId);
    auto view = engine::sdk::MobileAds::Current().CreateBannerView(unit, SizeOf(slot, dpi), engine::sdk::AdPosition::Top);
    // Stored before Load, so a callback that arrives during that call already finds its view in
    // the slot.
    banners[i] = view;
    engine::Ref<AdsStarter> self(this);
    // The view owns its callbacks, so a shared pointer captured in them would keep the view alive
    // for good.
    std::weak_ptr<engine::sdk::BannerView> weakView = view;
    view->onLoaded = [self, i, weakView] {
        auto shown = weakView.lock();
        Log::Info(kBannerLoaded + (shown ? shown->ResponseInfo() : std::string()));
        // A late callback from a view that has since been replaced does not match the slot, and
        // must not mark the new view as loaded.
        if (auto* front = self.Get(); front && front->banners[i] == shown) {
            front->bannerLoaded[i] = true;
            front->bannerFailures[i] = 0;
        }
    };
    view->onLoadFailed = [self, i, weakView](const engine::sdk::AdError& e) {
        Log::Error(kBannerLoadFailed + e.message);
        auto* front = self.Get();
        if (!front || front->banners[i] != weakView.lock()) return;
        // The count goes up before the delay is taken, so the first failure waits 5 seconds, the
        // second 10 and the third 20.
        front->StartCoroutine(front->RetryBannerRoutine(static_cast<int>(i), RetryDelay(++front->bannerFailures[i])));
    };
    view->events.onPaid = [](const engine::sdk::AdValue& v) { Log::Info(fmt::format(kBannerPaid, v.valueMicros, v.currencyCode)); };
    view->events.onImpression = [] { Log::Info(kBannerImpression); };
    view->events.onClicked = [] { Log::Info(kBannerClicked); };
    view->events.onOpened = [] { Log::Info(kBannerOpened); };
    view->events.onClosed = [] { Log::Info(kBannerClosed); };
    view->Load();
    // The banner loads out of sight; BannerTransformer::ShowSlot is what calls Show. A view made
    // by a retry starts hidden as well.
    view->Hide();
}

engine::Routine AdsStarter::RetryBannerRoutine(int slot, double seconds) {
    co_await engine::WaitRealSeconds(static_cast<float>(seconds));
    RequestBanner(static_cast<TargetBanner>(slot));
}

// Does no harm on an empty slot. The loaded flag goes with the view, so a new view in the slot
// does not count as loaded until its own callback says so.
void AdsStarter::DestroyBanner(TargetBanner slot) {
    if (!Valid(slot)) return;
    const auto i = static_cast<size_t>(Index(slot));
    if (banners[i]) banners[i]->Destroy();
    banners[i].reset();
    bannerLoaded[i] = false;
}

float AdsStarter::GetDPI() {
    // A density that is NaN, infinite, zero or negative becomes 0, the one value the other methods
    // read as unknown.
    const float density = engine::os::OperatingSystem::Current().Dpi();
    return std::isfinite(density) && density > 0 ? density : 0;
}

// Waits a frame at a time until dpi is set elsewhere; while it stays 0, no size is computed and
// the backdrops are left alone. At 480 dpi and a canvas scale of 2, k is 3 and the small size
// becomes 320 * 3 / 2 by 50 * 3 / 2, that is 480 by 75 canvas units.
engine::Routine AdsStarter::CalculateBannerSizes() {
    while (dpi == 0) co_await engine::WaitFrames(1);
    const float k = dpi / 160.0f;
    // A canvas scale that is not above 0 counts as 1, as the canvas itself takes it.
    float s = canvas ? canvas->scaleFactor : 1.0f;
    // Written as a negated test so that NaN is caught too. An infinite scale would shrink the
    // sizes divided by it to 0.
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    smallBannerSize = {320 * k / s, 50 * k / s};
    mediumBannerSize = {320 * k / s, 100 * k / s};
    largeBannerSize = {300 * k / s, 250 * k / s};
    adaptiveBannerSize = {static_cast<float>(engine::Screen::width()), 60 * k / s};   // width in screen pixels
    ApplyBannerSizes();
}

// Works from the sizes already stored, so it can run again after a margin changes without adding
// the margin twice. A slot with no backdrop is passed over.
void AdsStarter::ApplyBannerSizes() {
    auto* config = AdsDataManager::Instance();
    for (int slot = 0; slot < 8; ++slot) {
        auto* backdrop = Backdrop(static_cast<TargetBanner>(slot));
        if (!backdrop) continue;
        // The margin is added once to the whole size, not per side: 480 by 75 with a margin of 10
        // by 10 gives 490 by 85. Without a config the backdrop fits the banner exactly.
        const engine::Vector2 margin = config ? config->*kSlots[slot].margin : engine::Vector2{0, 0};
        backdrop->SetSize(this->*kSlots[slot].size + margin);
    }
}

}  // namespace hunt
