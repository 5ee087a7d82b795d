/*
 * Loads resources by path from the fixture folder, or from a temporary one, and checks what comes
 * back: typed assets, texts, object templates, and null with a log line when a load is refused. An
 * asset type and a behaviour type defined here give the data files fields to fill, with references
 * to a text, an asset and a child object. Types must be registered and the root set before the
 * first load. Loaded objects belong to the live runtime's cache, so tests compare pointers to tell
 * a shared object from a second copy.
 */
#include "engine/data/Resources.h"
#include "engine/data/DataFiles.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/data/Instantiate.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/World.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Resources;
using engine::TextAsset;

// `notes` refers to a resource of another type and `self` to one of its own type, which lets a
// file name itself.
class ResGunCatalogue final : public engine::Asset {
    ENGINE_TYPE(ResGunCatalogue, engine::Asset)
public:
    std::string title;
    int count = 0;
    std::vector<int> prices;
    Ref<TextAsset> notes;
    Ref<ResGunCatalogue> self;

    // These names are the keys the data uses, matched with their case: "Count" does not reach
    // `count`.
    static void Describe(engine::FieldTable<ResGunCatalogue>& t) {
        t.Field("title", &ResGunCatalogue::title);
        t.Field("count", &ResGunCatalogue::count);
        t.Field("prices", &ResGunCatalogue::prices);
        t.Field("notes", &ResGunCatalogue::notes);
        t.Field("self", &ResGunCatalogue::self);
    }
};

class ResDeer final : public engine::Behaviour {
    ENGINE_TYPE(ResDeer, engine::Behaviour)
public:
    Ref<GameObject> head;
    float speed = 0;
    Ref<ResGunCatalogue> catalogue;
    // Left out of Describe and set by Awake alone, so it tells whether this very instance was
    // woken.
    bool awoken = false;

    static void Describe(engine::FieldTable<ResDeer>& t) {
        t.Field("head", &ResDeer::head);
        t.Field("speed", &ResDeer::speed);
        t.Field("catalogue", &ResDeer::catalogue);
    }

protected:
    void Awake() override { awoken = true; }
};

class ResourcesTest : public ::testing::Test {
protected:
    // Data files give a type by its name, so both types must be known before any test loads one.
    static void SetUpTestSuite() {
        engine::TypeRegistry::Add<ResGunCatalogue>();
        engine::TypeRegistry::Add<ResDeer>();
    }
    void SetUp() override { Resources::SetRoot((engine::SourceFolder() / "tests/fixtures/data/resources").string()); }
    void TearDown() override { Resources::SetRoot({}); }

    test::World world;
    engine::LogCapture log;
};

