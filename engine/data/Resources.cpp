/*
 * Turns a resource path into a loaded object and remembers the outcome for the current runtime.
 * Load checks the path, consults the cache, and only then lets LoadFromFiles probe the disk for
 * .json, .xml and .txt in that order. JSON goes on to LoadTemplate or LoadAsset, whose reference
 * fields can call Load again through the resolver installed here, so loads nest. Callers get raw
 * pointers; the cache or the template scene keeps the objects alive.
 */
#include "engine/data/Resources.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataFiles.h"
#include "engine/core/FieldTable.h"
#include "engine/data/SceneFile.h"

namespace engine {
namespace {

constexpr const char kUnsafePath[] = "Resource path '{}' is not inside the resources; not loaded";
constexpr const char kMissing[] = "Resource '{}' was not found";
constexpr const char kWrongType[] = "Resource '{}' is a {}, not a {}";
// The doubled braces are fmt's escape and print as single ones.
constexpr const char kNotAResource[] = "{}: a resource holds {{\"type\": ..., \"fields\": ...}} or {{\"template\": ...}}";
constexpr const char kUnknownAssetType[] = "{}: '{}' is not a registered asset type";
constexpr const char kLoadsItself[] = "Resource '{}' refers to itself while loading; the reference is none";

// A function-local static is built on first use, so it is ready even during static initialization.
// An empty path stands for the default root.
std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

// What one runtime has loaded: data assets are owned here, templates by the template scene.
class ResourceCache final : public RuntimeService {
public:
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    // Held as Ref, not as a pointer: when a template's object is gone, Get() gives null and Load
    // builds it anew.
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::set<std::string, std::less<>> loading;   // a resource that names itself must not recurse
    std::set<std::string, std::less<>> reportedMissing;   // looked for again on each load, logged once
    std::set<std::string, std::less<>> broken;   // a file that could not be loaded: logged once, then none
};

// "Zavurav/Cars" gives "Cars"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::unique_ptr<Object> LoadAsset(const Json& file, std::string_view path, const std::string& source) {
    if (!file.contains("type") || !file["type"].is_string()) {
        Log::Error(fmt::format(kNotAResource, source));
        return nullptr;
    }
    const std::string typeName = file["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // A registered type with no create function, or one not derived from Asset, is reported the
    // same way as an unknown name.
    if (!type || !type->create || !type->IsA(Asset::StaticType())) {
        Log::Error(fmt::format(kUnknownAssetType, source, typeName));
        return nullptr;
    }
    std::unique_ptr<Object> object = type->create();
    auto* asset = dynamic_cast<Asset*>(object.get());
    if (!asset) return nullptr;
    asset->name = LastPart(path);
    asset->path = std::string(path);
    if (auto it = file.find("fields"); it != file.end()) {
        LoadContext ctx;   // texts in reference fields resolve through the resources
        ctx.source = source;
        if (!ReadFields(*asset, *it, ctx)) return nullptr;   // logged; a half-read catalogue is worse
    }
    return object;
}

GameObject* LoadTemplate(const Json& file, std::string_view path, const std::string& source) {
    Json tree = file["template"];
    // Without this the builder would name the root "GameObject". A tree that is not an object is
    // passed on unchanged, for BuildObjectTrees to report.
    if (tree.is_object() && !tree.contains("name")) tree["name"] = LastPart(path);
    // BuildObjectTrees takes an array of roots, so the single tree is wrapped; its faults are
    // therefore logged under "objects[0]".
    Json trees = Json::array();
    trees.push_back(std::move(tree));
    auto roots = BuildObjectTrees(trees, Runtime::Current().TemplateScene(), source);
    return roots && !roots->empty() ? roots->front() : nullptr;
}

Object* LoadFromFiles(ResourceCache& cache, std::string_view path, const std::string& key) {
    const std::filesystem::path base = Resources::Root() / std::string(path);
    auto withExtension = [&](const char* ext) {
        std::filesystem::path p = base;
        // Appends to the file name instead of replacing an extension, so a dotted name survives:
        // "a.b" becomes "a.b.json".
        p += ext;
        return p;
    };
    std::error_code ec;
    // The error_code overload does not throw on a file system error; the file then counts as
    // absent. Once a .json file exists it decides the result: a faulty one does not fall back to
    // .xml or .txt.
    if (auto json = withExtension(".json"); std::filesystem::is_regular_file(json, ec)) {
        auto file = ReadJsonFile(json);
        if (!file) {
            cache.broken.insert(key);
            return nullptr;
        }
        const std::string source = json.string();
        // Tested before "type", so a file holding both members is loaded as a template.
        if (file->is_object() && file->contains("template")) {
            GameObject* root = LoadTemplate(*file, path, source);
            if (root) cache.templates[key] = Ref<GameObject>(root);
            else cache.broken.insert(key);
            return root;
        }
        if (!file->is_object()) {
            Log::Error(fmt::format(kNotAResource, source));
            cache.broken.insert(key);
            return nullptr;
        }
        auto asset = LoadAsset(*file, path, source);
        // Taken before the move below leaves `asset` empty.
        Object* raw = asset.get();
        if (asset) cache.assets[key] = std::move(asset);
        else cache.broken.insert(key);
        return raw;
    }
    for (const char* ext : {".xml", ".txt"}) {
        auto file = withExtension(ext);
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        auto text = ReadTextFile(file);
        if (!text) return nullptr;
        auto asset = std::make_unique<TextAsset>();
        asset->name = LastPart(path);
        asset->path = std::string(path);
        asset->text = std::move(*text);
        Object* raw = asset.get();
        cache.assets[key] = std::move(asset);
        return raw;
    }
    // insert().second is true only the first time, so the warning appears once while later calls
    // still probe the disk and can find a file added since.
    if (cache.reportedMissing.insert(key).second) Log::Warning(fmt::format(kMissing, path));
    return nullptr;
}

// A text in a reference field (of a scene, a template or a JSON overwrite) names a resource.
[[maybe_unused]] const bool resolverInstalled = [] {
    SetResourceResolver([](std::string_view path) { return Resources::Load(path); });
    return true;
}();

}  // namespace

Object* Resources::Load(std::string_view path) {
    // Must come before the path is joined to the root: with std::filesystem an absolute right-hand
    // path would replace the root altogether.
    if (!IsSafeRelativePath(path)) {
        Log::Error(fmt::format(kUnsafePath, path.find('\0') == std::string_view::npos ? path : "<contains NUL>"));
        return nullptr;
    }
    auto& cache = Runtime::Current().Service<ResourceCache>();
    // The cache is keyed by root too, so a test that moves the root never sees another's files.
    const std::string key = (Root() / std::string(path)).string();
    if (auto it = cache.assets.find(key); it != cache.assets.end()) return it->second.get();
    if (auto it = cache.templates.find(key); it != cache.templates.end()) {
        if (GameObject* root = it->second.Get()) return root;
        // The template's object no longer exists; dropping the entry lets the code below load it
        // again.
        cache.templates.erase(it);
    }
    if (cache.broken.count(key)) return nullptr;   // its fault has been logged
    // The key is in this set only while an outer call is still loading it. If A refers to B and B
    // back to A, the inner request for A ends here with null instead of recursing without end.
    if (cache.loading.count(key)) {
        Log::Error(fmt::format(kLoadsItself, path));
        return nullptr;
    }
    cache.loading.insert(key);
    Object* loaded = LoadFromFiles(cache, path, key);
    // Cleared after failure as well as success; a key left behind would make the next request for
    // a missing resource look like a self-reference.
    cache.loading.erase(key);
    return loaded;
}

// Cached entries stay under their old root's keys, so switching back finds them again.
void Resources::SetRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

std::filesystem::path Resources::Root() {
    if (!RootOverride().empty()) return RootOverride();
    return AssetsFolder() / "resources";
}

// The object found stays cached, so a later request for its real type still succeeds.
void Resources::LogWrongType(std::string_view path, const Object& found, std::string_view wanted) {
    Log::Warning(fmt::format(kWrongType, path, found.GetType().name, wanted));
}

}  // namespace engine
