#include "engine/data/SceneFile.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Echo.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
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

// One object of the tree being checked and its place among its parent's children (or the roots).
struct Visit {
    // Points into the JSON being checked, which must stay unchanged during the walk.
    const Json* node;
    size_t index;
    // Where to resume among this object's children once the walk returns from one of them.
    size_t nextChild = 0;
};

// The path of the object on top of `stack` ("objects[2].children[0]"), built only for a fault.
std::vector<std::string> PathOf(const std::vector<Visit>& stack) {
    // Kept as separate parts: indexes 2 and 0 give "objects", "[2]", ".children", "[0]". Joined
    // turns them into one text.
    std::vector<std::string> path{"objects"};
    for (size_t i = 0; i < stack.size(); ++i) {
        if (i > 0) path.push_back(".children");
        path.push_back(fmt::format("[{}]", stack[i].index));
    }
    return path;
}

std::string Joined(const std::vector<std::string>& path, std::string_view member) {
    std::string where;
    for (auto& p : path) where += p;
    return where += member;
}

// A missing member passes, but one that is present as null goes to the test, so "name": null is a
// fault.
bool OptionalIs(const Json& node, const char* member, bool (*test)(const Json&)) {
    auto it = node.find(member);
    return it == node.end() || test(*it);
}

bool IsText(const Json& j) { return j.is_string(); }
bool IsBool(const Json& j) { return j.is_boolean(); }
// True for signed and unsigned integers, false for a number written as 3.0.
bool IsInteger(const Json& j) { return j.is_number_integer(); }

// The first fault of one object's own members (not its children's) as {member, what it must be};
// the member is empty when the object is fine.
std::pair<std::string, const char*> FaultOfObject(const Json& node) {
    // Must come first: find on a value that is not an object returns end, so a bare number would
    // otherwise pass as an object with every member left out.
    if (!node.is_object()) return {"", "an object"};
    struct Member {
        const char* name;
        bool (*test)(const Json&);
        const char* what;
    };
    static const Member members[] = {
        {"name", &IsText, "a text"},
        {"id", &IsText, "a text"},
        {"tag", &IsText, "a text"},
        {"active", &IsBool, "true or false"},
        {"layer", &IsInteger, "an integer"},
        {"position", &Codec<Vector3>::Check, "[x, y, z]"},
        {"scale", &Codec<Vector3>::Check, "[x, y, z]"},
        {"rotation", &Codec<Quaternion>::Check, "[x, y, z] in degrees or [x, y, z, w]"},
    };
    // The table's order decides which fault is reported when an object has several.
    for (const Member& m : members)
        if (!OptionalIs(node, m.name, m.test)) return {fmt::format(".{}", m.name), m.what};
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) return {".components", "an array"};
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& c = (*it)[i];
            // With i = 1 and ".type" this gives ".components[1].type"; an empty member names the
            // component entry itself.
            auto at = [&](const char* member) { return fmt::format(".components[{}]{}", i, member); };
            if (!c.is_object()) return {at(""), "an object"};
            if (!c.contains("type") || !c["type"].is_string()) return {at(".type"), "a text"};
            if (!OptionalIs(c, "enabled", &IsBool)) return {at(".enabled"), "true or false"};
            if (!OptionalIs(c, "fields", [](const Json& j) { return j.is_object(); })) return {at(".fields"), "an object"};
        }
    }
    // Only the array itself is tested here; its elements are checked when CheckTrees reaches them.
    if (auto it = node.find("children"); it != node.end() && !it->is_array()) return {".children", "an array"};
    return {"", nullptr};
}

// Each object lies two levels below its parent (the object, then its children array), under the
// array of roots.
constexpr size_t LevelOf(size_t treeDepth) { return 2 + 2 * treeDepth; }

