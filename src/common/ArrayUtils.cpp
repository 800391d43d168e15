/*
 * Defines the recorded order that the shuffle and replay templates share, and registers its reset.
 */
#include "src/common/ArrayUtils.h"

#include "engine/core/static_reset.h"

namespace TavroUtils::Common {

std::optional<std::vector<int>> ArrayUtils::lastOrder;

ENG_STATIC_RESET([] { ArrayUtils::lastOrder.reset(); });

}  // namespace TavroUtils::Common
