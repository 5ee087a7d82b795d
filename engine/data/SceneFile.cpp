#include "engine/data/SceneFile.h"

#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

constexpr const char kMalformed[] = "{}: {} must be {}; nothing was loaded";
constexpr const char kSceneIsLive[] = "{}: objects are built only into a scene that is not live";
constexpr const char kUnknownType[] = "{}: unknown component type '{}' on '{}'; skipped";
constexpr const char kNotAComponent[] = "{}: '{}' on '{}' is not a component; skipped";
constexpr const char kDuplicateId[] = "{}: the id '{}' is used twice; '{}' keeps it";
constexpr const char kBadLayer[] = "{}: layer {} of '{}' is outside 0..31; layer 0 is used";

bool Fault(std::string_view source, const std::string& where, const char* what) {
    Log::Error(fmt::format(kMalformed, source, where, what));
    return false;
}

bool OptionalIs(const Json& node, const char* member, bool (*test)(const Json&)) {
    auto it = node.find(member);
    return it == node.end() || test(*it);
}

bool CheckTree(const Json& node, const std::string& where, std::string_view source) {
    if (!node.is_object()) return Fault(source, where, "an object");
    auto member = [&](const char* m) { return fmt::format("{}.{}", where, m); };
    auto isString = [](const Json& j) { return j.is_string(); };
    if (!OptionalIs(node, "name", isString)) return Fault(source, member("name"), "a text");
    if (!OptionalIs(node, "id", isString)) return Fault(source, member("id"), "a text");
    if (!OptionalIs(node, "tag", isString)) return Fault(source, member("tag"), "a text");
    if (!OptionalIs(node, "active", [](const Json& j) { return j.is_boolean(); }))
        return Fault(source, member("active"), "true or false");
    if (!OptionalIs(node, "layer", [](const Json& j) { return j.is_number_integer(); }))
        return Fault(source, member("layer"), "an integer");
    if (!OptionalIs(node, "position", &Codec<Vector3>::Check)) return Fault(source, member("position"), "[x, y, z]");
    if (!OptionalIs(node, "scale", &Codec<Vector3>::Check)) return Fault(source, member("scale"), "[x, y, z]");
    if (!OptionalIs(node, "rotation", &Codec<Quaternion>::Check))
        return Fault(source, member("rotation"), "[x, y, z] in degrees or [x, y, z, w]");

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) return Fault(source, member("components"), "an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& c = (*it)[i];
            std::string at = fmt::format("{}.components[{}]", where, i);
            if (!c.is_object()) return Fault(source, at, "an object");
            if (!c.contains("type") || !c["type"].is_string()) return Fault(source, at + ".type", "a text");
            if (!OptionalIs(c, "enabled", [](const Json& j) { return j.is_boolean(); }))
                return Fault(source, at + ".enabled", "true or false");
            if (!OptionalIs(c, "fields", [](const Json& j) { return j.is_object(); }))
                return Fault(source, at + ".fields", "an object");
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) return Fault(source, member("children"), "an array");
        for (size_t i = 0; i < it->size(); ++i)
            if (!CheckTree((*it)[i], fmt::format("{}.children[{}]", where, i), source)) return false;
    }
    return true;
}

// Refers to objects of the file being built by id, and to resources by path.
class TreeContext final : public LoadContext {
public:
    Object* Local(std::string_view id) const override {
        auto it = ids.find(std::string(id));
        return it == ids.end() ? nullptr : it->second;
    }
    Object* Resource(std::string_view path) const override { return Resources::Load(path); }

    std::unordered_map<std::string, Object*> ids;
};

struct PendingFields {
    Ref<Component> component;
    const Json* fields;
};

class TreeBuilder {
public:
    TreeBuilder(Scene& scene, std::string_view source) : scene(scene) { ctx.source = std::string(source); }

    GameObject& Build(const Json& node, Transform* parent) {
        std::string name = node.value("name", std::string("GameObject"));
        GameObject& go = parent ? GameObject::Create(std::move(name), parent) : CreateRootObject(scene, std::move(name));
        if (auto it = node.find("id"); it != node.end()) {
            std::string id = it->get<std::string>();
            auto [at, added] = ctx.ids.emplace(id, &go);
            if (!added)
                Log::Error(fmt::format(kDuplicateId, ctx.source, id, static_cast<GameObject*>(at->second)->name));
        }
        if (auto it = node.find("tag"); it != node.end()) go.tag = it->get<std::string>();
        if (auto it = node.find("layer"); it != node.end()) {
            int64_t layer = it->get<int64_t>();
            if (layer < 0 || layer > 31) Log::Warning(fmt::format(kBadLayer, ctx.source, layer, go.name));
            go.layer(layer < 0 || layer > 31 ? 0 : static_cast<int>(layer));
        }
        Transform& t = go.transform();
        if (auto it = node.find("position"); it != node.end()) {
            Vector3 p;
            Codec<Vector3>::Read(*it, p, ctx);
            t.localPosition(p);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            Quaternion q;
            Codec<Quaternion>::Read(*it, q, ctx);
            t.localRotation(q);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 s;
            Codec<Vector3>::Read(*it, s, ctx);
            t.localScale(s);
        }
        if (auto it = node.find("components"); it != node.end())
            for (const Json& c : *it) AddComponent(go, c);
        if (auto it = node.find("children"); it != node.end())
            for (const Json& child : *it) Build(child, &go.transform());
        if (!node.value("active", true)) go.SetActive(false);
        return go;
    }

    // Fields are read once every object of the file exists, so a reference finds any of them.
    void ReadAllFields() {
        for (auto& p : pending)
            if (Component* c = p.component.Get()) ReadFields(*c, *p.fields, ctx);
    }

private:
    void AddComponent(GameObject& go, const Json& c) {
        const std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) {
            Log::Error(fmt::format(kUnknownType, ctx.source, typeName, go.name));
            return;
        }
        if (!type->IsA(Component::StaticType())) {
            Log::Error(fmt::format(kNotAComponent, ctx.source, typeName, go.name));
            return;
        }
        Component* component = go.AddComponent(*type);   // logs a type it cannot add
        if (!component) return;
        if (!c.value("enabled", true)) component->SetEnabled(false);
        if (auto it = c.find("fields"); it != c.end()) pending.push_back({Ref<Component>(component), &*it});
    }

    Scene& scene;
    TreeContext ctx;
    std::vector<PendingFields> pending;
};

}  // namespace

GameObject& CreateRootObject(Scene& scene, std::string name) {
    GameObject& go = GameObject::Create(std::move(name));   // a root of the active scene
    auto& runtime = Runtime::Current();
    if (&runtime.ActiveScene() != &scene) runtime.MoveToScene(go, scene);   // only a transform: nothing runs
    return go;
}

bool CheckObjectTrees(const Json& trees, std::string_view source) {
    if (!trees.is_array()) return Fault(source, "the objects", "an array");
    for (size_t i = 0; i < trees.size(); ++i)
        if (!CheckTree(trees[i], fmt::format("objects[{}]", i), source)) return false;
    return true;
}

std::optional<std::vector<GameObject*>> BuildObjectTrees(const Json& trees, Scene& scene, std::string_view source) {
    if (scene.IsLive()) {
        Log::Error(fmt::format(kSceneIsLive, source));
        return std::nullopt;
    }
    if (!CheckObjectTrees(trees, source)) return std::nullopt;
    TreeBuilder builder(scene, source);
    std::vector<GameObject*> roots;
    for (const Json& tree : trees) roots.push_back(&builder.Build(tree, nullptr));
    builder.ReadAllFields();
    return roots;
}

}  // namespace engine
