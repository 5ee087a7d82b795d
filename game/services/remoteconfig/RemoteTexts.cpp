/*
 * Decides which remote texts are taken and where they go. A kind is mapped to a store type and to
 * the live store; TextFitsStore checks a text against the type, and ApplyRemoteText repeats that
 * check before it overwrites the store. RemoteAddress builds the download address out of a base
 * and two names that IsSafeRemoteName accepts. Nothing is kept here between calls: the state that
 * changes is in the stores.
 */
#include "game/services/remoteconfig/RemoteTexts.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "game/services/general/AdsDataManager.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/remoteconfig/GameTunner.h"

namespace hunt {
namespace {

constexpr const char kMidRawLink[] = "/raw/";
constexpr const char kBom[] = "\xEF\xBB\xBF";
constexpr const char kBlank[] = "{}: the text is blank";
constexpr const char kHasBom[] = "{}: the text starts with a byte order mark";
constexpr const char kNotObject[] = "{}: the text is not one JSON object";
constexpr const char kWrongField[] = "{}: field '{}' of {} has the wrong type";
constexpr const char kUnknownKind[] = "{}: no store for remote data kind {}";
constexpr const char kNoStore[] = "{}: there is no {} to apply the text to";
constexpr const char kSkipped[] = "Remote text skipped: {}";

// A remote text names no resources: its references stay empty.
class RemoteLoadContext : public engine::LoadContext {
public:
    engine::Object* Resource(std::string_view) const override { return nullptr; }
};

// An empty text counts as blank too, since all_of is true for an empty range. The four characters
// are the ones JSON treats as whitespace.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

const engine::TypeInfo* RemoteStoreType(RemoteData kind) {
    switch (kind) {
        case RemoteData::OfflineAdsData: return &OfflineAdDealer::StaticType();
        case RemoteData::AdsDataManager: return &AdsDataManager::StaticType();
        case RemoteData::GameTunner: return &GameTunner::StaticType();
        case RemoteData::Max_Ads_Controller: return nullptr;
    }
    // Reached by a number outside the enumerators. Null therefore has two meanings, no store and
    // unknown kind, and TextFitsStore tells them apart by its own range check.
    return nullptr;
}

// Each kind must give an instance of the class RemoteStoreType names for it: ApplyRemoteText
// checks the text against that type and then writes to this object.
engine::Object* RemoteStore(RemoteData kind) {
    switch (kind) {
        case RemoteData::OfflineAdsData: return OfflineAdDealer::Instance();
        case RemoteData::AdsDataManager: return AdsDataManager::Instance();
        case RemoteData::GameTunner: return GameTunner::Instance();
        case RemoteData::Max_Ads_Controller: return nullptr;
    }
    return nullptr;
}

bool TextFitsStore(RemoteData kind, std::string_view text, std::string_view source, std::string* fault) {
    std::string line;
    auto fail = [&](std::string why) {
        if (fault) *fault = std::move(why);
        return false;
    };
    if (IsBlank(text)) return fail(fmt::format(kBlank, source));
    if (text.starts_with(kBom)) return fail(fmt::format(kHasBom, source));
    auto json = engine::ParseJson(text, source, &line);
    if (!json) return fail(line);
    if (!json->is_object()) return fail(fmt::format(kNotObject, source));
    // Relies on OfflineAdsData being the lowest kind and Max_Ads_Controller the highest. A kind
    // added outside that range is refused here until the bounds are moved.
    const bool known = kind >= RemoteData::OfflineAdsData && kind <= RemoteData::Max_Ads_Controller;
    if (!known) return fail(fmt::format(kUnknownKind, source, static_cast<int>(kind)));
    const engine::TypeInfo* type = RemoteStoreType(kind);
    std::string bad;
    // Unknown kinds have already been refused, so a null type here means a known kind without a
    // store, and being a JSON object is enough for it.
    if (type && !engine::CheckFields(*type, *json, &bad)) return fail(fmt::format(kWrongField, source, bad, type->name));
    return true;
}

bool ApplyRemoteText(RemoteData kind, std::string_view text, std::string_view source) {
    // Must come before the check, which would refuse an empty text as blank. An entry with neither
    // a shipped nor a fetched text ends here quietly, while one holding a single space is logged
    // and skipped.
    if (text.empty()) return true;
    std::string fault;
    if (!TextFitsStore(kind, text, source, &fault)) {
        engine::Log::Warning(fmt::format(kSkipped, fault));
        return false;
    }
    const engine::TypeInfo* type = RemoteStoreType(kind);
    if (!type) return true;   // fetched and logged, for no store
    engine::Object* store = RemoteStore(kind);
    // A text can fit the type while no instance of it is alive; the type still supplies the name
    // for the log line.
    if (!store) {
        engine::Log::Warning(fmt::format(kSkipped, fmt::format(kNoStore, source, type->name)));
        return false;
    }
    RemoteLoadContext ctx;
    ctx.source = std::string(source);
    return engine::OverwriteFromJson(*store, text, ctx);
}

bool IsSafeRemoteName(std::string_view name) {
    if (name.empty()) return false;
    bool allDots = true;
    for (char c : name) {
        // No slash, percent sign or question mark gets through, so a name stays one plain segment
        // of the path.
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
        allDots = allDots && c == '.';
    }
    // Names such as "." and ".." pass the character test but would move the path to another
    // folder. "v1.2" is accepted, since the 'v' already clears allDots.
    return !allDots;
}

std::optional<std::string> RemoteAddress(const std::string& base, const std::string& project, const std::string& file) {
    // The project is appended directly, hence the closing slash. A '?' or '#' in the base would
    // put the names into the query or fragment, and an '@' would change which part is the host.
    if (base.empty() || base.back() != '/' || base.find_first_of("?#@\\") != std::string::npos) return std::nullopt;
    if (!IsSafeRemoteName(project) || !IsSafeRemoteName(file)) return std::nullopt;
    const std::string origin = engine::net::HttpsOrigin(base);
    if (origin.empty()) return std::nullopt;
    std::string address = base + project + kMidRawLink + file;
    // Compared again on the finished address, so joining the parts cannot have changed the host.
    // With project "p" and file "a.json" the part after the base is "p/raw/a.json".
    if (engine::net::HttpsOrigin(address) != origin) return std::nullopt;
    return address;
}

}  // namespace hunt
