#pragma once
#include <map>
#include <string>

#include "game/hunt/core/SingletoneBehaviour.h"

namespace hunt {

// The price reductions registered for this run, by item id. Survives scene loads.
class SaleManager : public SingletoneBehaviour<SaleManager> {
    ENGINE_TYPE(SaleManager, engine::Behaviour)
public:
    bool HasSale(const std::string& id) const { return ActiveSales.count(id) > 0; }
    float GetSale(const std::string& id) const;   // 0 when none
    // Registers the reduction unless the id has one already (which it keeps): true when added.
    bool AddSale(const std::string& id, float sale);

    SaleManager* GetInstance() const override;

    std::map<std::string, float> ActiveSales;

protected:
    void Awake() override;
};

}  // namespace hunt
