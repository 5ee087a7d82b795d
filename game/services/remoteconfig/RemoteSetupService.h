#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/hunt/core/RoutineHost.h"
#include "game/services/remoteconfig/RemoteData.h"

namespace hunt {

// Fetches the remote texts and applies them, on an object of its own that survives scene loads,
// so leaving the first scene early neither stops a fetch nor loses its texts. It will not be
// switched off, as a routine host.
class RemoteSetupService : public RoutineHost {
    ENGINE_TYPE(RemoteSetupService, RoutineHost)
public:
    // The run's service, made on first use.
    static RemoteSetupService& Get();

    // Fetches every entry in order, one request at a time, then applies them all. A fetch asked
    // for while one runs is refused (logged): false.
    bool Fetch(std::string projectId, std::vector<StringsRetirvialData> entries);
    bool Busy() const { return busy; }
    // The texts of the last fetch, each the fetched one when it fitted its store, else its own.
    const std::vector<StringsRetirvialData>& Entries() const { return entries; }

    // Applies every entry's text to its store in list order; a text that does not fit is skipped
    // and the rest still apply. Then the cross-promotion weights are recomputed and
    // isValuesFetched is set.
    static void LoadData(const std::vector<StringsRetirvialData>& entries);

private:
    engine::Routine GetAllTexts();
    static bool isInternetOn();

    std::string projectId;
    std::vector<StringsRetirvialData> entries;
    bool busy = false;
};

}  // namespace hunt
