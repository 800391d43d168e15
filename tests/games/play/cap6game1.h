#pragma once
// The chameleon grid's route finder, shared by its scripted win and its own tests: the next
// step towards the nearest popcorn that can be reached without a zap, or, when none can,
// towards the nearest paint bucket of another colour. Read from the level as it stands.

#include <optional>

#include "games/CameleonGridLevelManager/CameleonGrid.h"

namespace tavro_test::cap6game1 {

std::optional<Games::cap6game1::CameleonGrid::Step> nextStep(
    const Games::cap6game1::CameleonGrid& level);

}  // namespace tavro_test::cap6game1
