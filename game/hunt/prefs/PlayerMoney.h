#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/present/AudioSource.h"

namespace hunt {

// The wallet. The money lives only in the store, as Base64 of its four little-endian bytes, under
// the hashed key of "player_money"; every read goes to the store.
class PlayerMoney : public engine::Behaviour {
    ENGINE_TYPE(PlayerMoney, engine::Behaviour)
public:
    int defaultMoney = 0;   // the money of a profile that never saved any
    bool withSound = false;
    bool debug = false;     // testing: shows "INF" and every spend succeeds
    engine::EventList<std::string> onMoneyUpdate;   // the text to show
    engine::EventList<int> onMoneyChanged;          // the amount of each change

    // The stored money; `defaultMoney` when none is stored or the stored text is unreadable.
    int Money() const;

    // The one operation that changes money; negative values spend. Zero does nothing at all.
    void AddMoney(int value, bool sound);
    void AddMoney(int value) { AddMoney(value, true); }
    // Spends `value` when the wallet can pay it.
    bool GetMoney(int value);
    // Whether the wallet could pay `value`; changes nothing.
    bool TryToGetMoney(int value) const;
    // Empties the wallet (not in debug).
    void GetAll();

    static std::string Encode(int32_t money);
    static std::optional<int32_t> Decode(std::string_view text);   // none below four bytes
    static const std::string& MoneyKey();

    // Raised after any wallet's money changed and was saved: the change and the saved money.
    static inline engine::Event<int, int> onMoneySaved{"PlayerMoney.onMoneySaved"};

    static void Describe(engine::FieldTable<PlayerMoney>& t) {
        t.Field("defaultMoney", &PlayerMoney::defaultMoney)
            .Field("withSound", &PlayerMoney::withSound)
            .Field("debug", &PlayerMoney::debug)
            .Field("onMoneyUpdate", &PlayerMoney::onMoneyUpdate)
            .Field("onMoneyChanged", &PlayerMoney::onMoneyChanged)
            .Method("AddMoney", static_cast<void (PlayerMoney::*)(int)>(&PlayerMoney::AddMoney))
            .Method("GetAll", &PlayerMoney::GetAll);
    }

protected:
    void OnEnable() override;

private:
    void SetMoney(int32_t money);
    void ShowMoney(int money);

    std::string mDefaultMoney;   // the encoded default, made when enabled
    mutable std::string mMoney;  // the encoded money as last read or written
    engine::Ref<engine::AudioSource> source;
};

}  // namespace hunt
