/*
 * Tests the wallet against the prefs store it keeps its money in. Enabling a wallet reads the
 * stored text, or falls back on its default, and shows the result; a change then stores the new
 * sum, updates the display and tells the difference, in that order. The fixture records both
 * events and builds wallets over one shared store, so a second wallet stands for the one in the
 * next scene. Further tests cover spending, the limits of int, unreadable text and the debug
 * wallet.
 */
#include "game/hunt/prefs/PlayerMoney.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::PlayerMoney;

// The hash of player_money, as GenerateTag gives it. The wallet's error message quotes the same
// key.
constexpr const char kMoneyKey[] = "929481820";

class PlayerMoneyTest : public ::testing::Test {
protected:
    // Lets a test name just the setting that differs from a usual wallet.
    struct Options {
        int defaultMoney = 1000;
        bool withSound = true;
        bool debug = false;
    };

    // A wallet with a clip to play, recording what it tells the scene.
    PlayerMoney& Wallet(Options o) {
        // Built inactive so that the settings and listeners are in place before SetActive enables
        // the wallet. The wallet shows its money at that moment, and a listener added later would
        // miss the first text.
        auto& go = test::HuntWorld::Inactive("wallet");
        auto& source = go.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = &clip;
        // Points at the source of the newest wallet, whereas shown and changes gather the events
        // of all the wallets built here.
        audio = &source;
        auto& w = go.AddComponent<PlayerMoney>();
        w.defaultMoney = o.defaultMoney;
        w.withSound = o.withSound;
        w.debug = o.debug;
        w.onMoneyUpdate.AddListener([this](std::string text) { shown.push_back(text); });
        w.onMoneyChanged.AddListener([this](int change) { changes.push_back(change); });
        go.SetActive(true);
        return w;
    }
    // An overload and not a default argument, because Options{} in a default argument would need
    // the nested struct's member initialisers before the enclosing class is complete.
    PlayerMoney& Wallet() { return Wallet(Options{}); }

    engine::Prefs& Store() { return engine::Prefs::Current(); }
    std::string Stored() { return Store().GetString(kMoneyKey, "<none>"); }
    void StoreMoney(int money) { Store().SetString(kMoneyKey, PlayerMoney::Encode(money)); }

    test::HuntWorld world;
    engine::AudioClip clip;
    engine::AudioSource* audio = nullptr;
    std::vector<std::string> shown;
    std::vector<int> changes;
};

TEST_F(PlayerMoneyTest, MoneyIsStoredAsBase64OfItsFourLittleEndianBytes) {
    // 1000 is 0x3E8, stored as the bytes E8 03 00 00, which read 6AMAAA== in base64. Negative sums
    // are kept in two's complement, so -1 is four FF bytes.
    const std::pair<int, const char*> cases[] = {
        {1000, "6AMAAA=="}, {700, "vAIAAA=="}, {-1, "/////w=="}, {INT_MAX, "////fw=="}, {INT_MIN, "AAAAgA=="},
    };
    for (const auto& [money, text] : cases) {
        Store().DeleteAll();
        auto& w = Wallet({.defaultMoney = 0});
        w.AddMoney(money);
        EXPECT_EQ(Stored(), text) << money;
        // Written past the live wallet, so the next check shows that Money() reads the store and
        // not a copy of its own.
        Store().SetString(kMoneyKey, text);
        EXPECT_EQ(w.Money(), money) << text;
    }
    Store().DeleteAll();
    auto& w = Wallet({.defaultMoney = 5});
    // With 5 as the default, the stored zero can come from GetAll alone.
    w.GetAll();
    EXPECT_EQ(Stored(), "AAAAAA==");
}

TEST_F(PlayerMoneyTest, AFreshProfileShowsTheDefaultAndStoresOnlyAtTheFirstChange) {
    auto& w = Wallet();
    EXPECT_EQ(shown, std::vector<std::string>{"1000"});
    // Showing the default does not save it, so a wallet with another default would still show its
    // own on this profile.
    EXPECT_FALSE(Store().HasKey(kMoneyKey));

    w.AddMoney(-300);

    EXPECT_EQ(Stored(), "vAIAAA==");
    EXPECT_EQ(shown.back(), "700");
    EXPECT_EQ(changes, std::vector<int>{-300}) << "the change, not the total";
    EXPECT_TRUE(audio->isPlaying());
}

TEST_F(PlayerMoneyTest, AWalletInTheNextSceneShowsTheStoredMoney) {
    StoreMoney(4321);
    auto& w = Wallet();
    EXPECT_EQ(shown, std::vector<std::string>{"4321"});
    EXPECT_EQ(w.Money(), 4321);
    EXPECT_EQ(Stored(), PlayerMoney::Encode(4321));
}

