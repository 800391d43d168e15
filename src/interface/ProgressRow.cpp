/*
 * Lays out the row of step sprites and redraws it on each call of show, which turns the given
 * counts into active steps, positions and sprites. The counts last shown are kept, so that the
 * next call can tell which steps are newly done and pop just those.
 */
#include "src/interface/ProgressRow.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace TavroUtils::Interface {

void ProgressRow::awake() {
    transform().setLocalPosition(transform().localPosition() + shift);
    for (const auto& step : steps)
        if (step) step->object().setActive(false);
}

void ProgressRow::show(int done, int total) {
    const int room = static_cast<int>(steps.size());
    if (total > room && total_ != room)
        eng::log::warning("The progress row shows " + std::to_string(room) + " steps of " +
                          std::to_string(total));
    total = std::clamp(total, 0, room);
    done = std::clamp(done, 0, total);
    // Steps pop only while the total stays the same: after 2 of 5, showing 3 of 5 pops the step at
    // index 2. A changed total, as on the first call, starts from done and pops nothing.
    const int before = total == total_ ? done_ : done;
    for (int i = 0; i < room; ++i) {
        eng::SpriteRenderer* step = steps[static_cast<std::size_t>(i)].get();
        if (!step) continue;
        eng::Object& at = step->object();
        at.setActive(i < total);
        if (i >= total) continue;
        // Centres the active steps on the row: 4 steps spaced 0.5 stand at -0.75, -0.25, 0.25 and
        // 0.75.
        at.transform().setLocalPosition(
            {(static_cast<float>(i) - static_cast<float>(total - 1) / 2) * spacing, 0, 0});
        step->setSprite(i < done ? doneSprite.get() : todoSprite.get());
        if (i >= before && i < done)
            eng::tween::scale(at, 1.4f, 0.15f).setLoops(2, eng::LoopType::Yoyo);
    }
    done_ = done;
    total_ = total;
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::ProgressRow);
