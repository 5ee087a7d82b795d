#pragma once
#include "engine/core/Event.h"
#include "game/hunt/Ondri/Locale/Language.h"

namespace Ondri::Locale {

// Tells the interface the new language (the argument is newLanguage).
using OnLanguageChanged = engine::Event<hunt::Language>;

}  // namespace Ondri::Locale
