/*
 * Looks up a format text by its id, fills in the arguments and writes the result to the label
 * beside it, all in Start(). The label, the manager and the format text are tested in that order,
 * and the first one missing is logged and ends the work with the label untouched.
 */
#include "game/hunt/Ondri/Locale/LocalizedTextFormat.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/hunt/Ondri/Locale/LangManager.h"

namespace hunt {
namespace {

constexpr const char kNoLabel[] = "{}: LocalizedTextFormat has no text label to fill";
constexpr const char kNoManager[] = "{}: LocalizedTextFormat found no LangManager; the label keeps its text";
constexpr const char kNoFormat[] = "{}: no localised text '{}'; the label keeps its text";
constexpr const char kBadFormat[] = "{}: the text of '{}' is not a format for {} arguments; shown as it stands";

}  // namespace

void LocalizedTextFormat::Start() {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) {
        engine::Log::Error(fmt::format(kNoLabel, gameObject().name));
        return;
    }
    Ondri::Locale::LangManager* manager = Ondri::Locale::LangManager::Instance();
    if (!manager) {
        engine::Log::Error(fmt::format(kNoManager, gameObject().name));
        return;
    }
    const auto format = manager->Get(formatId);
    if (!format) {
        engine::Log::Warning(fmt::format(kNoFormat, gameObject().name, formatId));
        return;
    }
    // The arguments go in by position: with args "3" and "deer", the text "{0} x {1}" becomes "3 x
    // deer".
    const std::vector<engine::FormatArg> values(args.begin(), args.end());
    // A text that names an argument it was not given, or breaks the braces, shows unfilled.
    if (auto filled = engine::TryFormatText(*format, values)) {
        label->text = std::move(*filled);
    } else {
        engine::Log::Warning(fmt::format(kBadFormat, gameObject().name, formatId, args.size()));
        label->text = *format;
    }
}

}  // namespace hunt
