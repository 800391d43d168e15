/*
 * Deletes a dead target's life block when its last handle goes.
 */
#include "engine/core/ref.h"

namespace eng {

void freeLifeBlock(LifeBlock* block) {
    delete block;
}

}  // namespace eng