// Walks the trees with a stack of its own: the depth of a file costs no native stack, and memory
// stays proportional to the deepest branch. Paths are built only to report a fault.
bool CheckTrees(const Json& trees, std::string_view source) {
    std::vector<Visit> stack;
    for (size_t root = 0; root < trees.size(); ++root) {
        stack.push_back({&trees[root], root});
        bool fresh = true;   // the top of the stack has not been checked yet
        while (!stack.empty()) {
            Visit& top = stack.back();
            if (fresh) {
                // The stack holds the path from the root, so its size less one is the depth: a
                // root is at level 2, its child at 4, a grandchild at 6. This limit also bounds
                // the native recursion of TreeBuilder::Build later.
                if (LevelOf(stack.size() - 1) > static_cast<size_t>(MaxDataNesting)) {
                    Log::Error(TooDeepLine(source, PathOf(stack)));
                    return false;
                }
                auto [member, what] = FaultOfObject(*top.node);
                // `what` signals the fault, not `member`, which is also empty when the node is not
                // an object.
                if (what) {
                    Log::Error(fmt::format(kMalformed, source, Joined(PathOf(stack), member), what));
                    return false;
                }
            }
            auto children = top.node->find("children");
            if (children != top.node->end() && top.nextChild < children->size()) {
                // Advanced before the push, since growing the vector can move its elements and
                // leave `top` dangling.
                const size_t i = top.nextChild++;
                stack.push_back({&(*children)[i], i});
                fresh = true;
            } else {
                stack.pop_back();
                // The parent now on top was checked on the way down; it only continues with its
                // next child.
                fresh = false;
            }
        }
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

    // Filled while objects are built and read afterwards. Each build has its own map, so a
    // template loaded through a reference does not share ids with the file that names it.
    std::unordered_map<std::string, Object*> ids;
};

struct PendingFields {
    Ref<Component> component;
    // Points into the caller's JSON, which therefore has to outlive ReadAllFields.
    const Json* fields;
};

class TreeBuilder {
public:
    TreeBuilder(Scene& scene, std::string_view source) : scene(scene) { ctx.source = std::string(source); }

    // Creates the object, then its components, then its children by recursion. Expects a node that
    // passed CheckTrees, as the members are converted here without testing their types.
    GameObject& Build(const Json& node, Transform* parent) {
        std::string name = node.value("name", std::string("GameObject"));
        GameObject& go = parent ? GameObject::Create(std::move(name), parent) : CreateRootObject(scene, std::move(name));
        if (auto it = node.find("id"); it != node.end()) {
            std::string id = it->get<std::string>();
            // emplace leaves an existing entry alone, so the first object keeps the id and `at`
            // leads to it for the message. The second object is still built, but cannot be found
            // by that id.
            auto [at, added] = ctx.ids.emplace(id, &go);
            if (!added)
                Log::Error(fmt::format(kDuplicateId, ctx.source, id, static_cast<GameObject*>(at->second)->name));
        }
        if (auto it = node.find("tag"); it != node.end()) go.tag = it->get<std::string>();
        if (auto it = node.find("layer"); it != node.end()) {
            // Held in 64 bits until the range is tested; narrowing 4294967296 to int first would
            // typically turn it into a valid-looking 0.
            int64_t layer = it->get<int64_t>();
            if (layer < 0 || layer > 31) Log::Warning(fmt::format(kBadLayer, ctx.source, layer, go.name));
            go.layer(layer < 0 || layer > 31 ? 0 : static_cast<int>(layer));
        }
        Transform& t = go.transform();
        if (auto it = node.find("position"); it != node.end()) {
            Vector3 p;
            // The same codec's Check accepted this value in the first pass, so the result is used
            // directly. Without the member, the transform keeps the value it was created with.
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
        // Applied after the components and the whole subtree are in place; a missing member counts
        // as true.
        if (!node.value("active", true)) go.SetActive(false);
        return go;
    }

    // Fields are read once every object of the file exists, so a reference finds any of them.
    void ReadAllFields() {
        // Each line about a field names the object it is on, as well as the file.
        const std::string source = ctx.source;
        for (auto& p : pending)
            if (Component* c = p.component.Get()) {
                ctx.source = fmt::format("{}: object '{}'", source, Echo(c->gameObject().name));
                ReadFields(*c, *p.fields, ctx);
            }
        ctx.source = source;
    }

private:
    // A type that cannot be used costs only this component: the object, its other components and
    // its children are still built.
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
        // Takes the address of the JSON value inside the tree, not of the local iterator.
        if (auto it = c.find("fields"); it != c.end()) pending.push_back({Ref<Component>(component), &*it});
    }

    Scene& scene;
    TreeContext ctx;
    std::vector<PendingFields> pending;
};

}  // namespace

GameObject& CreateRootObject(Scene& scene, std::string name) {
    // Creation goes through the active scene, so a root meant for another scene is moved right
    // away, before anything is added to it.
    GameObject& go = GameObject::Create(std::move(name));   // a root of the active scene
    auto& runtime = Runtime::Current();
    if (&runtime.ActiveScene() != &scene) runtime.MoveToScene(go, scene);   // only a transform: nothing runs
    return go;
}

bool CheckObjectTrees(const Json& trees, std::string_view source) {
    if (!trees.is_array()) {
        Log::Error(fmt::format(kMalformed, source, "the objects", "an array"));
        return false;
    }
    return CheckTrees(trees, source);
}

// Returns the roots in file order. An empty array gives an empty list, while nullopt means the
// scene was live or the check failed.
std::optional<std::vector<GameObject*>> BuildObjectTrees(const Json& trees, Scene& scene, std::string_view source) {
    if (scene.IsLive()) {
        Log::Error(fmt::format(kSceneIsLive, source));
        return std::nullopt;
    }
    if (!CheckObjectTrees(trees, source)) return std::nullopt;
    TreeBuilder builder(scene, source);
    std::vector<GameObject*> roots;
    // All roots are built before any field is read, so a field in the first tree can name an id
    // from the last.
    for (const Json& tree : trees) roots.push_back(&builder.Build(tree, nullptr));
    builder.ReadAllFields();
    return roots;
}

}  // namespace engine