TEST_F(PlayerMoneyTest, AddingNothingDoesNothingAtAll) {
    auto& w = Wallet();
    shown.clear();
    w.AddMoney(0, true);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(audio->isPlaying());
    EXPECT_FALSE(Store().HasKey(kMoneyKey));
}

TEST_F(PlayerMoneyTest, SoundPlaysOnlyWhenAskedAndSwitchedOn) {
    struct Case {
        bool withSound, sound, plays;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        auto& w = Wallet({.withSound = c.withSound});
        w.AddMoney(10, c.sound);
        EXPECT_EQ(audio->isPlaying(), c.plays) << c.withSound << c.sound;
    }
}

TEST_F(PlayerMoneyTest, ASilentWalletMayHaveNoSourceAndAMoneySoundOneGetsOne) {
    auto& silent = test::HuntWorld::Inactive("silent");
    silent.AddComponent<PlayerMoney>().withSound = false;
    silent.SetActive(true);
    EXPECT_EQ(silent.GetComponent<engine::AudioSource>(), nullptr);
    silent.GetComponent<PlayerMoney>()->AddMoney(5);   // no source: no sound, no fault

    auto& loud = test::HuntWorld::Inactive("loud");
    loud.AddComponent<PlayerMoney>().withSound = true;
    loud.SetActive(true);
    auto* added = loud.GetComponent<engine::AudioSource>();
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(added->playOnAwake);
}

TEST_F(PlayerMoneyTest, SpendingPaysOnlyWhatTheWalletHolds) {
    struct Case {
        int money, price;
        bool paid;
        int after;
    } cases[] = {{499, 500, false, 499}, {500, 500, true, 0}, {900, 0, true, 900}};
    for (const auto& c : cases) {
        StoreMoney(c.money);
        auto& w = Wallet();
        changes.clear();
        // TryToGetMoney just asks. If it took the money as well, the 500 of the second case would
        // be gone before GetMoney pays the same price.
        EXPECT_EQ(w.TryToGetMoney(c.price), c.paid) << c.money << " " << c.price;
        EXPECT_EQ(w.GetMoney(c.price), c.paid) << c.money << " " << c.price;
        EXPECT_EQ(w.Money(), c.after);
        // A price of 0 counts as paid but tells no change, in line with adding 0.
        EXPECT_EQ(changes.empty(), !c.paid || c.price == 0);
    }
}

TEST_F(PlayerMoneyTest, SpendingANegativeAmountIsRefused) {
    StoreMoney(100);
    auto& w = Wallet();
    // Taken as an ordinary price, -50 would be covered by the 100 and would raise it to 150.
    EXPECT_FALSE(w.GetMoney(-50));
    EXPECT_EQ(w.Money(), 100);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(world.log.Contains("Cannot spend a negative amount of money: -50"));
}

TEST_F(PlayerMoneyTest, TheSumSaturatesInsteadOfOverflowing) {
    const struct Case {
        int money, change, expected;
    } cases[] = {{INT_MAX - 5, 100, INT_MAX}, {INT_MIN + 5, -100, INT_MIN}, {INT_MAX, INT_MAX, INT_MAX}};
    for (const auto& c : cases) {
        StoreMoney(c.money);
        auto& w = Wallet();
        w.AddMoney(c.change);
        EXPECT_EQ(w.Money(), c.expected) << c.money << " + " << c.change;
        // The event carries the change asked for and not the part that fitted: INT_MAX - 5 can
        // grow by 5, yet the listeners hear 100.
        EXPECT_EQ(changes.back(), c.change);
    }
}

TEST_F(PlayerMoneyTest, EmptyingTheWalletGoesToZeroWithBothEventsAndNoSound) {
    StoreMoney(1234);
    auto& w = Wallet();
    w.GetAll();
    EXPECT_EQ(w.Money(), 0);
    EXPECT_EQ(shown.back(), "0");
    EXPECT_EQ(changes, std::vector<int>{-1234});
    EXPECT_FALSE(audio->isPlaying());
}

TEST_F(PlayerMoneyTest, AnUnreadableStoredTextCountsAsTheDefaultUntilTheMoneyChanges) {
    // AAAA decodes to three bytes and 6AM= to two, where the money needs four. 6AMAAA= has seven
    // characters, not a multiple of four, and the last text has a space inside.
    const char* texts[] = {"not money", "AAAA", "6AM=", "6AMAAA=", "", "6AMA AA=="};
    for (const char* text : texts) {
        world.log.Clear();
        shown.clear();
        Store().SetString(kMoneyKey, text);
        auto& w = Wallet();

        EXPECT_EQ(shown, std::vector<std::string>{"1000"}) << text;
        EXPECT_EQ(w.Money(), 1000) << text;
        EXPECT_TRUE(w.TryToGetMoney(1000)) << text;
        EXPECT_EQ(Stored(), text) << "kept as it is while nothing changes";
        EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 1u) << text;
        EXPECT_TRUE(world.log.Contains(
            "The saved money under 929481820 cannot be read; the wallet counts 1000 until the money changes"));

        // The change is added to the default that stood in for the text, 1000 + 50, and the sum
        // replaces the unreadable text.
        w.AddMoney(50);
        EXPECT_EQ(Stored(), PlayerMoney::Encode(1050)) << text;
    }
}

