#pragma once
// Two meteors of one kind on their way to merge: the one tapped first, then the second.

#include <array>

#include "engine/core/ref.h"
#include "games/MeteoritUniter/Meteor.h"

namespace Games::cap4game2 {

class MeteorPair {
public:
    MeteorPair(Meteor& first, Meteor& second)
        : meteors_{eng::Ref<Meteor>(&first), eng::Ref<Meteor>(&second)} {}

    const std::array<eng::Ref<Meteor>, 2>& Meteors() const { return meteors_; }

private:
    std::array<eng::Ref<Meteor>, 2> meteors_;
};

}  // namespace Games::cap4game2
