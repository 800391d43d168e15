// Robot multiplication matching: for each left fact still open, the fact, a left robot half
// with its product, the right fact with the same product and a right half, tapped in that
// order; each finished set's effect waited out.

#include <cstddef>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "games/ZentoraMath/ZentoraMath.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap2game1::ZentoraMath;

// A frame counts as finished once its alpha is under 0.9, so 0.5 is finished and 1 is open. The
// frame must carry a SpriteRenderer, as the pointer is used unchecked.
bool finishedFrame(const eng::Ref<eng::Object>& frame) {
    return frame->getComponent<eng::SpriteRenderer>()->color().a < 0.9f;
}

// The first open item whose shown product is `p`, or -1.
int openWith(int p, const std::vector<ZentoraMath::Displays>& displays,
             const std::vector<bool>& open, int (*value)(const ZentoraMath::Displays&)) {
    // The flags in open run parallel to displays, so index i means the same item in both and open
    // needs at least as many entries.
    for (std::size_t i = 0; i < displays.size(); ++i)
        if (open[i] && value(displays[i]) == p) return static_cast<int>(i);
    return -1;
}

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<ZentoraMath>(); };
    while (game() && !game()->endState()) {
        ZentoraMath& g = *game();
        // Rebuilt on every pass from what the game shows, so no record of finished sets is kept
        // here. Facts are judged by their frame's alpha, halves by their sequence still being at
        // child 0.
        std::vector<bool> openLeft, openRight, openLeftHalf, openRightHalf;
        for (const auto& f : g.leftNumbersParents) openLeft.push_back(!finishedFrame(f));
        for (const auto& f : g.rightNumbersParents) openRight.push_back(!finishedFrame(f));
        for (const auto& p : g.robotLeftParts) openLeftHalf.push_back(p->CurrentChildIndex() == 0);
        for (const auto& p : g.robotRightParts)
            openRightHalf.push_back(p->CurrentChildIndex() == 0);
        int left = -1;
        for (std::size_t i = 0; i < openLeft.size() && left < 0; ++i)
            if (openLeft[i]) left = static_cast<int>(i);
        if (left < 0) return;
        // The product is the key that ties the four items together. If it is 12, the first open
        // right fact worth 12 and the first open half worth 12 on each side are taken. When two
        // sets share a product, the finished items are skipped, so the second set finds its own.
        const int p = ZentoraMath::productOf(g.leftNumbers[static_cast<std::size_t>(left)]);
        const int right = openWith(p, g.rightNumbers, openRight, &ZentoraMath::productOf);
        const int leftHalf = openWith(p, g.robotLeftNumbers, openLeftHalf, &ZentoraMath::valueOf);
        const int rightHalf =
            openWith(p, g.robotRightNumbers, openRightHalf, &ZentoraMath::valueOf);
        // All partners are looked up before the first tap, so a set with a piece missing is never
        // begun.
        if (right < 0 || leftHalf < 0 || rightHalf < 0) return;
        const int scoreBefore = g.score;
        hand.tap(*g.leftNumbersParents[static_cast<std::size_t>(left)]);
        hand.tap(*g.leftBgs[static_cast<std::size_t>(leftHalf)]);
        hand.tap(*g.rightNumbersParents[static_cast<std::size_t>(right)]);
        hand.tap(*g.rightBgs[static_cast<std::size_t>(rightHalf)]);
        // Both conditions matter: the higher score shows that this set counted, and canClick that
        // the game takes taps again.
        hand.runUntil(
            [&] {
                return !game() || game()->endState() ||
                       (game()->canClick && game()->score > scoreBefore);
            },
            10);
        // Without a new score the same fact would still be open, and the loop would tap the same
        // set again without end.
        if (game() && !game()->endState() && game()->score == scoreBefore) return;  // stuck
    }
}

TAVRO_GAME_WINNER("cap2game1", win);

}  // namespace
