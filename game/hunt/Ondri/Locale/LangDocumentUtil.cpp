#include "game/hunt/Ondri/Locale/LangDocumentUtil.h"

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace Ondri::Locale {
namespace {

constexpr const char kNoAsset[] = "LangDocumentUtil: no localisation document to read";
constexpr const char kNotADocument[] = "LangDocumentUtil: {} is not a localisation document (its root must be one {} element)";
constexpr const char kPrefix[] = "LangDocumentUtil: {}";
constexpr const char kMalformed[] = "LangDocumentUtil: {} is not a valid document ({} at offset {})";

// The compiled query with its variables; the variable set must outlive the query.
struct TextQuery {
    pugi::xpath_variable_set variables;
    pugi::xpath_variable* id;
    pugi::xpath_variable* lang;
    pugi::xpath_query query;

    TextQuery()
        : id(variables.add("id", pugi::xpath_type_string)),
          lang(variables.add("lang", pugi::xpath_type_string)),
          query(LangDocumentUtil::PATH_FORMAT, &variables) {}
};

TextQuery& Query() {
    static TextQuery q;
    return q;
}

void AppendCharacterContent(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendCharacterContent(child, out);
    }
}

// The first element nested deeper than the data limit, found without recursion; none when the
// document stays within it. Anything that recurses over the tree (the text query, character
// content) runs only on a document that passed.
pugi::xml_node FirstTooDeep(const pugi::xml_document& document) {
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && depth + 1 > engine::MaxDataNesting) return node;
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == document) return {};
        }
        if (node) node = node.next_sibling();
    }
    return {};
}

// Where a too-deep element lies, by the entry and the language it is in.
std::vector<std::string> PlaceOf(pugi::xml_node deep) {
    std::vector<pugi::xml_node> line;   // the element's ancestors, from the root
    for (pugi::xml_node n = deep; n && n.type() == pugi::node_element; n = n.parent()) line.push_back(n);
    std::vector<std::string> path;
    for (size_t i = line.size(); i-- > 0;) {
        const pugi::xml_node n = line[i];
        std::string segment = i + 1 == line.size() ? n.name() : fmt::format("/{}", n.name());
        if (const char* id = n.attribute("id").value(); *id && std::string_view(n.name()) == LangDocumentUtil::LANG_ELEMENT_NAME)
            segment += fmt::format("[@id='{}']", id);
        if (const char* lang = n.attribute(LangDocumentUtil::LANGUAGE_ATTRIBUTE_NAME).value();
            *lang && std::string_view(n.name()) == LangDocumentUtil::LANG_VALUE_NAME)
            segment += fmt::format("[@lang='{}']", lang);
        path.push_back(std::move(segment));
    }
    return path;
}

// One root element, named `data`.
bool HasOneDataRoot(const pugi::xml_document& document) {
    int elements = 0;
    for (pugi::xml_node node : document.children(LangDocumentUtil::BASE_ELEMENT_NAME)) elements += node ? 1 : 0;
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_element && std::string_view(node.name()) != LangDocumentUtil::BASE_ELEMENT_NAME)
            return false;
    return elements == 1;
}

}  // namespace

std::shared_ptr<const pugi::xml_document> LangDocumentUtil::LoadFile(const engine::TextAsset* asset) {
    if (!asset) {
        engine::Log::Error(kNoAsset);
        return nullptr;
    }
    auto document = std::make_shared<pugi::xml_document>();
    // Whitespace-only content is text too: a text of one space is that space, not an empty text.
    const pugi::xml_parse_result result =
        document->load_buffer(asset->text.data(), asset->text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    engine::Resources::UnloadUnusedAssets();
    const std::string& name = asset->path.empty() ? asset->name : asset->path;
    if (!result) {
        engine::Log::Error(fmt::format(kMalformed, name, result.description(), result.offset));
        return nullptr;
    }
    if (pugi::xml_node deep = FirstTooDeep(*document)) {
        engine::Log::Error(fmt::format(kPrefix, engine::TooDeepLine(name, PlaceOf(deep))));
        return nullptr;
    }
    // Well-formed XML of another kind would leave every text missing: keep the document we had.
    if (!HasOneDataRoot(*document)) {
        engine::Log::Error(fmt::format(kNotADocument, name, BASE_ELEMENT_NAME));
        return nullptr;
    }
    return document;
}

std::optional<std::string> LangDocumentUtil::GetValueFrom(const pugi::xml_document* document, const std::string& id,
                                                          Language lang) {
    const std::string_view langName = LanguageName(lang);
    // An attribute cannot hold a NUL, and a NUL would cut the bound text short.
    if (!document || langName.empty() || id.find('\0') != std::string::npos) return std::nullopt;
    TextQuery& q = Query();
    q.id->set(id.c_str());
    q.lang->set(std::string(langName).c_str());
    const pugi::xpath_node found = q.query.evaluate_node(*document);
    if (!found.node()) return std::nullopt;
    std::string text;
    AppendCharacterContent(found.node(), text);
    return text;
}

}  // namespace Ondri::Locale
