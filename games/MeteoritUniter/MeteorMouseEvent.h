#pragma once
// The listening component of a meteor: its subscribers are handed the meteor.

#include "games/MeteoritUniter/Meteor.h"
#include "src/events/GenericMouseEvent.h"

namespace Games::cap4game2 {

class MeteorMouseEvent : public TavroUtils::Events::GenericMouseEvent<Meteor> {
public:
    static void describe(eng::Describe<MeteorMouseEvent>& d) {
        d.base<TavroUtils::Events::GenericMouseEvent<Meteor>>();
    }
};

}  // namespace Games::cap4game2
