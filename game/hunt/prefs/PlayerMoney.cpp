#include "game/hunt/prefs/PlayerMoney.h"

#include <algorithm>
#include <array>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Base64.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefs.h"
#include "engine/math/Saturate.h"
#include "game/hunt/prefs/Constants.h"
#include "game/hunt/prefs/GenerateTag.h"

namespace hunt {
namespace {

constexpr const char kUnreadableMoney[] =
    "The saved money under {} cannot be read; the wallet counts {} until the money changes";
constexpr const char kNegativeSpend[] = "Cannot spend a negative amount of money: {}";
constexpr const char kInfinite[] = "INF";

// The unreadable money text already logged in this run, by any wallet, until the money changes.
struct MoneyReport final : engine::RuntimeService {
    std::optional<std::string> text;
};

std::optional<std::string>& ReportedBadText() { return engine::Runtime::Current().Service<MoneyReport>().text; }

}  // namespace

const std::string& PlayerMoney::MoneyKey() {
    static const std::string key = GenerateTag::Key(Constants::Prefs::MONEY);
    return key;
}

std::string PlayerMoney::Encode(int32_t money) {
    const auto u = static_cast<uint32_t>(money);
    const std::array<uint8_t, 4> bytes = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                                          static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    return engine::Base64Encode(bytes);
}

std::optional<int32_t> PlayerMoney::Decode(std::string_view text) {
    // Bytes past the fourth are ignored, as the money has always been read.
    auto bytes = engine::Base64Decode(text);
    if (!bytes || bytes->size() < 4) return std::nullopt;
    const auto& b = *bytes;
    const uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return static_cast<int32_t>(u);
}

int PlayerMoney::Money() const {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(MoneyKey())) return defaultMoney;
    mMoney = prefs.GetString(MoneyKey(), "");   // a value of another type reads as "", unreadable too
    if (auto money = Decode(mMoney)) return *money;
    if (ReportedBadText() != mMoney) {
        ReportedBadText() = mMoney;
        engine::Log::Error(fmt::format(kUnreadableMoney, MoneyKey(), defaultMoney));
    }
    return defaultMoney;
}

void PlayerMoney::SetMoney(int32_t money) {
    mMoney = Encode(money);
    engine::Prefs::Current().SetString(MoneyKey(), mMoney);
    ReportedBadText().reset();
}

void PlayerMoney::ShowMoney(int money) { onMoneyUpdate.Invoke(debug ? kInfinite : std::to_string(money)); }

void PlayerMoney::OnEnable() {
    mDefaultMoney = Encode(defaultMoney);
    source = GetComponent<engine::AudioSource>();
    if (!source && withSound) {
        auto& added = gameObject().AddComponent<engine::AudioSource>();
        added.playOnAwake = false;
        source = &added;
    }
    int money = defaultMoney;
    if (engine::Prefs::Current().HasKey(MoneyKey())) {
        money = Money();
        // Written back freshly encoded; an unreadable text is kept as it is until the money changes.
        if (Decode(mMoney)) SetMoney(money);
    } else {
        mMoney = mDefaultMoney;   // nothing is stored until the first change
    }
    ShowMoney(money);
}

void PlayerMoney::AddMoney(int value, bool sound) {
    if (value == 0) return;
    // The testing wallet pays every spend, so its money may well go below zero; it shows "INF".
    const int32_t money = engine::SaturatingAdd(Money(), value);
    SetMoney(money);
    ShowMoney(money);
    onMoneyChanged.Invoke(value);
    onMoneySaved.Raise(value, money);
    if (sound && withSound && source) source->Play();
}

bool PlayerMoney::GetMoney(int value) {
    if (value < 0) {
        engine::Log::Error(fmt::format(kNegativeSpend, value));
        return false;
    }
    if (!debug && Money() < value) return false;
    AddMoney(-value, true);
    return true;
}

bool PlayerMoney::TryToGetMoney(int value) const { return debug || Money() >= value; }

void PlayerMoney::GetAll() {
    if (debug) return;
    const int money = Money();
    if (money == 0) return;
    // Stored as 0 even from the lowest money, whose negation does not fit.
    SetMoney(0);
    ShowMoney(0);
    onMoneyChanged.Invoke(engine::SaturatingSub(0, money));
    onMoneySaved.Raise(engine::SaturatingSub(0, money), 0);
}

}  // namespace hunt