TEST_F(PlayerMoneyTest, AnUnreadableTextIsLoggedOnceWhateverTheNumberOfWallets) {
    Store().SetString(kMoneyKey, "not money");
    auto& first = Wallet();
    auto& second = Wallet();
    EXPECT_EQ(first.Money(), 1000);
    EXPECT_EQ(second.Money(), 1000);
    // Two wallets being enabled and two Money() calls all meet the same text, yet they share one
    // error line.
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(PlayerMoneyTest, EmptyingTheLowestMoneyStoresZero) {
    StoreMoney(INT_MIN);
    auto& w = Wallet();
    w.GetAll();
    EXPECT_EQ(w.Money(), 0);
    // The negative of INT_MIN does not fit an int, so the change told is cut to INT_MAX. The store
    // must still get a plain 0: adding that cut change to INT_MIN would leave -1.
    EXPECT_EQ(changes, std::vector<int>{INT_MAX});
}

TEST_F(PlayerMoneyTest, MoneyStoredWithAnotherTypeIsUnreadableToo) {
    Store().SetInt(kMoneyKey, 5000);
    auto& w = Wallet();
    EXPECT_EQ(w.Money(), 1000);
    EXPECT_EQ(Store().GetInt(kMoneyKey, -1), 5000) << "not overwritten on enable";
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(PlayerMoneyTest, ALongerStoredTextIsReadFromItsFirstFourBytes) {
    const std::pair<const char*, int> cases[] = {
        {"6AMAAAA=", 1000},       // five bytes
        {"6AMAAAAA", 1000},       // six
        {"/////wEC", -1},         // the extra bytes are not part of the money
        {"vAIAAP///////w==", 700},
    };
    for (const auto& [text, money] : cases) {
        world.log.Clear();
        shown.clear();
        Store().SetString(kMoneyKey, text);
        auto& w = Wallet();
        EXPECT_EQ(shown, std::vector<std::string>{std::to_string(money)}) << text;
        EXPECT_EQ(w.Money(), money) << text;
        // No money has changed here, yet the text is already rewritten in its short form. An
        // unreadable text, by contrast, is left alone until a change.
        EXPECT_EQ(Stored(), PlayerMoney::Encode(money)) << "written back in four bytes";
        EXPECT_TRUE(world.log.Lines().empty()) << text;
    }
}

TEST_F(PlayerMoneyTest, TheDisplayHearsOfAChangeBeforeTheChangeIsTold) {
    StoreMoney(100);
    std::vector<std::string> order;
    auto& w = Wallet();
    w.onMoneyUpdate.AddListener([&](std::string text) { order.push_back("update " + text); });
    w.onMoneyChanged.AddListener([&](int change) { order.push_back("changed " + std::to_string(change)); });

    // From 100 the sums run 150, 120 and 0. The update carries the new total and the change
    // carries the difference.
    w.AddMoney(50);
    EXPECT_TRUE(w.GetMoney(30));
    w.GetAll();

    EXPECT_EQ(order, (std::vector<std::string>{"update 150", "changed 50", "update 120", "changed -30",
                                               "update 0", "changed -120"}));
}

TEST_F(PlayerMoneyTest, TheDebugWalletShowsInfinityAndPaysEverythingWhileItsMoneyStillGoesDown) {
    StoreMoney(100);
    auto& w = Wallet({.debug = true});
    EXPECT_EQ(shown, std::vector<std::string>{"INF"});
    EXPECT_TRUE(w.TryToGetMoney(INT_MAX));

    // The price is taken in full from the 100 held, which leaves -4900; the 70 added next brings
    // it to -4830.
    EXPECT_TRUE(w.GetMoney(5000));
    EXPECT_EQ(w.Money(), -4900) << "below zero if need be";
    EXPECT_EQ(Stored(), PlayerMoney::Encode(-4900));
    EXPECT_EQ(changes, std::vector<int>{-5000});
    w.AddMoney(70);
    EXPECT_EQ(w.Money(), -4830);
    w.GetAll();
    EXPECT_EQ(w.Money(), -4830) << "GetAll does nothing in debug";
    // One text each for the enabling, the payment and the added 70. GetAll shows nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"INF", "INF", "INF"}));

    // The next scene's testing wallet reads the debt and keeps it.
    shown.clear();
    auto& next = Wallet({.debug = true});
    EXPECT_EQ(next.Money(), -4830);
    EXPECT_EQ(Stored(), PlayerMoney::Encode(-4830));
    EXPECT_EQ(shown, std::vector<std::string>{"INF"});
}

}  // namespace
