// The shipped build walked scene by scene: every text id its scenes use has a text in each shipped
// language, and every panel of the menu opens from a button and closes again with the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/hunt/Ondri/Locale/LangDocumentUtil.h"
#include "game/hunt/Ondri/Locale/LocalizationSettings.h"
#include "game/hunt/Ondri/Locale/LocalizedText.h"
#include "game/hunt/Ondri/Locale/LocalizedTextFormat.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/interface/bonus/TimedBonusController.h"
#include "game/interface/hud/GameUIHolder.h"
#include "game/interface/markers/CameraTarget.h"
#include "game/interface/mobile/BackButton.h"
#include "game/interface/panels/GUIGroup.h"
#include "game/interface/quests/Quests.h"
#include "game/interface/stats/AnimalLockerBehaviour.h"
#include "game/interface/tutorials/InGameTutorial.h"
#include "game/interface/widgets/RatingBar.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/interface/tutorials/TutorialStageCarMove.h"
#include "game/interface/tutorials/TutorialStagePlayerInCar.h"
#include "game/interface/tutorials/TutorialStagePlayerMove.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/ShippedBuild.h"

using namespace engine;

namespace {

// Every object of the active scene, inactive ones included, in hierarchy order.
std::vector<Component*> AllComponents() {
    std::vector<Component*> all;
    for (auto& root : SceneManager::GetActiveScene().roots()) {
        auto found = root->GetComponentsInChildren<Component>(true);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

// The object's path from its root, for messages.
std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    for (Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

void Add(std::set<std::string>& ids, const std::string& id) {
    if (!id.empty()) ids.insert(id);
}

// The localisation ids the active scene's components show.
void SceneTextIds(std::set<std::string>& ids) {
    for (Component* c : AllComponents()) {
        if (auto* text = dynamic_cast<Ondri::Locale::LocalizedText*>(c)) Add(ids, text->TextID());
        if (auto* format = dynamic_cast<hunt::LocalizedTextFormat*>(c)) Add(ids, format->formatId);
        if (auto* locker = dynamic_cast<hunt::AnimalLockerBehaviour*>(c)) Add(ids, locker->formatLocalizedId);
        if (auto* target = dynamic_cast<hunt::CameraTarget*>(c); target && target->localized) Add(ids, target->title);
        if (auto* stage = dynamic_cast<hunt::TutorialStagePlayerMove*>(c)) Add(ids, stage->textId);
        if (auto* stage = dynamic_cast<hunt::TutorialStagePlayerInCar*>(c)) Add(ids, stage->textId);
        if (auto* stage = dynamic_cast<hunt::TutorialStageCarMove*>(c)) Add(ids, stage->textId);
        if (auto* hud = dynamic_cast<hunt::GameUIHolder*>(c)) {
            Add(ids, hud->tonnagePopupTitle);
            Add(ids, hud->tonnagePopupMessage);
        }
    }
}

// The ids of the catalogues' items that the menu and the HUD show by their localised names.
void CatalogueTextIds(std::set<std::string>& ids) {
    for (const auto& gun : hunt::ZavuravGunsSettings::Instance()->guns)
        if (gun.localized) Add(ids, gun.localizedId);
    const auto* cars = hunt::CarsSettings::Instance();
    for (const auto& car : cars->cars) Add(ids, car.localizedId);
    for (const auto& trailer : cars->trailers)
        if (trailer.localized) Add(ids, trailer.localizedId);
    for (const auto& quest : hunt::Quests::Instance()->quests)
        if (quest.localized) {
            Add(ids, quest.nameFormat);
            Add(ids, quest.description);
        }
}

TEST(ShippedBuild, EveryTextIdOfItsScenesHasATextInEachShippedLanguage) {
    test::HuntWorld world;
    ASSERT_TRUE(SceneManager::LoadBuildList());
    std::set<std::string> ids;
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(i)) << i;
        SceneTextIds(ids);
    }
    CatalogueTextIds(ids);
    EXPECT_GT(ids.size(), 30u);   // the menu's labels, the tutorials' markers, the catalogues' names

    auto document = Ondri::Locale::LangDocumentUtil::LoadFile(Resources::Load<TextAsset>("Lang/Strings"));
    ASSERT_NE(document, nullptr);
    const auto& languages = hunt::LocalizationSettings::GetSettings()->languages;
    ASSERT_GE(languages.size(), 2u);
    for (const std::string& id : ids)
        for (hunt::Language language : languages) {
            const auto text = Ondri::Locale::LangDocumentUtil::GetValueFrom(document.get(), id, language);
            EXPECT_TRUE(text && !text->empty()) << "'" << id << "' has no text in " << hunt::LanguageName(language);
        }
}

// The shipped menu on a profile where nothing opens by itself: the garage tutorial seen, the day's
// bonus taken.
class MenuPanels : public ::testing::Test {
protected:
    MenuPanels() {
        hunt::BackButton::IsActive = true;
        Prefs::Current().SetInt("garage_tutorial", 1);
        hunt::TimedBonusController::SetLastBonusTime(Time::UtcNowTicks());
        EXPECT_TRUE(SceneManager::LoadBuildList());
        LoadMenu();
    }
    void LoadMenu() {
        EXPECT_TRUE(SceneManager::LoadSceneNow(test::kMenuScene));
        world.StepFrames(3);
    }

    static bool Shown(const hunt::GUIGroup* panel) { return panel->gameObject().activeInHierarchy(); }
    std::set<hunt::GUIGroup*> ShownPanels() const {
        std::set<hunt::GUIGroup*> shown;
        for (Component* c : AllComponents())
            if (auto* panel = dynamic_cast<hunt::GUIGroup*>(c); panel && Shown(panel)) shown.insert(panel);
        return shown;
    }
    void BackKey() {
        ScriptedInput::Get().KeyPress(Time::unscaledTimeAsDouble(), KeyCode::Escape);
        world.StepFrames(3);
    }

    // Presses every shown button of the menu (`level` none) or of a panel, in hierarchy order or
    // from the last, as a player would, but none that leaves the menu or closes its panel; each
    // panel that opens is walked the same way, then closed with the back key. A press changes what
    // others show (a browsed car hides the trailers of a locked one): the walk goes both ways.
    void Walk(bool backwards, hunt::GUIGroup* level = nullptr, int depth = 0) {
        ASSERT_LT(depth, 6);
        // Held by handles: a press can destroy parts of the menu (a browsed car's trailer model).
        std::vector<Ref<ui::Button>> buttons;
        for (Component* c : AllComponents())
            if (auto* button = dynamic_cast<ui::Button*>(c)) buttons.emplace_back(button);
        if (backwards) std::reverse(buttons.begin(), buttons.end());
        for (const Ref<ui::Button>& handle : buttons) {
            ui::Button* button = handle.Get();
            if (!button || !button->isActiveAndEnabled() || PanelOf(button->gameObject()) != level || Leaves(*button)) continue;
            if (level && button->GetComponent<hunt::BackButton>()) continue;   // its panel's close: the back key's
            const auto before = ShownPanels();
            button->Press();
            world.StepFrames(2);
            for (hunt::GUIGroup* panel : ShownPanels()) {
                if (before.count(panel) || !opened.insert(panel).second) continue;
                Walk(backwards, panel, depth + 1);
                BackKey();
                EXPECT_FALSE(Shown(panel)) << "the back key leaves " << PathOf(panel->gameObject()) << " open";
            }
            for (int i = 0; i < 4 && Extra(before); ++i) BackKey();
        }
    }
    // Some panel is shown that was not.
    bool Extra(const std::set<hunt::GUIGroup*>& before) const {
        for (hunt::GUIGroup* panel : ShownPanels())
            if (!before.count(panel)) return true;
        return false;
    }
    // The nearest panel that holds the object (itself included); none: the menu's main screen.
    static hunt::GUIGroup* PanelOf(GameObject& go) {
        for (Transform* t = &go.transform(); t; t = t->parent())
            if (auto* panel = t->gameObject().GetComponent<hunt::GUIGroup>()) return panel;
        return nullptr;
    }
    static bool Leaves(const ui::Button& button) {
        for (const auto& call : button.onClick.persistent)
            for (const char* away : {"LoadSceneBehaviour", "LoadSceneBehaviourSync", "StartTutorial", "ExitGame", "Share"})
                if (call.method == away) return true;
        return false;
    }

    test::HuntWorld world;
    std::set<hunt::GUIGroup*> opened;
};

TEST_F(MenuPanels, EveryPanelOpensFromAButtonAndTheBackKeyClosesIt) {
    const auto atStart = ShownPanels();
    ASSERT_TRUE(atStart.empty()) << PathOf((*atStart.begin())->gameObject());
    Walk(false);
    std::set<std::string> paths;
    for (hunt::GUIGroup* panel : opened) paths.insert(PathOf(panel->gameObject()));
    LoadMenu();
    opened.clear();
    Walk(true);
    for (hunt::GUIGroup* panel : opened) paths.insert(PathOf(panel->gameObject()));
    int panels = 0;
    for (Component* c : AllComponents()) {
        auto* panel = dynamic_cast<hunt::GUIGroup*>(c);
        if (!panel) continue;
        const std::string path = PathOf(panel->gameObject());
        if (path == "UI/Tutorial/Overlay") continue;   // the garage tutorial's own, shown while it runs
        ++panels;
        EXPECT_TRUE(paths.count(path)) << path << " opens from no button";
    }
    EXPECT_GE(panels, 10);
    // The back key on the menu itself asks whether to leave.
    BackKey();
    auto* exit = ui::EventSystem::ObjectAt("UI/ExitPanel");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->activeInHierarchy());
}


// The shipped menu on a fresh profile, pressed by its buttons' paths.
class FreshMenu : public ::testing::Test {
protected:
    FreshMenu() {
        hunt::BackButton::IsActive = true;
        EXPECT_TRUE(SceneManager::LoadBuildList());
        EXPECT_TRUE(SceneManager::LoadSceneNow(test::kMenuScene));
        world.StepFrames(3);
    }
    bool Press(const std::string& path) {
        const bool pressed = ui::EventSystem::PressButton(path);
        world.StepFrames(2);
        return pressed;
    }
    static bool Active(const std::string& path) {
        GameObject* go = ui::EventSystem::ObjectAt(path);
        return go && go->activeInHierarchy();
    }
    static std::string Text(const std::string& path) {
        GameObject* go = ui::EventSystem::ObjectAt(path);
        auto* text = go ? go->GetComponent<ui::Text>() : nullptr;
        return text ? text->text : "(no text at " + path + ")";
    }
    // Steps until the active scene is the one of `index`, through the preloader.
    bool Reaches(int index) {
        for (int i = 0; i < 20 && SceneManager::GetActiveScene().buildIndex != index; ++i) world.Step();
        return SceneManager::GetActiveScene().buildIndex == index;
    }

