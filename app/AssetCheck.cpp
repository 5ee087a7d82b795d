/*
 * Loads the build's data through the game's own loaders, without stepping a frame, and turns what
 * they log into an exit code. Nothing here adds up faults itself: a fault is a warning or error
 * that reaches ConsoleLog, which counts it. The log therefore has to be in place before the first
 * load, and the resource root has to be set before anything is read from it.
 */
#include "app/AssetCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/RunConsole.h"
#include "engine/core/Echo.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneManager.h"
#include "game/GameTypes.h"
#include "game/hunt/Ondri/Locale/LangDocumentUtil.h"
#include "game/hunt/Ondri/Locale/LocalizationSettings.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"

namespace hunt::app {
namespace {

constexpr const char kLangDocument[] = "Lang/Strings";
constexpr const char kNoLanguage[] = "{}: string '{}' has a text in '{}', which is no language";
constexpr const char kFound[] = "hunt: check: {} in {}";

// Every resource under `root` by its path without extension, in name order.
std::vector<std::string> ResourcePaths(const std::filesystem::path& root) {
    std::vector<std::string> paths;
    std::error_code ec;
    // The error_code overloads end the walk on a failure instead of throwing, so a missing folder
    // gives an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        const auto& file = it->path();
        const auto ext = file.extension();
        if (!it->is_regular_file(ec) || (ext != ".json" && ext != ".xml" && ext != ".txt")) continue;
        paths.push_back(std::filesystem::path(file.lexically_relative(root)).replace_extension().generic_string());
    }
    std::sort(paths.begin(), paths.end());
    // Files that differ only in extension give the same path, which is then loaded once. unique
    // only drops neighbours, so the sort must come first.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// The localisation document read as the game reads it, each text's language a known one.
void CheckTexts() {
    LocalizationSettings::GetSettings();
    auto document = Ondri::Locale::LangDocumentUtil::LoadFile(engine::Resources::Load<engine::TextAsset>(kLangDocument));
    if (!document) return;
    for (const auto& string : document->child(Ondri::Locale::LangDocumentUtil::BASE_ELEMENT_NAME)
                                  .children(Ondri::Locale::LangDocumentUtil::LANG_ELEMENT_NAME))
        for (const auto& text : string.children(Ondri::Locale::LangDocumentUtil::LANG_VALUE_NAME)) {
            const char* lang = text.attribute(Ondri::Locale::LangDocumentUtil::LANGUAGE_ATTRIBUTE_NAME).value();
            // Logged as a warning, which ConsoleLog counts, so one unknown language is enough to
            // fail the check.
            if (!LanguageFromName(lang))
                engine::Log::Warning(fmt::format(kNoLanguage, kLangDocument, engine::Echo(string.attribute("id").value()), engine::Echo(lang)));
        }
}

}  // namespace

int CheckAssets(const AppOptions& o, std::ostream& out, std::ostream& err) {
    // Declared first so that it notes the resource root before SetRoot changes it and puts it back
    // last, after the runtime and the log are gone.
    ProcessState restore;
    ConsoleLog log(out, err, o.quiet);
    // The check reads no profile and changes none.
    engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
    restore.ownPrefs = true;
    // The runtime holds a pointer to the clock, so the clock is declared first and outlives it.
    engine::ManualClock clock;
    engine::Runtime runtime(&clock);
    hunt::RegisterAllTypes();
    const std::filesystem::path assets = o.assets.empty() ? engine::AssetsFolder() : std::filesystem::path(o.assets);
    engine::Resources::SetRoot(assets / "resources");

    // Without a build list there are no scenes to visit, but the catalogues, resources and texts
    // below are still checked.
    if (engine::SceneManager::LoadBuildList(assets / "build.json"))
        for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) engine::SceneManager::CheckScene(i);
    // The returned catalogues are not needed here; the calls are made for the loading, whose
    // faults go to the log.
    CarsSettings::Instance();
    ZavuravGunsSettings::Instance();
    for (const std::string& path : ResourcePaths(assets / "resources")) engine::Resources::Load(path);
    CheckTexts();

    // Counted once all loading is done. ShowInfo then lets the closing line through even with
    // --quiet; it says "no faults", "1 fault" or "3 faults".
    const int faults = log.Faults();
    log.ShowInfo();
    engine::Log::Info(fmt::format(kFound, faults == 0 ? "no faults" : fmt::format("{} fault{}", faults, faults == 1 ? "" : "s"),
                                  assets.string()));
    return faults == 0 ? 0 : kExitFailed;
}

}  // namespace hunt::app
