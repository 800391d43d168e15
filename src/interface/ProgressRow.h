#pragma once
// The row of steps on the game frame that shows how far the child has come: one step per
// round of the game, filled once the round is done, the step just filled popping up. The
// steps are the row's children (templates/ProgressRow.json), laid out from the middle of
// the row; a game with more rounds than steps shows as many as there are.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace TavroUtils::Interface {

class ProgressRow : public eng::Component {
public:
    std::vector<eng::Ref<eng::SpriteRenderer>> steps;
    eng::Ref<eng::Sprite> doneSprite;
    eng::Ref<eng::Sprite> todoSprite;
    float spacing = 0.5f;
    // Moves the row from where the frame puts it, for a game whose pieces fill the room
    // under the title ("Progress:ProgressRow.shift" in the frame's overrides).
    eng::Vec3 shift;

    // `done` of `total` rounds, each clamped to what the row can show.
    void show(int done, int total);
    int done() const { return done_; }
    int total() const { return total_; }

    static void describe(eng::Describe<ProgressRow>& d) {
        d.field("steps", &ProgressRow::steps)
            .field("doneSprite", &ProgressRow::doneSprite)
            .field("todoSprite", &ProgressRow::todoSprite)
            .field("spacing", &ProgressRow::spacing)
            .field("shift", &ProgressRow::shift);
    }

protected:
    void awake() override;

private:
    int done_ = 0;
    int total_ = 0;
};

}  // namespace TavroUtils::Interface
