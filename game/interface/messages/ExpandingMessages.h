#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hunt {

// A message that grows while it fades, then removes itself.
class ExpandingMessages : public engine::Behaviour {
    ENGINE_TYPE(ExpandingMessages, engine::Behaviour)
public:
    float speed = 100;   // scale units per second
    float lifeTime = 2;
    engine::Color color{1, 1, 1, 1};   // its red, green and blue are used
    float alpha = 1;

    static void Describe(engine::FieldTable<ExpandingMessages>& t) {
        t.Field("speed", &ExpandingMessages::speed).Field("lifeTime", &ExpandingMessages::lifeTime);
        t.Field("color", &ExpandingMessages::color).Field("alpha", &ExpandingMessages::alpha);
    }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Live();
    engine::Ref<engine::ui::RectTransform> myRectTransform;
    engine::Ref<engine::ui::Text> myText;
};

}  // namespace hunt