    test::HuntWorld world;
};

TEST_F(FreshMenu, OffersTheDayOneBonusTheGarageTutorialAndTheHuntTutorial) {
    // The first stage waits to be taken: its panel opens, the menu's button shows its badge.
    EXPECT_TRUE(Active("UI/DailyBonus/Panel"));
    EXPECT_TRUE(Active("UI/Garage/Main/Bonus/Badge"));
    EXPECT_TRUE(Active("UI/DailyBonus/Panel/Day1/Earn"));
    EXPECT_TRUE(Press("UI/DailyBonus/Panel/Day1/Earn"));
    EXPECT_FALSE(Active("UI/Garage/Main/Bonus/Badge"));
    EXPECT_TRUE(Active("UI/DailyBonus/Panel/Day1/Earned"));
    world.RunFor(1);
    EXPECT_EQ(Text("UI/DailyBonus/Panel/Time"), "23:59:59");

    // The hunt tutorial is offered until it is done; the badges mark what was never looked at.
    EXPECT_TRUE(Active("UI/Garage/Main/Tutorial"));
    EXPECT_TRUE(Active("UI/Garage/Main/Armory/Badge"));
    EXPECT_TRUE(Press("UI/Garage/Main/Armory"));
    EXPECT_FALSE(Active("UI/Garage/Main/Armory/Badge"));

    // The garage tutorial holds the back key and moves one step per press of the highlighted copy.
    EXPECT_TRUE(Active("UI/Tutorial/Overlay"));
    EXPECT_TRUE(Active("UI/Tutorial/GarageTutorial/Cars"));
    EXPECT_FALSE(hunt::BackButton::IsActive);
    EXPECT_TRUE(Press("UI/Tutorial/Overlay/Cars(Clone)"));
    EXPECT_TRUE(Active("UI/Garage/Cars"));
    EXPECT_TRUE(Active("UI/Tutorial/GarageTutorial/Back"));
    EXPECT_TRUE(Press("UI/Tutorial/Overlay/Back(Clone)"));
    world.StepFrames(2);
    EXPECT_FALSE(Active("UI/Garage/Cars"));
    EXPECT_FALSE(Active("UI/Tutorial/Overlay"));
    EXPECT_TRUE(hunt::BackButton::IsActive);
    EXPECT_EQ(Prefs::Current().GetInt("garage_tutorial", 0), 1);
}

TEST_F(FreshMenu, TheBoardTheTrophiesAndTheRatingShowWhatTheProfileHolds) {
    EXPECT_TRUE(Press("UI/Garage/Main/Quests"));
    const auto* first = hunt::Quests::Instance()->quests.data();
    EXPECT_EQ(Text("UI/Quests/Cards/Content/Card0/Name"), first->Name());
    EXPECT_TRUE(Press("UI/Quests/Cards/Content/Card0/Main/Start"));
    EXPECT_EQ(hunt::PlayerInfo::ActiveQuest(), first->id);
    EXPECT_TRUE(Active("UI/Quests/Cards/Content/Card0/Progress"));
    EXPECT_TRUE(Active("UI/Quests/Cards/Content/Card1/Locker"));

    EXPECT_TRUE(Press("UI/Garage/Main/Stats"));
    EXPECT_EQ(Text("UI/Stats/Bear/Kills"), "Bear: 0 / 1");
    EXPECT_TRUE(Active("UI/Stats/Bear/Lock"));

    EXPECT_TRUE(Press("UI/Garage/Main/Rate"));
    auto* stars = ui::EventSystem::ObjectAt("UI/Rating/Panel/Stars");
    ASSERT_NE(stars, nullptr);
    stars->GetComponent<hunt::RatingBar>()->ChangeRating(4);
    EXPECT_TRUE(Active("UI/Rating/Panel/Store"));
    EXPECT_FALSE(Active("UI/Rating/Panel/Email"));
    stars->GetComponent<hunt::RatingBar>()->ChangeRating(0);
    EXPECT_FALSE(Active("UI/Rating/Panel/Store"));
    EXPECT_TRUE(Active("UI/Rating/Panel/Email"));
}

TEST_F(FreshMenu, TheHuntButtonLoadsTheHuntAndTheTutorialButtonTheHuntTutorial) {
    EXPECT_TRUE(Press("UI/Garage/Main/Hunt"));
    ASSERT_TRUE(Reaches(test::kHuntScene));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Hunt");

    ASSERT_TRUE(SceneManager::LoadSceneNow(test::kMenuScene));
    world.StepFrames(3);
    EXPECT_TRUE(Press("UI/Garage/Main/Tutorial"));
    ASSERT_TRUE(Reaches(test::kHuntTutorialScene));
    world.StepFrames(2);
    auto* tutorial = FindObjectOfType<hunt::InGameTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsActive());
    EXPECT_EQ(tutorial->loadSceneOnComplete, test::kMenuScene);

