/*
 * Turns moments of play into log lines stamped with the game time. The constructor puts four
 * service wrappers in place and subscribes to the events of the scenes, the hunt, the wallet,
 * quests and bonuses; both routes end in Tell, which formats through Line and writes to the log.
 * Two small pieces of state link separate notices: the worth of an unload awaiting its payment,
 * and the last seen data-use answer. Achievements are counted in the game services wrapper and
 * read back by SummaryLines.
 */
#include "app/StoryLog.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/animals/AnimalType.h"
#include "game/hunt/bullets/AnimalHit.h"
#include "game/hunt/bullets/Bullet.h"
#include "game/hunt/catalogues/SavedFlag.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/bonus/TimedBonusStage.h"
#include "game/interface/quests/Quest.h"
#include "game/services/analytics/AnalyticsConsent.h"

namespace hunt::app {
namespace {

constexpr const char kAchievements[] = "hunt: achievements: unlocked {}; {} steps";

const char* ZoneName(HitType zone) {
    switch (zone) {
        case HitType::BODY: return "Body";
        case HitType::HEAD: return "Head";
        case HitType::LEG: return "Leg";
        case HitType::HAND: return "Hand";
        // Listed by name with no default label, so a compiler can warn when HitType gains a value;
        // a value outside the list still ends as "Default".
        case HitType::DEFAULT: break;
    }
    return "Default";
}

std::string Kind(const Animal& animal) { return std::string(AnimalTypeName(animal.animalType)); }

// Only a stored 1 counts as agreement; a profile with no answer yet reads as 0, the same as a
// refusal.
bool Agreed() { return engine::Prefs::Current().GetInt(AnalyticsConsent::PRIVACY_KEY, 0) == 1; }

}  // namespace

// The number takes at least seven characters, so 1234.5 gives "1234.50" with no padding and longer
// times push the text to the right.
std::string StoryLog::Line(double seconds, std::string_view moment) { return fmt::format("{:7.2f} s  {}", seconds, moment); }

// The wrappers and handlers capture `this`, which is why the class can't be copied. The stored
// answer is read here so that the first scene load has something to compare with.
StoryLog::StoryLog()
    : gameServices([this](const std::string& m) { Tell(m); }),
      ads([this](const std::string& m) { Tell(m); }),
      consent([this](const std::string& m) { Tell(m); }),
      progression([this](const std::string& m) { Tell(m); }),
      agreed(Agreed()) {
    subscriptions.push_back(engine::SceneManager::sceneLoaded.Subscribe([this](engine::Scene& s) { OnSceneLoaded(s.name); }));
    subscriptions.push_back(GlobalEvents::onAnimalHit.Subscribe([this](Animal& animal, Bullet& bullet) {
        // A bullet may carry no hit zone; the shot is then told as "Default".
        const AnimalHit* zone = bullet.bulletHit();
        Tell(fmt::format("shot: {} hit in {} for {} damage", Kind(animal), ZoneName(zone ? zone->type : HitType::DEFAULT),
                         animal.LastDamage()));
        // A carcass takes no more bullets, so the hit that leaves it dead is its one kill.
        if (animal.IsDead()) Tell(fmt::format("kill: {}", Kind(animal)));
    }));
    subscriptions.push_back(GlobalEvents::onTrapActivated.Subscribe([this](Trap&, AttackEntity& entity) {
        // Traps report whatever entity they caught. Only an animal that is dead by now makes a
        // line, so a trap that merely wounds one stays silent.
        auto* target = dynamic_cast<AnimalAttackEntity*>(&entity);
        if (Animal* animal = target ? target->selfAnimal() : nullptr; animal && animal->IsDead())
            Tell(fmt::format("kill: {} in a trap", Kind(*animal)));
    }));
    subscriptions.push_back(GlobalEvents::onAnimalPickedUp.Subscribe([this](Animal& animal) {
        Tell(fmt::format("pick-up: {}, weight {}, worth {}", Kind(animal), animal.weight, animal.reward.rewardMoney));
    }));
    subscriptions.push_back(GlobalEvents::onPlayerInCar.Subscribe([this](bool inCar) { Tell(inCar ? "into the car" : "out of the car"); }));
    // Raised before the hunt pays the trunk out: the payment's saved money tells the rest.
    subscriptions.push_back(GlobalEvents::onPlayerUnloadTrunk.Subscribe([this](int worth) {
        // A worth other than zero is only remembered here: OnMoneySaved writes the line once the
        // wallet total is known.
        if (worth != 0) {
            unloading = worth;
            return;
        }
        Tell("unload: nothing to pay");
    }));
    subscriptions.push_back(PlayerMoney::onMoneySaved.Subscribe([this](int change, int money) { OnMoneySaved(change, money); }));
    subscriptions.push_back(Quest::onProgressSaved.Subscribe([this](const Quest& quest) {
        // COMPLETED is a marker, not a count, so it is tested before the numbers. For a quest with
        // a count of 5, progress 0 reads as taken and 3 as "3/5".
        const int progress = quest.CompletedCount();
        if (progress == Quest::COMPLETED)
            Tell(fmt::format("quest completed: {}", quest.id));
        else if (progress == 0)
            Tell(fmt::format("quest taken: {}", quest.id));
        else
            Tell(fmt::format("quest: {} {}/{}", quest.id, progress, quest.count));
    }));
    // A car, trailer, gun or skin (or a locker) newly unlocked in the profile, by the flag's text.
    subscriptions.push_back(SavedFlag::onSet.Subscribe([this](const std::string& flag) { Tell(fmt::format("unlocked: {}", flag)); }));
    subscriptions.push_back(TimedBonusStage::onAnyEarned.Subscribe([this](TimedBonusStage& stage) {
        Tell(fmt::format("bonus taken: {}", stage.gameObject().name));
    }));
}

// Members are destroyed in reverse order and the subscriptions are declared first, so they would
// otherwise go last. Clearing them here stops the events before the wrappers are taken down.
StoryLog::~StoryLog() { subscriptions.clear(); }

// The time is read at the call, so a service's late answer is stamped when it arrives, not when it
// was asked for.
void StoryLog::Tell(const std::string& moment) { engine::Log::Info(Line(engine::Time::time(), moment)); }

void StoryLog::OnSceneLoaded(const std::string& name) {
    // Withdrawing consent stores the answer and loads the first scene again at once.
    const bool now = Agreed();
    // Only a change from yes to no is told. The opposite change just updates the field, as
    // StoryProgressionAnalytics tells of the agreement.
    if (agreed && !now) Tell("consent: data use withdrawn");
    agreed = now;
    Tell(fmt::format("scene loaded: {}", name));
}

void StoryLog::OnMoneySaved(int change, int money) {
    // Taking the worth out clears it at the first save, matching or not, so a later gain of the
    // same size isn't taken for the unload. With 300 pending, a change of 300 is the unload, while
    // -50 is a purchase and the 300 is forgotten.
    const std::optional<int> unload = std::exchange(unloading, std::nullopt);
    // The match comes before the sign check, since a payment is also a gain. The purchase branch
    // negates in 64 bits because the lowest int has no positive counterpart.
    if (unload && *unload == change)
        Tell(fmt::format("unload: {} money, wallet {} saved", change, money));
    else if (change < 0)
        Tell(fmt::format("purchase: {} money, wallet {} saved", -static_cast<int64_t>(change), money));
    else
        Tell(fmt::format("money: +{}, wallet {} saved", change, money));
}

std::vector<std::string> StoryLog::SummaryLines() const {
    const auto& unlocked = gameServices.Unlocked();
    // Steps alone still give a line, with "none" in place of the list.
    if (unlocked.empty() && gameServices.Steps() == 0) return {};
    std::string list;
    for (const auto& id : unlocked) list += fmt::format("{}{}", list.empty() ? "" : ", ", id);
    return {fmt::format(kAchievements, list.empty() ? "none" : list, gameServices.Steps())};
}

}  // namespace hunt::app
