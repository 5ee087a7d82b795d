// Feeds any bytes to the stores as a remote text: the first byte picks the store, the rest is the
// text. Nothing may crash; a text a store takes must write back as a text it takes again, unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/services/general/AdsDataManager.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/remoteconfig/GameTunner.h"
#include "game/services/remoteconfig/RemoteTexts.h"

namespace {

struct Stores {
    Stores() : runtime(&clock) {
        engine::Log::SetConsole(false);
        engine::GameObject::Create("AdsDataManager").AddComponent<hunt::AdsDataManager>();
        engine::GameObject::Create("GameTunner").AddComponent<hunt::GameTunner>();
        engine::GameObject::Create("OfflineAdDealer").AddComponent<hunt::OfflineAdDealer>();
    }
    engine::ManualClock clock;
    engine::Runtime runtime;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stores stores;
    if (size == 0) return 0;
    const auto kind = static_cast<hunt::RemoteData>(data[0] % 4);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::Object* store = hunt::RemoteStore(kind);
    const bool fits = hunt::TextFitsStore(kind, text, "fuzz", nullptr);
    const std::string before = store ? engine::WriteFields(*store).dump() : std::string();
    const bool applied = hunt::ApplyRemoteText(kind, text, "fuzz");
    if (!store) return 0;
    const std::string after = engine::WriteFields(*store).dump();
    if (!text.empty() && applied != fits) __builtin_trap();
    if (!applied && after != before) __builtin_trap();   // a refused text changes nothing
    if (!hunt::ApplyRemoteText(kind, after, "fuzz") || engine::WriteFields(*store).dump() != after) __builtin_trap();
    return 0;
}
