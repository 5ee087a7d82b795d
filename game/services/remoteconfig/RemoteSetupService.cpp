/*
 * Runs one pass over a list of remote texts as a coroutine: Fetch takes the list over, GetAllTexts
 * downloads and checks each entry in turn, and LoadData then hands the whole list to
 * ApplyRemoteText. An entry whose download is refused, fails or does not fit keeps the text it
 * came with, and that text is applied instead. The busy flag guards the pass from Fetch to the end
 * of GetAllTexts, so the list is not replaced while the routine walks it.
 */
#include "game/services/remoteconfig/RemoteSetupService.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequest.h"
#include "game/services/general/AdsDataManager.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"
#include "game/services/remoteconfig/RemoteSetup.h"
#include "game/services/remoteconfig/RemoteTexts.h"

namespace hunt {
namespace {

constexpr const char kObjectName[] = "RemoteSetupService";
constexpr const char kBusy[] = "The remote setup is already fetching; this request is left out";
constexpr const char kNoAddress[] = "No remote address is configured; the shipped remote texts are used";
constexpr const char kBadAddress[] = "Remote text '{}' is not fetched: the address or a name in it is not allowed";
constexpr const char kRequest[] = "Remote text requested: {}";
constexpr const char kFailed[] = "Remote text '{}' could not be fetched: {}";
constexpr const char kFetched[] = "Remote text '{}' fetched: {}";
constexpr const char kNotStored[] = "Remote text '{}' is kept as it was: {}";
constexpr const char kAdsBefore[] = "Ads configuration before the remote text: {}";
constexpr const char kMaxAds[] = "Remote text for the ads controller: {}";

// Names the entry in fault lines. A blank download for a file called ads is logged as "Remote text
// 'ads' is kept as it was: remote text 'ads': the text is blank".
std::string Source(const StringsRetirvialData& entry) { return fmt::format("remote text '{}'", entry.remote_File_Name); }

}  // namespace

RemoteSetupService& RemoteSetupService::Get() {
    auto& rt = engine::Runtime::Current();
    // Looks among the surviving roots before making an object, so a later call finds the service
    // an earlier one made, with its busy flag and entries.
    for (auto& root : rt.SurviveScene().roots())
        if (auto* service = root->GetComponent<RemoteSetupService>()) return *service;
    auto& object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    return object.AddComponent<RemoteSetupService>();
}

bool RemoteSetupService::Fetch(std::string project, std::vector<StringsRetirvialData> list) {
    if (busy) {
        engine::Log::Warning(kBusy);
        return false;
    }
    // Set before the routine starts, because GetAllTexts clears it as its last step. Set
    // afterwards, it could stay true for good if the routine ran to its end at once.
    busy = true;
    projectId = std::move(project);
    entries = std::move(list);
    StartCoroutine(GetAllTexts());
    return true;
}

bool RemoteSetupService::isInternetOn() {
    // The probe builds a request it never sends, and a request never sent reports no error.
    return true;
}

engine::Routine RemoteSetupService::GetAllTexts() {
    co_await engine::WaitUntil(&RemoteSetupService::isInternetOn);
    auto& config = RemoteRunConfiguration::Instance();
    config.EnsureLoaded();
    // Without an address the loop below is passed over, but LoadData still runs and applies the
    // texts the entries already hold.
    if (config.startingLink.empty() && !entries.empty()) engine::Log::Info(kNoAddress);
    for (size_t i = 0; i < entries.size() && !config.startingLink.empty(); ++i) {
        const std::string file = entries[i].remote_File_Name;
        auto address = RemoteAddress(config.startingLink, projectId, file);
        if (!address) {
            engine::Log::Warning(fmt::format(kBadAddress, file));
            continue;
        }
        engine::Log::Debug(fmt::format(kRequest, *address));
        engine::net::WebRequest request = engine::net::WebClient::Current().Get(*address, config.web);
        // Named first: GCC 12 destroys a lambda's captures twice when it is made inside co_await.
        auto finished = engine::WaitUntil([request] { return request.isDone(); });
        co_await finished;
        const auto& result = request.Result();
        if (!result.ok) {
            engine::Log::Warning(fmt::format(kFailed, file, result.error));
            continue;
        }
        engine::Log::Debug(fmt::format(kFetched, file, result.text));
        std::string fault;
        // Checked before it replaces the entry's own text. ApplyRemoteText would skip a misfit
        // later anyway, but by then the text to fall back on would be lost.
        if (!TextFitsStore(entries[i].remoteData, result.text, Source(entries[i]), &fault)) {
            engine::Log::Warning(fmt::format(kNotStored, file, fault));
            continue;
        }
        entries[i].data = result.text;   // into the entry that was fetched
    }
    // Applied only after the last request is done, so the stores change in list order and not as
    // answers arrive.
    LoadData(entries);
    // Cleared after LoadData, which reads entries by reference: a Fetch made from within it is
    // refused and cannot swap the list under the loop.
    busy = false;
}

void RemoteSetupService::LoadData(const std::vector<StringsRetirvialData>& list) {
    for (auto& entry : list) {
        // Logged ahead of the ApplyRemoteText call below, which overwrites these fields.
        if (entry.remoteData == RemoteData::AdsDataManager)
            if (auto* ads = AdsDataManager::Instance())
                engine::Log::Debug(fmt::format(kAdsBefore, engine::WriteFields(*ads).dump()));
        if (entry.remoteData == RemoteData::Max_Ads_Controller && !entry.data.empty())
            engine::Log::Debug(fmt::format(kMaxAds, entry.data));
        ApplyRemoteText(entry.remoteData, entry.data, Source(entry));
    }
    // Comes after the loop because an OfflineAdsData text overwrites the dealer's fields.
    if (auto* dealer = OfflineAdDealer::Instance()) dealer->AccumulatedWeights();
    RemoteSetup::isValuesFetched = true;
}

}  // namespace hunt