    // Once done, the menu no longer offers it.
    Prefs::Current().SetInt("hunt_tutorial", 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow(test::kMenuScene));
    world.StepFrames(3);
    EXPECT_FALSE(Active("UI/Garage/Main/Tutorial"));
}

// The hunt's way back: its pause button stops the game's time and shows the pause panel, whose
// buttons go on with the hunt or load the menu through the preloader, unfrozen.
TEST_F(FreshMenu, TheHuntsPausePanelResumesOrGoesBackToTheGarage) {
    EXPECT_TRUE(Press("UI/Garage/Main/Hunt"));
    ASSERT_TRUE(Reaches(test::kHuntScene));
    world.StepFrames(2);
    EXPECT_FALSE(Active("HUD/PausePanel"));
    EXPECT_TRUE(Press("HUD/Pause"));
    EXPECT_TRUE(Active("HUD/PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Press("HUD/PausePanel/Resume"));
    EXPECT_FALSE(Active("HUD/PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1.f);

    EXPECT_TRUE(Press("HUD/Pause"));
    EXPECT_TRUE(Press("HUD/PausePanel/Garage"));
    ASSERT_TRUE(Reaches(test::kMenuScene));
    EXPECT_EQ(Time::timeScale(), 1.f);
    world.StepFrames(2);
    EXPECT_TRUE(Active("UI/Garage/Main/Hunt"));
}

}  // namespace
