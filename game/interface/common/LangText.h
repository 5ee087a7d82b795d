#pragma once
#include <string>

namespace hunt {

// The text of a localisation id in the interface language through the scene's language manager;
// empty when there is no manager or no text for the id.
std::string LangText(const std::string& id);
// The same, but the id itself when there is no manager or no text for it: a label never goes blank.
std::string LangTextOrId(const std::string& id);

// A catalogue item's name: the text of its localizedId when it is localized, else its name.
template <class Item>
std::string LocalizedName(const Item& item) {
    return item.localized ? LangText(item.localizedId) : item.name;
}

// `text` itself, or the text of that id when `localized`.
inline std::string TextOrLocalized(const std::string& text, bool localized) { return localized ? LangText(text) : text; }

}  // namespace hunt