TEST_F(ResourcesTest, LoadsTypedAssetsOnceAndResolvesResourceReferences) {
    auto* guns = Resources::Load<ResGunCatalogue>("Catalogues/Guns");

    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(guns->name, "Guns");
    EXPECT_EQ(guns->path, "Catalogues/Guns");
    EXPECT_EQ(guns->title, "Guns");
    EXPECT_EQ(guns->count, 3);
    EXPECT_EQ(guns->prices, (std::vector<int>{100, 250, 900}));
    auto* notes = Resources::Load<TextAsset>("Texts/Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text, "Notes for the gun catalogue\n");
    EXPECT_EQ(guns->notes.Get(), notes) << "a text in a reference field names a resource";
    // A second read of the file would give equal fields at another address, so the pointers are
    // compared. The untyped load below must find the same object too.
    EXPECT_EQ(Resources::Load<ResGunCatalogue>("Catalogues/Guns"), guns) << "cached";
    EXPECT_EQ(Resources::Load("Catalogues/Guns"), guns);

    auto* lang = Resources::Load<TextAsset>("Texts/Lang");
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(lang->name, "Lang");
    EXPECT_NE(lang->text.find("<string id=\"hello_world\">"), std::string::npos);
    // The text after << is built only when the expectation fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

// One runtime lives at a time; the cache goes with it.
TEST(ResourcesRuntimes, ANewRuntimeStartsWithAnEmptyCache) {
    // A plain TEST does not run the suite setup of ResourcesTest, so the type and the root are set
    // here.
    engine::TypeRegistry::Add<ResGunCatalogue>();
    Resources::SetRoot((engine::SourceFolder() / "tests/fixtures/data/resources").string());
    {
        test::World first;
        // This changes the cached object, not its file. A cache that outlived the runtime would
        // hand the changed title to the next world.
        Resources::Load<ResGunCatalogue>("Catalogues/Guns")->title = "changed in this run";
    }
    {
        test::World next;
        auto* fresh = Resources::Load<ResGunCatalogue>("Catalogues/Guns");
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->title, "Guns");
    }
    Resources::SetRoot({});
}

TEST_F(ResourcesTest, ATemplateIsNeverLiveAndInstantiatesWithItsReferences) {
    auto* deer = Resources::Load<GameObject>("Animals/Deer");

    ASSERT_NE(deer, nullptr);
    EXPECT_EQ(deer->name, "Deer") << "a template's root is named after its file";
    EXPECT_EQ(deer->scene(), &world.runtime.TemplateScene());
    EXPECT_EQ(deer->layer(), 9);
    // Asked for a component type, a template's path gives that component of the template.
    auto* brain = Resources::Load<ResDeer>("Animals/Deer");
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(&brain->gameObject(), deer);
    EXPECT_FALSE(brain->awoken);
    engine::Transform* head = deer->transform().Find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(brain->head.Get(), &head->gameObject());
    EXPECT_EQ(brain->catalogue.Get(), Resources::Load<ResGunCatalogue>("Catalogues/Guns"));

    world.Step();
    EXPECT_FALSE(brain->awoken) << "frames do not reach templates";

    // Instantiating a component copies its whole object and returns the copy's own component. A
    // reference inside the copied tree turns to the copy's part, so `head` is the copy's child;
    // `catalogue` lies outside the tree and stays the shared asset.
    auto* copy = engine::Instantiate(*brain);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->awoken);
    EXPECT_FLOAT_EQ(copy->speed, 4.5f);
    EXPECT_EQ(copy->head.Get(), copy->gameObject().children().front().get());
    EXPECT_EQ(copy->catalogue.Get(), brain->catalogue.Get());
}

TEST_F(ResourcesTest, MissingWrongOrUnsafeResourcesAreNoneWithALogLine) {
    struct Case {
        std::string path;
        bool asText;   // Load<TextAsset>, else Load<ResGunCatalogue>
        const char* logPart;
    };
    // "Texts/../../Outside" goes down one folder and up two, so it ends beside the root just as
    // "../Outside" does. The name with a null character needs its length of 16 (11 + 1 + 4);
    // without it the string would end at the null and become the good path Texts/Notes.
    const std::vector<Case> cases = {
        {"Catalogues/Nothing", false, "Resource 'Catalogues/Nothing' was not found"},
        {"Catalogues/Guns", true, "Resource 'Catalogues/Guns' is a ResGunCatalogue, not a TextAsset"},
        {"Texts/Notes", false, "Resource 'Texts/Notes' is a TextAsset, not a ResGunCatalogue"},
        {"Animals/Deer", false, "Resource 'Animals/Deer' is a GameObject, not a ResGunCatalogue"},
        {"Catalogues/UnknownType", false, "'NoSuchCatalogue' is not a registered asset type"},
        {"Catalogues/WrongField", false, "field 'count' of ResGunCatalogue has the wrong type"},
        {"Broken/NotJson", false, "is not valid JSON"},
        {"../Outside", true, "is not inside the resources"},
        {"Texts/../../Outside", true, "is not inside the resources"},
        {(engine::SourceFolder() / "tests/fixtures/data/Outside").string(), true, "is not inside the resources"},
        {"Texts\\Notes", true, "is not inside the resources"},
        {std::string("Texts/Notes\0.txt", 16), true, "is not inside the resources"},
        {"", true, "is not inside the resources"},
    };
    for (const auto& c : cases) {
        // Several cases expect the same text, so a line left from an earlier one could pass for
        // this one's.
        log.Clear();
        // The two loads return different pointer types; the cast gives ?: their common base.
        engine::Object* got = c.asText ? static_cast<engine::Object*>(Resources::Load<TextAsset>(c.path))
                                       : Resources::Load<ResGunCatalogue>(c.path);
        EXPECT_EQ(got, nullptr) << c.path;
        EXPECT_TRUE(log.ContainsPart(c.logPart)) << c.path << " logged: " << ::testing::PrintToString(log.Texts());
    }
}

