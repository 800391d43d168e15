/*
 * Takes lives one at a time and switches off the heart whose index equals the lives left.
 */
#include "src/gameutil/LifeHUD.h"

#include "engine/core/log.h"

namespace TavroUtils::GameUtil {

int LifeHUD::decreaseLifes() {
    if (--_currentLifes < 0) {
        _currentLifes = 0;
        eng::log::error("Lives tryed to diip below 0. Bug?");
    }
    // Going from 3 lives to 2 hides hearts[2]. The check covers a count set higher than the number
    // of hearts.
    if (_currentLifes < static_cast<int>(hearts.size()))
        if (eng::SpriteRenderer* heart = hearts[static_cast<std::size_t>(_currentLifes)].get())
            heart->setEnabled(false);
    return _currentLifes;
}

}  // namespace TavroUtils::GameUtil

ENG_COMPONENT(TavroUtils::GameUtil::LifeHUD);
