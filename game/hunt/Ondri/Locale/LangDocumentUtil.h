#pragma once
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/core/Asset.h"
#include "game/hunt/Ondri/Locale/Language.h"

namespace Ondri::Locale {

using hunt::Language;

// Reads the localisation document:
//   <data><string id="..."><text lang="English">...</text> ...</string> ...</data>
// one `text` per language, named by the language's member name.
class LangDocumentUtil {
public:
    static constexpr const char* BASE_ELEMENT_NAME = "data";
    static constexpr const char* LANG_ELEMENT_NAME = "string";
    static constexpr const char* LANG_VALUE_NAME = "text";
    static constexpr const char* LANGUAGE_ATTRIBUTE_NAME = "lang";
    // The id and the language are bound as variables, never pasted into the query's text, so an
    // id with quotes or brackets finds its own text or nothing.
    static constexpr const char* PATH_FORMAT = "data/string[@id = $id]/text[@lang = $lang]";

    // The asset's text parsed as XML; none (logged with the parser's reason) when the asset is
    // missing or its text is not well-formed.
    static std::shared_ptr<const pugi::xml_document> LoadFile(const engine::TextAsset* asset);

    // The inner text (all character content, entities decoded) of the first `text` of that id in
    // that language in document order; none when there is none.
    static std::optional<std::string> GetValueFrom(const pugi::xml_document* document, const std::string& id,
                                                   Language lang);
};

}  // namespace Ondri::Locale
