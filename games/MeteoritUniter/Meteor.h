#pragma once
// A meteor: its kind, its selection indicator and the place it drifts to. A selectable
// meteor spins for ever from the moment it wakes: 45 degrees every 3 s about the depth axis.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"

namespace Games::cap4game2 {

class Meteor : public eng::Component {
public:
    bool _Selectable = true;
    int meteorType = 0;
    eng::Ref<eng::Object> selectionIndicator;
    eng::Vec3 movingTo{};

    // Only a meteor with an indicator can be selectable; without one, writes are ignored.
    bool Selectable() const { return selectionIndicator && _Selectable; }
    void setSelectable(bool selectable);
    bool Selected() const { return selectionIndicator && selectionIndicator->activeSelf(); }
    void setSelected(bool selected);
    int sortOder() const { return sRenderer ? sRenderer->sortingOrder() : 0; }
    void setSortOder(int order);

    static void describe(eng::Describe<Meteor>& d);

protected:
    void awake() override;

private:
    eng::Ref<eng::SpriteRenderer> sRenderer;
};

}  // namespace Games::cap4game2