TEST_F(ResourcesTest, AResourceThatNamesItselfDoesNotRecurse) {
    auto* loop = Resources::Load<ResGunCatalogue>("Catalogues/Itself");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->title, "Loop");
    // Only the reference back is dropped: the asset itself still loads with its other fields.
    EXPECT_FALSE(loop->self);
    EXPECT_TRUE(log.ContainsPart("refers to itself while loading"));
}

TEST_F(ResourcesTest, OverwriteFromJsonIgnoresUnknownMembersAndRejectsAWrongTypeWhole) {
    auto* guns = Resources::Load<ResGunCatalogue>("Catalogues/Guns");
    ASSERT_NE(guns, nullptr);

    // `prices` is replaced, not added to: 100, 250, 900 becomes just 5.
    EXPECT_TRUE(engine::OverwriteFromJson(*guns, R"({"title": "Remote", "Count": 99, "extra": [1], "prices": [5]})"));
    EXPECT_EQ(guns->title, "Remote");
    EXPECT_EQ(guns->count, 3) << "names are case-sensitive";
    EXPECT_EQ(guns->prices, std::vector<int>{5});

    // Four of the texts put the title first, so writing fields as they are read would leave "Lost"
    // behind. 3000000000 is above 2147483647, the most a 32-bit int holds; the last text is valid
    // JSON but not an object.
    for (const char* bad : {R"({"title": "Lost", "count": "many"})", R"({"title": "Lost", "prices": [1, "2"]})",
                            R"({"title": "Lost", "count": 3000000000})", R"({"title": "Lost",)", "[1, 2]"}) {
        log.Clear();
        EXPECT_FALSE(engine::OverwriteFromJson(*guns, bad)) << bad;
        EXPECT_EQ(guns->title, "Remote") << bad;
        EXPECT_EQ(guns->count, 3) << bad;
        EXPECT_EQ(guns->prices, std::vector<int>{5}) << bad;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << bad;
    }
}

// NestedArrays(3) is "[[[]]]".
std::string NestedArrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_F(ResourcesTest, AResourceNestedPastTheLimitIsNoneWithOneLineNamingTheField) {
    test::TempResources files;
    // 100000 levels took the stack when the file was copied or dumped.
    const std::string deep = NestedArrays(100'000);
    files.Write("Deep/Template", R"({"template": {"components": [{"type": "ResDeer", "fields": {"speed": )" + deep + "}}]}}");
    files.Write("Deep/Catalogue", R"({"type": "ResGunCatalogue", "fields": {"title": "Deep", "prices": )" + deep + "}}");
    struct Case {
        const char* path;
        const char* where;
    };
    // The path shows its first eight steps and its last two. For the template, five steps lead to
    // `speed`, which leaves three [0]; for the catalogue, two lead to `prices`, which leaves six.
    for (const Case& c : {Case{"Deep/Template", "template.components[0].fields.speed[0][0][0]…[0][0]"},
                          Case{"Deep/Catalogue", "fields.prices[0][0][0][0][0][0]…[0][0]"}}) {
        log.Clear();
        EXPECT_EQ(Resources::Load(c.path), nullptr) << c.path;
        const std::string file = (files.Root() / c.path).string() + ".json";
        EXPECT_EQ(log.Texts(), std::vector<std::string>{fmt::format("{}: {} nests deeper than {} levels; nothing was loaded",
                                                                    file, c.where, engine::MaxDataNesting)});
    }
    // A refused template must leave no half-built root in the scene.
    EXPECT_TRUE(world.runtime.TemplateScene().roots().empty());
}

TEST_F(ResourcesTest, OverwriteFromJsonRefusesATextNestedPastTheLimitAndChangesNothing) {
    auto* guns = Resources::Load<ResGunCatalogue>("Catalogues/Guns");
    ASSERT_NE(guns, nullptr);
    const std::string before = guns->title;

    EXPECT_FALSE(engine::OverwriteFromJson(*guns, R"({"title": "Lost", "prices": )" + NestedArrays(100'000) + "}"));
    EXPECT_EQ(guns->title, before);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{fmt::format(
                               "The text for ResGunCatalogue: prices[0][0][0][0][0][0][0]…[0][0] nests deeper than {} levels; nothing was loaded",
                               engine::MaxDataNesting)});
}

}  // namespace
