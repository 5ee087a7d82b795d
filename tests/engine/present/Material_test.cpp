/*
 * Exercises materials from two sides: how renderers share or copy them, and how their values are
 * stored, defaulted and read from data files. The copying tests follow pointers, because the rule
 * under test is about identity: asking a renderer for its own material makes a copy and puts it in
 * the renderer's slot, while the shared accessor hands back what the slot holds. The loading tests
 * write small JSON files into a temporary folder, point the resource root at it and load them by
 * path without the extension.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/present/AudioClip.h"
#include "engine/present/Material.h"
#include "engine/present/PresentTypes.h"
#include "engine/present/Renderer.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

TEST(Material, ARenderersOwnMaterialIsACopyTheSharedOneNeverSees) {
    test::World world;
    Material* bark = Material::Create("Bark");
    bark->color({1, 0, 0, 1});
    bark->mainTextureScale({2, 2});
    auto& a = GameObject::Create("tree a").AddComponent<MeshRenderer>();
    auto& b = GameObject::Create("tree b").AddComponent<MeshRenderer>();
    a.sharedMaterial(bark);
    b.sharedMaterial(bark);

    // This read has a side effect: the copy takes the place of bark in a's slot. Had
    // sharedMaterial() been called here instead, the edits below would have reached b as well.
    Material* own = a.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, bark);
    EXPECT_EQ(own->name, "Bark (Instance)");
    EXPECT_EQ(own->color(), (Color{1, 0, 0, 1})) << "the copy starts as the shared one";
    EXPECT_EQ(own->mainTextureScale(), (Vector2{2, 2}));
    own->color({0, 0, 1, 1});
    own->mainTextureOffset({0.5f, 0.25f});

    // The slot already holds a copy, so asking again returns the same pointer and the blue colour
    // set above is kept.
    EXPECT_EQ(a.material(), own) << "one copy per renderer";
    EXPECT_EQ(a.sharedMaterial(), own) << "the renderer draws with its copy from now on";
    EXPECT_EQ(b.sharedMaterial(), bark);
    EXPECT_EQ(bark->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(bark->mainTextureOffset(), (Vector2{0, 0}));

    bark->color({0, 1, 0, 1});   // editing the shared asset reaches only those still sharing it
    EXPECT_EQ(b.sharedMaterial()->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(a.material()->color(), (Color{0, 0, 1, 1}));

    a.material(bark);   // given a material, the renderer uses that one itself
    EXPECT_EQ(a.sharedMaterial(), bark);
    EXPECT_NE(a.material(), bark) << "and asking for its own copies it again";
}

// Copying works slot by slot, and material() is the same object as the first entry of materials().
TEST(Material, MaterialsCopiesEverySlotOnce) {
    test::World world;
    Material* body = Material::Create("Body");
    Material* glass = Material::Create("Glass");
    auto& car = GameObject::Create("car").AddComponent<MeshRenderer>();
    car.sharedMaterials = {Ref<Material>(body), Ref<Material>(glass)};
    auto copies = car.materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->name, "Body (Instance)");
    EXPECT_EQ(copies[1]->name, "Glass (Instance)");
    // Equal pointers on the second call show that existing copies are reused, not copied again.
    EXPECT_EQ(car.materials(), copies);
    EXPECT_EQ(car.material(), copies[0]);

    // A renderer without slots answers with null or an empty list; asking does not create a
    // material.
    auto& bare = GameObject::Create("bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.material(), nullptr);
    EXPECT_TRUE(bare.materials().empty());
}

TEST(Material, NamedValuesAndTheirDefaults) {
    test::World world;
    Material* sky = Material::Create("Sky");
    // An unset float reads as 0, so HasProperty is what tells a missing value from a stored zero.
    EXPECT_FALSE(sky->HasProperty("_Rotation"));
    EXPECT_EQ(sky->GetFloat("_Rotation"), 0.f);
    EXPECT_EQ(sky->GetColor("_Tint"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(sky->GetTexture("_MainTex"), nullptr);
    // Scale defaults to (1, 1) but offset to (0, 0), which together leave texture coordinates
    // unchanged.
    EXPECT_EQ(sky->GetTextureScale("_Detail"), (Vector2{1, 1}));
    sky->SetFloat("_Rotation", 12.5f);
    sky->SetFloat("_Rotation", 13.5f);
    sky->SetTextureOffset("_Detail", {1, 2});
    EXPECT_TRUE(sky->HasProperty("_Rotation"));
    EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), 13.5f);
    EXPECT_EQ(sky->GetTextureOffset("_Detail"), (Vector2{1, 2}));
    EXPECT_EQ(sky->GetTextureOffset("_MainTex"), (Vector2{0, 0})) << "offsets are per property";
}

class PresentResources : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPresentTypes();
        // The process id in the folder name keeps test processes running at the same time out of
        // each other's files.
        root = std::filesystem::temp_directory_path() / ("present_resources_" + std::to_string(::getpid()));
        // Creates the root as well as Sounds; Write needs both, since an ofstream makes files but
        // no directories.
        std::filesystem::create_directories(root / "Sounds");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is reset before the folder is deleted, so Resources does not keep pointing at a
        // removed directory.
        Resources::SetRoot({});
        std::filesystem::remove_all(root);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a following Load.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    std::filesystem::path root;
};

TEST_F(PresentResources, MaterialsAndClipsLoadFromDataFiles) {
    Write("Water.json", R"({"type": "Material", "fields": {
        "renderQueue": 3000,
        "colors": {"_Color": [0, 0, 1, 0.5], "_EmissionColor": [1, 1, 1]},
        "floats": {"_Glossiness": 0.8},
        "textures": {"_MainTex": {"offset": [0.5, 0], "scale": [3, 3]}}}})");
    Write("Sounds/Shot.json", R"({"type": "AudioClip", "fields": {"name": "shot", "length": 1.25}})");
    test::World world;
    auto* water = Resources::Load<Material>("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->renderQueue, 3000);
    EXPECT_EQ(water->color(), (Color{0, 0, 1, 0.5f}));
    // The file gives three numbers for this colour; the missing alpha becomes 1.
    EXPECT_EQ(water->GetColor("_EmissionColor"), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(water->GetFloat("_Glossiness"), 0.8f);
    // The main texture accessors read the "_MainTex" entry, which here carries an offset and a
    // scale but names no texture.
    EXPECT_EQ(water->mainTextureOffset(), (Vector2{0.5f, 0}));
    EXPECT_EQ(water->mainTextureScale(), (Vector2{3, 3}));
    auto* shot = Resources::Load<AudioClip>("Sounds/Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->name, "shot");
    EXPECT_FLOAT_EQ(shot->length, 1.25f);
}

TEST_F(PresentResources, AMaterialWithAValueOfTheWrongTypeIsNotLoaded) {
    Write("Broken.json", R"({"type": "Material", "fields": {"colors": {"_Color": "red"}}})");
    test::World world;
    LogCapture log;
    // One bad value rejects the whole material: the caller gets null, not a material with the
    // colour left out.
    EXPECT_EQ(Resources::Load<Material>("Broken"), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1u);
}

}  // namespace
