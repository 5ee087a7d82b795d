/*
 * Keeps price reductions by item id on an object that outlives scene loads.
 */
#include "game/hunt/core/SaleManager.h"

#include "engine/core/GameObject.h"

namespace hunt {

void SaleManager::Awake() {
    SingletoneBehaviour::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

float SaleManager::GetSale(const std::string& id) const {
    auto it = ActiveSales.find(id);
    return it == ActiveSales.end() ? 0.f : it->second;
}

// emplace leaves an existing entry alone: after 0.2 is added for an id, adding 0.5 returns false
// and 0.2 stays.
bool SaleManager::AddSale(const std::string& id, float sale) { return ActiveSales.emplace(id, sale).second; }

SaleManager* SaleManager::GetInstance() const { return dynamic_cast<SaleManager*>(Instance()); }

}  // namespace hunt
