#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Toggle.h"
#include "game/hunt/events/IntegerEvent.h"

namespace hunt {

// A row of star toggles: tapping a star makes it the top one lit; the rating is the stars lit.
class RatingBar : public engine::Behaviour {
    ENGINE_TYPE(RatingBar, engine::Behaviour)
public:
    IntegerEvent onRatingChanged;   // 0 .. number of stars

    // `rating` is a star index, -1 for none.
    void ChangeRating(int rating);
    void CleanRating() { ChangeRating(-1); }
    size_t Stars() const { return toggles.size(); }

    static void Describe(engine::FieldTable<RatingBar>& t) {
        t.Field("onRatingChanged", &RatingBar::onRatingChanged);
        t.Method("ChangeRating", &RatingBar::ChangeRating).Method("CleanRating", &RatingBar::CleanRating);
    }

protected:
    void OnEnable() override;

private:
    std::vector<engine::Ref<engine::ui::Toggle>> toggles;
    bool changinRating = false;
};

}  // namespace hunt
