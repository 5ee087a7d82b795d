/*
 * Adds the localisation classes and the scene loader to the type registry from one function. A
 * further class of this kind that scene or resource files are to name needs its own Add line here.
 */
#include "game/hunt/Ondri/RegisterOndri.h"

#include "engine/core/Type.h"
#include "game/hunt/Ondri/Locale/LangManager.h"
#include "game/hunt/Ondri/Locale/LanguageDropDown.h"
#include "game/hunt/Ondri/Locale/LocalizationSettings.h"
#include "game/hunt/Ondri/Locale/LocalizedText.h"
#include "game/hunt/Ondri/Locale/LocalizedTextFormat.h"
#include "game/hunt/Ondri/SceneLoader.h"

namespace Ondri {

void RegisterTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<hunt::LocalizationSettings>();
    TypeRegistry::Add<Locale::LangManager>();
    TypeRegistry::Add<Locale::LocalizedText>();
    TypeRegistry::Add<hunt::LocalizedTextFormat>();
    TypeRegistry::Add<hunt::LanguageDropDown>();
    TypeRegistry::Add<SceneLoader>();
}

}  // namespace Ondri
